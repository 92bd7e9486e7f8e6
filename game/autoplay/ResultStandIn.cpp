// The stand-in result screen: wait, then load the saved level.
#include "game/autoplay/ResultStandIn.h"

#include "engine/core/Runtime.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"

namespace Tolvane::Autoplay {

ResultStandIn::ResultStandIn(engine::Runtime& runtime, double delaySeconds) : m_runtime(&runtime), m_delay(delaySeconds) {
    m_levelEnd = GameManager::OnLevelEnd.Subscribe([this](bool) {
        if (!m_endedAt) m_endedAt = m_runtime->time().time;
    });
}

void ResultStandIn::AfterFrame() {
    GameManager* manager = GameManager::instance();
    if (m_removed) {
        m_removed = false;
        if (manager) manager->LoadLevel(ApplicationManager::datas().level());
        return;
    }
    if (!m_endedAt || m_runtime->time().time - *m_endedAt < m_delay) return;
    m_endedAt.reset();
    // Called between frames, the loading sequence's own removal would only take effect at the end of the
    // frame that builds the new level, and the two levels' class-level events would cross for that frame.
    // Removed a frame ahead, the old level is gone before the new one exists, as when a screen loads it.
    if (manager) {
        manager->RemoveCurrentLevel();
        m_removed = true;
    }
}

}  // namespace Tolvane::Autoplay
