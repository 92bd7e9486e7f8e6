// The rating popup's two pages and star animation, its alert-window component and the package's set-up.
#include "game/ui/RatingPopup.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/ApplicationManager.h"
#include "game/ui/AUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/RatingPromptSetup.h"

namespace Tolvane::UI {

// Sets the prompt's conditions before initializing it, and carries the player's choices to a
// recorded answer. The popup's buttons and the back key press the alert window beside the popup,
// which stores the answer and closes the popup, through the UI manager when there is one; the yes
// button on the first page instead turns to the rating page. That page runs an endless star loop,
// which is ended and put back to full scale before it is rebuilt and whenever the popup is
// disabled.
void SetupRatingPrompt(engine::RatingPrompt& prompt) {
    // A copy is edited, so conditions not named here keep their values.
    engine::RatingPromptConditions conditions = prompt.conditions();
    conditions.minCustomEvents = 0;
    conditions.postponeCooldownHours = 8.0;
    // 0.033333335 hours is about 120 seconds.
    conditions.delayAfterLaunchHours = 0.033333335;
    prompt.SetConditions(conditions);
    prompt.Initialize();
}

// --- RatingPopup -------------------------------------------------------------------------------------

engine::IRatingAlertWindow* RatingPopup::AlertWindow() const { return GetComponent<RatingAlertWindow>(); }

void RatingPopup::Start() {
    if (m_yesLikeButton) m_clicks.push_back(m_yesLikeButton->onClick.Subscribe([this] { OpenRatePanel(); }));
    if (m_yesRateButton)
        m_clicks.push_back(m_yesRateButton->onClick.Subscribe([this] {
            // The count is saved before the press closes the popup; when the application manager
            // is not initialized, the count is skipped and the answer still goes through.
            if (ApplicationManager::isInitialized()) {
                GameDatas& datas = ApplicationManager::datas();
                datas.setRatePromptShown(SaturatingIncrement(datas.ratePromptShown(), std::numeric_limits<int>::max()));
                ApplicationManager::SaveGameDatas();
            }
            if (auto* window = AlertWindow()) window->PressPositiveButton();
        }));
    if (m_noLikeButton)
        m_clicks.push_back(m_noLikeButton->onClick.Subscribe([this] {
            if (auto* window = AlertWindow()) window->PressNegativeButton();
        }));
    if (m_noRateButton)
        m_clicks.push_back(m_noRateButton->onClick.Subscribe([this] {
            if (auto* window = AlertWindow()) window->PressNeutralButton();
        }));
    // Rebuilt from the layout's images; the layout's own image is left out, since scaling it would
    // scale every star beneath it.
    m_stars.clear();
    if (m_topLayout)
        for (engine::Image* star : m_topLayout->GetComponentsInChildren<engine::Image>(true))
            if (&star->gameObject() != m_topLayout.get()) m_stars.emplace_back(star);
}

void RatingPopup::OnEnable() {
    // Each showing begins on the first page, whatever page the last one ended on.
    if (m_likeLayout) m_likeLayout->SetActive(true);
    if (m_rateLayout) m_rateLayout->SetActive(false);
    if (m_likeParticles) m_likeParticles->gameObject().SetActive(true);
    AUIPopup::OnEnable();
}

void RatingPopup::OnDisable() {
    StopStars();
    AUIPopup::OnDisable();
}

bool RatingPopup::onRatePage() const { return m_rateLayout && m_rateLayout->activeSelf(); }

void RatingPopup::StopStars() {
    seq.Kill(true);
    seq = engine::SequenceHandle();
    // An endless loop has no end to jump to: the stars are put back at rest.
    for (const auto& star : m_stars)
        if (star) star->transform().setLocalScale(engine::Vector3(1.0f));
}

void RatingPopup::OpenRatePanel() {
    if (m_likeLayout) m_likeLayout->SetActive(false);
    if (m_rateLayout) m_rateLayout->SetActive(true);
    if (m_likeParticles) m_likeParticles->Stop();
    // Ends a loop still running, so a second call cannot leave two loops scaling the same stars.
    StopStars();
    seq = engine::Tweens::Sequence();
    for (size_t i = 0; i < m_stars.size(); ++i) {
        if (!m_stars[i]) continue;
        engine::Transform& star = m_stars[i]->transform();
        // The star at index 2 starts at 0.10 s, has shrunk to nothing at 0.20 s and is back at
        // full size at 1.70 s. An empty entry keeps its time slot.
        const float at = static_cast<float>(i) * kStarStagger;
        seq.Insert(at, engine::Tweens::Scale(star, 0.0f, kStarShrink));
        seq.Insert(at + kStarShrink,
                   engine::Tweens::Scale(star, 1.0f, kStarGrow).SetEase(engine::Ease::OutElastic, kStarAmplitude));
    }
    // The pause follows the last star: with five stars the growth ends at 1.8 s and one loop lasts
    // 2.8 s.
    seq.AppendInterval(kLoopPause).SetLoops(-1).SetLink(gameObject());
}

bool RatingPopup::HandleBackKey() {
    OnBackAction();
    return true;
}

void RatingPopup::OnBackAction() {
    engine::IRatingAlertWindow* window = AlertWindow();
    if (!window) return;
    // When neither page is active no answer is given, though HandleBackKey still reports the key
    // as handled.
    if (m_likeLayout && m_likeLayout->activeSelf())
        window->PressNegativeButton();
    else if (onRatePage())
        window->PressNeutralButton();
}

// --- RatingAlertWindow ---------------------------------------------------------------------------------

void RatingAlertWindow::ShowAlert() {
    RatingPopup* popup = GetComponent<RatingPopup>();
    if (!popup) return;
    if (popup->UIManager)
        popup->UIManager->OpenPopup(*popup);
    else
        gameObject().SetActive(true);
}

void RatingAlertWindow::CloseWith(Answer answer) {
    // Stored before the shown check, so the answer is kept even when there is nothing to close.
    m_lastAnswer = answer;
    RatingPopup* popup = GetComponent<RatingPopup>();
    if (!popup || !popup->isShown()) return;
    if (popup->UIManager)
        popup->UIManager->ClosePopup(popup->GetType());
    else
        popup->Close();
}

void RatingAlertWindow::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // With a UI manager the key reaches the popup through it, in the manager's order of rules.
    if (RatingPopup* popup = GetComponent<RatingPopup>(); popup && popup->isShown() && !popup->UIManager)
        popup->OnBackAction();
}

void RatingAlertWindow::PressPositiveButton() { CloseWith(Answer::Positive); }
void RatingAlertWindow::PressNegativeButton() { CloseWith(Answer::Negative); }
void RatingAlertWindow::PressNeutralButton() { CloseWith(Answer::Neutral); }

}  // namespace Tolvane::UI
