// PushButton: a pointer click with its sound-free feedback (analytics, haptic tick), the interactable wish
// and the advert link, press-and-hold repeat, the idle bounce and shine, and Hide/Show.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIFixture.h"

namespace ui_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Values = Tolvane::EditorValues<PushButton>;

// Puts one PushButton on a portrait canvas, works it with a simulated pointer or by direct calls,
// and steps frames to see the clicks, feedback, veil and animations that follow. MakeButton
// launches the application, fills the button's fields and then wakes the canvas, so config has to
// be set before it. Pointer touches go through the event system, while Press and InvokeOnClick
// skip it; clickCount counts onClick however it was raised. Frames run at 60 a second, which turns
// the frame counts into times.
class PushButtonTest : public UITest {
protected:
    struct Options {
        bool adButton = false;
        bool repeatOnHold = false;
        bool bouncing = false;
        bool shining = false;
    };
    // A 400 x 200 button in the middle of a 1080 x 1920 screen, with a body, a veil, a shine and a label.
    PushButton& MakeButton(const Options& options) {
        LaunchAndStart();
        engine::Screen::SetSize(1080, 1920);
        engine::Runtime& rt = *runtime;
        engine::GameObject& canvas = rt.CreateGameObject("Canvas");
        // Inactive until the fields are set, so the button wakes with its options in place; the
        // idle effects and the advert link depend on them from the start.
        canvas.SetActive(false);
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& object = rt.CreateGameObject("PlayButton", &canvas.transform());
        engine::RectTransform::Require(object).setSizeDelta(Vector2(400.0f, 200.0f));
        object.AddComponent<engine::Image>();
        group = &object.AddComponent<engine::CanvasGroup>();
        body = &rt.CreateGameObject("Body", &object.transform());
        engine::RectTransform::Require(*body).setSizeDelta(Vector2(400.0f, 200.0f));
        veil = &rt.CreateGameObject("Veil", &object.transform());
        veil->SetActive(false);
        engine::GameObject& shineObject = rt.CreateGameObject("Shine", &object.transform());
        engine::RectTransform::Require(shineObject).setSizeDelta(Vector2(60.0f, 200.0f));
        shine = &shineObject.AddComponent<engine::Image>();
        label = &rt.CreateGameObject("Label", &object.transform()).AddComponent<engine::Text>();

        button = &object.AddComponent<PushButton>();
        button->m_isBouncing = options.bouncing;
        button->m_isShining = options.shining;
        // The press and bounce animations scale the body, a child, so the tests read the body's
        // scale and not that of the button's own object.
        Values::m_animationTransform(*button) = &engine::RectTransform::Require(*body);
        // Both fields point to the same CanvasGroup, so the tests can read the fade and the
        // blocking of touches from one place.
        Values::m_fadeGroup(*button) = group;
        Values::m_canvasGroup(*button) = group;
        Values::m_blackVeilObject(*button) = veil;
        Values::m_texts(*button) = {label};
        Values::m_shineImage(*button) = shine;
        Values::m_adButton(*button) = options.adButton;
        Values::m_repeatOnHold(*button) = options.repeatOnHold;
        // Half a second before the first repeat, then a click each 0.1 s: 30 frames and 6 frames.
        Values::m_holdDelay(*button) = 0.5f;
        Values::m_holdFrequency(*button) = 0.1f;
        clicks = button->onClick.Subscribe([this] { ++clickCount; });
        canvas.SetActive(true);
        StepFrames(1);
        return *button;
    }
    // Half of 1080 x 1920, the centre on which the button lies. Down and up use the same pointer
    // id, so together they make one click.
    void PointerDown() { engine::EventSystem::current().BeginPointer(0, Vector2(540.0f, 960.0f)); }
    void PointerUp() { engine::EventSystem::current().EndPointer(0, Vector2(540.0f, 960.0f)); }

    PushButton* button = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* veil = nullptr;
    engine::Image* shine = nullptr;
    engine::Text* label = nullptr;
    int clickCount = 0;
    engine::Subscription clicks;
};

TEST_F(PushButtonTest, APointerClickRaisesOnClickAndReportsItsNameWithAHapticTick) {
    MakeButton({});
    auto& haptics = dynamic_cast<engine::FakeHaptics&>(*platform->haptics);
    // Drops pulses from before the click, which would otherwise be counted with its own.
    haptics.ClearPulses();
    PointerDown();
    // The squeeze is animated, so the scale is read after three frames (0.05 s) and not straight
    // after the press.
    StepFrames(3);
    EXPECT_LT(body->transform().localScale().x, 0.95f) << "the press squeezes the body";
    PointerUp();
    StepFrames(1);
    EXPECT_EQ(clickCount, 1);
    using Design = std::pair<std::string, std::string>;
    EXPECT_EQ(DesignEvents(), std::vector<Design>{Design("PlayButton", "clicked")}) << "id = the name, value \"clicked\"";
    EXPECT_EQ(haptics.Pulses(), std::vector<engine::HapticType>{engine::HapticType::Selection});
    StepFrames(30);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.0f) << "and the release brings it back";

    button->InvokeOnClick();
    EXPECT_EQ(clickCount, 2);
    EXPECT_EQ(DesignEvents().size(), 1u) << "InvokeOnClick raises the event without the feedback";
}

TEST_F(PushButtonTest, ANonInteractableButtonIgnoresClicksAndShowsItsVeil) {
    MakeButton({});
    int changes = 0;
    auto s = button->onInteractableChange.Subscribe([&](bool) { ++changes; });
    button->setIsInteractable(false);
    button->setIsInteractable(false);
    EXPECT_EQ(changes, 1) << "raised only when the state changes";
    EXPECT_TRUE(veil->activeSelf());
    PointerDown();
    StepFrames(1);
    PointerUp();
    StepFrames(1);
    // Press obeys the same rule as the pointer: ignored while the button is not interactable,
    // counted once it is again.
    button->Press();
    EXPECT_EQ(clickCount, 0);
    button->setIsInteractable(true);
    EXPECT_FALSE(veil->activeSelf());
    button->Press();
    EXPECT_EQ(clickCount, 1);
}

TEST_F(PushButtonTest, AnAdvertButtonFollowsRewardedVideoAvailabilityAndTheCallersWish) {
    MakeButton({.adButton = true});
    EXPECT_TRUE(button->isInteractable()) << "the fake kit has a video ready when the button wakes";
    // The event is raised by hand and no frames are stepped in between, so the availability poll
    // does not run and replace these values.
    Tolvane::ApplicationManager::onRewardedVideoAvailabilityChange.Invoke(false);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_TRUE(veil->activeSelf());
    Tolvane::ApplicationManager::onRewardedVideoAvailabilityChange.Invoke(true);
    EXPECT_TRUE(button->isInteractable());

    // The button is usable only while the caller wants it and a video is available. The two are
    // kept apart, so when the wish returns below, the button is usable at once without a new
    // availability event.
    button->setIsInteractable(false);
    Tolvane::ApplicationManager::onRewardedVideoAvailabilityChange.Invoke(true);
    EXPECT_FALSE(button->isInteractable()) << "availability never overrides the caller";
    button->setIsInteractable(true);
    EXPECT_TRUE(button->isInteractable());
}

TEST_F(PushButtonTest, AnAdvertButtonWithAdvertsSwitchedOffNeverBecomesUsable) {
    config.application.enableAds = false;
    MakeButton({.adButton = true});
    EXPECT_FALSE(button->isInteractable());
    button->setIsInteractable(true);
    StepFrames(120);   // the availability poll keeps answering false
    EXPECT_FALSE(button->isInteractable());
}

TEST_F(PushButtonTest, HoldingARepeatButtonClicksAboutTenTimesASecondAfterHalfASecond) {
    MakeButton({.repeatOnHold = true});
    PointerDown();
    // 28 frames are 0.47 s, just short of the 0.5 s hold delay.
    StepFrames(28);
    EXPECT_EQ(clickCount, 0) << "nothing before the hold delay";
    StepFrames(62);   // 1.5 s held in all
    // Of the 1.5 s held, one second lies after the delay, which makes about ten clicks at one each
    // 0.1 s. The bounds of 8 and 11 leave room for how the timer falls on the frames.
    const int whileHeld = clickCount;
    EXPECT_GE(whileHeld, 8);
    EXPECT_LE(whileHeld, 11);
    PointerUp();
    StepFrames(1);
    EXPECT_EQ(clickCount, whileHeld + 1) << "the release still clicks once";
    StepFrames(30);
    EXPECT_EQ(clickCount, whileHeld + 1) << "and repeating stops";
}

TEST_F(PushButtonTest, BounceAndShineStartAfterTheirDelaysAndStopWhenTheButtonCannotBeUsed) {
    MakeButton({.bouncing = true, .shining = true});
    const float shineStart = shine->rectTransform().anchoredPosition().x;
    // Together with the frame in MakeButton this is 21 frames or 0.35 s.
    StepFrames(20);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.0f) << "still in the 0.5 s delay";
    bool bounced = false;
    // Looks after each frame because the scale swings up and back, and a single reading could fall
    // where it is near 1 again.
    for (int i = 0; i < 30 && !bounced; ++i) {
        StepFrames(1);
        bounced = body->transform().localScale().x > 1.01f;
    }
    EXPECT_TRUE(bounced);
    StepFrames(30);
    EXPECT_GT(shine->rectTransform().anchoredPosition().x, shineStart) << "the shine sweeps to the right";

    button->setIsInteractable(false);
    // Both values are read before another frame is stepped, so setIsInteractable itself has to
    // reset the effects. The shine is 60 wide, hence -30.
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(shine->rectTransform().anchoredPosition().x, -30.0f) << "back at minus half its width";
    StepFrames(120);
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 1.0f);
}

// A button that wakes usable starts its idle effects at once, whether it was usable all along (a plain
// button) or became so with the video it needs; one that wakes without its video shows the veil instead.
TEST_F(PushButtonTest, AButtonWakingUsableStartsItsBounceAndShine) {
    struct Case {
        const char* name;
        bool adButton;
        bool adsEnabled;
        bool usable;
    };
    const Case cases[] = {
        {"plain button", false, true, true},
        {"advert button with a video ready", true, true, true},
        {"advert button without adverts", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the launch of the round before, so each case launches anew with its own enableAds.
        Stop();
        config.application.enableAds = c.adsEnabled;
        MakeButton({.adButton = c.adButton, .bouncing = true, .shining = true});
        ASSERT_EQ(button->isInteractable(), c.usable);
        const float shineStart = shine->rectTransform().anchoredPosition().x;
        bool bounced = false;
        // One second covers the 0.5 s delay and the start of the effects. The flag keeps a bounce
        // seen in any frame, as the scale may be back at 1 when the loop ends.
        for (int i = 0; i < 60; ++i) {
            StepFrames(1);
            bounced = bounced || body->transform().localScale().x > 1.01f;
        }
        EXPECT_EQ(bounced, c.usable) << "the idle bounce";
        EXPECT_EQ(shine->rectTransform().anchoredPosition().x > shineStart, c.usable) << "the shine's sweep";
        EXPECT_EQ(veil->activeSelf(), !c.usable);
    }
}

TEST_F(PushButtonTest, HideFadesOutAndLetsTouchesThroughShowUndoesIt) {
    MakeButton({});
    // Touches are cut off at once, the look changes over time: the two checks below run before any
    // frame, while alpha is read after 20 frames, past the 12 that 0.2 s take.
    button->Hide(0.2f);
    EXPECT_FALSE(button->isInteractable());
    EXPECT_FALSE(group->blocksRaycasts());
    StepFrames(20);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    button->Show(0.2f);
    EXPECT_TRUE(button->isInteractable());
    EXPECT_TRUE(group->blocksRaycasts());
    StepFrames(20);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // The target alpha comes first, then the duration; 10 frames outlast the 6 that 0.1 s take.
    button->Fade(0.5f, 0.1f);
    StepFrames(10);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

TEST_F(PushButtonTest, LabelsAndIconsAreWrittenToEveryTextAndImage) {
    MakeButton({});
    button->setText("Play");
    button->setTextColor(engine::Color::Red());
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(button->text(), "Play");
    EXPECT_EQ(button->textColor(), engine::Color::Red());
    engine::Image& iconImage = runtime->CreateGameObject("Icon", &button->transform()).AddComponent<engine::Image>();
    // This image is created after the button woke, so it has to be put into the list by hand
    // before setIcon can reach it.
    Values::m_icons(*button) = {&iconImage};
    button->setIcon("");
    EXPECT_FALSE(iconImage.gameObject().activeSelf()) << "an icon without a picture is hidden";
    button->setIcon("coin");
    EXPECT_TRUE(iconImage.gameObject().activeSelf());
    EXPECT_EQ(button->icon(), "coin");
}

}  // namespace
}  // namespace ui_test
