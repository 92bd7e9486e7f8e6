// Screen effects: the one-shot fade-in listeners, the fade-out, the emoji feature's gating and the banner.

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boss/BossTestSupport.h"

namespace boss_test {
namespace {

using Tolvane::FXManager;
using Values = Tolvane::EditorValues<FXManager>;

// The two entries given to m_fadeColors. Both are black and differ in alpha alone, so a fade
// changes how much is covered and not the hue.
const engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
const engine::Color kCover{0.0f, 0.0f, 0.0f, 1.0f};

// Builds one canvas root with four children, then wakes a manager that points at them. The tests
// drive the manager and read the results off the images and the text, which is why the fixture
// keeps plain pointers to those components.
class FXManagerTest : public BossTest {
protected:
    void SetUp() override {
        BossTest::SetUp();
        engine::GameObject& root = Object("FX");
        root.AddComponent<engine::Canvas>();
        fade = &Object("Fade", &root).AddComponent<engine::Image>();
        emoji = &Object("Emoji", &root).AddComponent<engine::Image>();
        reward = &Object("Reward", &root).AddComponent<engine::Text>();
        background = &Object("RewardBackground", &root).AddComponent<engine::Image>();
        // Set before the manager wakes, as a template's values are.
        engine::Template fxTemplate{"FXManager", [this](engine::GameObject& go) {
                                        auto& fx = go.AddComponent<FXManager>();
                                        Values::m_fadeImg(fx) = fade;
                                        // Order matters: FadeOut ends on the first colour and
                                        // FadeIn on the second.
                                        Values::m_fadeColors(fx) = {kClear, kCover};
                                        // The names fall into three groups of unequal size.
                                        // PlayEmoji takes the group's index, so 1 shows hurt0 or
                                        // hurt1 and 2 shows gem0 or gem1.
                                        Values::m_emojibank(fx) = {"grow0", "grow1", "grow2", "hurt0",
                                                                   "hurt1", "gem0",  "gem1"};
                                        Values::m_emojiImg(fx) = emoji;
                                        Values::m_rewardText(fx) = reward;
                                        Values::m_horizontalBackground(fx) = background;
                                    }};
        manager = runtime->Instantiate(fxTemplate).GetComponent<FXManager>();
        // Half a second per fade. The tests step 0.6 s, which leaves 0.1 s of margin past the end.
        Tolvane::ApplicationManager::config().game.fadeTransitionDuration = 0.5f;
    }

    engine::Image* fade = nullptr;
    engine::Image* emoji = nullptr;
    engine::Text* reward = nullptr;
    engine::Image* background = nullptr;
    FXManager* manager = nullptr;
};

TEST_F(FXManagerTest, OneInstanceAndTheFadeImageStartsHiddenAndUncovered) {
    EXPECT_EQ(FXManager::Instance(), manager);
    EXPECT_FALSE(fade->enabled());
    EXPECT_EQ(fade->color(), kClear);

    // Unlike the fixture's manager, this one has no images or colours assigned, so it has to give
    // way to the first without them.
    engine::GameObject& second = Object("FX again");
    second.AddComponent<FXManager>();
    const engine::Ref<engine::GameObject> secondRef = second;   // the object's memory goes with the frame
    // The duplicate's removal is checked after a frame has passed, not straight after
    // AddComponent.
    StepFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(FXManager::Instance(), manager);
}

// Two rounds of fade-in and fade-out. The counters separate listeners that are used up by one
// fade-in from those that stay for later rounds.
TEST_F(FXManagerTest, FadeInListenersRunOnceAndLateOnesWaitForTheNextFadeIn) {
    int a = 0, b = 0, late = 0, outs = 0;
    auto subA = FXManager::onFadeInFinishedAction.Subscribe([&] { ++a; });
    auto subB = FXManager::onFadeInFinishedAction.Subscribe([&] { ++b; });
    auto subOut = FXManager::onFadeOutFinishedAction.Subscribe([&] { ++outs; });

    manager->FadeIn();
    EXPECT_TRUE(fade->enabled());
    StepSeconds(0.6f);
    EXPECT_EQ(fade->color(), kCover);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // Subscribed after the first fade-in has ended. The fade-out that follows must leave this
    // listener waiting, and the second fade-in must run it.
    auto subLate = FXManager::onFadeInFinishedAction.Subscribe([&] { ++late; });
    manager->FadeOut();
    StepSeconds(0.6f);
    EXPECT_FALSE(fade->enabled());
    EXPECT_EQ(fade->color(), kClear);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(late, 0);

    // In the second round a and b stay at 1 because the first fade-in used them up, while late
    // goes from 0 to 1.
    manager->FadeIn();
    StepSeconds(0.6f);
    manager->FadeOut();
    StepSeconds(0.6f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(outs, 2);   // fade-out listeners stay
}

TEST_F(FXManagerTest, EmojiPlaysOnlyWithTheFeatureOnAndNotOverItself) {
    // A name that is not in the bank, so finding it unchanged proves that the request with the
    // feature off wrote no sprite.
    emoji->setSprite("none");
    Tolvane::ApplicationManager::config().game.emojiModeActive = 0;
    manager->PlayEmoji(0);
    StepFrames(1);
    EXPECT_EQ(emoji->sprite(), "none");

    Tolvane::ApplicationManager::config().game.emojiModeActive = 1;
    manager->PlayEmoji(1);
    // Either member of the group may be picked, so both are accepted.
    EXPECT_TRUE(emoji->sprite() == "hurt0" || emoji->sprite() == "hurt1") << emoji->sprite();
    EXPECT_EQ(emoji->color().a, 1.0f);
    // Overwrites the sprite by hand. Were the next request accepted, it would replace this marker
    // with a name from the bank.
    emoji->setSprite("probe");
    StepSeconds(0.5f);
    manager->PlayEmoji(0);   // still animating: ignored
    EXPECT_EQ(emoji->sprite(), "probe");

    // Together with the 0.5 s above this makes 1.2 s, past the 1.1 s that the whole animation
    // lasts. The image is then transparent and shrunk to nothing, and a new request is accepted.
    StepSeconds(0.7f);   // 0.3 + 0.2 + 0.6 s after the first request
    EXPECT_EQ(emoji->color().a, 0.0f);
    EXPECT_EQ(emoji->transform().localScale().x, 0.0f);
    manager->PlayEmoji(2);
    EXPECT_TRUE(emoji->sprite() == "gem0" || emoji->sprite() == "gem1") << emoji->sprite();
}

TEST_F(FXManagerTest, BannerCrossesTheScreenOnRealTimeThenHides) {
    // With a straight curve from 0 to 1, the text's x runs from minus one screen width to plus
    // one. The scale curve likewise ends at 1, which fixes the final height of the background.
    manager->horizontalMoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    manager->backgroundScaleCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // At scale 0 no scaled time passes, so a banner driven by scaled time would stay at its start
    // and fail the checks after the loop.
    engine::Time::setTimeScale(0.0f);   // the banner runs during slow motion
    manager->PlayRewardHorizontal(1.0f);
    const float width = static_cast<float>(engine::Screen::width());
    EXPECT_TRUE(reward->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(reward->transform().localPosition().x, -width);
    EXPECT_EQ(background->transform().localScale().y, 0.0f);
    // Enough frames to take real time past the requested 1 s.
    for (int i = 0; i < 70; ++i) StepFrames(1);
    EXPECT_FALSE(reward->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(reward->transform().localPosition().x, width);
    EXPECT_FLOAT_EQ(background->transform().localScale().y, 1.0f);
    // The time scale is static state, so it is put back to normal speed before the test ends.
    engine::Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace boss_test
