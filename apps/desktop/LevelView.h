// The desktop's level view: a level's real road with its walls, slopes, spike fields and stand-ins for its
// other elements, a runner travelling it, a follow camera, sky, fog and water. Stands in for the game's
// scenes until they exist.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "game/levels/LevelCatalogue.h"

namespace Tolvane::Desktop {

struct LevelViewSounds {
    engine::AudioClipRef click, pickup, hit, music;
};

// Builds the view of the level the game would play at saved level index levelIndex into the runtime's
// active scene. Returns the level's road length; throws what the level builder throws for a broken level.
float BuildLevelView(engine::Runtime& runtime, const LevelCatalogue& catalogue, int32_t levelIndex,
                     const LevelViewSounds& sounds);

}  // namespace Tolvane::Desktop
