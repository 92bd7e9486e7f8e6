// Drags: the threshold in screen pixels from the press, deltas per frame in screen pixels (what came
// before the drag began is not replayed), one drag per frame however many moves were fed, and a touch
// area converting pixels to canvas units by its canvas's scale.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"

using engine::Vector2;
using Strings = std::vector<std::string>;

namespace {

TEST(Drag, ThresholdThenPerFrameDeltas) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& area = f.MakeProbe(canvas, "Area", {1000, 1000});
    const Vector2 p = uitest::UiFixture::Center();

    f.Press(p);
    f.Move(p + Vector2(3, 0));   // 3 px: below the default 5
    f.Move(p + Vector2(3, 3));   // 4.24 px: still below
    EXPECT_EQ(f.TakeLog(), (Strings{"Area.Down"}));
    f.Move(p + Vector2(3, 4));   // exactly 5 px: begins, with this frame's movement only
    f.Move(p + Vector2(13, 4));
    f.events().MovePointer(0, p + Vector2(20, 4));   // several moves in one frame: one drag to the last
    f.events().MovePointer(0, p + Vector2(16, 10));
    f.StepFrames(1);
    f.StepFrames(1);             // held still: no drag event
    f.Release(p + Vector2(30, 10));   // the release frame's movement is not a drag
    EXPECT_EQ(f.TakeLog(), (Strings{"Area.BeginDrag", "Area.Drag", "Area.Drag", "Area.Drag", "Area.Up", "Area.Click",
                                    "Area.EndDrag"}));
    EXPECT_EQ(area.dragDeltas, (std::vector<Vector2>{{0, 1}, {10, 0}, {3, 6}}));
}

TEST(Drag, ThresholdIsSettableAndValidated) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    f.MakeProbe(canvas, "Area", {1000, 1000});
    std::vector<std::string> errors;
    engine::LogSink sink([&](engine::LogLevel, std::string_view m) { errors.emplace_back(m); });

    f.events().setPixelDragThreshold(-1);
    EXPECT_EQ(f.events().pixelDragThreshold(), 5);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("-1"), std::string::npos);

    f.events().setPixelDragThreshold(20);
    f.Press(uitest::UiFixture::Center());
    f.Move(uitest::UiFixture::Center({19, 0}));
    f.Move(uitest::UiFixture::Center({0, 20}));
    f.Release(uitest::UiFixture::Center({0, 20}));
    EXPECT_EQ(f.TakeLog(), (Strings{"Area.Down", "Area.BeginDrag", "Area.Drag", "Area.Up", "Area.Click", "Area.EndDrag"}));
}

// A touch area like the game's slide area: the last drag of a frame, in canvas units.
class SlideLike : public engine::Graphic, public engine::IPointerDownHandler, public engine::IDragHandler,
                  public engine::IPointerUpHandler {
public:
    Vector2 pointerDelta{0.0f};
    int touchCount = 0;
    void OnPointerDown(engine::PointerEventData&) override { ++touchCount; }
    void OnPointerUp(engine::PointerEventData&) override { touchCount = std::max(0, touchCount - 1); }
    void OnDrag(engine::PointerEventData& e) override {
        pointerDelta = e.delta / canvas()->transform().localScale().x;
    }
};

TEST(Drag, TouchAreaSeesCanvasUnitsAndCountsFingers) {
    uitest::UiFixture f;
    engine::Screen::SetSize(540, 960);   // half the reference: 1 pixel is 2 canvas units
    auto& canvas = f.MakeCanvas("Canvas");
    auto& scaler = canvas.gameObject().AddComponent<engine::CanvasScaler>();
    scaler.setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    auto& rt = f.MakeRect(canvas, "SlideArea", {0, 0});
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    auto& area = rt.gameObject().AddComponent<SlideLike>();
    f.StepFrames(1);

    f.Press({100, 100}, 0);
    f.Press({400, 100}, 1);
    EXPECT_EQ(area.touchCount, 2);
    f.Move({120, 100}, 0);
    EXPECT_EQ(area.pointerDelta, Vector2(40, 0));
    f.Release({120, 100}, 0);
    EXPECT_EQ(area.touchCount, 1);   // the other finger is still down
    f.events().CancelPointer(1);     // the application was paused
    f.StepFrames(1);
    EXPECT_EQ(area.touchCount, 0);
}

TEST(Drag, BadFeedIsToleratedAndNamed) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    f.MakeProbe(canvas, "Area", {1000, 1000});
    std::vector<std::string> warnings;
    engine::LogSink sink([&](engine::LogLevel, std::string_view m) { warnings.emplace_back(m); });

    f.Release(uitest::UiFixture::Center(), 7);   // a release with no press: nothing happens
    f.Press(uitest::UiFixture::Center(), 2);
    f.Press(uitest::UiFixture::Center(), 2);     // pressed twice: the first press ends without a click
    f.Release(uitest::UiFixture::Center(), 2);
    EXPECT_EQ(f.TakeLog(), (Strings{"Area.Down", "Area.Up", "Area.Down", "Area.Up", "Area.Click"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("pointer 2"), std::string::npos);
}

}  // namespace
