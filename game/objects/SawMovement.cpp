// The saw: slides across the road and back forever from a random side after a random delay, so that two
// saws never move in step, while its blade spins.
#include "game/objects/SawMovement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"

namespace Tolvane {

// Runs two independent motions on two objects: a sideways slide of the body and a spin of the
// visual. Start shifts the body to a random side and hands that side to the coroutine, which waits
// and then loops the slide as a tween sequence. Update turns the visual each frame, so the blade
// already spins during the delay.
void SawMovement::Start() {
    const bool startingLeft = engine::Random::Range(0.0f, 100.0f) < 50.0f;
    if (m_body) {
        engine::Transform& body = m_body->transform();
        body.setLocalPosition(body.localPosition() +
                              engine::Vector3(1.0f, 0.0f, 0.0f) * (startingLeft ? m_minXPosition : m_maxXPosition));
    }
    StartCoroutine(MoveCoroutine(startingLeft));
}

engine::Coroutine SawMovement::MoveCoroutine(bool startingLeft) {
    co_await engine::Seconds(engine::Random::Range(0.0f, 2.0f));
    if (!m_body) co_return;
    engine::Transform& body = m_body->transform();
    // The first leg heads for the side opposite the start. With the defaults a left start slides
    // to x = 2 in 4 s, then to x = -2 in another 4 s.
    const float away = startingLeft ? m_maxXPosition : m_minXPosition;
    const float back = startingLeft ? m_minXPosition : m_maxXPosition;
    m_sequence = engine::Tweens::Sequence();
    m_sequence.Append(engine::Tweens::LocalMoveX(body, away, m_duration * 0.5f).SetEase(engine::Ease::InOutSine))
        .Append(engine::Tweens::LocalMoveX(body, back, m_duration * 0.5f).SetEase(engine::Ease::InOutSine))
        .SetLoops(-1)
        .SetLink(gameObject());
    m_sequence.Play();
}

void SawMovement::Update() {
    // Wrapping keeps the angle small however long the level runs: 350 degrees plus 0.5 s at 45
    // degrees per second is 372.5, stored as 12.5.
    zRotation = std::fmod(zRotation + engine::Time::deltaTime() * m_rotationSpeed, 360.0f);
    if (m_visual) m_visual->transform().setLocalRotation(engine::Quat::Euler(0.0f, 0.0f, zRotation));
}

}  // namespace Tolvane
