// Canvas scale factors: every scaler mode, the log-space width/height match, and the root canvas following
// the screen the front end reports.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"

using engine::CanvasScaler;
using Mode = engine::CanvasScaler::ScaleMode;
using Match = engine::CanvasScaler::ScreenMatchMode;

namespace {

// One row of the table. The name becomes the suffix of the generated test's name, so it must be
// unique and hold only characters that gtest accepts there.
struct ScaleCase {
    const char* name;
    Mode mode;
    Match match;
    float matchWidthOrHeight;
    float expected;
};

class ScaleFactorTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFactorTable, PhoneScreenAgainstPortraitReference) {
    const ScaleCase& c = GetParam();
    uitest::UiFixture f;
    auto& scaler = f.MakeCanvas("Canvas").gameObject().AddComponent<CanvasScaler>();
    scaler.setUiScaleMode(c.mode);
    // Set in every row though only the ConstantPixelSize row expects 2; the other rows show that
    // the screen-size modes ignore it.
    scaler.setScaleFactor(2.0f);
    scaler.setScreenMatchMode(c.match);
    scaler.setMatchWidthOrHeight(c.matchWidthOrHeight);
    // Against the default 1080x1920 reference the width ratio is 1170 / 1080 = 1.08333 and the
    // height ratio 2532 / 1920 = 1.31875; the expected values of the screen-size rows are built
    // from these two.
    EXPECT_NEAR(scaler.ComputeScaleFactor(1170.0f, 2532.0f, 0.0f), c.expected, 1e-5f);
}

// Expand takes the smaller ratio and Shrink the larger. A match of 0.5 gives sqrt(1.08333 *
// 1.31875) = 1.19526, and a match of 3 gives the same result as 1, so the value is held to that
// end of the range.
INSTANTIATE_TEST_SUITE_P(
    Modes, ScaleFactorTable,
    ::testing::Values(ScaleCase{"MatchWidth", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.0f, 1.0833333f},
                      ScaleCase{"MatchHeight", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1.0f, 1.31875f},
                      // The geometric mean, not the average (1.20104).
                      ScaleCase{"MatchHalf", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, 1.1952614f},
                      ScaleCase{"MatchAboveOneIsHeight", Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 3.0f, 1.31875f},
                      ScaleCase{"Expand", Mode::ScaleWithScreenSize, Match::Expand, 0.0f, 1.0833333f},
                      ScaleCase{"Shrink", Mode::ScaleWithScreenSize, Match::Shrink, 0.0f, 1.31875f},
                      ScaleCase{"ConstantPixelSize", Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 1.0f, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScaler, PhysicalSizeUsesScreenDpiOrFallback) {
    uitest::UiFixture f;
    auto& scaler = f.MakeCanvas("Canvas").gameObject().AddComponent<CanvasScaler>();
    scaler.setUiScaleMode(Mode::ConstantPhysicalSize);
    scaler.setPhysicalUnit(CanvasScaler::Unit::Points);
    // A point is 1/72 inch, so 144 dpi gives 144 / 72 = 2 pixels per unit. A dpi of 0 means the
    // screen reported none, and 96 is used in its place.
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(1080, 1920, 144.0f), 2.0f);
    EXPECT_FLOAT_EQ(scaler.ComputeScaleFactor(1080, 1920, 0.0f), 96.0f / 72.0f);
}

TEST(CanvasScaler, RootCanvasFollowsTheScreenEveryFrame) {
    uitest::UiFixture f;
    engine::Screen::SetSize(1170, 2532);
    auto& canvas = f.MakeCanvas("Canvas");
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.setUiScaleMode(Mode::ScaleWithScreenSize);
    scaler.setMatchWidthOrHeight(1.0f);
    // The scaler's settings reach the canvas when a frame runs, so step once before reading the
    // factor.
    f.StepFrames(1);

    EXPECT_NEAR(canvas.scaleFactor(), 1.31875f, 1e-5f);
    // What a touch area divides pixel deltas by.
    EXPECT_NEAR(canvas.transform().localScale().x, 1.31875f, 1e-5f);
    // Canvas size is screen size over scale: 2532 / 1.31875 = 1920, the reference height, because
    // the match is fully on height. The screen rect below multiplies the scale back in and must
    // cover all 1170x2532 pixels.
    EXPECT_NEAR(canvas.canvasSize().y, 1920.0f, 1e-2f);
    const engine::Rect covered = canvas.GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(covered.width, 1170.0f, 1e-2f);
    EXPECT_NEAR(covered.height, 2532.0f, 1e-2f);

    // A resize (or rotation) is picked up on the next frame.
    engine::Screen::SetSize(540, 960);
    f.StepFrames(1);
    // 960 / 1920 = 0.5.
    EXPECT_NEAR(canvas.scaleFactor(), 0.5f, 1e-6f);

    // A disabled scaler leaves the canvas at scale 1.
    scaler.setEnabled(false);
    f.StepFrames(1);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    // A nested canvas reads its root's factor.
    scaler.setEnabled(true);
    // The inner canvas has no scaler of its own, so the 0.5 expected below can only come from the
    // root, whose scaler is active again on the 540x960 screen.
    auto& inner = f.MakeRect(canvas, "Inner", {100, 100}).gameObject().AddComponent<engine::Canvas>();
    f.StepFrames(1);
    EXPECT_FALSE(inner.isRootCanvas());
    EXPECT_FLOAT_EQ(inner.scaleFactor(), 0.5f);
}

TEST(CanvasScaler, AWorldSpaceCanvasKeepsItsOwnPlaceSizeAndScale) {
    uitest::UiFixture f;
    engine::Screen::SetSize(540, 960);
    auto& object = f.runtime.CreateGameObject("Plate");
    // Kept inactive while it is set up, so that the canvas first becomes active with its
    // world-space mode, size and place already in force.
    object.SetActive(false);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::WorldSpace);
    engine::RectTransform& rect = engine::RectTransform::Require(object);
    rect.setSizeDelta({320.0f, 80.0f});
    object.transform().setLocalPosition({1.0f, 2.6f, 3.0f});
    object.transform().setLocalScale(engine::Vector3(0.01f));
    object.SetActive(true);
    // Two frames, so that an overwrite on the first frame or on a later one would show in the
    // checks below.
    f.StepFrames(2);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 0.01f);
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 2.6f);
    EXPECT_FLOAT_EQ(rect.sizeDelta().x, 320.0f);
}

TEST(CanvasScaler, BadSizesAreRefusedAndNamed) {
    uitest::UiFixture f;
    std::vector<std::string> errors;
    // The sink refers to the vector, so it is declared after it and destroyed before it. The level
    // is ignored: a message of any level counts towards the total below.
    engine::LogSink sink([&](engine::LogLevel, std::string_view m) { errors.emplace_back(m); });

    // One bad dimension refuses the whole size, and the width stays at the 1080 it had before the
    // call.
    EXPECT_FALSE(engine::Screen::SetSize(0, 1920));
    EXPECT_EQ(engine::Screen::width(), 1080);
    auto& scaler = f.runtime.CreateGameObject("s").AddComponent<CanvasScaler>();
    scaler.setReferenceResolution({0.0f, 1920.0f});
    EXPECT_EQ(scaler.referenceResolution(), engine::Vector2(1080.0f, 1920.0f));
    // Fatal on a mismatch, since the lines below index into the vector.
    ASSERT_EQ(errors.size(), 3u);   // the screen, the scaler without a canvas, the resolution
    EXPECT_NE(errors[0].find("0x1920"), std::string::npos);
    EXPECT_NE(errors[2].find("reference resolution"), std::string::npos);
}

}  // namespace
