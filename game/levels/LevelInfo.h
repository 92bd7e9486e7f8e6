// A level: whether it ends with the big boss, the start colour, the colour palette, and the patterns laid
// along the road with the shape of the spacer before each. Authored in the catalogue or made by the generator;
// read by the level builder, the character and the boss arena.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/LevelDesign.h"

namespace Tolvane {

enum class ColorPreset : int32_t { Red = 0, Yellow = 1, Green = 2, Pink = 3, Purple = 4, Cyan = 5 };

using PatternRef = std::shared_ptr<const LevelDesign>;

struct LevelInfo {
    enum class RoadShape : int32_t {
        Straight = 0,
        RampUP = 1,
        RampDown = 2,
        TurnRight = 3,
        TurnLeft = 4,
        RampUpTurn = 5,
        RampDownTurn = 6,
    };

    bool bossLevel = false;
    int32_t startColorIndex = 0;
    // Palette slots 0, 1, 2 of units, gates and the character map to these presets.
    std::array<ColorPreset, 3> colorPalette = {ColorPreset::Red, ColorPreset::Yellow, ColorPreset::Green};
    std::vector<PatternRef> patterns;
    std::vector<RoadShape> roadShapes;      // one per pattern: the spacer section before it
    std::vector<int32_t> roadShapeAngles;   // one per pattern, degrees
    float fireFieldDamage = 17.0f;
    bool forceBossHealth = false;
    float bossHealth = 1500.0f;
    float bossAttackSpeed = 1.75f;
    // The asset's name, for logs and the runner's output.
    std::string name;

    void AddPattern(PatternRef pattern, RoadShape roadShape, int32_t roadShapeAngle);
    // Keeps roadShapes and roadShapeAngles as long as patterns: pads with Straight and 0, truncates extras.
    void OnValidate();
};

using RoadShape = LevelInfo::RoadShape;

}  // namespace Tolvane
