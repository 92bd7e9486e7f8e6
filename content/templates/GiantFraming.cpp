// The run camera's pull-back for a giant character.
#include "content/templates/GiantFraming.h"

#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/player/Player.h"

namespace Tolvane::Content {

// Captures the camera's authored offsets once, so that LateUpdate scales them afresh each frame
// and the pull-back never compounds: at scale 3 it settles at 1.5, turning an offset of (0, 8,
// -11) into (0, 12, -16.5).
void GiantFraming::Awake() {
    m_camera = GetComponent<engine::VirtualCamera>();
    if (engine::VirtualCamera* camera = m_camera.get()) {
        m_baseOffset = camera->body().followOffset;
        m_baseAim = camera->aim().trackedObjectOffset;
    }
}

void GiantFraming::LateUpdate() {
    engine::VirtualCamera* camera = m_camera.get();
    const Player* runner = player.get();
    if (!camera || !runner || !ApplicationManager::isInitialized()) return;
    const float scale = runner->Health() * ApplicationManager::config().game.healthToScaleRatio;
    const float wanted = PullBack(scale);
    const float dt = engine::Time::deltaTime();
    // The exponential step keeps the easing independent of frame rate; after `smoothing` seconds
    // about 95% of a change is closed (1 - e^-3). The floor of 0.01 prevents division by zero.
    m_pullBack += (wanted - m_pullBack) * (1.0f - std::exp(-dt * 3.0f / std::max(smoothing, 0.01f)));
    camera->body().followOffset = m_baseOffset * m_pullBack;
    camera->aim().trackedObjectOffset = m_baseAim * m_pullBack;
}

}  // namespace Tolvane::Content
