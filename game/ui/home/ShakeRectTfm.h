// A sideways shake of a rectangle along a curve, back to where it rests. The coin displays offer it to
// shake their counters (no screen asks for it today).
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace Tolvane::UI {

class ShakeRectTfm : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rect;
    engine::AnimationCurve shakeXCurve;   // x offset over t in 0..1, in units of force
    float force = 10.0f;
    float speed = 4.0f;                   // shakes per second
    float t = 0.0f;                       // 0 = idle
    engine::Vector2 newPos{0.0f};
    engine::Vector2 startLocalPos{0.0f};

    // On an active object only: starts a shake, or restarts the running one from the beginning.
    void Shake();

protected:
    void Awake() override;       // the resting position is where the rectangle stands on creation
    void OnEnable() override;    // back to rest
    void OnDisable() override;

private:
    engine::Coroutine ShakeSequence();

    engine::CoroutineHandle m_shake;
    bool m_shaking = false;
};

}  // namespace Tolvane::UI
