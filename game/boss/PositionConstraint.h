// Keeps its object at the weighted average of its sources' world positions (plus an offset), after every
// frame. The boss's name plate follows whichever of the two boss models is shown this way.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class PositionConstraint : public engine::Component {
public:
    struct ConstraintSource {
        engine::Ref<engine::GameObject> sourceTransform;   // transform
        float weight = 1.0f;
    };

    int sourceCount() const { return static_cast<int>(m_sources.size()); }
    // Out-of-range indices read as an empty source and are not written.
    ConstraintSource GetSource(int index) const;
    void SetSource(int index, ConstraintSource source);
    void AddSource(ConstraintSource source) { m_sources.push_back(std::move(source)); }

    bool constraintActive = true;
    engine::Vector3 translationOffset{0.0f};

    // The weighted position, or nothing when no living source has weight (the object stays where it is).
    void Apply();

protected:
    void LateUpdate() override { Apply(); }

private:
    std::vector<ConstraintSource> m_sources;
};

}  // namespace Tolvane
