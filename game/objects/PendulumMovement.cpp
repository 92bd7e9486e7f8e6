// The pendulum: swings between its two angles forever from a random side after a random delay.
#include "game/objects/PendulumMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"

namespace Tolvane {

// Poses the body at one of its two limit angles, picked with even odds, then starts a coroutine
// that waits and builds an endless two-leg swing. The side chosen here is passed on so that the
// first leg leads away from the starting pose. Without a body nothing is posed and the coroutine
// ends after its wait.
void PendulumMovement::Start() {
    const bool startingLeft = engine::Random::Range(0.0f, 100.0f) < 50.0f;
    if (m_body)
        m_body->transform().setLocalRotation(engine::Quat::Euler(0.0f, 0.0f, startingLeft ? m_minRotation : m_maxRotation));
    StartCoroutine(SwingCoroutine(startingLeft));
}

engine::Coroutine PendulumMovement::SwingCoroutine(bool startingLeft) {
    co_await engine::Seconds(engine::Random::Range(0.0f, 2.0f));
    if (!m_body) co_return;
    engine::Transform& body = m_body->transform();
    // With the default values a left start goes from -45 to 45 degrees in 2.5 s and back in 2.5 s,
    // ending on the starting angle so that the loop repeats without a jump.
    const float away = startingLeft ? m_maxRotation : m_minRotation;
    const float back = startingLeft ? m_minRotation : m_maxRotation;
    const float half = m_rotationDuration * 0.5f;
    m_sequence = engine::Tweens::Sequence();
    m_sequence.Append(engine::Tweens::LocalRotate(body, engine::Vector3(0.0f, 0.0f, away), half).SetEase(engine::Ease::InOutQuad))
        .Append(engine::Tweens::LocalRotate(body, engine::Vector3(0.0f, 0.0f, back), half).SetEase(engine::Ease::InOutQuad))
        .SetLoops(-1)
        .SetLink(gameObject());
    m_sequence.Play();
}

}  // namespace Tolvane
