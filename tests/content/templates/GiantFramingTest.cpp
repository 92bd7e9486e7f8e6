// A giant character must not hide the road: the run camera keeps its own framing up to a roomy size and
// backs away in proportion past it, and in the running level a character grown to five times its size is
// seen from more than twice as far.
#include <gtest/gtest.h>

#include "content/HeadlessGame.h"
#include "content/templates/GiantFraming.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/VectorMath.h"
#include "engine/render/Camera.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameConfig.h"
#include "game/levels/Level.h"
#include "game/objects/ColoredUnit.h"
#include "game/player/Player.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using Tolvane::Content::GiantFraming;

TEST(GiantFraming, TheCameraBacksAwayOnlyPastTheRoomySizeAndInProportion) {
    struct Case {
        float scale, pullBack;
    };
    const float roomy = GiantFraming::kRoomyScale;
    for (const Case& c : {Case{0.5f, 1.0f}, Case{1.0f, 1.0f}, Case{roomy, 1.0f}, Case{roomy * 2.0f, 2.0f},
                          Case{roomy * 3.0f, 3.0f}})
        EXPECT_FLOAT_EQ(GiantFraming::PullBack(c.scale), c.pullBack) << "scale " << c.scale;
}

TEST(GiantFraming, AGiantIsSeenFromFarEnoughToShowTheRoadAhead) {
    HeadlessGame game;
    Tolvane::Level* level = game.LevelReady();
    ASSERT_NE(level, nullptr) << Joined(game.problems);
    game.DragToStartTheRun();
    game.Frames(150);
    Tolvane::Player& player = *level->player();
    const auto distance = [&] {
        return engine::Vec3::Distance(engine::Camera::main()->transform().position(), player.transform().position());
    };
    const float before = distance();
    const float ratio = Tolvane::ApplicationManager::config().game.healthToScaleRatio;
    for (int i = 0; i < 200 && player.Health() * ratio < 5.0f; ++i) {
        Tolvane::ColoredUnit::onUnitCollide.Invoke(player.CurrentColorIndex(), 100.0f);
        game.Frames(1);
    }
    ASSERT_GE(player.Health() * ratio, 5.0f);
    game.Frames(240);
    EXPECT_GT(distance(), 2.0f * before) << "the camera stayed at " << distance() << " from a giant (was " << before << ")";
}

}  // namespace
