// Which element a pointer reaches: canvas sorting order, then hierarchy order (later siblings and children
// on top), canvas groups (alpha 0 still blocks; blocksRaycasts false passes through), raycast targets,
// masks, and the pointer-over query.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

using engine::Vector2;
using Strings = std::vector<std::string>;

namespace {

TEST(EventRouting, TopmostElementTakesThePress) {
    uitest::UiFixture f;
    // The front canvas is created first, so only its sorting order can put it on top.
    auto& front = f.MakeCanvas("Front", 5);
    auto& back = f.MakeCanvas("Back", 0);
    f.MakeProbe(front, "F", {100, 100}, {-300, 0});
    auto& panel = f.MakeProbe(back, "Panel", {1000, 1000});
    f.MakeProbe(panel, "Child", {100, 100});
    f.MakeProbe(back, "Later", {100, 100}, {200, 0});   // a later sibling of Panel covers it
    auto& overF = f.MakeProbe(back, "UnderF", {100, 100}, {-300, 0});
    (void)overF;

    f.Tap(uitest::UiFixture::Center());
    f.Tap(uitest::UiFixture::Center({200, 0}));
    f.Tap(uitest::UiFixture::Center({-300, 0}));
    f.Tap(uitest::UiFixture::Center({400, 0}));
    f.Tap(uitest::UiFixture::Center({0, 800}));   // nothing there
    EXPECT_EQ(f.TakeLog(), (Strings{"Child.Down", "Child.Up", "Child.Click", "Later.Down", "Later.Up", "Later.Click",
                                    "F.Down", "F.Up", "F.Click", "Panel.Down", "Panel.Up", "Panel.Click"}));

    // A nested canvas with its own sorting order lifts its subtree above a higher sibling canvas.
    auto& popupHolder = f.MakeRect(back, "PopupHolder", {100, 100}, {-300, 0});
    auto& popupCanvas = popupHolder.gameObject().AddComponent<engine::Canvas>();
    popupCanvas.setOverrideSorting(true);
    popupCanvas.setSortingOrder(10);
    f.MakeProbe(popupHolder, "Popup", {100, 100});
    f.Tap(uitest::UiFixture::Center({-300, 0}));
    EXPECT_EQ(f.TakeLog(), (Strings{"Popup.Down", "Popup.Up", "Popup.Click"}));
}

TEST(EventRouting, PressGoesToNearestHandlerUpTheHierarchy) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    f.MakeProbe(canvas, "Handler", {300, 300});
    auto& label = f.MakeRect(*canvas.transform().GetChild(0)->gameObject().GetComponent<uitest::Probe>(), "Label",
                             {100, 100});
    label.gameObject().AddComponent<engine::Image>();   // catches the touch but handles nothing
    f.Tap(uitest::UiFixture::Center());
    EXPECT_EQ(f.TakeLog(), (Strings{"Handler.Down", "Handler.Up", "Handler.Click"}));
}

struct GroupCase {
    const char* name;
    float alpha;
    bool blocksRaycasts;
    bool interactable;
    bool ignoreParentGroups;   // on an inner group that allows everything
    const char* pressed;       // which element receives the press
    bool buttonClicks;
};

class CanvasGroupTable : public ::testing::TestWithParam<GroupCase> {};

TEST_P(CanvasGroupTable, GroupDecidesWhoCatchesAndWhoClicks) {
    const GroupCase& c = GetParam();
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    f.MakeProbe(canvas, "Behind", {400, 400});
    auto& popup = f.MakeRect(canvas, "Popup", {400, 400});
    auto& group = popup.gameObject().AddComponent<engine::CanvasGroup>();
    group.setAlpha(c.alpha);
    group.setBlocksRaycasts(c.blocksRaycasts);
    group.setInteractable(c.interactable);
    auto& inner = f.MakeRect(popup, "Inner", {400, 400});
    if (c.ignoreParentGroups) inner.gameObject().AddComponent<engine::CanvasGroup>().setIgnoreParentGroups(true);
    auto& buttonRect = f.MakeRect(inner, "Button", {200, 100});
    auto& image = buttonRect.gameObject().AddComponent<engine::Image>();
    auto& button = buttonRect.gameObject().AddComponent<engine::Button>();
    int clicks = 0;
    auto sub = button.onClick.Subscribe([&] { ++clicks; });

    f.Tap(uitest::UiFixture::Center());
    const Strings log = f.TakeLog();
    const bool behindPressed = !log.empty() && log.front() == "Behind.Down";
    EXPECT_EQ(behindPressed ? "Behind" : "Button", std::string(c.pressed));
    EXPECT_EQ(clicks, c.buttonClicks ? 1 : 0);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(image.gameObject()), c.ignoreParentGroups ? 1.0f : c.alpha);
    // A locked button shows its disabled tint.
    EXPECT_EQ(button.currentSelectionState() == engine::Selectable::SelectionState::Disabled,
              !c.interactable && !c.ignoreParentGroups);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CanvasGroupTable,
    ::testing::Values(GroupCase{"Visible", 1.0f, true, true, false, "Button", true},
                      GroupCase{"FadedOutStillBlocksAndClicks", 0.0f, true, true, false, "Button", true},
                      GroupCase{"PassThrough", 1.0f, false, true, false, "Behind", false},
                      GroupCase{"LockedStillBlocks", 1.0f, true, false, false, "Button", false},
                      GroupCase{"InnerIgnoresLockedParent", 0.5f, false, false, true, "Button", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventRouting, RaycastTargetsInactiveObjectsAndMasks) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    f.MakeProbe(canvas, "Back", {1000, 1000});
    auto& decoration = f.MakeProbe(canvas, "Decoration", {100, 100});
    decoration.setRaycastTarget(false);
    auto& hidden = f.MakeProbe(canvas, "Hidden", {100, 100});
    hidden.gameObject().SetActive(false);
    auto& disabled = f.MakeProbe(canvas, "Disabled", {100, 100});
    disabled.setEnabled(false);
    f.Tap(uitest::UiFixture::Center());
    EXPECT_EQ(f.TakeLog(), (Strings{"Back.Down", "Back.Up", "Back.Click"}));

    // A viewport mask: its items outside the viewport cannot be touched.
    auto& viewport = f.MakeRect(canvas, "Viewport", {200, 200});
    viewport.gameObject().AddComponent<engine::RectMask2D>();
    f.MakeProbe(viewport, "Item", {600, 100});
    f.Tap(uitest::UiFixture::Center({50, 0}));
    f.Tap(uitest::UiFixture::Center({250, 0}));
    EXPECT_EQ(f.TakeLog(), (Strings{"Item.Down", "Item.Up", "Item.Click", "Back.Down", "Back.Up", "Back.Click"}));

    // A disabled canvas shows and catches nothing.
    canvas.setEnabled(false);
    f.Tap(uitest::UiFixture::Center());
    EXPECT_TRUE(f.TakeLog().empty());
}

TEST(EventRouting, PointerOverGameObjectBeforeAndAfterRouting) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    f.MakeProbe(canvas, "Button", {100, 100});
    auto& events = f.events();
    EXPECT_FALSE(events.IsPointerOverGameObject());
    // Asked by gameplay code in the same frame, before the event system has routed the press.
    events.BeginPointer(3, uitest::UiFixture::Center());
    EXPECT_TRUE(events.IsPointerOverGameObject());
    f.StepFrames(1);
    EXPECT_TRUE(events.IsPointerOverGameObject(3));
    EXPECT_FALSE(events.IsPointerOverGameObject(4));
    f.Move(uitest::UiFixture::Center({0, 500}), 3);
    EXPECT_FALSE(events.IsPointerOverGameObject(3));
    f.Release(uitest::UiFixture::Center({0, 500}), 3);
    EXPECT_FALSE(events.IsPointerOverGameObject());
    EXPECT_EQ(events.GetPointerEventData(3), nullptr);
}

// An element that lets touches through hears the press on it, and everything else happens as if it were not
// there: the element beneath takes the press, the drag, the release and the click. Covered by an element
// that takes touches, it hears nothing.
TEST(EventRouting, AnElementLettingTouchesThroughHearsThePressAndTakesNothing) {
    uitest::UiFixture f;
    auto& front = f.MakeCanvas("Front", 5);
    auto& back = f.MakeCanvas("Back", 0);
    f.MakeProbe(back, "Slide", {1000, 1000});
    auto& start = f.MakeProbe(front, "Start", {600, 600});
    f.MakeProbe(front, "Button", {100, 100}, {200, 0});   // a later sibling, on top of the start area
    const auto gesture = [&] {
        f.Press(uitest::UiFixture::Center());
        f.Move(uitest::UiFixture::Center({60, 0}));
        f.Move(uitest::UiFixture::Center({80, 0}));
        f.Release(uitest::UiFixture::Center({80, 0}));
        f.Tap(uitest::UiFixture::Center());
    };
    start.gameObject().SetActive(false);
    gesture();
    const Strings without = f.TakeLog();
    ASSERT_FALSE(without.empty());
    EXPECT_EQ(without.front(), "Slide.Down");

    start.gameObject().SetActive(true);
    start.setLetsTouchesThrough(true);
    gesture();
    Strings expected = without;
    expected.insert(expected.begin(), "Start.Down");
    const auto tap = std::find(expected.begin() + 2, expected.end(), "Slide.Down");
    ASSERT_NE(tap, expected.end());
    expected.insert(tap, "Start.Down");
    EXPECT_EQ(f.TakeLog(), expected);
    EXPECT_EQ(f.events().RaycastTop(uitest::UiFixture::Center()), f.runtime.Find("Slide")) << "it is not what the pointer is over";

    f.Tap(uitest::UiFixture::Center({200, 0}));
    EXPECT_EQ(f.TakeLog(), (Strings{"Button.Down", "Button.Up", "Button.Click"}));

    start.setLetsTouchesThrough(false);
    f.Tap(uitest::UiFixture::Center());
    EXPECT_EQ(f.TakeLog(), (Strings{"Start.Down", "Start.Up", "Start.Click"})) << "by default it takes the touch";
}

TEST(EventRouting, DestroyedPressTargetIsNeverTouched) {
    uitest::UiFixture f;
    auto& canvas = f.MakeCanvas("Canvas");
    auto& probe = f.MakeProbe(canvas, "Doomed", {100, 100});
    f.Press(uitest::UiFixture::Center());
    f.runtime.Destroy(probe.gameObject());
    f.StepFrames(1);
    f.Release(uitest::UiFixture::Center());   // would reach freed memory under the sanitizer build
    EXPECT_EQ(f.TakeLog(), (Strings{"Doomed.Down"}));
}

}  // namespace
