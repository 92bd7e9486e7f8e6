// Vector maths against the host's definitions: the normalising threshold, handedness of Cross and
// SignedAngle, degenerate projections, and the vector SmoothDamp with its length limit and dot-product guard.
#include "engine/core/VectorMath.h"

#include <gtest/gtest.h>

#include "FloatMatchers.h"
#include "engine/core/Mathf.h"

using engine::Vector2;
using engine::Vector3;
using engine::test::VectorNear;
namespace Vec3 = engine::Vec3;
namespace Vec2 = engine::Vec2;

namespace {
const Vector3 kRight = engine::kVectorRight, kUp = engine::kVectorUp, kForward = engine::kVectorForward;
const Vector3 kZero(0.0f);
}  // namespace

TEST(VectorMath, ConstructionsMatchTheHostDefinitions) {
    struct Case {
        const char* what;
        Vector3 actual, expected;
    };
    // The degenerate rows give a defined result instead of dividing by zero: a zero normal
    // projects to zero, so ProjectOnPlane returns its input unchanged, and MoveTowards from the
    // target has no direction to follow. {1, 2, 2} is exactly 3 away, so a step of 3 arrives.
    // ClampMagnitude halves {3, 4, 0} because its length is 5 and the limit 2.5. The normal {0, 2,
    // 0} is not of unit length, so Project must divide by its squared length.
    const Case cases[] = {
        {"Normalized", Vec3::Normalized({3, 4, 0}), {0.6f, 0.8f, 0}},
        {"Normalized below 1e-5 is zero", Vec3::Normalized({1e-6f, 0, 0}), kZero},
        {"Normalized just above 1e-5", Vec3::Normalized({2e-5f, 0, 0}), kRight},
        {"Cross right x up is forward", Vec3::Cross(kRight, kUp), kForward},
        {"Cross up x forward is right", Vec3::Cross(kUp, kForward), kRight},
        {"Lerp clamps", Vec3::Lerp(kZero, {10, 0, 0}, 2), {10, 0, 0}},
        {"LerpUnclamped", Vec3::LerpUnclamped(kZero, {10, 0, 0}, -0.5f), {-5, 0, 0}},
        {"MoveTowards step", Vec3::MoveTowards(kZero, {0, 0, 10}, 3), {0, 0, 3}},
        {"MoveTowards arrives exactly", Vec3::MoveTowards(kZero, {1, 2, 2}, 3), {1, 2, 2}},
        {"MoveTowards negative moves away", Vec3::MoveTowards(kZero, {10, 0, 0}, -2), {-2, 0, 0}},
        {"MoveTowards from the target stays", Vec3::MoveTowards(kRight, kRight, -2), kRight},
        {"ClampMagnitude shortens", Vec3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}},
        {"ClampMagnitude never lengthens", Vec3::ClampMagnitude({3, 4, 0}, 10), {3, 4, 0}},
        {"Project", Vec3::Project({1, 2, 3}, {0, 2, 0}), {0, 2, 0}},
        {"Project on a zero normal", Vec3::Project({1, 2, 3}, kZero), kZero},
        {"ProjectOnPlane", Vec3::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3}},
        {"ProjectOnPlane with a zero normal", Vec3::ProjectOnPlane({1, 2, 3}, kZero), {1, 2, 3}},
        {"Reflect", Vec3::Reflect({1, -1, 0}, kUp), {1, 1, 0}},
        {"Scale", Vec3::Scale({1, 2, 3}, {2, -1, 0.5f}), {2, -2, 1.5f}},
        {"Min", Vec3::Min({1, 5, -3}, {2, -1, 0}), {1, -1, -3}},
        {"Max", Vec3::Max({1, 5, -3}, {2, -1, 0}), {2, 5, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(VectorNear(c.actual, c.expected)) << c.what;
    // The difference is (3, 4, 0), whose length is 5.
    EXPECT_FLOAT_REL(Vec3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_REL(Vec2::Magnitude(Vec2::Normalized({0, -7})), 1.0f);
}

TEST(VectorMath, AnglesAreInDegreesAndSignedByTheLeftHandedTurn) {
    struct Case {
        const char* what;
        float actual, expected;
    };
    // The sign comes from the side of the axis on which Cross(from, to) lies: forward x right is
    // up, so the angle about up is positive and about -up negative. For a half turn the cross
    // product is zero, and the result must be +180, not 0 or -180. The two-dimensional version has
    // no axis and counts counter-clockwise as positive.
    const Case cases[] = {
        {"Angle right/up", Vec3::Angle(kRight, kUp), 90},
        {"Angle opposite", Vec3::Angle(kRight, -kRight), 180},
        {"Angle ignores length", Vec3::Angle({1, 1, 0}, {1000, 0, 0}), 45},
        {"Angle with a zero vector", Vec3::Angle(kZero, kRight), 0},
        // A positive turn about +y takes +z towards +x, as a positive rotation does.
        {"SignedAngle forward to right about up", Vec3::SignedAngle(kForward, kRight, kUp), 90},
        {"SignedAngle forward to left about up", Vec3::SignedAngle(kForward, -kRight, kUp), -90},
        {"SignedAngle about the opposite axis", Vec3::SignedAngle(kForward, kRight, -kUp), -90},
        {"SignedAngle half turn counts as positive", Vec3::SignedAngle(kRight, -kRight, kUp), 180},
        {"Vec2 Angle", Vec2::Angle({1, 0}, {-1, 1}), 135},
        {"Vec2 SignedAngle counter-clockwise", Vec2::SignedAngle({1, 0}, {0, 1}), 90},
        {"Vec2 SignedAngle clockwise", Vec2::SignedAngle({0, 1}, {1, 0}), -90},
    };
    for (const Case& c : cases) EXPECT_FLOAT_REL(c.actual, c.expected) << c.what;
}

TEST(VectorMath, SmoothDampFollowsTheScalarSequenceAlongTheLine) {
    // Towards (30, 40, 0), five times the scalar reference's distance, x and y are that sequence times 3 and 4.
    Vector3 current = kZero, velocity = kZero;
    const float along[] = {0.0559201f, 0.2104122f, 0.4421529f};
    for (int i = 0; i < 3; ++i) {
        // velocity is passed by reference and carries the motion from one step to the next.
        // Resetting it inside the loop would break the sequence after the first value.
        current = Vec3::SmoothDamp(current, {30, 40, 0}, velocity, 0.3f, engine::Mathf::Infinity, 1.0f / 60);
        EXPECT_TRUE(VectorNear(current, Vector3(3, 4, 0) * along[i])) << "step " << i;
    }
    // The speed limit caps the change's length (0.5 here), keeping its direction.
    velocity = kZero;
    // The limit is the maximum speed times the smoothing time, 1.0 * 0.5 = 0.5, while the target
    // is 5 away. Starting from rest, the step is therefore a tenth of the unlimited one, still in
    // the ratio 3 to 4.
    EXPECT_TRUE(VectorNear(Vec3::SmoothDamp(kZero, {3, 4, 0}, velocity, 0.5f, 1.0f, 0.1f), {0.0184685f, 0.0246246f, 0}));
    EXPECT_TRUE(VectorNear(velocity, {0.3217503f, 0.4290004f, 0}));
}

TEST(VectorMath, SmoothDampSnapsOnlyWhenItPassesTheTarget) {
    Vector3 velocity(100, 0, 0);
    // At 100 units per second, one frame covers up to about 1.67 units, but only 0.01 is left. The
    // result must be the target itself, and the velocity must drop to zero so that the next step
    // does not carry on past it.
    EXPECT_EQ(Vec3::SmoothDamp({9.99f, 0, 0}, {10, 0, 0}, velocity, 0.3f, engine::Mathf::Infinity, 1.0f / 60),
              Vector3(10, 0, 0));
    EXPECT_EQ(velocity, kZero);

    // Unlike the scalar guard, the dot-product test does not fire when starting on the target.
    velocity = Vector3(-5, 0, 0);
    // The starting gap is zero, so the dot product is zero and not positive. The value therefore
    // drifts below 1 with its negative velocity instead of being held on the target.
    const Vector3 out = Vec3::SmoothDamp(kRight, kRight, velocity, 0.3f, engine::Mathf::Infinity, 1.0f / 60);
    EXPECT_LT(out.x, 1.0f);
    EXPECT_LT(velocity.x, 0.0f);

    Vector2 velocity2(0, 0);
    // The target is 10 away, as in the three-dimensional sequence above, so the first step must
    // give the same 0.0559201.
    const Vector2 out2 = Vec2::SmoothDamp({0, 0}, {0, 10}, velocity2, 0.3f, engine::Mathf::Infinity, 1.0f / 60);
    EXPECT_FLOAT_REL(out2.y, 0.0559201f);
    EXPECT_FLOAT_REL(velocity2.y, 6.6293866f);
}
