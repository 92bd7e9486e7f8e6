// The sliding motion of the coin displays: a damped approach, one step a frame, ending exactly on target.
#include "game/ui/home/RectTransformPositionsLerp.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/VectorMath.h"
#include "engine/ui/RectTransform.h"

namespace Tolvane::UI {

// Moves a rectangle to one of its stored positions, at once or through a coroutine. SetPos checks
// the index before storing it, and Movement and PlaceAtTarget index the list with that stored
// value unchecked. Every path that ends a movement snaps to the target, whether it finishes, is
// disabled or is replaced by an instant placement.
void RectTransformPositionsLerp::SetPos(int index, bool instant) {
    if (index < 0 || index >= static_cast<int>(m_poses.size())) {
        engine::Debug::LogError("RectTransformPositionsLerp - no position " + std::to_string(index) + " on " +
                                gameObject().name() + " (it has " + std::to_string(m_poses.size()) + ")");
        return;
    }
    if (instant) {
        if (m_movement) StopCoroutine(m_movement);
        m_movement = {};
        m_isInLerp = false;
        m_currentOffset = 999.0f;
        m_currentIndex = index;
        PlaceAtTarget();
        return;
    }
    if (index == m_currentIndex || !gameObject().activeInHierarchy()) return;
    // A finished movement leaves a small offset behind; this large one lets the loop in Movement
    // run again until it measures the real distance.
    m_currentOffset = 999.0f;
    m_currentIndex = index;
    // A running movement reads the target every frame, so it simply turns towards the new one.
    if (!m_isInLerp) m_movement = StartCoroutine(Movement());
}

void RectTransformPositionsLerp::OnDisable() {
    if (m_movement) StopCoroutine(m_movement);
    m_movement = {};
    if (m_isInLerp) {
        m_isInLerp = false;
        PlaceAtTarget();
    }
}

engine::Coroutine RectTransformPositionsLerp::Movement() {
    m_isInLerp = true;
    while (m_currentOffset > m_minOffsetToValidate) {
        if (!m_rect) break;
        const engine::Vector2 target = m_poses[static_cast<size_t>(m_currentIndex)];
        const engine::Vector2 current = m_rect->anchoredPosition();
        m_currentOffset = engine::Vec2::Distance(current, target);
        // With a damp of 10 and a 0.02 s frame, each step covers 0.2 of the remaining way: 100
        // units become 80, then 64. The offset was measured before this step, and the snap after
        // the loop closes the gap that the approach alone would leave.
        m_rect->setAnchoredPosition(engine::Vec2::Lerp(current, target, m_damp * engine::Time::deltaTime()));
        co_await engine::NextFrame();
    }
    m_isInLerp = false;
    m_movement = {};
    PlaceAtTarget();
}

void RectTransformPositionsLerp::PlaceAtTarget() {
    if (m_rect) m_rect->setAnchoredPosition(m_poses[static_cast<size_t>(m_currentIndex)]);
}

}  // namespace Tolvane::UI
