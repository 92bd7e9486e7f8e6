// Selectable state, tint and registration with the event system.
#include "engine/ui/Selectable.h"

#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Pointer and selection callbacks set three flags, currentSelectionState() ranks them below
// interactability, and UpdateVisualState() puts the matching colour on the target graphic.
// Selecting goes through the event system: OnPointerDown() asks for it, while the selection flag
// itself is set in OnSelect(). Registration lasts from OnEnable() to OnDisable(), which also
// resets the flags so that a re-enabled widget does not come back pressed.
void Selectable::Awake() {
    RectTransform::Require(gameObject());
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    runtime().GetOrAddSystem<EventSystem>().RegisterSelectable(*this);
    UpdateVisualState();
}

void Selectable::OnDisable() {
    // Uses GetSystem, not GetOrAddSystem as OnEnable() does, so disabling does not create an event
    // system just to leave it.
    if (auto* events = runtime().GetSystem<EventSystem>()) {
        events->UnregisterSelectable(*this);
        // Reads m_hasSelection, so this must run before the flags are reset below.
        if (events->currentSelectedGameObject() == &gameObject() && m_hasSelection) events->SetSelectedGameObject(nullptr);
    }
    m_pointerDown = false;
    m_pointerInside = false;
    m_hasSelection = false;
    UpdateVisualState();
}

void Selectable::setInteractable(bool v) {
    if (m_interactable == v) return;
    m_interactable = v;
    if (!v) {
        // A widget that may not be operated gives up the selection as well.
        if (auto* events = runtime().GetSystem<EventSystem>(); events && events->currentSelectedGameObject() == &gameObject())
            events->SetSelectedGameObject(nullptr);
    }
    UpdateVisualState();
}

void Selectable::setTargetGraphic(Graphic* g) {
    m_targetGraphic = g;
    UpdateVisualState();
}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

// The order of the tests is the priority. Leaving with the button held does not clear
// m_pointerDown, so the widget stays Pressed until the release.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_hasSelection) return SelectionState::Selected;
    if (m_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::UpdateVisualState() {
    Graphic* g = m_targetGraphic.get();
    // With Transition::None the graphic keeps whatever tint it last had.
    if (!g || m_transition != Transition::ColorTint) return;
    Color c = m_colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = m_colors.normalColor; break;
        case SelectionState::Highlighted: c = m_colors.highlightedColor; break;
        case SelectionState::Pressed: c = m_colors.pressedColor; break;
        case SelectionState::Selected: c = m_colors.selectedColor; break;
        case SelectionState::Disabled: c = m_colors.disabledColor; break;
    }
    g->setTint(c * m_colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (IsInteractable()) runtime().GetOrAddSystem<EventSystem>().SetSelectedGameObject(&gameObject());
    // Recorded even when not interactable; Disabled outranks it, but if the widget becomes
    // interactable while held, it shows as Pressed.
    m_pointerDown = true;
    UpdateVisualState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Cleared without asking IsInteractable(), so a widget disabled in mid-press does not stay
    // pressed.
    m_pointerDown = false;
    UpdateVisualState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_pointerInside = true;
    UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_pointerInside = false;
    UpdateVisualState();
}

void Selectable::OnSelect() {
    m_hasSelection = true;
    UpdateVisualState();
}

void Selectable::OnDeselect() {
    m_hasSelection = false;
    UpdateVisualState();
}

}  // namespace engine
