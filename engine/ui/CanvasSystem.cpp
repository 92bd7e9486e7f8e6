// Canvas registry and per-frame refresh.
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/core/Screen.h"

namespace engine {

// Holds references to the enabled canvases in the order they were registered and walks that list
// each frame to scale and place the roots. The same order settles ties when roots are sorted for
// drawing. The destructor resets Screen because that state is static and would otherwise outlive
// the runtime.
CanvasSystem::~CanvasSystem() { Screen::Reset(); }

void CanvasSystem::Register(Canvas& canvas) {
    // A canvas already listed keeps its place; one that was disabled and enabled again goes to the
    // end.
    for (const auto& c : m_canvases)
        if (c.get() == &canvas) return;
    m_canvases.emplace_back(canvas);
}

void CanvasSystem::Unregister(Canvas& canvas) {
    std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

void CanvasSystem::ObjectTearingDown(GameObject& object) {
    // The null test must come first, since the second test dereferences the reference.
    std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || &c->gameObject() == &object; });
}

void CanvasSystem::RefreshAll() {
    // Copy first: a scaler's log line or a canvas refresh must not invalidate the loop.
    std::vector<Canvas*> live;
    for (const auto& c : m_canvases)
        if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled()) live.push_back(canvas);
    for (Canvas* canvas : live) {
        // Nested canvases are skipped, as their scale comes from their root.
        if (!canvas->isRootCanvas()) continue;
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Apply();
        canvas->Refresh();
    }
}

std::vector<Canvas*> CanvasSystem::RootCanvasesInDrawOrder() const {
    std::vector<Canvas*> roots;
    for (const auto& c : m_canvases)
        if (Canvas* canvas = c.get(); canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            roots.push_back(canvas);
    // Comparing the plain sorting order is enough here: a root has no parent to inherit from, so
    // it equals its effective order.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return roots;
}

}  // namespace engine
