// Pressing a button as a finger would: the checks a person makes by looking, then press and lift.
#include "game/autoplay/ButtonPresser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/autoplay/AutoplayFinger.h"
#include "game/ui/PushButton.h"

namespace Tolvane::Autoplay {

namespace {
constexpr float kOpaqueEnough = 0.9f;   // a button still fading in is not pressed yet

// Climbs from the hit object through its parents, so a hit on a label inside the button counts as
// the button. A null hit, where nothing catches the touch, gives false.
bool IsOrUnder(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    return false;
}
}  // namespace

engine::Vector2 ButtonPresser::Centre(const UI::PushButton& button) {
    const engine::RectTransform* rect = button.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return engine::Vector2(0.0f);
    const engine::Rect r = rect->screenRect();
    // A rectangle at (100, 50) measuring 200 by 80 gives (200, 90).
    return engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

bool ButtonPresser::CanPress(const engine::Runtime& runtime, const UI::PushButton& button) {
    const engine::GameObject& object = button.gameObject();
    if (!object.activeInHierarchy() || !button.enabled() || !button.isInteractable()) return false;
    // The limit itself passes: 0.85 is refused, 0.9 is accepted.
    if (engine::CanvasGroup::EffectiveAlpha(object) < kOpaqueEnough) return false;
    if (!engine::CanvasGroup::GroupsAllowInteraction(object)) return false;
    const engine::EventSystem* events = runtime.GetSystem<engine::EventSystem>();
    // With no event system there is nothing to route a touch, so the button counts as not
    // pressable.
    return events && IsOrUnder(events->RaycastTop(Centre(button)), object);
}

UI::PushButton* ButtonPresser::Pressable(const engine::Runtime& runtime, std::string_view name) {
    engine::GameObject* object = runtime.Find(name);
    UI::PushButton* button = object ? object->GetComponent<UI::PushButton>() : nullptr;
    return button && CanPress(runtime, *button) ? button : nullptr;
}

// Makes no check of its own: callers settle CanPress or Pressable first, or the press lands on
// whatever covers the centre.
void ButtonPresser::Tap(const UI::PushButton& button) {
    m_finger->Press(Centre(button));
    m_tapping = true;
}

bool ButtonPresser::Step() {
    if (!m_tapping) return false;
    // The finger has not moved since Tap unless someone else used it, so the lift lands where the
    // press did. The flag is cleared here, so the following Step returns false.
    m_finger->Lift();
    m_tapping = false;
    return true;
}

}  // namespace Tolvane::Autoplay
