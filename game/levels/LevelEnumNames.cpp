// Name tables: the enumerators' own spelling, index = value.
#include "game/levels/LevelEnumNames.h"

#include <array>
#include <cstdint>

namespace Tolvane {

namespace {
// Converts enumerators to their names and back, using one table per enum for both directions. The
// position in a table is the enumerator's value, so a new enumerator needs its name at the
// matching index, or the names after it shift. The public overloads only choose the table; Name
// and Parse do the work.
constexpr std::array<std::string_view, 15> kElementTypes = {
    "ColoredUnit", "Wall",       "BlockLine", "Slope",        "SpikeField",   "ColorChangeArea", "BorderWall",
    "Gem",         "StarPickup", "SawTrap",   "PendulumTrap", "RotatingTrap", "StaticTrap",      "BrickWall",
    "MovingColoredUnit"};
constexpr std::array<std::string_view, 7> kRoadShapes = {"Straight", "RampUP",     "RampDown",    "TurnRight",
                                                         "TurnLeft", "RampUpTurn", "RampDownTurn"};
constexpr std::array<std::string_view, 6> kColorPresets = {"Red", "Yellow", "Green", "Pink", "Purple", "Cyan"};

template <typename E, size_t N>
std::string_view Name(const std::array<std::string_view, N>& names, E value) {
    const auto i = static_cast<int32_t>(value);
    // The sign is tested before the cast to size_t. For element types, 14 gives MovingColoredUnit,
    // while 15 or -1 gives "?".
    return i >= 0 && static_cast<size_t>(i) < N ? names[static_cast<size_t>(i)] : std::string_view("?");
}

template <typename E, size_t N>
std::optional<E> Parse(const std::array<std::string_view, N>& names, std::string_view name) {
    // The match is exact, including case: "RampUP" is found, "RampUp" is not and returns nothing.
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}
}  // namespace

std::string_view ToString(ElementType type) { return Name(kElementTypes, type); }
std::string_view ToString(RoadShape shape) { return Name(kRoadShapes, shape); }
std::string_view ToString(ColorPreset preset) { return Name(kColorPresets, preset); }

std::optional<ElementType> ParseElementType(std::string_view name) { return Parse<ElementType>(kElementTypes, name); }
std::optional<RoadShape> ParseRoadShape(std::string_view name) { return Parse<RoadShape>(kRoadShapes, name); }
std::optional<ColorPreset> ParseColorPreset(std::string_view name) { return Parse<ColorPreset>(kColorPresets, name); }

}  // namespace Tolvane
