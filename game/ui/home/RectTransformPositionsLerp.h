// Slides a rectangle between a set of anchored positions with an exponential approach (index 0 hidden,
// 1 shown for the sliding coin displays). Used by MoneyTopCanvas, LevelMoneyCanvas and OptionsTopCanvas.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class RectTransform;
}

namespace Tolvane::UI {

class RectTransformPositionsLerp : public engine::Component {
public:
    // Instant: placed at once, any movement stopped. Otherwise the rectangle heads for the position over the
    // next frames; a request for the current index, or on an inactive object, does nothing. An index
    // outside m_poses is refused with a logged error.
    void SetPos(int index, bool instant);

    int currentIndex() const { return m_currentIndex; }
    bool isInLerp() const { return m_isInLerp; }

protected:
    // Stops; a rectangle caught mid-way is put exactly on its target.
    void OnDisable() override;

private:
    friend struct EditorValues<RectTransformPositionsLerp>;

    engine::Coroutine Movement();
    void PlaceAtTarget();

    engine::Ref<engine::RectTransform> m_rect;
    std::vector<engine::Vector2> m_poses;
    float m_damp = 10.0f;                 // fraction of the remaining way covered per second
    float m_minOffsetToValidate = 1.0f;   // canvas units
    float m_currentOffset = 0.0f;
    int m_currentIndex = 0;
    bool m_isInLerp = false;
    engine::CoroutineHandle m_movement;
};

}  // namespace Tolvane::UI
