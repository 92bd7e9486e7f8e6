// Names of the level enumerations as the content files and the runner's output write them.
#pragma once

#include <optional>
#include <string_view>

#include "game/levels/LevelDesign.h"
#include "game/levels/LevelInfo.h"

namespace Tolvane {

std::string_view ToString(ElementType type);
std::string_view ToString(RoadShape shape);
std::string_view ToString(ColorPreset preset);

std::optional<ElementType> ParseElementType(std::string_view name);
std::optional<RoadShape> ParseRoadShape(std::string_view name);
std::optional<ColorPreset> ParseColorPreset(std::string_view name);

}  // namespace Tolvane
