// Keeping a level's three parallel lists aligned.
#include "game/levels/LevelInfo.h"

#include <utility>

namespace Tolvane {

// The lists grow together, so entry i of each describes one pattern and its spacer.
void LevelInfo::AddPattern(PatternRef pattern, RoadShape roadShape, int32_t roadShapeAngle) {
    patterns.push_back(std::move(pattern));
    roadShapes.push_back(roadShape);
    roadShapeAngles.push_back(roadShapeAngle);
}

// ParseLevel relies on this before it indexes the shape lists by pattern.
void LevelInfo::OnValidate() {
    roadShapes.resize(patterns.size(), RoadShape::Straight);
    roadShapeAngles.resize(patterns.size(), 0);
}

}  // namespace Tolvane
