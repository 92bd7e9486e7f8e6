// The two coin displays on a real runtime with the application manager: the top display counts through
// intermediate values and ends on the saved coins, a change mid-count restarts it in place, a decrease
// counts down without particles; the level display keeps its value while hidden.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/levels/Level.h"
#include "game/ui/home/AutoScaleLoop.h"
#include "game/ui/home/HomeEditorValues.h"
#include "game/ui/home/LevelMoneyCanvas.h"
#include "game/ui/home/MoneyTopCanvas.h"
#include "game/ui/home/HomeScreensFixture.h"
#include "game/core/MathHelper.h"


namespace {

using Tolvane::ApplicationManager;
using Tolvane::UI::LevelMoneyCanvas;
using Tolvane::UI::MoneyTopCanvas;

// Changes the saved soft currency, or invokes the level's gem event, steps frames and then
// compares a display's own count with the text it wrote. The top display tests start from the 100
// coins and 5 hard currency of SetUp, so their expected numbers follow from those two.
// MakeTopDisplay has to run before coins, hard, pulse or particles are read, since it is what
// fills them. Checks with no frame stepped before them prove that the display reacts inside the
// call itself, not on its next update.
class CoinDisplays : public home_test::HomeScreensTest {
protected:
    void SetUp() override {
        LaunchAndStart();
        // Set before a display exists, so these amounts are what it finds on waking rather than a
        // change to count through.
        datas().setSoftCurrency(100);
        datas().setHardCurrency(5);
    }

    // A top display with its texts, an icon pulse and coin particles, woken and past its first frame.
    MoneyTopCanvas& MakeTopDisplay() {
        engine::GameObject& object = runtime->CreateGameObject("MoneyTopCanvas");
        // Kept inactive until the references below are assigned; otherwise the display would wake
        // with its texts, pulse and particles still unset.
        object.SetActive(false);
        auto& display = object.AddComponent<MoneyTopCanvas>();
        coins = &runtime->CreateGameObject("Coins", &object.transform()).AddComponent<engine::Text>();
        hard = &runtime->CreateGameObject("Hard", &object.transform()).AddComponent<engine::Text>();
        pulse = &runtime->CreateGameObject("Icon", &object.transform()).AddComponent<Tolvane::UI::AutoScaleLoop>();
        particles = &runtime->CreateGameObject("Particles", &object.transform()).AddComponent<engine::ParticleSystem>();
        using Values = Tolvane::EditorValues<MoneyTopCanvas>;
        Values::m_coinText(display) = coins;
        Values::m_hardText(display) = hard;
        Values::m_IconAutoScaleLoop(display) = pulse;
        Values::m_coinParticleSystem(display) = particles;
        object.SetActive(true);
        StepFrames(1);
        return display;
    }

    // Non-owning pointers to parts of the display built last; null until MakeTopDisplay runs, and
    // pointed at the new parts if it runs again.
    engine::Text* coins = nullptr;
    engine::Text* hard = nullptr;
    Tolvane::UI::AutoScaleLoop* pulse = nullptr;
    engine::ParticleSystem* particles = nullptr;
};

TEST_F(CoinDisplays, TopDisplayShowsTheSavedValuesAtRest) {
    MakeTopDisplay();
    EXPECT_EQ(coins->text(), "100");
    EXPECT_EQ(hard->text(), " 5") << "the second currency at rest is a space and the plain count";
}

TEST_F(CoinDisplays, TopDisplayCountsUpThroughIntermediateValuesForOneAndThreeQuarterSecondsThenShowsTheSavedCoins) {
    MoneyTopCanvas& display = MakeTopDisplay();
    // 100 becomes 1100. One frame is stepped before the flags are read, so the count has begun by
    // then.
    ApplicationManager::AddSoftCurrency(1000);
    StepFrames(1);
    EXPECT_TRUE(display.coinCounting());
    EXPECT_TRUE(pulse->active);
    EXPECT_TRUE(particles->isPlaying());

    // 0.875 s is half of 1.75 s. A linear count from 100 to 1100 would pass 600 here; the bounds
    // leave 150 either side for easing and for the frame already stepped.
    StepSeconds(0.875);
    EXPECT_GT(display.currentCoin(), 450.0f);
    EXPECT_LT(display.currentCoin(), 750.0f) << "about half way after half the time";
    // The cast drops the fraction before formatting, as the display must do to match: a running
    // value of 614.3 reads as 614.
    EXPECT_EQ(coins->text(), Tolvane::Helpers::MathHelper::ConvertToEngineeringNotation(
                                 static_cast<uint64_t>(display.currentCoin()), 3, 3));

    // 1 + 53 + 60 frames make 1.9 s, past the 105 frames of a 1.75 s count. The saved 1100 then
    // reads 1.1K.
    StepSeconds(1.0);
    EXPECT_FALSE(display.coinCounting());
    EXPECT_EQ(coins->text(), "1.1K");
    EXPECT_FALSE(pulse->active);
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(CoinDisplays, AChangeDuringACountRestartsItFromTheNewOldValueWithoutASecondCount) {
    MoneyTopCanvas& display = MakeTopDisplay();
    ApplicationManager::AddSoftCurrency(1000);   // 100 -> 1100
    StepSeconds(1.0);
    ApplicationManager::AddSoftCurrency(900);    // 1100 -> 2000, 1 s into the first count
    StepFrames(1);
    // After one of 105 frames a linear count from 1100 to 2000 has moved by about 9, so 1200
    // leaves wide room while ruling out a jump to the new total.
    EXPECT_LT(display.currentCoin(), 1200.0f) << "the count starts again from 1100";
    // 91 frames into the second count, which needs 105. The first one would have ended 0.75 s
    // after the change, so a count still running proves the restart.
    StepSeconds(1.5);
    EXPECT_TRUE(display.coinCounting()) << "a fresh 1.75 s from the second change, not the rest of the first";
    EXPECT_GT(display.currentCoin(), 1700.0f);
    // 24 more frames bring the second count to 115, past its end.
    StepSeconds(0.4);
    EXPECT_FALSE(display.coinCounting());
    EXPECT_EQ(coins->text(), "2K");
}

TEST_F(CoinDisplays, SpendingCountsDownOverOneSecondWithoutParticles) {
    MoneyTopCanvas& display = MakeTopDisplay();
    ApplicationManager::RemoveSoftCurrency(60);
    // 100 goes down to 40. At 30 of 60 frames the value has to lie strictly between the two.
    StepSeconds(0.5);
    // Looked at in mid-count, because the particles are stopped after a finished count anyway and
    // a later check would prove nothing.
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_GT(display.currentCoin(), 40.0f);
    EXPECT_LT(display.currentCoin(), 100.0f);
    // 30 + 33 frames are just over the one second that a decrease takes.
    StepSeconds(0.55);
    EXPECT_FALSE(display.coinCounting());
    EXPECT_EQ(coins->text(), "40");
}

TEST_F(CoinDisplays, ACountCutShortByHidingTheDisplayEndsOnTheSavedCoinsAndTheNextChangeCountsAgain) {
    MoneyTopCanvas& display = MakeTopDisplay();
    ApplicationManager::AddSoftCurrency(1000);
    StepSeconds(0.5);
    // Hiding ends the count within this call: no frame is stepped before the flag and the final
    // text are checked.
    display.gameObject().SetActive(false);
    EXPECT_FALSE(display.coinCounting());
    EXPECT_EQ(coins->text(), "1.1K");

    ApplicationManager::AddSoftCurrency(10);   // while hidden: shown at once
    EXPECT_EQ(coins->text(), "1.11K");
    display.gameObject().SetActive(true);
    // 1110 becomes 1210. The count cut short above must leave no state behind that would keep this
    // one from starting.
    ApplicationManager::AddSoftCurrency(100);
    StepFrames(2);
    EXPECT_TRUE(display.coinCounting()) << "a later change still counts";
}

TEST_F(CoinDisplays, LevelDisplayKeepsCountingWhileHiddenAndShowsTheCurrentValueWhenMadeVisible) {
    engine::GameObject& object = runtime->CreateGameObject("LevelMoneyCanvas");
    object.SetActive(false);
    auto& display = object.AddComponent<LevelMoneyCanvas>();
    auto& text = runtime->CreateGameObject("Coins", &object.transform()).AddComponent<engine::Text>();
    Tolvane::EditorValues<LevelMoneyCanvas>::m_coinText(display) = text;
    object.SetActive(true);
    StepFrames(1);
    EXPECT_EQ(text.text(), "0");
    EXPECT_FALSE(display.Visible());

    // Two announcements with no frame between them: the second, from 3 to 1500, replaces the
    // target of the first. The display is not visible, but its game object is active, so frames
    // still advance the count.
    Tolvane::Level::onGemCollected.Invoke(0, 3);
    Tolvane::Level::onGemCollected.Invoke(3, 1500);
    StepSeconds(0.6);
    EXPECT_FALSE(display.counting());
    EXPECT_EQ(text.text(), "1.5K") << "the last announced value";
    EXPECT_FLOAT_EQ(display.currentCoin(), 1500.0f);

    // Blanked so that the 1.5K below can only have been written by SetVisible.
    text.setText("");
    display.SetVisible(true);
    EXPECT_EQ(text.text(), "1.5K");
    // Init puts both the text and the running value back to zero at once, ready for another run.
    display.Init();
    EXPECT_EQ(text.text(), "0");
    EXPECT_FLOAT_EQ(display.currentCoin(), 0.0f);
}

}  // namespace
