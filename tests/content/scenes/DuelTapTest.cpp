// The duel answers every tap, whatever touchesNeededToHit asks: a tap that does not punch yet makes the
// character glow and draw back (and is announced for its sound), the tap that completes the count punches,
// and every punch that lands flashes and jolts the boss.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/HeadlessGame.h"
#include "content/templates/ContentEditorValues.h"
#include "content/templates/ContentFinaleEditorValues.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/boss/BossZone.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"

namespace {

using Tolvane::BossZone;
using Tolvane::EditorValues;
using Tolvane::Player;

// The flash strength the body's material draws with.
float Glow(engine::Renderer& renderer) {
    // Only the first material slot is read. A renderer without one counts as 0, so the test fails
    // on a missing glow instead of dereferencing null.
    const auto& materials = renderer.materials();
    return materials.empty() || !materials[0] ? 0.0f : materials[0]->GetFloat("_Amount");
}

// Peak values over the frames after one tap; a fresh one per tap starts from zero, so one tap's
// peak cannot stand in for the next.
struct Answer {
    float glow = 0.0f, drawBack = 0.0f;           // the character's
    float bossGlow = 0.0f, bossJolt = 0.0f;       // the boss's
};

TEST(DuelTaps, EveryTapIsAnsweredAndEveryPunchShowsOnTheBoss) {
    // Each count gets its own game, so no taps or punches carry over. With 1 every tap must punch,
    // and the branch for incomplete taps is never taken.
    for (int needed : {1, 2, 3}) {
        SCOPED_TRACE("touchesNeededToHit " + std::to_string(needed));
        content_test::HeadlessGame game;
        Tolvane::Level* level = game.LevelReady();
        ASSERT_NE(level, nullptr) << content_test::Joined(game.problems);
        Tolvane::ApplicationManager::config().game.touchesNeededToHit = static_cast<float>(needed);
        Tolvane::ApplicationManager::config().game.bossDamages = 0.0f;   // the character stays standing
        BossZone* zone = level->bossZone();
        Player* player = level->player();
        game.DragToStartTheRun();
        Tolvane::Level::onBossReached.Invoke(zone->transform().position(), 0.0f);
        game.Frames(150);   // at the fight place, the duel on

        std::vector<int> counts;
        // Subscribed once the duel is on, so the drag that started the run cannot enter the
        // counts.
        auto taps = Player::onPlayerTap.Subscribe([&counts](int count, float) { counts.push_back(count); });
        int punches = 0;
        auto landed = Player::onPlayerPunch.Subscribe([&punches](float, bool) { ++punches; });
        engine::Renderer& body = *EditorValues<Player>::m_baseRenderer(*player);
        // The length of the local position is taken as displacement further down, which holds only
        // while the body, like the boss model below, rests at its parent's origin.
        const engine::Transform& bodyRoot = EditorValues<Player>::m_body(*player)->transform();
        engine::Renderer& bossBody = *EditorValues<BossZone>::m_baseBossRenderer(*zone);
        const engine::Transform& bossModel = EditorValues<BossZone>::m_baseBossAnimator(*zone)->transform();
        auto& input = game.runtime->GetOrAddSystem<engine::InputSystem>();

        // Two full rounds, so the second shows that the count starts again after a punch.
        for (int tap = 1; tap <= 2 * needed; ++tap) {
            SCOPED_TRACE("tap " + std::to_string(tap));
            const int punchesBefore = punches;
            input.InjectPointerDown(0, {540.0f, 900.0f});
            // A frame runs between press and release, so the press is processed before the finger
            // lifts.
            game.Frames(1);
            input.InjectPointerUp(0, {540.0f, 900.0f});
            Answer a;
            // The answers are brief, so the highest value over 30 frames is kept rather than
            // whatever remains at the end.
            for (int f = 0; f < 30; ++f) {
                game.Frames(1);
                a.glow = std::max(a.glow, Glow(body));
                a.drawBack = std::max(a.drawBack, glm::length(bodyRoot.localPosition()));
                // The boss is sampled only once this tap's punch has been announced, so movement
                // or glow before the blow is not credited to it.
                if (punches > punchesBefore) {
                    a.bossGlow = std::max(a.bossGlow, Glow(bossBody));
                    a.bossJolt = std::max(a.bossJolt, glm::length(bossModel.localPosition()));
                }
            }
            // With 3 needed, taps 1, 2, 4 and 5 must glow and draw back, while 3 and 6 must punch.
            if (tap % needed != 0) {
                EXPECT_GT(a.glow, 0.1f) << "a tap towards the punch left the character as it was";
                EXPECT_GT(a.drawBack, 0.01f) << "a tap towards the punch did not draw the character back";
                EXPECT_EQ(punches, punchesBefore) << "a tap short of the count punched";
            } else {
                // Exactly one more: a punch landing twice fails as surely as one that does not
                // come within the 30 frames.
                EXPECT_EQ(punches, punchesBefore + 1) << "the tap completing the count did not punch";
                EXPECT_GT(a.bossGlow, 0.1f) << "the punch did not flash the boss";
                EXPECT_GT(a.bossJolt, 0.01f) << "the punch did not jolt the boss";
            }
        }
        std::vector<int> expected;
        // With 3 needed this gives 1, 2, 3, 1, 2, 3; comparing whole vectors also catches a
        // missing, extra or misordered announcement.
        for (int tap = 1; tap <= 2 * needed; ++tap) expected.push_back((tap - 1) % needed + 1);
        EXPECT_EQ(counts, expected) << "every tap is announced with its count towards the punch";
    }
}

}  // namespace
