// The shake sequence: x follows the curve around the resting x, y stays where newPos says.
#include "game/ui/home/ShakeRectTfm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Tolvane::UI {

void ShakeRectTfm::Awake() {
    if (rect) startLocalPos = newPos = rect->anchoredPosition();
}

void ShakeRectTfm::OnEnable() {
    if (rect) rect->setAnchoredPosition(startLocalPos);
    t = 0.0f;
}

void ShakeRectTfm::OnDisable() {
    // Disabling only the component would leave the sequence running; a shake belongs to a shown element.
    if (m_shake) StopCoroutine(m_shake);
    m_shake = {};
    m_shaking = false;
}

void ShakeRectTfm::Shake() {
    if (!gameObject().activeInHierarchy()) return;
    if (m_shaking) {
        t = 0.0f;
        return;
    }
    m_shake = StartCoroutine(ShakeSequence());
}

engine::Coroutine ShakeRectTfm::ShakeSequence() {
    m_shaking = true;
    while (t < 1.0f) {
        t += engine::Time::deltaTime() * speed;
        if (rect) rect->setAnchoredPosition(engine::Vector2(startLocalPos.x + shakeXCurve.Evaluate(t) * force, newPos.y));
        co_await engine::NextFrame();
    }
    t = 0.0f;
    m_shaking = false;
    m_shake = {};
}

}  // namespace Tolvane::UI
