// The settings and the pause as the shipped main scene builds them: the home screen's cog opens the switches,
// each switch sets its stored setting and its mixer group (or the haptics) at once; the back key and focus
// loss pause a run that is being played (the game's time stands still) and nothing else; resume and home
// leave the pause; the built-in player resumes a pause it finds.
#include <gtest/gtest.h>

#include <string>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/autoplay/AutoplayPlayer.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"
#include "game/core/GameDatas.h"
#include "game/levels/GameManager.h"
#include "game/player/Player.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/objects/Gem.h"
#include "game/ui/home/GamePanel.h"
#include "game/ui/home/LevelMoneyCanvas.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/settings/PausePopup.h"
#include "game/ui/settings/SettingsPopup.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using namespace Tolvane;

// Drives the settings and pause popups the way a player would: buttons are pressed by object name,
// the back key goes through the input system, and focus changes go through the runtime. The
// results are read from the popup's shown state, the time scale, the stored settings and the
// character's distance along its spline. Tests about a run call StartRun first, since the fixture
// leaves the game on the home screen. Button dereferences what it finds even after a failed
// expectation, so a name passed to it must exist.
UI::PushButton& Button(HeadlessGame& game, const std::string& name) {
    engine::GameObject* object = game.runtime->Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<UI::PushButton>();
}

std::string Label(UI::PushButton& button) { return button.GetComponentInChildren<engine::Text>(true)->text(); }

// Brings the game to a ready level with no run started. The pause popup is fetched without being
// opened, so tests can ask whether it is shown at any point.
class RunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
        ui = game.runtime->FindObjectOfType<UI::MainSceneUIManager>();
        ASSERT_NE(ui, nullptr);
        pause = &ui->GetPopup<UI::PausePopup>();
    }
    // Half a second after the drag the game panel must be current. A failed assertion here leaves
    // only this helper, not the test that called it.
    void StartRun() {
        game.DragToStartTheRun();
        game.Frames(30);
        ASSERT_NE(dynamic_cast<UI::GamePanel*>(ui->currentPanel()), nullptr);
    }
    // Press and release each get a frame of their own, so a second call counts as a new press and
    // not as a key still held.
    void PressBack() {
        auto& input = game.runtime->GetOrAddSystem<engine::InputSystem>();
        input.InjectKeyDown(engine::KeyCode::Escape);
        game.Frames(1);
        input.InjectKeyUp(engine::KeyCode::Escape);
        game.Frames(1);
    }
    // Sends the loss and the return of focus with no frame between them. A pause seen afterwards
    // has therefore outlasted the return of focus.
    void LoseFocus() {
        game.runtime->SetApplicationFocused(false);
        game.runtime->SetApplicationPaused(true);
        game.runtime->SetApplicationPaused(false);
        game.runtime->SetApplicationFocused(true);
        game.Frames(1);
    }
    // Asks GameManager for the level on each call, because going home replaces the level and its
    // player. A level must exist when this is called.
    float Distance() const { return GameManager::level()->player()->splineDist(); }

    HeadlessGame game;
    UI::MainSceneUIManager* ui = nullptr;
    UI::PausePopup* pause = nullptr;
};

using SettingsScreens = RunFixture;

TEST_F(SettingsScreens, TheCogOpensSwitchesThatSetTheStoredSettingAndItsEffectAtOnce) {
    Button(game, "SettingsButton").InvokeOnClick();
    game.Frames(2);
    ASSERT_TRUE(ui->GetPopup<UI::SettingsPopup>().isShown());
    engine::AudioMixer& mixer = *ApplicationManager::assets().audioMixer;
    engine::IHaptics& haptics = *game.runtime->platform().haptics;
    // Also expects the mixer to know the group, so a misspelt name fails by itself and is not
    // taken for a volume.
    const auto decibels = [&](const char* group) {
        float value = 1.0f;
        EXPECT_TRUE(mixer.GetFloat(group, value)) << group;
        return value;
    };
    struct Case {
        const char* button;
        const char* offLabel;
        std::function<bool()> effectOn;   // the mixer group open, or the haptics library on
        const char* storeKey;
        bool storedAsInt;
    };
    // A group counts as open above -1 dB, that is near full volume. The two sound settings are
    // read back as floats and the vibration setting as an integer.
    const Case cases[] = {
        {"SettingsPopup_SoundBtn", "SOUND OFF", [&] { return decibels("Sfx") > -1.0f; }, "35ljnmh3546754jkbj078jh", false},
        {"SettingsPopup_MusicBtn", "MUSIC OFF", [&] { return decibels("Music") > -1.0f; }, "387649jvukg3563jv2gvhjkh", false},
        {"SettingsPopup_VibrationBtn", "VIBRATION OFF", [&] { return haptics.HapticsActive(); }, "kb457hfj343jbj3535l2", true},
    };
    for (const Case& c : cases) {
        UI::PushButton& button = Button(game, c.button);
        // Each switch must start on; otherwise the click below would turn it on and the off checks
        // would mean nothing.
        ASSERT_TRUE(c.effectOn()) << c.button;
        button.InvokeOnClick();
        EXPECT_EQ(Label(button), c.offLabel);
        EXPECT_FALSE(c.effectOn()) << c.button << " did not take effect at once";
        // 80 frames are about 1.3 seconds, enough to outlast the delayed write.
        game.Frames(80);   // the one-second write
        const engine::SettingsStore& store = *game.runtime->platform().settings;
        // The fallback is 1, so a key that was never written reads as on and fails the check for
        // 0.
        const float stored = c.storedAsInt ? static_cast<float>(store.GetInt(c.storeKey, 1)) : store.GetFloat(c.storeKey, 1.0f);
        EXPECT_EQ(stored, 0.0f) << c.button << " was not stored";
        button.InvokeOnClick();
        EXPECT_TRUE(c.effectOn()) << c.button << " did not come back";
    }
    Button(game, "SettingsPopup_CloseBtn").InvokeOnClick();
    game.Frames(2);
    EXPECT_FALSE(ui->GetPopup<UI::SettingsPopup>().isShown());
}

TEST_F(SettingsScreens, TheBackKeyPausesTheRunWithTimeStillAndPressedAgainResumesIt) {
    StartRun();
    PressBack();
    ASSERT_TRUE(pause->isShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Taken once the pause is up; exact equality 30 frames later shows that the character did not
    // move at all.
    const float at = Distance();
    game.Frames(30);
    EXPECT_EQ(Distance(), at) << "the character ran on under the pause";
    PressBack();
    EXPECT_FALSE(pause->isShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    game.Frames(10);
    EXPECT_GT(Distance(), at);
    EXPECT_NE(dynamic_cast<UI::GamePanel*>(ui->currentPanel()), nullptr);
}

TEST_F(SettingsScreens, FocusLossPausesOnlyARunThatIsBeingPlayed) {
    // Tried before any run starts, so the home screen is the first of the three states: home, run,
    // level over.
    LoseFocus();
    EXPECT_FALSE(pause->isShown()) << "on the home screen";
    StartRun();
    LoseFocus();
    EXPECT_TRUE(pause->isShown()) << "during the run";
    Button(game, "PausePopup_ResumeBtn").InvokeOnClick();
    game.Frames(2);
    EXPECT_FALSE(pause->isShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    GameManager::OnLevelEnd.Invoke(false);   // the level is over: its popups own the screen
    LoseFocus();
    EXPECT_FALSE(pause->isShown()) << "after the level's end";
}

TEST_F(SettingsScreens, HomeFromThePauseGivesTheRunUpAndLoadsTheSavedLevelAgain) {
    const int level = ApplicationManager::datas().level();
    StartRun();
    // 20.5 separates a waiting character from one that has run. Being past it here is what gives
    // the later check for less than 20.5 its meaning: the character was put back.
    ASSERT_GT(Distance(), 20.5f);
    Gem::onGemCollected.Invoke(1.0f);   // the run's money display comes in
    game.Frames(5);
    ASSERT_TRUE(ui->GetTopCanvas<UI::LevelMoneyCanvas>().Visible());
    PressBack();
    Button(game, "PausePopup_HomeBtn").InvokeOnClick();
    ASSERT_TRUE(game.FramesUntil([&] { return dynamic_cast<UI::MainPanel*>(ui->currentPanel()) != nullptr; }, 300));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(ApplicationManager::datas().level(), level);
    EXPECT_FALSE(ui->GetTopCanvas<UI::LevelMoneyCanvas>().Visible()) << "the given-up run's money stays on the home screen";
    // The level is built again, its character back at the start and waiting.
    EXPECT_TRUE(game.FramesUntil([&] { return GameManager::level() && Distance() < 20.5f; }, 300))
        << "the given-up run's level stayed";
    // Half a second more without input: a run that started by itself would carry the character
    // past the mark.
    game.Frames(30);
    EXPECT_LT(Distance(), 20.5f) << "the new level's run started by itself";
}

TEST_F(SettingsScreens, TheBuiltInPlayerResumesARunPausedByFocusLoss) {
    Autoplay::AutoplayPlayer player(*game.runtime);
    // The player acts before the frame is run, so that frame already sees its input.
    const auto frame = [&] {
        player.Step();
        game.runtime->Frame(1.0 / 60.0);
    };
    // Asks for distance as well as the game panel, so the run is well under way before focus is
    // lost.
    const auto running = [&] {
        return dynamic_cast<UI::GamePanel*>(ui->currentPanel()) && Distance() > 30.0f;
    };
    for (int i = 0; i < 600 && !running(); ++i) frame();
    ASSERT_TRUE(running());
    // LoseFocus advances the game without stepping the player, so the pause can be seen before the
    // player has a chance to resume it.
    LoseFocus();
    ASSERT_TRUE(pause->isShown());
    const float at = Distance();
    // Allows up to 120 frames, two seconds, and stops as soon as the pause is gone.
    for (int i = 0; i < 120 && pause->isShown(); ++i) frame();
    EXPECT_FALSE(pause->isShown()) << "the built-in player left the pause open";
    // Half a second of further play shows that the character really moves again, not merely that
    // the popup closed.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_GT(Distance(), at);
}

}  // namespace
