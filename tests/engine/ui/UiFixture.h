// A runtime with a screen and helpers to build canvases and rectangles and to drive pointers frame by
// frame, plus a probe element that records the pointer events it receives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"
#include "../core/RuntimeFixture.h"

namespace uitest {

// Records "<object>.<event>" and the drag deltas it is given.
class Probe : public engine::Graphic,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler,
              public engine::IBeginDragHandler,
              public engine::IDragHandler,
              public engine::IEndDragHandler {
public:
    explicit Probe(std::vector<std::string>& log) : m_log(&log) {}
    std::vector<engine::Vector2> dragDeltas;

    void OnPointerDown(engine::PointerEventData&) override { Add("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { Add("Up"); }
    void OnPointerClick(engine::PointerEventData&) override { Add("Click"); }
    void OnBeginDrag(engine::PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(engine::PointerEventData& e) override {
        Add("Drag");
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(engine::PointerEventData&) override { Add("EndDrag"); }

private:
    void Add(const char* what) { m_log->push_back(gameObject().name() + "." + what); }
    std::vector<std::string>* m_log;
};

struct UiFixture : enginetest::RuntimeFixture {
    std::vector<std::string> log;

    UiFixture() { engine::Screen::SetSize(1080, 1920); }

    engine::EventSystem& events() { return engine::EventSystem::current(); }

    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto& go = runtime.CreateGameObject(name);
        auto& canvas = go.AddComponent<engine::Canvas>();
        canvas.setSortingOrder(sortingOrder);
        return canvas;
    }

    // A rectangle centred on its anchors' reference point (default: the middle of the parent).
    engine::RectTransform& MakeRect(engine::Component& parent, const std::string& name, engine::Vector2 size,
                                    engine::Vector2 position = {0, 0}) {
        auto& go = runtime.CreateGameObject(name, &parent.transform());
        auto& rt = engine::RectTransform::Require(go);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(position);
        return rt;
    }

    Probe& MakeProbe(engine::Component& parent, const std::string& name, engine::Vector2 size,
                     engine::Vector2 position = {0, 0}) {
        auto& rt = MakeRect(parent, name, size, position);
        return rt.gameObject().AddComponent<Probe>(log);
    }

    // Screen position of a canvas-space point on a 1080 x 1920 canvas at scale 1 (centre = 540, 960).
    static engine::Vector2 Center(engine::Vector2 offset = {0, 0}) { return engine::Vector2(540, 960) + offset; }

    void Press(engine::Vector2 p, int id = 0) {
        events().BeginPointer(id, p);
        StepFrames(1);
    }
    void Move(engine::Vector2 p, int id = 0) {
        events().MovePointer(id, p);
        StepFrames(1);
    }
    void Release(engine::Vector2 p, int id = 0) {
        events().EndPointer(id, p);
        StepFrames(1);
    }
    void Tap(engine::Vector2 p, int id = 0) {
        Press(p, id);
        Release(p, id);
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
};

}  // namespace uitest
