// Scroll views: taking the drag from a pressed item cancels its click, inertia decays to rest inside the
// bounds, elastic edges pull back, clamped content never leaves them, and normalized positions.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using engine::ScrollRect;
using engine::Vector2;

namespace {

// A 400 x 400 vertical list at the centre of the screen; its content (1200 units by default) starts at the top.
struct ListFixture : uitest::UiFixture {
    ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Button* item = nullptr;
    int clicks = 0;
    engine::Subscription sub;

    explicit ListFixture(float contentHeight = 1200.0f) {
        auto& canvas = MakeCanvas("Canvas");
        auto& view = MakeRect(canvas, "Scroll", {400, 400});
        view.gameObject().AddComponent<engine::Image>();
        view.gameObject().AddComponent<engine::RectMask2D>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        content = &MakeRect(view, "Content", {0, contentHeight});
        content->setAnchorMin({0, 1});
        content->setAnchorMax({1, 1});
        content->setPivot({0.5f, 1});
        scroll->setContent(content);
        scroll->setHorizontal(false);
        auto& itemRect = MakeRect(*content, "Item", {200, 100}, {0, -100});
        itemRect.setAnchorMin({0.5f, 1});
        itemRect.setAnchorMax({0.5f, 1});
        itemRect.gameObject().AddComponent<engine::Image>();
        item = &itemRect.gameObject().AddComponent<engine::Button>();
        sub = item->onClick.Subscribe([this] { ++clicks; });
        StepFrames(1);
    }
    static Vector2 ItemCentre() { return Center({0, 100}); }
    float y() const { return content->anchoredPosition().y; }
};

struct CancelCase {
    const char* name;
    float movement;
    bool clicks;
};

class ScrollTakesDrag : public ::testing::TestWithParam<CancelCase> {};

TEST_P(ScrollTakesDrag, ItemClickOnlyWhileTheListDidNotMove) {
    const CancelCase& c = GetParam();
    ListFixture f;
    f.Press(ListFixture::ItemCentre());
    EXPECT_TRUE(f.item->isPointerDown());
    f.Move(ListFixture::ItemCentre() + Vector2(0, c.movement));
    // Taking the drag releases the item's press at once, not at the finger's release.
    EXPECT_EQ(f.item->isPointerDown(), c.clicks);
    f.Move(ListFixture::ItemCentre());   // back over the item before lifting: still no click once taken
    f.Release(ListFixture::ItemCentre());
    EXPECT_EQ(f.clicks, c.clicks ? 1 : 0);
    EXPECT_FALSE(f.item->isPointerDown());
}

INSTANTIATE_TEST_SUITE_P(Movements, ScrollTakesDrag,
                         ::testing::Values(CancelCase{"Still", 0.0f, true}, CancelCase{"BelowThreshold", 4.0f, true},
                                           CancelCase{"Scrolled", 30.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollRect, InertiaComesToRestInsideTheBounds) {
    ListFixture f(4000.0f);   // long enough that the glide ends before the bottom edge
    f.Press(uitest::UiFixture::Center());
    for (int i = 1; i <= 6; ++i) f.Move(uitest::UiFixture::Center({0, 40.0f * i}));
    const float released = f.y();
    // Follows the finger from where the drag began (40 units up), not from the press.
    EXPECT_NEAR(released, 200.0f, 1e-3f);
    f.Release(uitest::UiFixture::Center({0, 240}));
    EXPECT_GT(f.scroll->velocity().y, 500.0f);

    float speed = f.scroll->velocity().y;
    f.StepFrames(1);
    EXPECT_GT(f.y(), released);   // keeps gliding after the finger lifted
    for (int i = 0; i < 60 * 5; ++i) {
        f.StepFrames(1);
        EXPECT_LE(f.scroll->velocity().y, speed + 1e-3f);   // never speeds up
        speed = f.scroll->velocity().y;
    }
    EXPECT_EQ(f.scroll->velocity(), Vector2(0.0f));
    const float rest = f.y();
    f.StepFrames(30);
    EXPECT_EQ(f.y(), rest);
    EXPECT_GE(rest, 0.0f);
    EXPECT_LE(rest, 3600.0f);
    EXPECT_GT(rest, released + 300.0f);
}

TEST(ScrollRect, ElasticEdgeStretchesLessThanTheFingerAndPullsBack) {
    ListFixture f;
    f.Press(uitest::UiFixture::Center());
    f.Move(uitest::UiFixture::Center({0, -5}));
    f.Move(uitest::UiFixture::Center({0, -205}));   // pull the top of the list 200 units down
    EXPECT_LT(f.y(), 0.0f);
    EXPECT_GT(f.y(), -200.0f);
    f.Release(uitest::UiFixture::Center({0, -205}));
    f.StepSeconds(2);
    EXPECT_NEAR(f.y(), 0.0f, 0.5f);
    EXPECT_EQ(f.scroll->velocity(), Vector2(0.0f));
}

TEST(ScrollRect, ClampedNeverLeavesAndNormalizedPositionMapsTheRange) {
    ListFixture f;
    f.scroll->setMovementType(ScrollRect::MovementType::Clamped);
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1.0f);   // at the top
    f.Press(uitest::UiFixture::Center());
    f.Move(uitest::UiFixture::Center({0, -5}));
    f.Move(uitest::UiFixture::Center({0, -300}));
    EXPECT_FLOAT_EQ(f.y(), 0.0f);
    f.Release(uitest::UiFixture::Center({0, -300}));

    f.scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(f.y(), 800.0f, 1e-3f);
    f.scroll->setVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(f.y(), 600.0f, 1e-3f);
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
    f.StepFrames(10);
    EXPECT_NEAR(f.y(), 600.0f, 1e-3f);   // a position inside the bounds stays put
}

}  // namespace
