// PushButton's looks over time: the idle bounce, the moving shine, and the fades of Hide, Show and Fade.
#include "engine/core/GameObject.h"
#include "engine/tween/PunchTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PushButton.h"

namespace Tolvane::UI {

namespace {

// Runs each looping effect in two stages: a Start method arms a delay sequence whose callback
// builds the endless loop, and the matching Stop method kills both stages and restores the resting
// scale or position. Starting again replaces a delay still pending. The fades share a helper that
// tags each tween with its canvas group, so a new fade can first kill the one before it by that
// key.
engine::TweenHandle FadeGroup(engine::CanvasGroup& group, float to, float time) {
    engine::Ref<engine::CanvasGroup> target(&group);
    return engine::Tweens::To([target] { return target ? target->alpha() : 0.0f; },
                              [target](float a) {
                                  if (target) target->setAlpha(a);
                              },
                              to, time)
        .SetTarget(group);
}

}  // namespace

void PushButton::StartBouncing() {
    KillSequence(m_bounceStartDelaySequence);
    m_bounceStartDelaySequence = engine::Tweens::Sequence()
                                     .AppendInterval(m_bounceStartDelay)
                                     .AppendCallback([this] { ActivateBouncing(); })
                                     .SetLink(gameObject());
}

void PushButton::ActivateBouncing() {
    KillSequence(m_bounceSequence);
    engine::Transform& t = *AnimatedTransform();
    // Killing the old loop can leave the scale in mid-bounce, so the punch is built from the
    // resting scale.
    t.setLocalScale(engine::Vector3(1.0f));
    engine::TweenHandle punch = engine::Tweens::PunchScale(t, m_bounceScale, m_bounceDuration, 0, 0.7f);
    m_bounceSequence = engine::Tweens::Sequence();
    if (punch.IsActive()) m_bounceSequence.Append(punch.SetEase(engine::Ease::OutBack));
    // With the defaults one round is 0.4 s of punch and 2 s of pause; without an active punch the
    // loop is the pause alone.
    m_bounceSequence.AppendInterval(m_bouncePauseDuration).SetLoops(-1).SetLink(gameObject());
}

void PushButton::StopBouncing() {
    KillSequence(m_bounceStartDelaySequence);
    KillSequence(m_bounceSequence);
    AnimatedTransform()->setLocalScale(engine::Vector3(1.0f));
}

void PushButton::StartShining() {
    KillSequence(m_shineStartDelaySequence);
    m_shineStartDelaySequence = engine::Tweens::Sequence()
                                    .AppendInterval(m_shineStartDelay)
                                    .AppendCallback([this] { ActivateShining(); })
                                    .SetLink(gameObject());
}

void PushButton::ActivateShining() {
    KillSequence(m_shineSequence);
    if (!m_shineImage) return;
    engine::RectTransform& shine = m_shineImage->rectTransform();
    const float buttonWidth = engine::RectTransform::Require(gameObject()).rect().width;
    // The end depends on where the shine stands now: parked by StopShining with a width of 100 it
    // is at -50, so a button 200 wide gives 100 - 50 + 200 = 250.
    const float end = shine.rect().width + shine.anchoredPosition().x + buttonWidth;
    engine::Ref<engine::RectTransform> target(&shine);
    engine::TweenHandle move = engine::Tweens::To(
        [target] { return target ? target->anchoredPosition().x : 0.0f; },
        [target](float x) {
            if (target) target->setAnchoredPosition(engine::Vector2(x, target->anchoredPosition().y));
        },
        end, m_shineDuration);
    m_shineSequence = engine::Tweens::Sequence()
                          .Append(move.SetEase(engine::Ease::InOutQuad))
                          .AppendInterval(m_shinePauseDuration)
                          .SetLoops(-1)
                          .SetLink(m_shineImage->gameObject());
}

void PushButton::StopShining() {
    KillSequence(m_shineStartDelaySequence);
    KillSequence(m_shineSequence);
    if (!m_shineImage) return;
    engine::RectTransform& shine = m_shineImage->rectTransform();
    shine.setAnchoredPosition(engine::Vector2(-shine.rect().width * 0.5f, shine.anchoredPosition().y));
}

void PushButton::Hide(float fadeTime) {
    // The wish changes before the group check, so a button without a fade group is still disabled.
    setIsInteractable(false);
    if (!m_fadeGroup) return;
    engine::Tweens::Kill(engine::TweenKey(*m_fadeGroup));
    FadeGroup(*m_fadeGroup, 0.0f, fadeTime).SetEase(engine::Ease::InSine);
    // Takes effect at once, while the fade is still running, so the group stops catching pointer
    // rays before it is invisible.
    m_fadeGroup->setBlocksRaycasts(false);
}

void PushButton::Show(float fadeTime) {
    setIsInteractable(true);
    if (!m_fadeGroup) return;
    engine::Tweens::Kill(engine::TweenKey(*m_fadeGroup));
    FadeGroup(*m_fadeGroup, 1.0f, fadeTime).SetEase(engine::Ease::InSine);
    m_fadeGroup->setBlocksRaycasts(true);
}

void PushButton::Fade(float fadeValue, float time) {
    // Works on m_canvasGroup rather than the group Hide and Show use, and leaves the interactable
    // wish and the raycast setting as they are.
    if (!m_canvasGroup) return;
    engine::Tweens::Kill(engine::TweenKey(*m_canvasGroup));
    FadeGroup(*m_canvasGroup, fadeValue, time);
}

}  // namespace Tolvane::UI
