// Routes pointers to UI objects, inside the frame's Update phase: press, drag (past a threshold, in screen
// pixels), release and click go to the topmost element that catches touches, ranked by canvas sorting
// order and then by hierarchy order (later siblings on top). Elements above it that let touches through
// (Graphic::letsTouchesThrough) hear the press first and take nothing. It also keeps the selected object
// and hands it typed text.
//
// Feed, for the front end or the input layer, callable at any time (events are queued and routed in the
// next Update, in the order given):
//   BeginPointer(id, pos)  a finger touches / the mouse button goes down
//   MovePointer(id, pos)   it moves; several moves in one frame count as one (the last position)
//   EndPointer(id, pos)    it lifts; the movement of that last frame is not sent as a drag
//   CancelPointer(id)      it is taken away (application paused): released without a click
// Positions are screen pixels with the origin at the lower-left corner, y up (flip a window's y).
// A MovePointer for a pointer that is not down is a hovering mouse: enter/exit only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class Selectable;

struct RaycastResult {
    // Valid while the frame goes on; do not keep these.
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;   // drawing order within the frame: higher is drawn later, on top
};

class EventSystem final : public RuntimeSystem {
public:
    // The current runtime's event system, created if it has none.
    static EventSystem& current();

    void BeginPointer(int pointerId, const Vector2& screenPosition, PointerButton button = PointerButton::Left);
    void MovePointer(int pointerId, const Vector2& screenPosition);
    void EndPointer(int pointerId, const Vector2& screenPosition);
    void CancelPointer(int pointerId);
    // Keyboard input for the selected object.
    void TypeText(std::string_view utf8);
    void PressBackspace();
    void PressSubmit();

    // Screen pixels a pointer must travel from its press before a drag begins. Default 5; negative refused.
    int pixelDragThreshold() const { return m_pixelDragThreshold; }
    void setPixelDragThreshold(int pixels);

    // True when the pointer (any pointer, without an id) is over an element that catches touches, judged at
    // its latest fed position, so gameplay code can ask before or after this frame's routing.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // The routing state of a pointer that is down or hovering, or null.
    const PointerEventData* GetPointerEventData(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    // Deselects the previous object (IDeselectHandler) and selects this one (ISelectHandler); null clears.
    void SetSelectedGameObject(GameObject* object);

    // Every element under the point that catches touches, topmost first, with those that let touches through.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition) const;
    // The topmost element that takes touches (passing over those that let them through), or null.
    GameObject* RaycastTop(const Vector2& screenPosition) const;

    // Selectables add themselves when enabled, so their state is refreshed every frame.
    void RegisterSelectable(Selectable& selectable);
    void UnregisterSelectable(Selectable& selectable);

    void Update(Runtime& runtime) override;

private:
    enum class Kind { Begin, Move, End, Cancel, Text, Backspace, Submit };
    struct Queued {
        Kind kind;
        int pointerId;
        Vector2 position;
        PointerButton button;
        std::string text;
        explicit Queued(Kind k, int id = 0, Vector2 pos = Vector2(0.0f), PointerButton b = PointerButton::Left,
                        std::string t = {})
            : kind(k), pointerId(id), position(pos), button(b), text(std::move(t)) {}
    };
    struct Pointer {
        PointerEventData data;
        Vector2 latest{0.0f};   // last fed position, routed at the end of the frame's queue
        bool down = false;
    };
    struct ClickMemory {
        Ref<GameObject> lastPress;
        double clickTime = -1.0;
        int clickCount = 0;
    };

    void Press(Pointer& p, double now);
    void Release(Pointer& p, bool cancelled);
    void Drag(Pointer& p);
    void EnterExit(PointerEventData& data, GameObject* newEnter);
    void Route(const Queued& q, double now);

    std::vector<Queued> m_queue;
    std::map<int, Pointer> m_pointers;
    std::map<int, ClickMemory> m_clicks;
    std::vector<Ref<Selectable>> m_selectables;
    Ref<GameObject> m_selected;
    int m_pixelDragThreshold = 5;
};

}  // namespace engine
