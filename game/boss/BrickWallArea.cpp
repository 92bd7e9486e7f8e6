// A wall of loose brick rows: capped below the character's expected height when placed, it bursts apart on
// impact and freezes its debris five seconds later. Its trigger volumes are counted, not told apart: the
// character body's first entry is the approach, its second the impact.
#include "game/boss/BrickWallArea.h"

#include <cmath>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Tolvane {

void BrickWallArea::Configure(LevelDesign::Element& element, float playerHeight) {
    if (playerHeight > 0.0f && m_elementHeight > 0.0f) {
        const float rows = playerHeight / m_elementHeight;
        // Written back into the pattern element on purpose: later walls from the same element keep the cap.
        if (rows - 2.0f < static_cast<float>(element.value))
            element.value = static_cast<int32_t>(std::floor(rows)) - 2;
    }
    SetupWall(element.value);
}

void BrickWallArea::SetupWall(int stairs) {
    const int wanted = stairs < 0 ? 0 : stairs;
    const int n = static_cast<int>(m_stairs.size());
    if (wanted >= n) {
        for (int i = n; i < wanted; ++i) {
            const engine::TemplateRef& row = (i % 2 == 0) ? m_BricksTemplateA : m_BricksTemplateB;
            if (!row) {
                engine::Debug::LogError("BrickWallArea - no brick row template for row " + std::to_string(i));
                return;
            }
            engine::GameObject& copy = engine::Instantiate(*row, &transform());
            for (engine::Rigidbody* body : copy.GetComponentsInChildren<engine::Rigidbody>(true))
                m_bricks.emplace_back(body);
            // Rows are stacked along the area's own up direction.
            copy.transform().setLocalPosition(copy.transform().localPosition() +
                                              engine::kVectorUp * (static_cast<float>(i) * m_elementHeight));
            m_stairs.emplace_back(copy);
        }
        return;
    }
    for (int i = n - 1; i >= wanted; --i) {
        if (engine::GameObject* row = m_stairs[static_cast<size_t>(i)].get()) {
            std::erase_if(m_bricks, [row](const engine::Ref<engine::Rigidbody>& body) {
                return !body || body->transform().IsChildOf(row->transform());
            });
            engine::DestroyImmediate(*row);
        }
        m_stairs.pop_back();
    }
}

void BrickWallArea::OnTriggerEnter(engine::Collider& other) {
    // Only the character's body counts: its magnet (bonus levels) would otherwise make the approach and
    // turn the body's own approach into the impact.
    if (!other.CompareTag("Player")) return;
    if (!m_triggered) {
        m_triggered = true;
        onBrickWallTriggered();
        return;
    }
    if (m_entered) return;
    m_entered = true;
    onBrickWallEntered(rowCount());
    const engine::Vector3 centre = other.transform().position();
    const engine::Vector3 up = transform().up();
    for (const auto& ref : m_bricks) {
        engine::Rigidbody* body = ref.get();
        if (!body) continue;
        body->setIsKinematic(false);
        for (float lift : {0.0f, 0.25f, 0.5f, 1.0f}) body->AddExplosionForce(50.0f, centre + up * lift, 25.0f);
    }
    StartCoroutine(RigSleepCoroutine());
}

void BrickWallArea::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (!m_firstTriggerExit) {
        m_firstTriggerExit = true;
        return;
    }
    onBrickWallExit();
}

engine::Coroutine BrickWallArea::RigSleepCoroutine() {
    co_await engine::Seconds(5.0f);
    for (const auto& ref : m_bricks)
        if (engine::Rigidbody* body = ref.get()) body->setIsKinematic(true);
}

}  // namespace Tolvane
