// Base of the widgets a player operates (buttons, toggles, sliders, input fields): the interactable wish,
// the enclosing canvas groups' say, the press/hover/selection state and the colour tint it puts on its
// target graphic. The event system refreshes the state of every enabled selectable once per frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;   // for the renderer's cross-fade; the tint itself changes at once
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition : int32_t { None = 0, ColorTint = 1 };
    enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

    // The caller's wish; the effective state also asks the canvas groups above (IsInteractable).
    bool interactable() const { return m_interactable; }
    void setInteractable(bool v);
    // The wish, every enclosing canvas group allowing interaction, and the object active and enabled.
    bool IsInteractable() const;

    Transition transition() const { return m_transition; }
    void setTransition(Transition t) { m_transition = t; }
    const ColorBlock& colors() const { return m_colors; }
    void setColors(const ColorBlock& c) { m_colors = c; }
    Graphic* targetGraphic() const { return m_targetGraphic.get(); }
    void setTargetGraphic(Graphic* g);

    SelectionState currentSelectionState() const;
    bool isPointerDown() const { return m_pointerDown; }
    // Recomputes the state and tints the target graphic; the event system calls it every frame.
    void UpdateVisualState();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;
    bool m_pointerDown = false;
    bool m_pointerInside = false;
    bool m_hasSelection = false;
};

}  // namespace engine
