// The autoplay player's choice of where to steer: a search over rows of the road ahead and candidate lateral
// positions, limited by how fast a finger slides the character across, that adds up what the character
// would touch on each path (its colour's units and stars are gains; other colours, spikes and broken blocks
// cost health; traps, blocks at least as tall as the character and fatal shrinks cost everything) and picks
// the best. Pure: it sees only the RoadThings it is given.
#pragma once

#include <vector>

#include "game/autoplay/RoadAhead.h"

namespace Tolvane::Autoplay {

// `things` may come in any order and may include things behind the character (they are ignored).
LanePlan PlanLane(const RunnerState& runner, const std::vector<RoadThing>& things, const PlannerRules& rules = {});

// Whether a trap's footprint, moved on by its observed motion for `seconds` and grown by `margin` on every
// side, overlaps the character standing at road distance dist and lateral offset x.
bool TrapReaches(const RoadThing& trap, const RunnerState& runner, float dist, float x, float seconds, float margin);

}  // namespace Tolvane::Autoplay
