// Content's object templates: the level, the track elements, the arenas, the finisher presets and the flag
// icons, written into GameAssets. The scenes call AuthorTemplates once while loading the content.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Template.h"
#include "game/core/GameAssets.h"

namespace Tolvane::Content {

// Fills every template field of `assets`, its finisher presets and its flag icons.
void AuthorTemplates(GameAssets& assets);

// Every template field of `assets` with its field name, in declaration order.
std::vector<std::pair<std::string, engine::TemplateRef>> TemplateFields(const GameAssets& assets);

}  // namespace Tolvane::Content
