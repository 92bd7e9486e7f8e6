// The rotating bar: one full linear turn per period about its local y axis, forever, from a random angle.
#include "game/objects/RotatingTrapMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"

namespace Tolvane {

void RotatingTrapMovement::Start() {
    m_yRotation = engine::Random::Range(0.0f, 270.0f);
    if (!m_body) return;
    engine::Transform& body = m_body->transform();
    body.setLocalRotation(engine::Quat::Euler(0.0f, m_yRotation, 0.0f));
    m_sequence = engine::Tweens::Sequence();
    m_sequence
        .Append(engine::Tweens::LocalRotate(body, engine::Vector3(0.0f, m_yRotation - 360.0f, 0.0f), m_rotationDuration,
                                            engine::RotateMode::FastBeyond360)
                    .SetEase(engine::Ease::Linear))
        .SetLoops(-1)
        .SetLink(gameObject());
    m_sequence.Play();
}

}  // namespace Tolvane
