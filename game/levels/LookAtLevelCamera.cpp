// Scenery facing the main camera: copies the camera's forward, negated by default.
#include "game/levels/LookAtLevelCamera.h"

#include "engine/core/QuaternionMath.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Tolvane {

void LookAtLevelCamera::Start() {
    m_target = engine::Camera::main();
    if (m_reversed) m_reverseMultiplier = -m_reverseMultiplier;
}

void LookAtLevelCamera::Update() {
    const engine::Camera* camera = m_target.get();
    if (!camera) return;
    transform().setRotation(engine::Quat::LookRotation(m_reverseMultiplier * camera->transform().forward()));
}

}  // namespace Tolvane
