// The slide area and InputManager: one slide movement per frame from the last drag, finger counting,
// the keyboard axes, and the raw queries on touch number 0.
#include <gtest/gtest.h>

#include "../../engine/ui/UiFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "game/player/InputManager.h"
#include "game/player/SlideArea.h"

namespace Tolvane {
// Drives the slide area with hand-made drag events, routed pointer events and keys, then reads the
// movement back directly or through InputManager's static functions. A drag is only stored when it
// arrives; the next frame turns it into delta, so the tests send the event, step a frame and then
// read. Finger counts differ: they change as soon as the down or up arrives. InputManager
// multiplies the area's delta by its sensitivity, and answers the raw touch queries from the input
// system.
template <>
struct EditorValues<InputControllers::InputManager> {
    static void Set(InputControllers::InputManager& m, InputControllers::SlideArea* area, float sensitivity) {
        m.m_slideArea = area;
        m.m_sensitivity = sensitivity;
    }
};
}  // namespace Tolvane

namespace {

using engine::Vector2;
using Tolvane::InputControllers::InputManager;
using Tolvane::InputControllers::SlideArea;

struct SlideFixture : uitest::UiFixture {
    // Declared before area, because members are initialised in declaration order and AddArea uses
    // the canvas.
    engine::Canvas& canvas = MakeCanvas("Canvas");
    SlideArea& area = AddArea();

    SlideArea& AddArea() {
        auto& rt = MakeRect(canvas, "SlideArea", {0, 0});
        // Anchors in opposite corners tie the rect to the whole canvas, so the pointer positions
        // used below land on it.
        rt.setAnchorMin({0, 0});
        rt.setAnchorMax({1, 1});
        return rt.gameObject().AddComponent<SlideArea>();
    }
    InputManager& AddManager(float sensitivity = 1.0f) {
        auto& m = runtime.CreateGameObject("Input").AddComponent<InputManager>();
        // Both values are set before the first frame step, so the manager has its area by the time
        // it is updated.
        Tolvane::EditorValues<InputManager>::Set(m, &area, sensitivity);
        return m;
    }
    static engine::PointerEventData Drag(Vector2 delta) {
        engine::PointerEventData e;
        e.delta = delta;
        return e;
    }
};

TEST(SlideArea, OnlyTheLastDragOfAFrameCountsAndLastsOneFrame) {
    SlideFixture f;
    f.StepFrames(1);
    for (float d : {10.0f, 20.0f, 5.0f}) {
        auto e = SlideFixture::Drag({d, 7.0f});
        f.area.OnDrag(e);
    }
    f.StepFrames(1);
    EXPECT_EQ(f.area.delta(), Vector2(5.0f, 0.0f));   // not 35; the vertical part dropped
    EXPECT_TRUE(f.area.moved());
    f.StepFrames(1);
    EXPECT_EQ(f.area.delta(), Vector2(0.0f));   // no drag this frame: no inertia

    // The flag is on by default: the first half dropped the vertical 7 without setting it. With it
    // off, both parts pass.
    f.area.horizontalOnly = false;
    auto e = SlideFixture::Drag({3.0f, 4.0f});
    f.area.OnDrag(e);
    f.StepFrames(1);
    EXPECT_EQ(f.area.delta(), Vector2(3.0f, 4.0f));
}

TEST(SlideArea, RoutedDragsArriveInCanvasUnitsOnTheNextFrame) {
    SlideFixture f;
    engine::Screen::SetSize(540, 960);   // half the reference resolution: a pixel is two canvas units
    auto& scaler = f.canvas.gameObject().AddComponent<engine::CanvasScaler>();
    scaler.setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    f.StepFrames(1);

    f.Press({100, 100});
    f.Move({100, 110});   // below the drag threshold: no drag yet
    // The 20 pixels moved sideways arrive as 40 canvas units.
    f.Move({120, 110});
    // The event system routes after Update: the drag of the last frame becomes delta in this one.
    EXPECT_EQ(f.area.pointerDelta(), Vector2(40.0f, 0.0f));
    f.StepFrames(1);
    EXPECT_EQ(f.area.delta(), Vector2(40.0f, 0.0f));
}

TEST(SlideArea, CountsFingersFlooredAtZeroAndForgetsThemOnPause) {
    SlideFixture f;
    f.StepFrames(1);
    engine::PointerEventData e;
    // The count must stay at 0 here. If it fell to -1, the two downs and one up below would bring
    // it back to 0, and isMoving would be false with a finger still down.
    f.area.OnPointerUp(e);   // an up without a down
    EXPECT_FALSE(f.area.isMoving());
    f.area.OnPointerDown(e);
    f.area.OnPointerDown(e);
    f.area.OnPointerUp(e);
    EXPECT_TRUE(f.area.isMoving());   // the second finger is still down

    auto drag = SlideFixture::Drag({8.0f, 0.0f});
    f.area.OnDrag(drag);
    // Pausing has to clear both the finger count and the stored drag. An up that never arrives
    // during the pause would otherwise leave isMoving true, and the old 8 units would be applied
    // after resuming.
    f.runtime.SetApplicationPaused(true);
    f.runtime.SetApplicationPaused(false);
    EXPECT_FALSE(f.area.isMoving());
    EXPECT_EQ(f.area.pointerDelta(), Vector2(0.0f));

    f.area.OnPointerDown(e);
    // Disabling the area drops its fingers too, and enabling it again does not bring them back.
    f.area.setEnabled(false);
    f.area.setEnabled(true);
    EXPECT_FALSE(f.area.isMoving());
}

TEST(SlideArea, AHeldAxisKeySlidesAtItsOwnSpeedOnTopOfTheFinger) {
    SlideFixture f;
    f.StepFrames(1);
    // No key up follows, so the key stays held through both frames of the test.
    f.runtime.GetOrAddSystem<engine::InputSystem>().InjectKeyDown(engine::KeyCode::LeftArrow);
    auto drag = SlideFixture::Drag({50.0f, 0.0f});
    f.area.OnDrag(drag);
    f.StepFrames(1);
    const float key = SlideArea::kKeySlideSpeed * engine::Time::deltaTime();
    // Time is read after the step, so it is the delta of the frame just run. The left key
    // subtracts from the drag's 50; in the next frame the drag is used up and only the key's share
    // remains.
    EXPECT_FLOAT_EQ(f.area.delta().x, 50.0f - key);
    EXPECT_EQ(f.area.delta().y, 0.0f);
    f.StepFrames(1);
    EXPECT_FLOAT_EQ(f.area.delta().x, -key);
}

TEST(InputManager, ScalesTheSlideAndResetsItsFingers) {
    SlideFixture f;
    f.AddManager(2.5f);
    EXPECT_FLOAT_EQ(InputManager::sensitivity(), 2.5f);
    f.StepFrames(1);
    auto drag = SlideFixture::Drag({4.0f, 0.0f});
    f.area.OnDrag(drag);
    f.StepFrames(1);
    EXPECT_EQ(InputManager::moveDelta(), Vector2(10.0f, 0.0f));

    engine::PointerEventData e;
    f.area.OnPointerDown(e);
    EXPECT_TRUE(InputManager::isMoving());
    // Reset clears the finger count without an up event, so a finger held across it no longer
    // counts.
    InputManager::Reset();
    EXPECT_FALSE(InputManager::isMoving());
}

TEST(InputManager, ASecondInstanceDestroysItself) {
    SlideFixture f;
    auto& first = f.AddManager(1.0f);
    auto& second = f.AddManager(3.0f);
    // The Ref is taken while the second object still exists. After the frame the plain reference
    // second must not be used, whereas the Ref can still be asked whether its object is alive.
    engine::Ref<engine::GameObject> secondObject(second.gameObject());
    f.StepFrames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_FLOAT_EQ(InputManager::sensitivity(), 1.0f);
    // The static setter acts on the surviving first instance, whose value stayed 1 and was not
    // replaced by the second one's 3.
    InputManager::setSensitivity(4.0f);
    EXPECT_FLOAT_EQ(InputManager::sensitivity(), 4.0f);
    (void)first;
}

TEST(InputManager, RawQueriesFollowTouchZerosPhase) {
    SlideFixture f;
    f.AddManager();
    auto& input = f.runtime.GetOrAddSystem<engine::InputSystem>();
    EXPECT_EQ(InputManager::touchId(), -1);
    EXPECT_EQ(InputManager::touchPosition(), engine::Vector3(0.0f));

    // At most one of the three is true in a frame: isTouching is false in the frame of the down
    // and in that of the up.
    struct Expect { bool down, touching, up; };
    auto check = [&](Expect e) {
        EXPECT_EQ(InputManager::touchDown(), e.down);
        EXPECT_EQ(InputManager::isTouching(), e.touching);
        EXPECT_EQ(InputManager::touchUp(), e.up);
    };
    input.InjectPointerDown(3, {30, 40});
    f.StepFrames(1);
    check({true, false, false});
    // touchId returns the pointer's own id, 3, and not its position in the touch list; -1 above
    // means no touch.
    EXPECT_EQ(InputManager::touchId(), 3);
    EXPECT_EQ(InputManager::touchPosition(), engine::Vector3(30, 40, 0));
    f.StepFrames(1);
    check({false, true, false});   // held still
    input.InjectPointerUp(3, {30, 40});
    f.StepFrames(1);
    check({false, false, true});

    input.InjectPointerDown(4, {1, 1});
    // This frame lets the down be processed first, so the cancel ends a touch already known. With
    // the earlier touch over, pointer 4 is now touch number 0.
    f.StepFrames(1);
    input.InjectPointerCancel(4);
    f.StepFrames(1);
    check({false, false, false});   // a cancelled touch is none of the three
}

}  // namespace
