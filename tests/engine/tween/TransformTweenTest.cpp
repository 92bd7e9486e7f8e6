// Transform shortcuts: moves, scales and the rotation modes.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/tween/RotationTweener.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;
using tweentest::CallbackLog;
using tweentest::TweenTest;

// A quaternion and its negative are the same rotation, so the sign of the dot product is ignored.
// For unit quaternions it is the cosine of half the angle between them; the tolerance of 1e-5 lets
// through about half a degree.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f) << "angles " << Quat::EulerAngles(a).x << ","
                                                       << Quat::EulerAngles(a).y << "," << Quat::EulerAngles(a).z;
}

// The child sits under a parent so that world and local values can differ. The members depend on
// each other in the order written: parent, then child, then its transform.
class TransformTweens : public TweenTest {
protected:
    void Quarter(int n = 1) {
        for (int i = 0; i < n; ++i) runtime.Frame(0.25);
    }
    GameObject& parent = runtime.CreateGameObject("parent");
    GameObject& go = runtime.CreateGameObject("child", &parent.transform());
    Transform& t = go.transform();
};

TEST_F(TransformTweens, MovesAndScalesReachTheirEnds) {
    // Shifts the child to world x = 10 while its local x stays 0. Half of the way to world 12 is
    // then 11, which a tween on local values would miss.
    parent.transform().setPosition({10, 0, 0});
    Tweens::Move(t, {12, 2, 0}, 1.0f).SetEase(Ease::Linear);
    // Runs alongside Move, whose own target has z = 0; the local z must still follow this tween.
    Tweens::LocalMoveZ(t, 4.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
    // The delay matches the length of Scale, so this tween reads its start just after y has
    // reached 3. Both are over after 2 s, the eight quarters run below.
    Tweens::ScaleY(t, 5.0f, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f);
    Quarter(2);
    EXPECT_NEAR(t.position().x, 11.0f, 1e-5f);
    EXPECT_NEAR(t.localPosition().z, 2.0f, 1e-5f);
    EXPECT_NEAR(t.localScale().x, 2.0f, 1e-5f);
    Quarter(6);
    EXPECT_NEAR(t.position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(t.localPosition().z, 4.0f, 1e-5f);
    EXPECT_NEAR(t.localScale().x, 3.0f, 1e-5f);
    EXPECT_NEAR(t.localScale().y, 5.0f, 1e-5f);   // started from 3 after its delay
}

TEST_F(TransformTweens, DieWithTheirObjectFiringOnlyOnKill) {
    CallbackLog log;
    TweenHandle h = Tweens::LocalMoveX(t, 5.0f, 1.0f);
    log.Watch(h);
    Quarter();
    // Throws away the start-up callbacks, leaving the log empty for the frame of the destruction.
    log.Take();
    runtime.Destroy(parent);   // the child goes with it
    // The object goes at the end of this frame, so the tween still updates once before it is
    // killed, and OnComplete does not fire.
    Quarter();
    EXPECT_EQ(log.Take(), "Update Kill");
    EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST(RotationModes, FastTakesTheShortestWayPerAxis) {
    struct Row {
        float start, end, change;
    };
    // Full turns are dropped and the shorter way is taken: 10 to 350 is +340, so −20 instead, and
    // 0 to 370 becomes 10. At exactly half a turn both ways are equally long, and the sign of the
    // plain difference stays: 180 for 0 to 180, −180 for 90 to −90.
    const Row rows[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 190, -170}, {0, 180, 180}, {90, -90, -180}, {0, 370, 10}, {0, 360, 0}, {270, -90, 0},
    };
    for (const Row& r : rows) {
        const Vector3 c = detail::RotationTweener::FastChange({r.start, 0, 0}, {r.end, 0, 0});
        EXPECT_FLOAT_EQ(c.x, r.change) << r.start << " -> " << r.end;
    }
}

TEST_F(TransformTweens, RotateInterpolatesEulerAnglesInEachMode) {
    struct Row {
        const char* name;
        Vector3 startEuler;
        Vector3 end;
        RotateMode mode;
        bool relative;
        Vector3 quarterEuler;   // expected Euler angles at a quarter of the way (Linear)
    };
    // Third row: −90 reads back as 270, so the change to −90 is −360 and a quarter of it leads to
    // 180. Last row: a relative 400 is not cut to 40, or the quarter would be at 10 instead of
    // 100; it starts from zero, so its end equals the given rotation.
    const Row rows[] = {
        {"fast goes the short way round", {0, 10, 0}, {0, 350, 0}, RotateMode::Fast, false, {0, 5, 0}},
        {"beyond 360 keeps full turns", {0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, false, {0, 180, 0}},
        {"beyond 360 from a read-back 270 spins the long way", {0, -90, 0}, {0, -90, 0}, RotateMode::FastBeyond360, false, {0, 180, 0}},
        {"relative is a plain change", {0, 0, 0}, {0, 0, 400}, RotateMode::Fast, true, {0, 0, 100}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        t.setLocalRotation(Quat::Euler(r.startEuler));
        TweenHandle h = Tweens::LocalRotate(t, r.end, 1.0f, r.mode).SetEase(Ease::Linear);
        // Set before the first frame, because the start value and the change are worked out on the
        // first update.
        h.SetRelative(r.relative);
        Quarter();
        // This is the check that tells the modes apart. At the end, full turns no longer show in a
        // rotation, so 720 looks just like 0.
        ExpectSameRotation(t.localRotation(), Quat::Euler(r.quarterEuler));
        // Finishes the tween, so the next row's tween has the transform to itself.
        Quarter(3);
        ExpectSameRotation(t.localRotation(), Quat::Euler(r.end));
    }
}

TEST_F(TransformTweens, AxisAddModesComposeWithTheStartRotation) {
    // Turns of 90° about y and about x give different results when swapped, so mixing up the two
    // modes would fail.
    const Quaternion start = Quat::Euler(0, 90, 0);
    const Vector3 add(90, 0, 0);
    t.setLocalRotation(start);
    Tweens::LocalRotate(t, add, 1.0f, RotateMode::WorldAxisAdd).SetEase(Ease::Linear);
    Quarter(4);
    // Adding about the parent's axes puts the new rotation on the left of the start; adding about
    // the object's own axes, below, puts it on the right.
    ExpectSameRotation(t.localRotation(), Quat::Euler(add) * start);
    t.setLocalRotation(start);
    Tweens::LocalRotate(t, add, 1.0f, RotateMode::LocalAxisAdd).SetEase(Ease::Linear);
    Quarter(2);
    // Half-way, half of the added angles, 45° about x, is applied to the unchanged start.
    ExpectSameRotation(t.localRotation(), start * Quat::Euler(add * 0.5f));
}

}  // namespace
