// The rating prompt's window: a first page asking whether the player likes the game, then a second page
// asking for a rating with animated stars. The rating package shows it through RatingAlertWindow, the
// component beside it (RatingPromptSetup.h sets the package up).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/tween/TweenHandle.h"
#include "game/ui/AUIPopup.h"
#include "game/levels/EditorValues.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

namespace Tolvane::UI {

class PushButton;

class RatingPopup : public AUIPopup {
public:
    // Seconds between two stars' starts, their shrink and their elastic return, the pause between loops.
    static constexpr float kStarStagger = 0.05f;
    static constexpr float kStarShrink = 0.1f;
    static constexpr float kStarGrow = 1.5f;
    static constexpr float kStarAmplitude = 1.3f;
    static constexpr float kLoopPause = 1.0f;

    void OpenRatePanel();
    // The back key on the window: the first page presses the alert window's negative button, the second
    // its neutral one.
    void OnBackAction();
    // The UI manager hands the back key here while the window is the active popup; it is always answered.
    bool HandleBackKey() override;

    bool onRatePage() const;
    const engine::SequenceHandle& starSequence() const { return seq; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct Tolvane::EditorValues<RatingPopup>;
    void StopStars();
    engine::IRatingAlertWindow* AlertWindow() const;

    engine::Ref<engine::GameObject> m_likeLayout;
    engine::Ref<PushButton> m_yesLikeButton;
    engine::Ref<PushButton> m_noLikeButton;
    engine::Ref<engine::ParticleSystem> m_likeParticles;
    engine::Ref<engine::GameObject> m_topLayout;
    std::vector<engine::Ref<engine::Image>> m_stars;
    engine::Ref<engine::GameObject> m_rateLayout;
    engine::Ref<PushButton> m_yesRateButton;
    engine::Ref<PushButton> m_noRateButton;
    engine::SequenceHandle seq;
    std::vector<engine::Subscription> m_clicks;
};

// The package's alert-window component, on the rating popup's object: showing opens the popup, and each
// button closes it (positive after the player chose to rate). The popup is not closable: the UI manager
// hands it the back key (RatingPopup::HandleBackKey), so that one press is one answer and never also
// reaches the panels beneath. A popup outside any UI manager takes the key through the window instead.
class RatingAlertWindow : public engine::Component, public engine::IRatingAlertWindow {
public:
    void ShowAlert() override;
    void PressPositiveButton() override;
    void PressNegativeButton() override;
    void PressNeutralButton() override;

    enum class Answer { None, Positive, Negative, Neutral };
    Answer lastAnswer() const { return m_lastAnswer; }

protected:
    void Update() override;

private:
    void CloseWith(Answer answer);
    Answer m_lastAnswer = Answer::None;
};

}  // namespace Tolvane::UI
