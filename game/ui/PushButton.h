// The game's button: the engine button plus press and click scale feedback, an idle bounce and a moving
// shine, a click sound, a haptic tick, the analytics design event (the object's name, "clicked"),
// press-and-hold repeat, a dark veil while it cannot be used, and for advert buttons a link to rewarded-video
// availability (the button is usable only while a rewarded video can be watched). Every screen's buttons
// are these.
//
// Its click event is the engine button's `onClick`, raised by OnClick() after the feedback; `InvokeOnClick`
// raises it without any. Name the button's object after its analytics identifier.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "game/levels/EditorValues.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Tolvane::UI {

class PushButton : public engine::Button {
public:
    // Raised when the effective interactable state changes (after the engine flag took it).
    engine::Event<bool> onInteractableChange;

    // Removes every click listener.
    void ResetOnClick() { onClick.Clear(); }
    // Raises onClick without sound, haptics, analytics or animation.
    void InvokeOnClick() { onClick.Invoke(); }

    // The effective state: the caller's wish and, for an advert button, a rewarded video available.
    bool isInteractable() const { return interactable(); }
    // The caller's wish.
    void setIsInteractable(bool wish);
    bool isInteractableWish() const { return m_isInteractable; }
    void UpdateInteractableState();

    // Labels: written to every text, read from the first (empty without texts).
    std::string text() const;
    void setText(const std::string& value);
    engine::Color textColor() const;
    void setTextColor(const engine::Color& color);
    // Icons: a sprite name written to every icon; an icon is shown only while it has a picture.
    std::string icon() const;
    void setIcon(const std::string& sprite);
    engine::Color iconColor() const;
    void setIconColor(const engine::Color& color);

    void Hide(float fadeTime);
    void Show(float fadeTime);
    void Fade(float fadeValue, float time);
    void StartBouncing();
    void StopBouncing();
    void StartShining();
    void StopShining();

    // The click handler: feedback, then onClick, analytics and haptics.
    virtual void OnClick();

    // The design event every click sends (the object's name, "clicked"); the start area sends it too.
    static void SendClickEvent(std::string_view objectName);

    bool adButton() const { return m_adButton; }
    bool isHolding() const { return m_isHolding; }

    // Engine entry points: a click (pointer or keyboard submit), press and release.
    void Press() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    bool m_isShining = false;
    bool m_isBouncing = false;
    bool m_bounceOnClick = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    virtual void OnInteractableChange(bool value);

private:
    friend struct Tolvane::EditorValues<PushButton>;

    void ActivateBouncing();
    void ActivateShining();
    void StartHolding();
    void StopHolding();
    void KillSequence(engine::SequenceHandle& sequence);
    engine::Transform* AnimatedTransform() const;

    engine::Ref<engine::RectTransform> m_animationTransform;
    engine::Ref<engine::CanvasGroup> m_fadeGroup;
    engine::Ref<engine::GameObject> m_blackVeilObject;
    std::vector<engine::Ref<engine::Text>> m_texts;
    std::vector<engine::Ref<engine::Image>> m_icons;
    engine::Ref<engine::Image> m_shineImage;
    float m_shineStartDelay = 0.5f;
    float m_shinePauseDuration = 2.0f;
    float m_shineDuration = 2.0f;
    float m_bounceStartDelay = 0.5f;
    float m_bouncePauseDuration = 2.0f;
    float m_bounceDuration = 0.4f;
    engine::Vector3 m_bounceScale{0.1f, 0.1f, 0.1f};
    bool m_repeatOnHold = false;
    float m_holdFrequency = 0.1f;
    float m_holdDelay = 0.5f;
    float m_holdTimer = 0.0f;
    float m_holdFrequencyTimer = 0.0f;
    bool m_isHolding = false;
    bool m_isClicked = false;
    bool m_adButton = false;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;
    engine::SequenceHandle m_shineSequence;
    engine::SequenceHandle m_shineStartDelaySequence;
    engine::SequenceHandle m_bounceSequence;
    engine::SequenceHandle m_bounceReleaseSequence;
    engine::SequenceHandle m_bounceClickSequence;
    engine::SequenceHandle m_bounceStartDelaySequence;
    bool m_isInteractable = true;
    bool m_isAdAvailable = false;
    engine::Subscription m_interactableChange;
    engine::Subscription m_adAvailability;
};

}  // namespace Tolvane::UI
