// Pointer routing: press, drag, release, click, enter/exit and selection, once per frame in Update.
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// Presses on the same object closer together than this (real seconds) count as one multi-click.
constexpr double kMultiClickSeconds = 0.3;
}  // namespace

// Adds the system to the current runtime on first use.
EventSystem& EventSystem::current() { return Runtime::Current().GetOrAddSystem<EventSystem>(); }

// A threshold of 0 lets a drag begin with the first movement.
void EventSystem::setPixelDragThreshold(int pixels) {
    if (pixels < 0) {
        Debug::LogError("EventSystem - refused drag threshold " + std::to_string(pixels) +
                        " pixels: it must be 0 or more; keeping " + std::to_string(m_pixelDragThreshold));
        return;
    }
    m_pixelDragThreshold = pixels;
}

// The feeding methods only queue. No handler runs until Update, which keeps presses, moves and
// typed text in the order they were fed.
void EventSystem::BeginPointer(int pointerId, const Vector2& pos, PointerButton button) {
    m_queue.emplace_back(Kind::Begin, pointerId, pos, button);
}
void EventSystem::MovePointer(int pointerId, const Vector2& pos) { m_queue.emplace_back(Kind::Move, pointerId, pos); }
void EventSystem::EndPointer(int pointerId, const Vector2& pos) { m_queue.emplace_back(Kind::End, pointerId, pos); }
void EventSystem::CancelPointer(int pointerId) { m_queue.emplace_back(Kind::Cancel, pointerId); }
// The text is copied into a string, because the caller's buffer may be gone by the time Update
// runs.
void EventSystem::TypeText(std::string_view utf8) { m_queue.emplace_back(Kind::Text, 0, Vector2(0.0f), PointerButton::Left, std::string(utf8)); }
void EventSystem::PressBackspace() { m_queue.emplace_back(Kind::Backspace); }
void EventSystem::PressSubmit() { m_queue.emplace_back(Kind::Submit); }

// The result points into m_pointers and ends with the pointer's entry, which is erased on release
// or cancel, so it should not be kept across frames.
const PointerEventData* EventSystem::GetPointerEventData(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second.data;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (m_selected.get() == object) return;
    GameObject* previous = m_selected.get();
    // Stored before either callback, so OnDeselect already sees the new selection.
    m_selected = object;
    ExecuteEvents::Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    // An OnDeselect handler may have selected something else; the object that lost its turn then
    // gets no OnSelect.
    if (m_selected.get() == object)
        ExecuteEvents::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::RegisterSelectable(Selectable& selectable) {
    for (const auto& s : m_selectables)
        if (s.get() == &selectable) return;
    m_selectables.emplace_back(selectable);
}

void EventSystem::UnregisterSelectable(Selectable& selectable) {
    std::erase_if(m_selectables, [&](const Ref<Selectable>& s) { return !s || s.get() == &selectable; });
}

// Runs in three stages. Queued events are routed first, and they cause presses, releases and text
// input. Then each remaining pointer takes one step to its latest position, which updates hover
// and, while it is down, drives the drag. Last, the selectables refresh their look, so they
// reflect whatever the handlers changed in this frame.
void EventSystem::Update(Runtime& runtime) {
    // Unscaled time keeps the multi-click window the same when the game is slowed or paused.
    const double now = runtime.time().unscaledTime;
    // Events fed by handlers while this runs wait for the next frame.
    const std::vector<Queued> queue = std::exchange(m_queue, {});
    for (const Queued& q : queue) Route(q, now);

    // Pointers still down move (and drag) once per frame, from where they were last routed.
    std::vector<int> ids;
    for (const auto& [id, p] : m_pointers) ids.push_back(id);
    // The ids were copied and each is looked up again, so handlers cannot upset the iteration by
    // changing the map.
    for (int id : ids) {
        auto it = m_pointers.find(id);
        if (it == m_pointers.end()) continue;
        Pointer& p = it->second;
        // The delta must be taken before the position is overwritten: from (10, 10) to a latest of
        // (14, 10) it is (4, 0).
        p.data.delta = p.latest - p.data.position;
        p.data.position = p.latest;
        // Done even when the pointer is still, since objects can move or appear beneath it.
        EnterExit(p.data, RaycastTop(p.data.position));
        if (p.down) Drag(p);
    }

    // Canvas groups and interactable flags may have changed anywhere in the frame.
    std::erase_if(m_selectables, [](const Ref<Selectable>& s) { return !s; });
    // Iterates over a copy, because updating a selectable may register or unregister others.
    const std::vector<Ref<Selectable>> selectables = m_selectables;
    for (const auto& s : selectables)
        if (Selectable* sel = s.get()) sel->UpdateVisualState();
}

void EventSystem::Route(const Queued& q, double now) {
    switch (q.kind) {
        case Kind::Begin: {
            if (auto it = m_pointers.find(q.pointerId); it != m_pointers.end() && it->second.down) {
                Debug::LogWarning("EventSystem - pointer " + std::to_string(q.pointerId) +
                                  " pressed again while down; releasing the first press without a click");
                // Gives the first pressed object its pointer-up and ends any drag before the entry
                // is reused; the new press would otherwise overwrite both targets.
                Release(it->second, true);
            }
            Pointer& p = m_pointers[q.pointerId];
            p.data.pointerId = q.pointerId;
            p.data.button = q.button;
            p.data.position = q.position;
            p.latest = q.position;
            p.down = true;
            Press(p, now);
            break;
        }
        case Kind::Move: {
            Pointer& p = m_pointers[q.pointerId];   // unknown: a hovering mouse
            // A hovering pointer jumps straight to the new position. A pressed one only records it
            // in latest, so several moves in one frame become a single drag step with the whole
            // delta.
            if (!p.down) {
                p.data.pointerId = q.pointerId;
                p.data.position = q.position;
            }
            p.latest = q.position;
            break;
        }
        case Kind::End:
        case Kind::Cancel: {
            auto it = m_pointers.find(q.pointerId);
            if (it == m_pointers.end() || !it->second.down) break;   // a release with no press: nothing to do
            Pointer& p = it->second;
            // A cancel is queued without a position, so the last known one stands in.
            const Vector2 pos = q.kind == Kind::End ? q.position : p.latest;
            p.data.delta = pos - p.data.position;
            p.data.position = pos;
            Release(p, q.kind == Kind::Cancel);
            // Sends exits up the whole hover chain. This must come before the erase, which
            // destroys the data that p refers to; click counts survive because they live in
            // m_clicks.
            EnterExit(p.data, nullptr);
            m_pointers.erase(q.pointerId);
            break;
        }
        case Kind::Text:
        case Kind::Backspace:
        case Kind::Submit:
            // With nothing selected, Execute finds no handlers and the input is dropped.
            ExecuteEvents::Execute<ITextInputHandler>(m_selected.get(), [&](ITextInputHandler& h) {
                if (q.kind == Kind::Text) h.OnTextInput(q.text);
                else if (q.kind == Kind::Backspace) h.OnBackspace();
                else h.OnSubmit();
            });
            break;
    }
}

// Sets up the pointer's state for a new press, delivers pointer-down, and then chooses the objects
// that will later get the release, the click and the drag. These targets may differ, as with a
// button inside a scroll view.
void EventSystem::Press(Pointer& p, double now) {
    PointerEventData& d = p.data;
    d.eligibleForClick = true;
    d.delta = Vector2(0.0f);
    d.dragging = false;
    // Set before any handler runs, so a handler can turn the threshold off for this press.
    d.useDragThreshold = true;
    d.pressPosition = d.position;

    // Elements on top that let touches through hear the press before whatever takes it beneath them.
    for (const RaycastResult& hit : RaycastAll(d.position)) {
        if (!hit.graphic->letsTouchesThrough()) break;
        // Only the hit object itself is asked here, not its ancestors, unlike the main press
        // below.
        ExecuteEvents::Execute<IPointerDownHandler>(hit.gameObject, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    }

    GameObject* over = RaycastTop(d.position);
    d.pointerCurrentRaycast = over;
    EnterExit(d, over);

    // Touching something that cannot be selected (or nothing) drops the selection.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != m_selected.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not pointer-down still becomes the press target, so it can
    // be clicked on release.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    ClickMemory& memory = m_clicks[d.pointerId];
    // Each press is measured against the one before it. Presses on one object at 10.0, 10.2 and
    // 10.6 seconds count 1, 2 and then 1, since the last gap of 0.4 exceeds the limit.
    if (pressed && memory.lastPress.get() == pressed && now - memory.clickTime < kMultiClickSeconds)
        ++memory.clickCount;
    else
        memory.clickCount = 1;
    memory.clickTime = now;
    memory.lastPress = pressed;
    d.clickCount = memory.clickCount;
    d.clickTime = now;

    // Assigned only after the pointer-down handlers have run, so they cannot read this press's
    // targets from the event data.
    d.pointerPress = pressed;
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// Finishes a press in a fixed order: pointer-up, then click or drop, then end of drag. A cancelled
// press still gets its pointer-up and end of drag, but neither a click nor a drop.
void EventSystem::Release(Pointer& p, bool cancelled) {
    PointerEventData& d = p.data;
    if (cancelled) d.eligibleForClick = false;
    // Goes to the pressed object even if the pointer has since left it, so each press that still
    // has a target is closed.
    ExecuteEvents::Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });

    GameObject* over = cancelled ? nullptr : RaycastTop(d.position);
    d.pointerCurrentRaycast = over;
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* pressed = d.pointerPress.get();
    // A click needs the release to resolve to the same object as the press. Pressing a button's
    // label and releasing on its icon both lead up to the button, so that counts.
    if (pressed && pressed == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.pointerDrag && d.dragging && over) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.lastPress = d.pointerPress;
    d.pointerPress.reset();
    d.rawPointerPress.reset();

    // Comes after the drop, so OnDrop still finds pointerDrag and dragging set.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.reset();
    p.down = false;
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        const Vector2 moved = d.pressPosition - d.position;
        const float threshold = static_cast<float>(m_pixelDragThreshold);
        // Compares squares to avoid a root, and measures from the press point so that slow
        // movement adds up over frames. With a threshold of 10, a move of (6, 7) gives 85 against
        // 100 and waits, while (8, 7) gives 113 and starts the drag.
        if (d.useDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
    }
    // A drag handler other than the pressed object (a scroll view above a button) takes the pointer:
    // the press ends here and no click will follow.
    if (GameObject* pressed = d.pointerPress.get(); pressed != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    // Fetched again because the handlers above may have destroyed the drag target.
    if ((drag = d.pointerDrag.get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

// Moves the hover from one object to another, notifying only the part of the hierarchy that
// changes. Going from one button to another in the same panel, the first gets an exit and the
// second an enter, while the panel hears nothing. A null newEnter exits the whole old chain.
void EventSystem::EnterExit(PointerEventData& d, GameObject* newEnter) {
    GameObject* old = d.pointerEnter.get();
    if (old == newEnter) return;
    // Exit runs up the old chain and enter up the new one, each stopping below their common ancestor.
    std::vector<GameObject*> newChain;
    for (Transform* t = newEnter ? &newEnter->transform() : nullptr; t; t = t->parent())
        newChain.push_back(&t->gameObject());
    GameObject* common = nullptr;
    // The first old ancestor also found in the new chain is the nearest shared one. It stays null
    // when the two share none, and both walks then run to the root.
    for (Transform* t = old ? &old->transform() : nullptr; t && !common; t = t->parent())
        if (std::find(newChain.begin(), newChain.end(), &t->gameObject()) != newChain.end()) common = &t->gameObject();
    for (Transform* t = old ? &old->transform() : nullptr; t && &t->gameObject() != common; t = t->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(&t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    // Changed between the two walks, so exit handlers still see the old object and enter handlers
    // the new one.
    d.pointerEnter = newEnter;
    for (GameObject* g : newChain) {
        if (g == common) break;
        ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
}

}  // namespace engine
