// The pause popup: freezing and giving back the time scale, and the way home.
#include "game/ui/settings/PausePopup.h"

#include "engine/core/Time.h"
#include "game/boss/FXManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/results/HomeScreenLinks.h"

namespace Tolvane::UI {

void PausePopup::Awake() {
    AClosablePopup::Awake();
    if (m_homeButton) m_homeClick = m_homeButton->onClick.Subscribe([this] { OnHomeButtonPressed(); });
}

void PausePopup::OnDestroy() {
    m_homeClick.Reset();
    m_fadeInHome.Reset();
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
    Close();
    if (!ui) return;
    // The fade runs on the restored time; the home screen comes up behind it.
    if (FXManager* fx = FXManager::Instance()) {
        m_fadeInHome = FXManager::onFadeInFinishedAction.Subscribe([this] { OnFadeInHome(); });
        fx->FadeIn();
    } else {
        OnFadeInHome();
    }
}

void PausePopup::OnFadeInHome() {
    m_fadeInHome.Reset();
    if (AUIManager* ui = UIManager.get()) LaunchLevelOnMainPanel(*ui);
    if (FXManager* fx = FXManager::Instance()) fx->FadeOut();
}

}  // namespace Tolvane::UI
