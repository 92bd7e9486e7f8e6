// Raycasting: which elements lie under a screen point, in the order pointers reach them.
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Walks the canvases and answers which graphics a screen point hits and in what order. RaycastAll
// starts one recursive walk per root canvas, and a single depth counter runs through them all, so
// numbers are unique within a call. The hits are then sorted topmost first. RaycastTop and both
// IsPointerOverGameObject overloads build on that list, so each query repeats the whole walk. An
// inactive object or disabled canvas cuts off its entire subtree.
void Collect(GameObject& object, int sortingOrder, const Vector2& point, int& depth, std::vector<RaycastResult>& out) {
    if (!object.activeInHierarchy() || object.isTornDown()) return;
    if (auto* canvas = object.GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;   // a disabled canvas shows nothing and catches nothing
        // Changes this call's own copy, so the override reaches this object's graphics and
        // descendants while its siblings keep the inherited order.
        if (canvas->overrideSorting() && !canvas->isRootCanvas()) sortingOrder = canvas->sortingOrder();
    }
    for (Graphic* g : object.GetComponents<Graphic>()) {
        // Counted before the tests, so a disabled or missed graphic still uses a number.
        const int d = depth++;
        if (g->enabled() && g->raycastTarget() && g->Raycast(point)) out.push_back({&object, g, sortingOrder, d});
    }
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), sortingOrder, point, depth, out);
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) const {
    std::vector<RaycastResult> hits;
    Runtime* runtime = Runtime::TryCurrent();
    CanvasSystem* canvases = runtime ? runtime->GetSystem<CanvasSystem>() : nullptr;
    if (!canvases) return hits;
    int depth = 0;
    for (Canvas* root : canvases->RootCanvasesInDrawOrder())
        Collect(root->gameObject(), root->sortingOrder(), screenPosition, depth, hits);
    // Depth only decides between equal sorting orders: order 1, depth 0 comes before order 0,
    // depth 9.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return hits;
}

GameObject* EventSystem::RaycastTop(const Vector2& screenPosition) const {
    for (const RaycastResult& hit : RaycastAll(screenPosition))
        if (!hit.graphic->letsTouchesThrough()) return hit.gameObject;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && RaycastTop(it->second.latest) != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
    for (const auto& [id, p] : m_pointers)
        if (RaycastTop(p.latest)) return true;
    // A pointer pressed this frame and not yet routed is in the queue only.
    for (const Queued& q : m_queue)
        if ((q.kind == Kind::Begin || q.kind == Kind::Move) && RaycastTop(q.position)) return true;
    return false;
}

}  // namespace engine
