// Graphic colour composition and hit test.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Works out a graphic's final colour and whether a point hits it, both from its own fields and
// from the objects above it in the hierarchy. Nothing is cached, so each call sees the current
// parents, masks and groups.
void Graphic::Awake() { RectTransform::Require(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::Require(gameObject()); }

Canvas* Graphic::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

Color Graphic::drawnColor() const {
    Color c = m_color * m_tint;
    // A product alpha of 0.8, a renderer alpha of 0.5 and a group alpha of 0.5 give 0.2.
    c.a *= m_rendererAlpha * CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

bool Graphic::Raycast(const Vector2& screen) const {
    if (!rectTransform().ContainsScreenPoint(screen)) return false;
    // Starts at the parent, so a mask on the element's own object does not clip it.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        auto* mask = t->gameObject().GetComponent<RectMask2D>();
        if (mask && mask->enabled() && !t->gameObject().GetComponent<RectTransform>()->ContainsScreenPoint(screen))
            return false;
    }
    return CanvasGroup::GroupsAllowRaycasts(gameObject());
}

}  // namespace engine
