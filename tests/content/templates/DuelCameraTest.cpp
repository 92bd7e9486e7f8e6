// The arena's cameras at every size a character can bring to the boss: seen through the duel camera, the
// finishing-blow camera and the boss's own finisher camera, both fighters' heads (and, for the finishing
// blow, the character's fists) are in front of the lens, inside the picture and below the health bars, and
// the boss's name plate is over the boss. Arrival health has no ceiling, so the table ends far beyond what
// the built-in player ever brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/HeadlessGame.h"
#include "content/templates/ContentEditorValues.h"
#include "content/templates/ContentFinaleEditorValues.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/boss/Boss.h"
#include "game/boss/BossZone.h"
#include "game/core/ApplicationManager.h"
#include "game/player/Player.h"

namespace {

using Tolvane::BossZone;
using Tolvane::EditorValues;
using Tolvane::Player;

// The health bars' lower edge: 500 of the 1920 reference units below the top of a portrait screen.
constexpr float kUnderTheBars = 1.0f - 500.0f / 1920.0f;

struct Lens {
    engine::Camera* camera = nullptr;
    // The virtual camera's view, settled (no damping history), put on the scratch camera.
    void LookThrough(engine::VirtualCamera& virtualCamera) {
        virtualCamera.ResetDamping();
        virtualCamera.UpdateCameraState(engine::kVectorUp, 1.0f / 60.0f);
        const engine::CameraState& state = virtualCamera.state();
        camera->transform().SetPositionAndRotation(state.rawPosition, state.rawOrientation);
        camera->fieldOfView = state.lens.fieldOfView;
    }
    void ExpectSeen(const engine::Vector3& world, const std::string& what) const {
        const engine::Vector3 v = camera->WorldToViewportPoint(world);
        EXPECT_GT(v.z, camera->nearClipPlane) << what << " is behind the lens";
        EXPECT_TRUE(v.x > 0.0f && v.x < 1.0f) << what << " is off the picture sideways: x " << v.x;
        EXPECT_TRUE(v.y > 0.0f && v.y < kUnderTheBars) << what << " is off the picture or under the bars: y " << v.y;
    }
};

engine::Vector3 Head(const engine::Transform& model) {
    return model.position() + engine::kVectorUp * (1.82f * model.localScale().x);
}

TEST(DuelCamera, FramesBothFightersAtEveryArrivalSize) {
    for (float health : {1000.0f, 3000.0f, 5000.0f, 9000.0f, 40000.0f}) {
        SCOPED_TRACE("arrival health " + std::to_string(health));
        content_test::HeadlessGame game;
        Tolvane::Level* level = game.LevelReady();
        ASSERT_NE(level, nullptr);
        BossZone* zone = level->bossZone();
        Player* player = level->player();
        ASSERT_NE(zone, nullptr);
        ASSERT_NE(player, nullptr);
        game.Frames(2);
        EditorValues<Player>::m_health(*player) = health;
        engine::Transform& model = EditorValues<Player>::m_model(*player)->transform();
        model.setLocalScale(engine::Vector3(health * Tolvane::ApplicationManager::config().game.healthToScaleRatio));
        Tolvane::Level::onBossReached.Invoke(zone->transform().position(), 2.4f);
        game.Frames(150);   // both fighters at their places

        engine::Transform& bossModel = EditorValues<BossZone>::m_baseBossAnimator(*zone)->transform();
        auto& scratch = game.runtime->CreateGameObject("ScratchLens").AddComponent<engine::Camera>();
        Lens lens{&scratch};

        lens.LookThrough(*EditorValues<BossZone>::m_bossVCamera(*zone));
        lens.ExpectSeen(Head(model), "duel: the character's head");
        lens.ExpectSeen(Head(bossModel), "duel: the boss's head");
        const engine::Transform& plate = EditorValues<Tolvane::Boss>::m_originCanvasGroup(*zone->boss)->transform();
        const engine::Vector3 plateSeen = scratch.WorldToViewportPoint(plate.position());
        const engine::Vector3 bossHeadSeen = scratch.WorldToViewportPoint(Head(bossModel));
        lens.ExpectSeen(plate.position(), "duel: the boss's name plate");
        EXPECT_GT(plateSeen.y, bossHeadSeen.y) << "the name plate is not above the boss's head";
        EXPECT_NEAR(plateSeen.x, bossHeadSeen.x, 0.1f) << "the name plate is not over the boss";
        // The character, nearer the lens, does not stand in front of the boss's head: the head is clear of
        // the outline of the character's body (as wide as 0.8 of its height).
        const float h = 1.82f * model.localScale().x;
        const engine::Vector3 across = zone->transform().right() * (0.4f * h);
        const engine::Vector3 along = zone->transform().forward() * (0.25f * h);
        float left = 1e9f, right = -1e9f, top = -1e9f;
        for (float x : {-1.0f, 1.0f})
            for (float y : {0.0f, h})
                for (float z : {-1.0f, 1.0f}) {
                    const engine::Vector3 v = scratch.WorldToViewportPoint(model.position() + across * x + engine::kVectorUp * y + along * z);
                    left = std::min(left, v.x), right = std::max(right, v.x), top = std::max(top, v.y);
                }
        EXPECT_TRUE(bossHeadSeen.x > right || bossHeadSeen.x < left || bossHeadSeen.y > top)
            << "the character hides the boss's head: head at x " << bossHeadSeen.x << ", character from " << left << " to " << right;

        zone->setBossHealth(0.0f);   // the knock-out: the character steps in for its finishing blow
        game.Frames(60);
        lens.LookThrough(*EditorValues<BossZone>::m_finisherVCamera(*zone));
        lens.ExpectSeen(Head(model), "finishing blow: the character's head");
        lens.ExpectSeen(Head(bossModel), "finishing blow: the boss's head");
        for (const auto& fist : EditorValues<Player>::m_baseHitPSs(*player))
            if (fist) lens.ExpectSeen(fist->transform().position(), "finishing blow: a fist of the character");
    }
}

TEST(DuelCamera, TheBossOwnFinisherShowsTheDefeatedCharacter) {
    for (float health : {1000.0f, 9000.0f, 40000.0f}) {
        SCOPED_TRACE("arrival health " + std::to_string(health));
        content_test::HeadlessGame game;
        Tolvane::Level* level = game.LevelReady();
        ASSERT_NE(level, nullptr);
        BossZone* zone = level->bossZone();
        Player* player = level->player();
        game.Frames(2);
        EditorValues<Player>::m_health(*player) = health;
        engine::Transform& model = EditorValues<Player>::m_model(*player)->transform();
        model.setLocalScale(engine::Vector3(health * Tolvane::ApplicationManager::config().game.healthToScaleRatio));
        Tolvane::Level::onBossReached.Invoke(zone->transform().position(), 2.4f);
        game.Frames(150);
        Player::onPlayerDeathFromBoss.Invoke();
        game.Frames(30);

        auto& scratch = game.runtime->CreateGameObject("ScratchLens").AddComponent<engine::Camera>();
        Lens lens{&scratch};
        lens.LookThrough(*EditorValues<BossZone>::m_bossWinVCamera(*zone));
        lens.ExpectSeen(Head(model), "the defeated character's head");
        lens.ExpectSeen(Head(EditorValues<BossZone>::m_baseBossAnimator(*zone)->transform()), "the boss's head");
    }
}

}  // namespace
