// Clips the UI subtree below to its own rectangle: elements outside it are neither drawn (by the renderer)
// nor hit by pointers. A scroll view's viewport carries one, so items scrolled out of view cannot be tapped.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RectMask2D : public Component {
protected:
    void Awake() override { RectTransform::Require(gameObject()); }
};

}  // namespace engine
