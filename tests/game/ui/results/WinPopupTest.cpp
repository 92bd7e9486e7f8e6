// The win popup on a won level: the amounts and their texts, the order in which the buttons become usable,
// and the three ways a collect can go (plain, ×3 rewarded, ×3 refused or unavailable), each ending (or not)
// in one credit and the next level behind the fade.

#include "game/ui/results/WinPopup.h"

#include <gtest/gtest.h>

#include "engine/platform/Cultures.h"
#include "engine/tween/Tweens.h"
#include "game/ui/results/ResultPopupFixture.h"

namespace results_test {
namespace {

using Tolvane::UI::WinPopup;

class WinPopupTest : public ResultPopupTest {
protected:
    void SetUp() override {
        Start([this](engine::GameObject& uiRoot) {
            popup = &AddPopup<WinPopup>(uiRoot, "WinPopup");
            engine::GameObject& root = popup->gameObject();
            using V = EditorValues<WinPopup>;
            engine::GameObject& coins = MakeChild(root, "Coins");
            V::m_baseCoinsDiplayCG(*popup) = coins.AddComponent<engine::CanvasGroup>();
            V::m_baseCoinsText(*popup) = MakeChild(coins, "CoinsText").AddComponent<engine::Text>();
            engine::GameObject& multiplier = MakeChild(root, "Multiplier");
            V::m_multiplierCG(*popup) = multiplier.AddComponent<engine::CanvasGroup>();
            V::m_multiplierText(*popup) = MakeChild(multiplier, "Small").AddComponent<engine::Text>();
            V::m_bigMultiplierText(*popup) = MakeChild(multiplier, "Big").AddComponent<engine::Text>();
            engine::GameObject& buttons = MakeChild(root, "Buttons");
            V::m_buttonsCG(*popup) = buttons.AddComponent<engine::CanvasGroup>();
            V::m_buttonsContainer(*popup) = engine::RectTransform::Require(buttons);
            close = &MakeButton(buttons, "WinPopup_CollectBtn");
            x3 = &MakeButton(buttons, "WinPopup_CollectX3Btn", true);
            EditorValues<UI::AClosablePopup>::m_closeButton(*popup) = *close;
            V::m_collectX3Button(*popup) = *x3;
            V::m_blockClickGO(*popup) = MakeChild(root, "BlockClick");
        });
    }

    // Opens the popup on a level with these results and plays the appearance up to the usable buttons.
    void OpenAndReveal(int gems, float multiplier) {
        SetLevelResult(gems, multiplier);
        ui().OpenPopup<WinPopup>();
        popup->OnMoneyEarnAppearAE();
        popup->OnMultiplicatorAppearAE();
        StepSeconds(WinPopup::kCountUpSeconds + WinPopup::kPauseSeconds + WinPopup::kX3CountSeconds +
                    WinPopup::kClicksAfterSeconds + 0.1f);
    }
    std::string CoinsText() const { return EditorValues<WinPopup>::m_baseCoinsText(*popup)->text(); }
    bool Shown() const { return popup->gameObject().activeSelf(); }

    WinPopup* popup = nullptr;
    PushButton* close = nullptr;
    PushButton* x3 = nullptr;
};

TEST_F(WinPopupTest, AmountsAndTextsFollowTheLevelInTheCurrentCulture) {
    struct Case {
        int gems;
        float multiplier;
        const char* culture;
        uint64_t total, x3;
        const char *multiplierText, *closeText, *x3Text;
    };
    const Case cases[] = {
        {250, 16.4f, "en-US", 4100, 12300, "X16.4", "4.1K", "12.3K"},
        {250, 16.4f, "fr-FR", 4100, 12300, "X16,4", "4,1K", "12,3K"},
        {0, 3.0f, "en-US", 0, 0, "X3.0", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.culture) + " " + std::to_string(c.gems));
        StopAndForget();
        SetUp();
        ApplicationManager::currentCulture = engine::FindCulture(c.culture);
        ASSERT_NE(ApplicationManager::currentCulture, nullptr);
        OpenAndReveal(c.gems, c.multiplier);
        EXPECT_EQ(popup->totalCoinsAmount(), c.total);
        EXPECT_EQ(popup->totalCoinsX3Amount(), c.x3);
        EXPECT_EQ(EditorValues<WinPopup>::m_multiplierText(*popup)->text(), c.multiplierText);
        EXPECT_EQ(EditorValues<WinPopup>::m_bigMultiplierText(*popup)->text(), c.multiplierText);
        EXPECT_EQ(CoinsText(), c.closeText);   // counted up to the total
        EXPECT_EQ(close->text(), c.closeText);
        EXPECT_EQ(x3->text(), c.x3Text);
    }
}

TEST_F(WinPopupTest, CountsUpThenOffersX3BeforeThePlainCollect) {
    SetLevelResult(100, 5.0f);
    ui().OpenPopup<WinPopup>();
    EXPECT_FALSE(popup->CanClick());
    EXPECT_FALSE(close->gameObject().activeSelf());
    EXPECT_EQ(CoinsText(), "100");
    popup->OnMultiplicatorAppearAE();
    StepSeconds(WinPopup::kCountUpSeconds * 0.5f);
    const std::string halfway = CoinsText();
    EXPECT_NE(halfway, "100");
    EXPECT_NE(halfway, "500");
    StepSeconds(WinPopup::kCountUpSeconds * 0.5f + 0.05f);
    EXPECT_EQ(CoinsText(), "500");

    // The pause, the ×3 count, a beat: only then clicks; the plain collect a while after that.
    StepSeconds(WinPopup::kPauseSeconds + WinPopup::kX3CountSeconds + WinPopup::kClicksAfterSeconds - 0.1f);
    EXPECT_FALSE(popup->CanClick());
    StepSeconds(0.2f);
    EXPECT_TRUE(popup->CanClick());
    EXPECT_FALSE(close->gameObject().activeSelf());
    StepSeconds(WinPopup::kPlainCollectAfterSeconds - 0.2f);
    EXPECT_FALSE(close->gameObject().activeSelf()) << "the plain collect came before the ×3 had its moment";
    StepSeconds(0.3f);
    EXPECT_TRUE(close->gameObject().activeSelf());
    EXPECT_EQ(CoinsText(), "500") << "the coin display keeps the total beside the buttons";
    EXPECT_FLOAT_EQ(EditorValues<WinPopup>::m_baseCoinsDiplayCG(*popup)->alpha(), 1.0f)
        << "the coin display faded out, leaving a hole above the buttons";
    EXPECT_EQ(coins(), 0u) << "nothing is credited before a choice";
}

TEST_F(WinPopupTest, CollectCreditsTheTotalOnceAndLaunchesTheNextLevelBehindTheFade) {
    OpenAndReveal(250, 2.0f);
    StepSeconds(2.1f);
    popup->OnCloseButtonPressed();
    EXPECT_FALSE(popup->CanClick());
    EXPECT_EQ(coins(), 500u) << "credited at once, before the count-down";
    StepSeconds(0.4f);
    EXPECT_NE(close->text(), "500");
    StepSeconds(0.4f);
    EXPECT_EQ(close->text(), "0");
    EXPECT_EQ(levelsLoaded, 0);
    StepSeconds(0.6f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ui().activePopup(), nullptr);
    StepSeconds(0.3f);   // the fade in (0.25 s) covers the screen, then the level loads and it fades out
    StepSeconds(0.5f);
    EXPECT_EQ(levelsLoaded, 1);
    EXPECT_FALSE(fadeImage->enabled()) << "faded back out";
    EXPECT_EQ(coins(), 500u);
}

TEST_F(WinPopupTest, CollectX3CreditsThreeTimesTheTotalOnlyWhenTheVideoRewards) {
    enum class Outcome { Rewarded, ClosedEarly, Unavailable };
    struct Case {
        Outcome outcome;
        uint64_t credited;
        int levels;
    };
    for (const Case c : {Case{Outcome::Rewarded, 1200, 1}, Case{Outcome::ClosedEarly, 0, 0},
                         Case{Outcome::Unavailable, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        StopAndForget();
        SetUp();
        OpenAndReveal(100, 4.0f);
        const uint64_t before = coins();
        ASSERT_TRUE(popup->CanClick());
        ASSERT_TRUE(x3->isInteractable());
        if (c.outcome == Outcome::Unavailable) platform->network.SetReachable(false);
        x3->InvokeOnClick();
        if (c.outcome == Outcome::Unavailable) {
            // The button still looked available, but no video could start: nothing will call back.
            EXPECT_TRUE(popup->CanClick());
            EXPECT_FALSE(adverts().HasPending());
        } else {
            EXPECT_FALSE(popup->CanClick()) << "both buttons blocked while the video runs";
            ASSERT_TRUE(adverts().HasPending());
            adverts().FinishPending(c.outcome == Outcome::Rewarded);
            StepFrames(1);
        }
        StepSeconds(3.0f);
        EXPECT_EQ(coins() - before, c.credited);
        EXPECT_EQ(levelsLoaded, c.levels);
        if (c.outcome != Outcome::Rewarded) {
            EXPECT_TRUE(Shown());
            EXPECT_TRUE(popup->CanClick()) << "the player may choose again";
        }
    }
}

// What a win pays, worked out apart from the game's own conversions: the single-precision product of the
// multiplier and the gems, truncated, times the collect's factor, all held at the largest 64-bit amount,
// and the balance held there too.
uint64_t HeldAt64Bits(unsigned __int128 value) {
    return value > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(value);
}
uint64_t ExpectedTotal(int gems, float multiplier) {
    const long double product = multiplier * static_cast<float>(gems);
    if (!(product > 0.0L)) return 0;
    if (product >= 18446744073709551616.0L) return UINT64_MAX;
    return static_cast<uint64_t>(product);
}

TEST_F(WinPopupTest, ExtremeResultsAndFullBalancesHoldAtTheLargestAmountInsteadOfWrapping) {
    constexpr uint64_t kFull = UINT64_MAX;
    struct Case {
        int gems;
        float multiplier;
        uint64_t balance;
        bool x3;
    };
    const Case cases[] = {
        {2147483647, 3.0e38f, 0, false},          // far past 2^64: a plain conversion gives 0
        {2147483647, 1.0e10f, 0, false},          // just past 2^64
        {1000000000, 1.0e10f, 0, true},           // the total fits, three times it does not
        {2000000000, 3.0e9f, 0, true},            // three times the total still fits: paid exactly
        {250, 16.4f, kFull - 100, false},         // a nearly full balance fills up
        {100, 4.0f, kFull, true},                 // a full balance that wins stays full
        {2147483647, 3.0e38f, 12345, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gems) + " gems x" + std::to_string(c.multiplier) + (c.x3 ? " x3" : "") +
                     " on " + std::to_string(c.balance));
        StopAndForget();
        SetUp();
        datas().setSoftCurrency(c.balance);
        OpenAndReveal(c.gems, c.multiplier);
        const uint64_t total = ExpectedTotal(c.gems, c.multiplier);
        ASSERT_GT(total, 0u);
        EXPECT_EQ(popup->totalCoinsAmount(), total);
        EXPECT_EQ(popup->totalCoinsX3Amount(), HeldAt64Bits(static_cast<unsigned __int128>(total) * 3));
        EXPECT_NE(x3->text(), "0");
        const uint64_t paid = HeldAt64Bits(static_cast<unsigned __int128>(total) * (c.x3 ? 3 : 1));
        if (c.x3) {
            x3->InvokeOnClick();
            ASSERT_TRUE(adverts().HasPending());
            adverts().FinishPending(true);
        } else {
            StepSeconds(2.1f);
            popup->OnCloseButtonPressed();
        }
        // The count-down runs from the paid amount: its texts never read as a wrapped or zero amount.
        StepFrames(1);
        EXPECT_NE((c.x3 ? x3 : close)->text(), "0");
        StepSeconds(3.0f);
        EXPECT_EQ(coins(), HeldAt64Bits(static_cast<unsigned __int128>(c.balance) + paid));
        EXPECT_EQ(levelsLoaded, 1);
    }
}

TEST_F(WinPopupTest, TheBackKeyNeverClosesIt) {
    OpenAndReveal(10, 2.0f);
    ui().CloseActivePopup(false);
    ui().Back(false);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(coins(), 0u);
}

// Destroyed in the middle of its fades: the fades are bound to the groups they fade, so they die with the popup
// instead of writing into groups that are gone (which the sanitizer build would report).
TEST_F(WinPopupTest, APopupDestroyedWhileItFadesTakesItsFadesWithIt) {
    SetLevelResult(100, 5.0f);
    ui().OpenPopup<WinPopup>();
    popup->OnMultiplicatorAppearAE();
    // The count-up, the pause, then into the 0.5 s and 0.3 s fades.
    StepSeconds(WinPopup::kCountUpSeconds + WinPopup::kPauseSeconds + 0.1f);
    const engine::CanvasGroup& multiplier = *EditorValues<WinPopup>::m_multiplierCG(*popup);
    ASSERT_GT(multiplier.alpha(), 0.0f);
    ASSERT_LT(multiplier.alpha(), 1.0f) << "the multiplier is fading out";
    ASSERT_GT(engine::Tweens::TotalActive(), 0);

    runtime->Destroy(popup->gameObject());
    StepFrames(1);
    EXPECT_EQ(engine::Tweens::TotalActive(), 0) << "a fade outlived the popup it fades";
    StepSeconds(0.6f);   // past the fades' ends: nothing of them runs on
    EXPECT_EQ(engine::Tweens::TotalActive(), 0);
}

}  // namespace
}  // namespace results_test
