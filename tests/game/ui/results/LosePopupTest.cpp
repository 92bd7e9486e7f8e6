// The lose popup after a death: giving up (offered only after the delay) credits the level's coins and
// plays the same level again; a revive needs a rewarded video each time and raises onRetry; a refused or
// unavailable video gives the buttons back. The emoji plays only with the feature on.

#include "game/ui/results/LosePopup.h"

#include <gtest/gtest.h>

#include "game/ui/results/ResultPopupFixture.h"

namespace results_test {
namespace {

using Tolvane::UI::LosePopup;

class LosePopupTest : public ResultPopupTest {
protected:
    // The 2 s delay is set before the launch. The table tests call this again after StopAndForget
    // to get a new scene and popup for each case.
    void SetUp() override {
        config.game.loseItBtnDelay = 2.0f;
        Start([this](engine::GameObject& uiRoot) {
            popup = &AddPopup<LosePopup>(uiRoot, "LosePopup");
            engine::GameObject& root = popup->gameObject();
            using V = EditorValues<LosePopup>;
            engine::GameObject& buttons = MakeChild(root, "Buttons");
            V::m_buttonContainer(*popup) = engine::RectTransform::Require(buttons);
            V::m_buttonContainerCG(*popup) = buttons.AddComponent<engine::CanvasGroup>();
            retry = &MakeButton(buttons, "LosePopup_RetryBtn", true);
            close = &MakeButton(buttons, "LosePopup_LoseItBtn");
            V::m_retryButton(*popup) = *retry;
            EditorValues<UI::AClosablePopup>::m_closeButton(*popup) = *close;
            V::m_baseCoinsText(*popup) = MakeChild(root, "Coins").AddComponent<engine::Text>();
            V::m_blockClickGO(*popup) = MakeChild(root, "BlockClick");
            emoji = &MakeChild(root, "Emoji").AddComponent<engine::Image>();
            // Starts transparent and at zero scale, so any other value later must come from the
            // popup playing it. The feature-off case expects exactly these values.
            emoji->setColor(engine::Color(1, 1, 1, 0));
            emoji->transform().setLocalScale(engine::Vector3(0.0f));
            V::m_emoji(*popup) = *emoji;
        });
        // The event is a static of the class and not a member of one popup, so it can be
        // subscribed to outside the scene lambda.
        retries = LosePopup::onRetry.Subscribe([this] { ++retried; });
    }
    // The level result is set before opening, because the popup shows it. The end of the
    // appearance is signalled by hand, since this scene gives the popup no animator; the delay of
    // the give-up button counts from that call, so 0.4 s of it are gone on return.
    void OpenOnDeath(int gems) {
        SetLevelResult(gems, 0.0f);
        ui().OpenPopup<LosePopup>();
        popup->OnAnimShowFinishedAE();
        StepSeconds(0.4f);
    }
    std::string CoinsText() const { return EditorValues<LosePopup>::m_baseCoinsText(*popup)->text(); }
    bool Shown() const { return popup->gameObject().activeSelf(); }

    LosePopup* popup = nullptr;
    PushButton* retry = nullptr;
    PushButton* close = nullptr;
    engine::Image* emoji = nullptr;
    // Counts over the whole test; neither SetUp nor StopAndForget resets it.
    int retried = 0;
    engine::Subscription retries;
};

TEST_F(LosePopupTest, GivingUpIsOfferedAfterTheDelayAndPlaysTheSameLevelAgainWithTheCoins) {
    // With no gems there is nothing to credit, yet giving up must still close the popup and load
    // the level.
    for (const int gems : {37, 0}) {
        SCOPED_TRACE(gems);
        StopAndForget();
        SetUp();
        // Read after the relaunch, so the differences below belong to this case alone.
        const uint64_t before = coins();
        OpenOnDeath(gems);
        EXPECT_EQ(CoinsText(), std::to_string(gems));
        EXPECT_TRUE(popup->CanClick()) << "the revive is offered at once";
        // With the 0.4 s from OpenOnDeath this makes 1.9 s, just short of the delay; the next 0.2
        // s reach 2.1 s.
        StepSeconds(1.5f);
        EXPECT_FALSE(close->gameObject().activeSelf());
        StepSeconds(0.2f);
        EXPECT_TRUE(close->gameObject().activeSelf()) << "2 s after the appearance ended";

        close->InvokeOnClick();
        EXPECT_FALSE(popup->CanClick());
        EXPECT_EQ(coins() - before, static_cast<uint64_t>(gems)) << "credited at once, no multiplier";
        // Counted from the click: the text has run down to 0 by 0.8 s, the popup is hidden by 1.4
        // s and the level has loaded by 2.2 s.
        StepSeconds(0.8f);
        EXPECT_EQ(CoinsText(), "0");
        StepSeconds(0.6f);
        EXPECT_FALSE(Shown());
        StepSeconds(0.8f);
        EXPECT_EQ(levelsLoaded, 1);
        EXPECT_EQ(datas().level(), 0) << "the same level";
        EXPECT_EQ(retried, 0);
        // Repeated at the end to show that neither the closing nor the reload credits the coins a
        // second time.
        EXPECT_EQ(coins() - before, static_cast<uint64_t>(gems));
    }
}

TEST_F(LosePopupTest, EveryReviveNeedsItsOwnRewardedVideo) {
    const uint64_t before = coins();
    // Both rounds use the same launch and popup, so the second shows that an earlier reward does
    // not carry over. The expected count therefore grows from 1 to 2.
    for (int revive = 1; revive <= 2; ++revive) {
        SCOPED_TRACE(revive);
        OpenOnDeath(5);
        retry->InvokeOnClick();
        EXPECT_FALSE(popup->CanClick());
        ASSERT_TRUE(adverts().HasPending());
        adverts().FinishPending(true);
        // 0.5 s falls inside the 0.75 s hide, and 0.4 s more makes 0.9 s, past its end.
        StepSeconds(0.5f);
        EXPECT_EQ(retried, revive - 1) << "raised only after the 0.75 s hide";
        StepSeconds(0.4f);
        EXPECT_EQ(retried, revive);
        EXPECT_FALSE(Shown());
    }
    EXPECT_EQ(coins(), before) << "a revive credits nothing";
    EXPECT_EQ(levelsLoaded, 0) << "the run goes on where it stood";
}

TEST_F(LosePopupTest, ARefusedOrUnavailableVideoGivesTheButtonsBack) {
    OpenOnDeath(5);
    retry->InvokeOnClick();
    ASSERT_TRUE(adverts().HasPending());
    adverts().FinishPending(false);   // closed before its end: no reward
    // Longer than the 0.75 s hide, so a revive granted by mistake would already have raised the
    // event.
    StepSeconds(1.0f);
    EXPECT_TRUE(popup->CanClick());
    EXPECT_EQ(retried, 0);

    platform->network.SetReachable(false);   // the button still looks available until the next poll
    retry->InvokeOnClick();
    // With no video pending nothing will call back, so the buttons must be usable straight after
    // the click.
    EXPECT_FALSE(adverts().HasPending());
    EXPECT_TRUE(popup->CanClick());
    EXPECT_TRUE(Shown());
    ui().CloseActivePopup(false);   // nor may the back key close it and strand the run
    EXPECT_TRUE(Shown());
}

TEST_F(LosePopupTest, TheEmojiPlaysOnlyWithTheFeatureOn) {
    for (const int feature : {0, 1}) {
        SCOPED_TRACE(feature);
        // The launch made by the framework ran without the switch, so it is ended before the value
        // is set and SetUp runs again.
        StopAndForget();
        remote["EmojiMode"] = std::to_string(feature);   // the remote switch decides at start-up
        SetUp();
        OpenOnDeath(1);
        if (feature == 1) {
            // OpenOnDeath has already played 0.4 s, enough for the scale to pass half size; by 2.9
            // s the emoji has faded.
            EXPECT_GT(emoji->transform().localScale().x, 0.5f) << "growing in";
            StepSeconds(2.5f);
            EXPECT_NEAR(emoji->color().a, 0.0f, 1e-4f) << "faded out again";
        } else {
            // Compared exactly, because with the feature off nothing may have written to the
            // starting values.
            EXPECT_EQ(emoji->color().a, 0.0f);
            EXPECT_EQ(emoji->transform().localScale().x, 0.0f);
        }
    }
}

}  // namespace
}  // namespace results_test
