// The two-source follow of the boss's name plate.
#include "game/boss/PositionConstraint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tolvane {

// Averages the sources' positions by weight and divides by the summed weight, so the weights need
// not add up to 1.
PositionConstraint::ConstraintSource PositionConstraint::GetSource(int index) const {
    if (index < 0 || index >= sourceCount()) return {};
    return m_sources[static_cast<size_t>(index)];
}

void PositionConstraint::SetSource(int index, ConstraintSource source) {
    if (index < 0 || index >= sourceCount()) return;
    m_sources[static_cast<size_t>(index)] = std::move(source);
}

void PositionConstraint::Apply() {
    if (!constraintActive) return;
    engine::Vector3 sum{0.0f};
    float total = 0.0f;
    for (const ConstraintSource& s : m_sources) {
        const engine::GameObject* source = s.sourceTransform.get();
        // Empty references and weights of zero or less drop out of both sums: weights 1 and 3 at x
        // = 0 and x = 4 give 12 / 4 = 3 before the offset.
        if (!source || s.weight <= 0.0f) continue;
        sum += source->transform().position() * s.weight;
        total += s.weight;
    }
    if (total <= 0.0f) return;
    transform().setPosition(sum / total + translationOffset);
}

}  // namespace Tolvane
