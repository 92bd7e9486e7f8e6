// A group setting on a UI subtree: its alpha multiplies into everything below, interactable=false turns off
// the selectables below, blocksRaycasts=false lets pointers pass through. The three are independent: a
// group faded to alpha 0 still catches touches while it blocks raycasts. Used by screens to fade and lock.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // Stored as given (a tween may overshoot); the renderer clamps what it draws.
    float alpha() const { return m_alpha; }
    void setAlpha(float a) { m_alpha = a; }
    bool interactable() const { return m_interactable; }
    void setInteractable(bool v) { m_interactable = v; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void setBlocksRaycasts(bool v) { m_blocksRaycasts = v; }
    // Stops the walk up: groups above this one no longer apply to its subtree.
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void setIgnoreParentGroups(bool v) { m_ignoreParentGroups = v; }

    // The product of the alphas of the enabled groups on the object and above it (up to an ignoreParentGroups).
    static float EffectiveAlpha(const GameObject& object);
    // False when an enabled group on the object or above it is not interactable.
    static bool GroupsAllowInteraction(const GameObject& object);
    // False when an enabled group on the object or above it does not block raycasts.
    static bool GroupsAllowRaycasts(const GameObject& object);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace engine
