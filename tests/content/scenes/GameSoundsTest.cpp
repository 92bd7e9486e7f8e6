// The main scene's sounds: each event of play raised in the running scene starts its own effect on the
// "Sfx" group (never the click), the music follows home, run and duel, and a real boss blow in the duel
// and a tap there are heard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/HeadlessGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "game/boss/BossZone.h"
#include "game/boss/BrickWallArea.h"
#include "game/boss/FinisherPart.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInfo.h"
#include "game/objects/ColoredUnit.h"
#include "game/player/Player.h"
#include "game/ui/GameSounds.h"
#include "game/ui/results/LosePopup.h"
#include "game/ui/results/ResultPopupSupport.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;

// How many voices of that name ("Sfx:gem") sound now.
size_t Voices(HeadlessGame& game, const std::string& name) {
    // A game without an audio system counts as 0 voices, so a caller fails on its own expectation
    // and not on a null pointer.
    const auto* audio = game.runtime->GetSystem<engine::AudioSystem>();
    if (!audio) return 0;
    const std::vector<std::string> names = audio->VoiceNames();
    // The whole name has to match, group prefix included, and two overlapping plays of one effect
    // count as 2. That is why the tests compare counts taken before and after an event.
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

TEST(GameSounds, EachEventOfPlayStartsItsOwnEffect) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << Joined(game.problems);
    const Tolvane::Player& player = *level->player();
    // The crowd cases depend on this index: the same colour is a pickup, another one a hit. (own +
    // 1) % 3 stays within 0 to 2 and differs from own, so 2 wraps round to 0.
    const int own = player.CurrentColorIndex();
    struct Case {
        const char* voice;
        std::function<void()> raise;
    };
    const Case cases[] = {
        {"Sfx:crowd_pickup", [&] { Tolvane::ColoredUnit::onUnitCollide.Invoke(own, 1.0f); }},
        {"Sfx:crowd_hit", [&] { Tolvane::ColoredUnit::onUnitCollide.Invoke((own + 1) % 3, 1.0f); }},
        {"Sfx:gem", [] { Tolvane::Level::onGemCollected.Invoke(0, 1); }},
        {"Sfx:brick_wall", [] { Tolvane::BrickWallArea::onBrickWallEntered.Invoke(2); }},
        {"Sfx:wall_part", [] { Tolvane::FinisherPart::onPartPassed.Invoke(4); }},
        {"Sfx:coin_tick", [] { Tolvane::UI::CoinCount::onStep.Invoke(0.5f); }},
        {"Sfx:unlock", [] { Tolvane::ApplicationManager::datas().UnlockContent(Tolvane::UnlockableContentType::Danse, 1); }},
        // Last: the failure itself sounds at once, whatever the screens do after it.
        {"Sfx:lose", [] { Tolvane::GameManager::OnLevelEnd.Invoke(false); }},
    };
    for (const Case& c : cases) {
        // No frame is run between this count and the checks below, so an effect has to start
        // inside the event's own call. One delayed to the next frame would fail here.
        const size_t before = Voices(game, c.voice);
        const size_t clicks = Voices(game, "Sfx:click");
        c.raise();
        EXPECT_EQ(Voices(game, c.voice), before + 1) << c.voice;
        EXPECT_EQ(Voices(game, "Sfx:click"), clicks) << c.voice;
    }
    const engine::GameObject* sounds = game.runtime->Find("GameSounds");
    ASSERT_NE(sounds, nullptr);
    const Tolvane::UI::GameSounds& wiring = *sounds->GetComponent<Tolvane::UI::GameSounds>();
    EXPECT_EQ(wiring.currentMusic(), "") << "the music makes way for the failure's sound";
    // 160 frames are about 2.7 seconds at 60 a second, long enough for the result to come up and
    // the home tune to return.
    game.Frames(160);
    EXPECT_EQ(wiring.currentMusic(), "home") << "and comes back behind the result";

    // The retry is raised only now because it answers the failure that ended the loop above.
    // Before that there would be no lost run to revive.
    const size_t revives = Voices(game, "Sfx:revive");
    Tolvane::UI::LosePopup::onRetry.Invoke();
    EXPECT_EQ(Voices(game, "Sfx:revive"), revives + 1);
    EXPECT_EQ(wiring.currentMusic(), "run") << "a revive on the road goes back to the run's music";
}

TEST(GameSounds, TheMusicFollowsTheRunAndTheDuelsBlowsAndTapsAreHeard) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << Joined(game.problems);
    EXPECT_EQ(Voices(game, "Music:home"), 1u);
    EXPECT_EQ(Voices(game, "Music:run"), 0u);

    game.DragToStartTheRun();
    game.Frames(10);
    EXPECT_EQ(Voices(game, "Music:run"), 1u) << "the first running step starts the run's music";

    // Harmless blows, so the character stands through the duel.
    Tolvane::ApplicationManager::config().game.bossDamages = 0.0f;
    // This is set before the arena is entered, so that even the first blow does no damage.
    Tolvane::BossZone* zone = level->bossZone();
    Tolvane::LevelInfo info;
    // Health this large keeps the boss from being beaten during the waits below, which can last
    // 900 frames in all.
    info.bossHealth = 1.0e9f;
    zone->SetupSettings(info);
    // Raising the event by hand skips the run along the road. The zone must have its settings by
    // then.
    Tolvane::Level::onBossReached.Invoke(zone->transform().position(), 0.0f);
    EXPECT_EQ(Voices(game, "Music:duel"), 1u) << "the arena changes the mood";
    EXPECT_TRUE(game.FramesUntil([&] { return Voices(game, "Sfx:boss_blow") > 0; }, 600)) << "a blow of the boss itself";

    // Taps count once the duel has started, as they do for the character.
    bool duel = false;
    // The flag only catches a start raised after this line, so the test relies on the boss's first
    // blow coming before the duel's start. The flag is declared first because the handler holds a
    // reference to it.
    auto started = Tolvane::Player::onBossDuelStart.Subscribe([&] { duel = true; });
    ASSERT_TRUE(game.FramesUntil([&] { return duel; }, 300));
    auto& input = game.runtime->GetOrAddSystem<engine::InputSystem>();
    const size_t taps = Voices(game, "Sfx:duel_tap");
    // Press and release each get a frame of their own, so the input system sees two separate
    // changes. The count must rise by exactly 1: the release adds no second sound.
    input.InjectPointerDown(0, engine::Vector2(540.0f, 700.0f));
    game.Frames(1);
    input.InjectPointerUp(0, engine::Vector2(540.0f, 700.0f));
    game.Frames(1);
    EXPECT_EQ(Voices(game, "Sfx:duel_tap"), taps + 1);
}

}  // namespace

namespace {

// The loudest sample of the next `seconds` of the mix.
float MixPeak(HeadlessGame& game, float seconds) {
    auto& audio = game.runtime->GetOrAddSystem<engine::AudioSystem>();
    // The buffer holds two floats, left and right, for each sample frame: 0.5 seconds make 22050
    // frames and 44100 floats. Mix takes the number of frames, hence the division by 2 below.
    std::vector<float> out(static_cast<size_t>(seconds * 44100.0f) * 2);
    audio.Mix(out.data(), static_cast<int>(out.size() / 2), 44100);
    float peak = 0.0f;
    // The absolute value makes negative swings count too, so a peak of 0 means that every sample
    // was silent.
    for (float s : out) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(GameSounds, TheSavedVolumesAndTheMuteReachWhatIsHeard) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    Tolvane::GameDatas& datas = Tolvane::ApplicationManager::datas();
    EXPECT_GT(MixPeak(game, 1.0f), 0.05f) << "the home tune, faded in";

    datas.setMusicVolume(0.0f);
    game.Frames(1);
    // The comparison is exact on purpose: a tune that is merely very quiet would still fail.
    EXPECT_EQ(MixPeak(game, 0.2f), 0.0f) << "no music at volume 0";
    Tolvane::Level::onGemCollected.Invoke(0, 1);
    EXPECT_GT(MixPeak(game, 0.5f), 0.05f) << "effects go on";

    // The music goes back to full volume first, so the silence measured at the end can only come
    // from the sound switch.
    datas.setMusicVolume(1.0f);
    datas.setIsSoundActive(false);
    game.Frames(3);
    Tolvane::Level::onGemCollected.Invoke(1, 2);
    // The voice exists although the sound is off, which shows that the silence below is not just a
    // lack of anything to play.
    ASSERT_EQ(Voices(game, "Sfx:gem"), 1u);
    EXPECT_EQ(MixPeak(game, 0.2f), 0.0f) << "sound off silences everything";
}

}  // namespace
