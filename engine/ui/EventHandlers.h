// The interfaces a component implements to receive UI events, and the helpers that deliver them. A
// component derives from the handlers it wants (class SlideArea : public Graphic, public IDragHandler ...);
// only enabled components on active objects receive events.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// At press time, to the drag handler chosen for the press (a scroll view stops its inertia here).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};
// Keyboard text for the selected object (an input field), as the front end types it.
class ITextInputHandler : public virtual IEventSystemHandler {
public:
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnBackspace() = 0;
    virtual void OnSubmit() = 0;
};

class ExecuteEvents {
public:
    // The enabled components of the object that implement H, taken before any of them runs.
    template <typename H>
    static std::vector<H*> Handlers(GameObject* object) {
        std::vector<H*> out;
        if (!object || object->isTornDown() || !object->activeInHierarchy()) return out;
        for (const auto& c : object->components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && !c->isTornDown() && c->enabled()) out.push_back(h);
        return out;
    }
    template <typename H>
    static bool CanHandle(GameObject* object) { return !Handlers<H>(object).empty(); }

    // The object itself or the nearest ancestor that can handle H; null if none.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(&t->gameObject())) return &t->gameObject();
        return nullptr;
    }

    // Calls fn on every handler of the object; true when there was one.
    template <typename H, typename Fn>
    static bool Execute(GameObject* object, Fn&& fn) {
        std::vector<std::pair<Ref<Component>, H*>> handlers;
        for (H* h : Handlers<H>(object)) handlers.emplace_back(Ref<Component>(dynamic_cast<Component*>(h)), h);
        for (auto& [alive, h] : handlers)
            if (alive) fn(*h);   // skips a handler that an earlier one tore down
        return !handlers.empty();
    }

    // Executes on the nearest object up the hierarchy that handles H; returns it, or null.
    template <typename H, typename Fn>
    static GameObject* ExecuteHierarchy(GameObject* object, Fn&& fn) {
        GameObject* target = GetEventHandler<H>(object);
        if (target) Execute<H>(target, fn);
        return target;
    }
};

}  // namespace engine
