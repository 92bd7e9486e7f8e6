// The pause popup: freezing and giving back the time scale, and the way home.
#include "game/ui/settings/PausePopup.h"

#include "engine/core/Time.h"
#include "game/ui/PushButton.h"
#include "game/ui/results/HomeScreenLinks.h"

namespace Tolvane::UI {

void PausePopup::Awake() {
    AClosablePopup::Awake();
    if (m_homeButton) m_homeClick = m_homeButton->onClick.Subscribe([this] { OnHomeButtonPressed(); });
}

void PausePopup::OnDestroy() {
    m_homeClick.Reset();
    AClosablePopup::OnDestroy();
}

void PausePopup::OnEnable() {
    AClosablePopup::OnEnable();
    if (!m_frozen) {
        m_frozenTimeScale = engine::Time::timeScale();
        m_frozen = true;
    }
    engine::Time::setTimeScale(0.0f);
}

void PausePopup::OnDisable() {
    if (m_frozen) {
        m_frozen = false;
        engine::Time::setTimeScale(m_frozenTimeScale);
    }
    AClosablePopup::OnDisable();
}

void PausePopup::OnHomeButtonPressed() {
    AUIManager* ui = UIManager.get();
    // Both in this one handler, so no physics step runs between the time given back and the run's level
    // going away (a fade would let the abandoned run play on, and end, behind it).
    Close();
    if (ui) LaunchLevelOnMainPanel(*ui);
}

}  // namespace Tolvane::UI
