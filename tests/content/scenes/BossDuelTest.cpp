// The shipped duel: the boss's blows over a fixed stretch of it, with the character punching back, whose
// rate must follow the level's attack speed, or the authored ramp of attack speeds is idle; and the punch
// upgrade, which must strengthen the character's punches, or buying it never helps a player stuck at a boss.
#include <gtest/gtest.h>

#include <cmath>

#include "content/HeadlessGame.h"
#include "engine/ui/EventSystem.h"
#include "game/boss/BossZone.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/levels/Level.h"
#include "game/levels/LevelInfo.h"
#include "game/player/Player.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;

struct Rhythm {
    float attackSpeed;      // attacks per second the level asks for
    float punchesPerSecond; // the character's punches, each one a flinch of the boss
};

// Blows that land over `seconds` of duel, on the shipped arena and boss clips.
int BlowsOver(const Rhythm& rhythm, float seconds) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    EXPECT_NE(level, nullptr) << Joined(game.problems);
    if (!level) return -1;
    Tolvane::BossZone* zone = level->bossZone();
    // Harmless blows: the character stays standing however long the duel runs.
    Tolvane::ApplicationManager::config().game.bossDamages = 0.0f;
    Tolvane::LevelInfo info;
    info.bossHealth = 1.0e9f;
    info.bossAttackSpeed = rhythm.attackSpeed;
    zone->SetupSettings(info);

    int blows = 0;
    auto counting = Tolvane::BossZone::onBossPunch.Subscribe([&blows](float) { ++blows; });
    Tolvane::Level::onBossReached.Invoke(zone->transform().position(), 0.0f);
    game.Frames(150);   // the walk to the fight place, the duel's start, the first attack on its way
    blows = 0;
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    const float framesPerPunch = 60.0f / rhythm.punchesPerSecond;
    float nextPunch = 0.0f;
    for (int f = 0; f < frames; ++f) {
        if (static_cast<float>(f) >= nextPunch) {
            Tolvane::Player::onPlayerPunch.Invoke(0.0f, f % 2 == 0);
            nextPunch += framesPerPunch;
        }
        game.Frames(1);
    }
    return blows;
}

TEST(BossAttackRhythm, BlowsLandAtTheLevelsAttackSpeedWhileTheCharacterPunches) {
    constexpr float kSeconds = 10.0f;
    const Rhythm table[] = {{0.8f, 2.0f}, {1.5f, 2.0f}, {2.2f, 2.0f}, {2.2f, 4.0f}};
    for (const Rhythm& rhythm : table) {
        const int blows = BlowsOver(rhythm, kSeconds);
        const float expected = rhythm.attackSpeed * kSeconds;
        EXPECT_NEAR(static_cast<float>(blows), expected, 1.0f)
            << "attack speed " << rhythm.attackSpeed << "/s against " << rhythm.punchesPerSecond
            << " punches/s landed " << blows / kSeconds << " blows/s";
    }
}

TEST(DuelPunch, EveryPunchLevelAddsItsShareToThePunchesThatLand) {
    struct Case {
        int punchLevel;
        float damageFactor;   // of the shipped punch, 5 % a level
    } cases[] = {{0, 1.0f}, {4, 1.2f}, {10, 1.5f}};
    for (const Case& c : cases) {
        HeadlessGame headless;
        Tolvane::Level* level = headless.LevelReady();
        ASSERT_NE(level, nullptr) << Joined(headless.problems);
        Tolvane::GameDatas& datas = Tolvane::ApplicationManager::datas();
        for (int i = 0; i < c.punchLevel; ++i) datas.IncreaseUpgradeLevel(Tolvane::UpgradeType::END_PUNCH, true);
        ASSERT_EQ(datas.GetUpgradeLevel(Tolvane::UpgradeType::END_PUNCH), c.punchLevel);
        headless.DragToStartTheRun();
        Tolvane::Level::onBossReached.Invoke(level->bossZone()->transform().position(), 0.0f);
        headless.Frames(150);
        float landed = -1.0f;
        auto punches = Tolvane::Player::onPlayerPunch.Subscribe([&landed](float damages, bool) { landed = damages; });
        level->player()->PlayerPunch(0);   // the punch clip's event
        const float base = Tolvane::ApplicationManager::config().game.baseDamages;
        EXPECT_FLOAT_EQ(landed, base * c.damageFactor) << "punch level " << c.punchLevel;
    }
}

}  // namespace
