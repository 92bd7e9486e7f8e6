// PushButton: interactable state, click handling, hold repeat and the advert link. The bounce and shine
// animations are in PushButtonEffects.cpp.
#include "game/ui/PushButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/ui/UISounds.h"

namespace Tolvane::UI {

namespace {

// Keeps one effective state, the engine's interactable flag, computed from the caller's wish and,
// for advert buttons, video availability. UpdateInteractableState detects a change and raises an
// event to which the button itself subscribes in Awake; that handler starts or stops the looks,
// the veil and the hold. A pointer press starts the scale feedback and, where enabled, the hold,
// whose timers in Update call the same OnClick as Press does. The press, release, click and idle
// animations share one transform, so pressing first ends the sequences that drive its scale.
bool RewardedVideoAvailable() {
    return ApplicationManager::isInitialized() && ApplicationManager::canWatchRewardedVideo();
}

}  // namespace

void PushButton::Awake() {
    engine::Button::Awake();
    // The button listens to its own event, so UpdateInteractableState makes no separate call to
    // refresh the looks and relies on this subscription.
    m_interactableChange = onInteractableChange.Subscribe([this](bool value) { OnInteractableChange(value); });
    if (m_adButton)
        m_adAvailability = ApplicationManager::onRewardedVideoAvailabilityChange.Subscribe([this](bool available) {
            m_isAdAvailable = available;
            UpdateInteractableState();
        });
    if (!m_canvasGroup) m_canvasGroup = GetComponent<engine::CanvasGroup>();
}

void PushButton::OnDestroy() {
    // The listeners and the delayed starts capture this button, so they must not outlive it.
    m_interactableChange.Reset();
    m_adAvailability.Reset();
    for (engine::SequenceHandle* s : {&m_shineSequence, &m_shineStartDelaySequence, &m_bounceSequence,
                                      &m_bounceReleaseSequence, &m_bounceClickSequence, &m_bounceStartDelaySequence})
        KillSequence(*s);
}

void PushButton::OnEnable() {
    engine::Button::OnEnable();
    if (m_adButton) {
        // The cached flag starts false and otherwise changes only by event, so it is read afresh
        // here; an application manager that is not initialized counts as no video.
        m_isAdAvailable = RewardedVideoAvailable();
        // A button that keeps its state raises no change, yet its looks must start (or stop) as a plain
        // button's do: the engine flag is already true when an advert button wakes with its video ready.
        const bool before = interactable();
        UpdateInteractableState();
        if (interactable() == before) OnInteractableChange(before);
    } else {
        OnInteractableChange(interactable());
    }
}

void PushButton::OnDisable() {
    if (interactable()) {
        StopShining();
        StopBouncing();
        StopHolding();
    }
    engine::Button::OnDisable();
}

void PushButton::OnApplicationPause(bool paused) {
    if (paused) StopHolding();
}

// --- interactable state ------------------------------------------------------------------------------

void PushButton::setIsInteractable(bool wish) {
    m_isInteractable = wish;
    UpdateInteractableState();
}

void PushButton::UpdateInteractableState() {
    // Example: a wish of true on an advert button with no video gives false; when a video arrives,
    // the stored wish makes the button usable without another call.
    const bool wanted = m_isInteractable && (!m_adButton || m_isAdAvailable);
    // Comparing with the engine flag keeps repeated calls from raising duplicate events or
    // restarting the looks.
    if (wanted == interactable()) return;
    engine::Debug::Log("PushButton - " + gameObject().name() + (wanted ? " interactable" : " not interactable"));
    setInteractable(wanted);
    onInteractableChange.Invoke(wanted);
}

void PushButton::OnInteractableChange(bool value) {
    if (value) {
        if (m_isShining) StartShining();
        if (m_isBouncing) StartBouncing();
        if (m_blackVeilObject) m_blackVeilObject->SetActive(false);
    } else {
        StopShining();
        StopBouncing();
        if (m_blackVeilObject) m_blackVeilObject->SetActive(true);
        // A button that becomes unusable in mid-hold must stop repeating here, because Update
        // calls OnClick without checking the interactable state.
        StopHolding();
    }
}

// --- press, release, click ------------------------------------------------------------------------------

engine::Transform* PushButton::AnimatedTransform() const {
    return m_animationTransform ? &m_animationTransform->transform() : &transform();
}

void PushButton::KillSequence(engine::SequenceHandle& sequence) {
    sequence.Kill();
    sequence = engine::SequenceHandle();
}

void PushButton::OnPointerDown(engine::PointerEventData& eventData) {
    engine::Button::OnPointerDown(eventData);
    m_isClicked = false;
    if (!IsInteractable()) return;
    if (m_bounceOnClick) {
        KillSequence(m_bounceStartDelaySequence);
        KillSequence(m_bounceSequence);
        KillSequence(m_bounceReleaseSequence);
        KillSequence(m_bounceClickSequence);
        engine::Tweens::Scale(*AnimatedTransform(), engine::Vector3(0.85f, 0.85f, 1.0f), 0.1f)
            .SetEase(engine::Ease::OutCubic);
    }
    if (m_repeatOnHold) StartHolding();
}

void PushButton::OnPointerUp(engine::PointerEventData& eventData) {
    StopHolding();
    if (m_bounceOnClick) {
        // This only arms the delayed start: with the default 0.5 s delay the idle bounce begins
        // after the release animation, which lasts 0.1 s, or 0.2 s after a click.
        if (m_isBouncing && interactable()) StartBouncing();
        engine::Transform& t = *AnimatedTransform();
        engine::Tweens::Kill(engine::TweenKey(t));
        KillSequence(m_bounceReleaseSequence);
        m_bounceReleaseSequence = engine::Tweens::Sequence();
        // True when OnClick ran since the press, for instance through hold repeat; the release
        // then swells to 1.1 before settling at 1.
        if (m_isClicked)
            m_bounceReleaseSequence.Append(
                engine::Tweens::Scale(t, engine::Vector3(1.1f, 1.1f, 1.0f), 0.1f).SetEase(engine::Ease::OutCubic));
        m_bounceReleaseSequence.Append(engine::Tweens::Scale(t, engine::Vector3(1.0f), 0.1f).SetEase(engine::Ease::OutBounce));
        m_bounceReleaseSequence.SetLink(gameObject());
    }
    m_isClicked = false;
    engine::Button::OnPointerUp(eventData);
}

void PushButton::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    OnClick();
}

void PushButton::OnClick() {
    m_isClicked = true;
    if (m_bounceOnClick) {
        engine::Transform& t = *AnimatedTransform();
        KillSequence(m_bounceClickSequence);
        m_bounceClickSequence = engine::Tweens::Sequence()
                                    .Append(engine::Tweens::Scale(t, engine::Vector3(1.1f, 1.1f, 1.0f), 0.05f)
                                                .SetEase(engine::Ease::OutCubic))
                                    .Append(engine::Tweens::Scale(t, engine::Vector3(1.0f), 0.05f)
                                                .SetEase(engine::Ease::OutBounce))
                                    .SetLink(gameObject());
    }
    UISounds::PlayClickSound();
    // The name is copied first: a listener may destroy the button.
    const std::string name = gameObject().name();
    // Fetched before the listeners run for the same reason; after onClick the code uses only
    // locals and a static method, never a member.
    engine::Runtime& rt = runtime();
    onClick.Invoke();
    SendClickEvent(name);
    if (rt.hasPlatform() && rt.platform().haptics) rt.platform().haptics->Pulse(engine::HapticType::Selection);
}

// Static and based on the current runtime, so it needs no live button.
void PushButton::SendClickEvent(std::string_view objectName) {
    engine::Runtime& rt = engine::Runtime::Current();
    if (!rt.hasPlatform() || !rt.platform().analytics) return;
    rt.platform().analytics->DesignEvent(objectName, "clicked");
}

// --- hold repeat --------------------------------------------------------------------------------------

void PushButton::StartHolding() {
    m_isHolding = true;
    m_holdTimer = 0.0f;
    // Starting the repeat timer full makes the first repeat fire on the frame the hold delay is
    // reached rather than one interval later.
    m_holdFrequencyTimer = m_holdFrequency;
}

void PushButton::StopHolding() { m_isHolding = false; }

void PushButton::Update() {
    if (!m_isHolding || !m_repeatOnHold) return;
    const float dt = engine::Time::deltaTime();
    m_holdTimer += dt;
    if (m_holdTimer < m_holdDelay) return;
    m_holdFrequencyTimer += dt;
    // Tested once per frame, so a long frame still gives one click. With a 0.1 s interval and 0.03
    // s frames the timer passes on the fourth frame at 0.12 s, and the reset to zero drops the
    // extra 0.02 s.
    if (m_holdFrequencyTimer > m_holdFrequency) {
        m_holdFrequencyTimer = 0.0f;
        OnClick();
    }
}

// --- labels and icons --------------------------------------------------------------------------------

std::string PushButton::text() const {
    // Null entries are skipped, so the answer comes from the first label that is set; the icon and
    // colour getters below work the same way.
    for (const auto& t : m_texts)
        if (t) return t->text();
    return {};
}

void PushButton::setText(const std::string& value) {
    for (const auto& t : m_texts)
        if (t) t->setText(value);
}

engine::Color PushButton::textColor() const {
    for (const auto& t : m_texts)
        if (t) return t->color();
    return engine::Color::White();
}

void PushButton::setTextColor(const engine::Color& color) {
    for (const auto& t : m_texts)
        if (t) t->setColor(color);
}

std::string PushButton::icon() const {
    for (const auto& i : m_icons)
        if (i) return i->sprite();
    return {};
}

void PushButton::setIcon(const std::string& sprite) {
    for (const auto& i : m_icons) {
        if (!i) continue;
        i->setSprite(sprite);
        i->gameObject().SetActive(!sprite.empty());
    }
}

engine::Color PushButton::iconColor() const {
    for (const auto& i : m_icons)
        if (i) return i->color();
    return engine::Color::White();
}

void PushButton::setIconColor(const engine::Color& color) {
    for (const auto& i : m_icons)
        if (i) i->setColor(color);
}

}  // namespace Tolvane::UI
