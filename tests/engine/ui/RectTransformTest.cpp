// Rectangle layout: anchors, pivots and offsets give the expected rectangles in canvas units and pixels,
// and the object's scale shrinks the hit area.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

using engine::Rect;
using engine::Vector2;

namespace {

struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;   // in canvas units of a 1080 x 1920 canvas
};

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, CanvasRectangle) {
    const LayoutCase& c = GetParam();
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& rt = f.MakeRect(canvas, "r", c.sizeDelta, c.anchoredPosition);
    rt.setAnchorMin(c.anchorMin);
    rt.setAnchorMax(c.anchorMax);
    rt.setPivot(c.pivot);
    const Rect r = rt.canvasRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    // Local rect sits around the pivot.
    EXPECT_NEAR(rt.rect().x, -c.pivot.x * c.expected.width, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTable,
    ::testing::Values(
        LayoutCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        LayoutCase{"CentredMoved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {500, 915, 100, 50}},
        LayoutCase{"BottomLeftPivotCorner", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {100, 50}, {30, 40, 100, 50}},
        LayoutCase{"TopRightInset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {970, 1860, 100, 50}},
        LayoutCase{"StretchWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
        LayoutCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
        LayoutCase{"PivotOffCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {540, 910, 100, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransform, NestedRectsAndScaledCanvasInPixels) {
    uitest::UiFixture f;
    engine::Screen::SetSize(540, 960);
    auto& canvas = f.MakeCanvas("Canvas");
    auto& scaler = canvas.gameObject().AddComponent<engine::CanvasScaler>();
    scaler.setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    f.StepFrames(1);   // the scaler's settings apply from the next frame
    auto& panel = f.MakeRect(canvas, "panel", {400, 200}, {100, 0});
    auto& child = f.MakeRect(panel, "child", {0, 0});
    child.setAnchorMin({0, 0});
    child.setAnchorMax({0.5f, 1});   // the left half of the panel
    const Rect c = child.canvasRect();
    EXPECT_NEAR(c.x, 440.0f, 1e-3f);
    EXPECT_NEAR(c.width, 200.0f, 1e-3f);
    EXPECT_NEAR(c.height, 200.0f, 1e-3f);
    const Rect px = child.screenRect();   // half size in pixels on the half-size screen
    EXPECT_NEAR(px.x, 220.0f, 1e-3f);
    EXPECT_NEAR(px.y, 430.0f, 1e-3f);
    EXPECT_NEAR(px.width, 100.0f, 1e-3f);

    // Offsets move the corners and keep the anchors.
    child.setOffsetMin({10, 10});
    EXPECT_NEAR(child.canvasRect().x, 450.0f, 1e-3f);
    EXPECT_NEAR(child.canvasRect().width, 190.0f, 1e-3f);
    child.SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, 50.0f);
    EXPECT_NEAR(child.rect().width, 50.0f, 1e-3f);
}

TEST(RectTransform, LocalScaleAndRotationShapeTheHitArea) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& rt = f.MakeRect(canvas, "button", {200, 100});
    const Vector2 nearEdge = uitest::UiFixture::Center({90, 0});
    EXPECT_TRUE(rt.ContainsScreenPoint(nearEdge));
    rt.transform().setLocalScale({0.5f, 0.5f, 1.0f});   // a press animation shrinks it
    EXPECT_FALSE(rt.ContainsScreenPoint(nearEdge));
    EXPECT_TRUE(rt.ContainsScreenPoint(uitest::UiFixture::Center({40, 0})));
    rt.transform().setLocalScale({0.0f, 0.0f, 0.0f});   // collapsed: hit nowhere, and no NaN trouble
    EXPECT_FALSE(rt.ContainsScreenPoint(uitest::UiFixture::Center()));
    rt.transform().setLocalScale({1, 1, 1});
    rt.transform().setLocalEulerAngles({0, 0, 90});     // turned a quarter: now tall, not wide
    EXPECT_FALSE(rt.ContainsScreenPoint(nearEdge));
    EXPECT_TRUE(rt.ContainsScreenPoint(uitest::UiFixture::Center({0, 90})));
}

}  // namespace
