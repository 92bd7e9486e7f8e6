// Trap movements: each loop stays within its bounds and reaches both of them, saws and pendulums start on a
// random side after a random delay, the blade spins at its rate, and every loop ends with its trap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/QuaternionMath.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/objects/ObjectEditorValues.h"
#include "game/objects/ObjectsFixture.h"

namespace objects_test {
namespace {

using Tolvane::EditorValues;

// Signed local z angle of a swinging body, degrees in (-180, 180].
float SwingAngle(const engine::Transform& t) {
    // Angles above 180 are folded to negative ones: 315 becomes -45. Without this, the minimum and
    // maximum of a swing through 0 would come out near 0 and 360 instead of -45 and 45.
    const float z = engine::Quat::EulerAngles(t.localRotation()).z;
    return z > 180.0f ? z - 360.0f : z;
}

class TrapMovementTest : public ObjectsTest {
protected:
    // Works for any movement whose EditorValues has body. The moving part is a child of the trap's
    // root, so its local position and rotation are measured against the trap. It is assigned
    // before the test steps a frame, and handed back through the reference parameter.
    template <typename T>
    T& MakeTrap(engine::GameObject*& body) {
        engine::GameObject& root = Make("Trap");
        body = &Make("body", &root.transform());
        auto& movement = root.AddComponent<T>();
        EditorValues<T>::body(movement) = body;
        return movement;
    }
};

TEST_F(TrapMovementTest, SawsSlideBetweenTheirBoundsFromRandomSidesAndDelays) {
    int startedLeft = 0;
    // Fixed seeds make the run repeatable. The checks after the loop need both sides to turn up
    // among the six; with even odds, a different random sequence would give one side only in 2 of
    // 64 cases.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        engine::Random::InitState(seed);
        engine::GameObject* body = nullptr;
        auto& saw = MakeTrap<Tolvane::SawMovement>(body);
        // One object can serve as both here: a spin changes the local rotation, and this test
        // reads only the local x position.
        EditorValues<Tolvane::SawMovement>::visual(saw) = body;
        StepFrames(1);
        const float start = body->transform().localPosition().x;
        ASSERT_TRUE(start == -2.0f || start == 2.0f) << start;
        startedLeft += start < 0.0f;
        float lo = start, hi = start;
        // Twelve seconds at 60 frames per second leave room for the random delay and for reaching
        // both ends.
        for (int i = 0; i < 60 * 12; ++i) {
            StepFrames(1);
            const float x = body->transform().localPosition().x;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        // Overshoot is held to 1e-4, while reaching an end is allowed 0.01, since a sampled frame
        // need not fall exactly on the turning point.
        EXPECT_GE(lo, -2.0f - 1e-4f);
        EXPECT_LE(hi, 2.0f + 1e-4f);
        EXPECT_NEAR(lo, -2.0f, 0.01f);
        EXPECT_NEAR(hi, 2.0f, 0.01f);
        runtime->Destroy(saw.gameObject());
        // The frame after Destroy lets the teardown finish before the next seed and before the
        // final count of active tweens.
        StepFrames(1);
    }
    EXPECT_GT(startedLeft, 0);
    EXPECT_LT(startedLeft, 6) << "the start side is drawn per saw";
    EXPECT_EQ(engine::Tweens::TotalActive(), 0) << "the loops end with their traps";
}

TEST_F(TrapMovementTest, ABladeSpinsAtItsRateAndWrapsAt360) {
    engine::GameObject* body = nullptr;
    auto& saw = MakeTrap<Tolvane::SawMovement>(body);
    engine::GameObject& blade = Make("blade", &saw.transform());
    EditorValues<Tolvane::SawMovement>::visual(saw) = &blade;
    StepSeconds(2.0f);
    // 90 degrees in 2 s is 45 per second, or 0.75 per frame, so the tolerance of 1 allows for
    // about one frame of offset.
    EXPECT_NEAR(saw.zRotation, 90.0f, 1.0f);
    EXPECT_NEAR(engine::Quat::EulerAngles(blade.transform().localRotation()).z, saw.zRotation, 0.05f);
    StepSeconds(7.0f);
    // Nine seconds in total at 45 degrees per second make 405.
    EXPECT_NEAR(saw.zRotation, 45.0f, 1.5f) << "405 degrees wrap to 45";
}

TEST_F(TrapMovementTest, APendulumSwingsBetweenItsAnglesFromARandomSide) {
    int startedLeft = 0;
    for (uint32_t seed = 11; seed <= 16; ++seed) {
        engine::Random::InitState(seed);
        engine::GameObject* body = nullptr;
        auto& pendulum = MakeTrap<Tolvane::PendulumMovement>(body);
        StepFrames(1);
        const float start = SwingAngle(body->transform());
        // Either side is accepted here; the sign is counted separately, so that the seeds together
        // must show both.
        ASSERT_NEAR(std::abs(start), 45.0f, 0.01f);
        startedLeft += start < 0.0f;
        float lo = start, hi = start;
        for (int i = 0; i < 60 * 8; ++i) {
            StepFrames(1);
            const float a = SwingAngle(body->transform());
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
        EXPECT_NEAR(lo, -45.0f, 0.05f);
        EXPECT_NEAR(hi, 45.0f, 0.05f) << "the shortest way between -45 and 45 passes through 0, not 180";
        runtime->Destroy(pendulum.gameObject());
        StepFrames(1);
    }
    EXPECT_GT(startedLeft, 0);
    EXPECT_LT(startedLeft, 6);
}

TEST_F(TrapMovementTest, ARotatingBarMakesOneFullTurnPerPeriodFromARandomAngle) {
    engine::Random::InitState(5);
    engine::GameObject* body = nullptr;
    auto& bar = MakeTrap<Tolvane::RotatingTrapMovement>(body);
    StepFrames(1);
    const float start = EditorValues<Tolvane::RotatingTrapMovement>::yRotation(bar);
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, 270.0f);
    StepSeconds(1.5f);   // a quarter of the 6 s turn, turning towards negative angles
    // Directions are compared instead of angles, because one rotation can be read as -90 or as
    // 270. A turn about y keeps the forward vector level, so x and z are enough.
    const engine::Vector3 expected = engine::Quat::Euler(0, start - 90.0f, 0) * engine::kVectorForward;
    const engine::Vector3 actual = body->transform().localRotation() * engine::kVectorForward;
    // A frame turns the bar by 1 degree, about 0.017 on a unit vector, so 0.03 tolerates a start
    // that is one frame off.
    EXPECT_NEAR(actual.x, expected.x, 0.03f);
    EXPECT_NEAR(actual.z, expected.z, 0.03f);
    // A whole period later the direction must be the same; 7.5 s lies beyond the first turn, so a
    // bar that stopped after one turn would fail.
    StepSeconds(6.0f);
    const engine::Vector3 again = body->transform().localRotation() * engine::kVectorForward;
    EXPECT_NEAR(again.x, expected.x, 0.03f) << "the turn loops";
    EXPECT_NEAR(again.z, expected.z, 0.03f);
}

}  // namespace
}  // namespace objects_test
