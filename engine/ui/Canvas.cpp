// Root-canvas placement over the screen and the canvas hierarchy queries.
#include "engine/ui/Canvas.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"

namespace engine {

// Stretches a root canvas over the screen and answers hierarchy questions by walking up the
// transforms. Nothing found on the walk is cached, so reparenting a canvas or disabling one above
// it shows in the next query. Disabled canvases are passed over, so a canvas whose only ancestors
// are disabled counts as a root. Enabling a canvas registers it with the canvas system and lays it
// out at once; disabling it takes it off that list.
Canvas* Canvas::parentCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const { return parentCanvas() == nullptr; }

Canvas& Canvas::rootCanvas() {
    Canvas* top = this;
    while (Canvas* p = top->parentCanvas()) top = p;
    return *top;
}

const Canvas& Canvas::rootCanvas() const { return const_cast<Canvas*>(this)->rootCanvas(); }

int Canvas::effectiveSortingOrder() const {
    // Without the override the order comes from above: a nested canvas with order 5 under a root
    // with order 2 ranks as 2.
    if (m_overrideSorting) return m_sortingOrder;
    const Canvas* parent = parentCanvas();
    return parent ? parent->effectiveSortingOrder() : m_sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    return root.m_scaleFactor;
}

void Canvas::setScaleFactor(float factor) {
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too. The divisions by m_scaleFactor rely on it staying above zero.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Debug::LogError("Canvas - refused scale factor " + std::to_string(factor) + " on '" + gameObject().name() +
                        "': it must be a positive number; keeping " + std::to_string(m_scaleFactor));
        return;
    }
    m_scaleFactor = factor;
}

Vector2 Canvas::canvasSize() const {
    if (!isRootCanvas()) return GetComponent<RectTransform>()->rect().size();
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / m_scaleFactor;
}

void Canvas::Refresh() {
    // A world-space canvas is a thing in the scene: its size, place and scale are its author's.
    if (!isRootCanvas() || m_renderMode == RenderMode::WorldSpace) return;
    RectTransform& rt = RectTransform::Require(gameObject());
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Both anchors sit in one corner, so sizeDelta is the full size and the position is that of
    // the central pivot. A 1080 x 1920 screen at factor 2 gives a 540 x 960 rect centred at (540,
    // 960), which the local scale of 2 brings back to the full screen.
    rt.setAnchorMin(Vector2(0.0f));
    rt.setAnchorMax(Vector2(0.0f));
    rt.setPivot(Vector2(0.5f));
    rt.setAnchoredPosition(screen * 0.5f);
    rt.setSizeDelta(screen / m_scaleFactor);
    transform().setLocalRotation(IdentityRotation());
    transform().setLocalScale(Vector3(m_scaleFactor));
}

void Canvas::Awake() { RectTransform::Require(gameObject()); }

void Canvas::OnEnable() {
    runtime().GetOrAddSystem<CanvasSystem>().Register(*this);
    runtime().GetOrAddSystem<EventSystem>();   // so touches reach this canvas without any set-up
    Refresh();
}

void Canvas::OnDisable() {
    // GetSystem rather than GetOrAddSystem, so that disabling a canvas does not create a system
    // just to leave it.
    if (auto* system = runtime().GetSystem<CanvasSystem>()) system->Unregister(*this);
}

}  // namespace engine
