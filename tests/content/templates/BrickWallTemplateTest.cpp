// The shipped brick wall: standing on the road it counts no contact of its own bricks, and a character
// running through it makes the approach, then the impact, once.
#include <gtest/gtest.h>

#include "content/templates/Families.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/boss/BrickWallArea.h"

namespace {

using Tolvane::BrickWallArea;

TEST(BrickWallTemplate, ItsOwnBricksTouchNothingAndARunnerMakesTheApproachThenOneImpact) {
    enginetest::RuntimeFixture fixture;
    int approaches = 0, impacts = 0, rows = 0;
    const engine::Subscription approached = BrickWallArea::onBrickWallTriggered.Subscribe([&] { ++approaches; });
    const engine::Subscription hit = BrickWallArea::onBrickWallEntered.Subscribe([&](int n) {
        ++impacts;
        rows = n;
    });

    const engine::TemplateRef area = Tolvane::Content::AuthorBrickWallArea();
    engine::GameObject& wall = fixture.runtime.Instantiate(*area);
    wall.GetComponent<BrickWallArea>()->SetupWall(6);
    fixture.StepFrames(30);
    EXPECT_EQ(approaches, 0) << "the bricks' own bodies count as no approach";
    EXPECT_EQ(impacts, 0) << "nor as an impact";

    // A character-sized kinematic body runs through the wall along its forward axis.
    engine::GameObject& runner = fixture.runtime.CreateGameObject("Runner");
    runner.setTag("Player");
    runner.AddComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& volume = runner.AddComponent<engine::BoxCollider>();
    volume.setIsTrigger(true);
    volume.setSize(engine::Vector3(1.0f, 1.82f, 1.0f));
    volume.setCenter(engine::Vector3(0.0f, 0.91f, 0.0f));
    for (float z = -12.0f; z <= 1.0f; z += 0.2f) {
        runner.transform().setPosition(engine::Vector3(0.0f, 0.0f, z));
        fixture.StepFrames(1);
    }
    EXPECT_EQ(approaches, 1);
    EXPECT_EQ(impacts, 1);
    EXPECT_EQ(rows, 6);
}

}  // namespace
