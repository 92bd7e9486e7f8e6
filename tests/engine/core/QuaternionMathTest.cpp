// Rotations in the host's conventions: Euler order and handedness, the Euler decomposition round trip (near
// the poles too), LookRotation's axes and degenerate inputs, and interpolation along the shorter arc.
#include "engine/core/QuaternionMath.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FloatMatchers.h"

using engine::Quaternion;
using engine::Vector3;
using engine::test::SameRotation;
using engine::test::VectorNear;
namespace Quat = engine::Quat;

namespace {
const Vector3 kRight = engine::kVectorRight, kUp = engine::kVectorUp, kForward = engine::kVectorForward;
const Quaternion kIdentity = engine::IdentityRotation();
}  // namespace

// Each row rotates one axis vector and compares the result. The single-angle rows fix the turning
// direction about each axis, and the two-angle rows fix the order in which the angles are applied.
TEST(QuaternionMath, EulerTurnsLeftHandedAndAppliesZThenXThenY) {
    struct Case {
        const char* what;
        Vector3 euler, input, expected;
    };
    // In the row {90, 90, 0}, the x turn leaves right alone and the y turn then takes it to
    // -forward. With y first, right would become -forward and the x turn would lift that to up.
    // Likewise {90, 0, 90} takes right to up by z, then up to forward by x.
    const Case cases[] = {
        {"+90 about y: forward to right", {0, 90, 0}, kForward, kRight},
        {"+90 about z: right to up", {0, 0, 90}, kRight, kUp},
        {"+90 about x: forward to down", {90, 0, 0}, kForward, -kUp},
        // Orders other than z, x, y send these elsewhere.
        {"x then y on right", {90, 90, 0}, kRight, -kForward},
        {"z then y on right", {0, 90, 90}, kRight, kUp},
        {"z then x on right", {90, 0, 90}, kRight, kForward},
    };
    for (const Case& c : cases) EXPECT_TRUE(VectorNear(Quat::Euler(c.euler) * c.input, c.expected)) << c.what;

    // The axis has length 5, so AngleAxis must not let its length reach the result. A zero axis
    // has no direction to normalise and must give the identity instead of NaN components.
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(90, {0, 5, 0}), Quat::Euler(0, 90, 0))) << "axis of any length";
    EXPECT_TRUE(SameRotation(Quat::AngleAxis(90, Vector3(0.0f)), kIdentity)) << "zero axis";
}

TEST(QuaternionMath, EulerAnglesAreInRangeAndRebuildTheSameRotation) {
    struct Case {
        Vector3 in, expected;
    };
    // These inputs keep x between -90 and 90, so the decomposition can be compared angle by angle
    // once wrapped: 725 - 720 = 5 and -30 + 360 = 330. The tiny negative y checks that wrapping
    // lands just below 360 and not on it.
    const Case exact[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{0, 0, -90}, {0, 0, 270}},
        {{0, 0, 725}, {0, 0, 5}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -0.0001f, 0}, {0, 359.9999f, 0}},
    };
    for (const Case& c : exact) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        EXPECT_TRUE(VectorNear(Quat::EulerAngles(Quat::Euler(c.in)), c.expected, 2e-5f));
    }

    // Every rotation on a coarse grid, plus the poles and their neighbourhood where only y -+ z is defined.
    std::vector<Vector3> angles = {{90, 30, 20}, {-90, 30, 20}, {89.5f, 30, 20}, {-89.9f, 200, -45}, {270, 10, 10},
                                   {180, 0, 0}, {100, 50, 300}};
    // The steps 37, 53 and 71 give 10 * 11 * 6 = 660 triples. No x on this grid equals 90 or -90,
    // which is why the poles are listed by hand above.
    for (float x = -180; x < 180; x += 37)
        for (float y = -180; y < 360; y += 53)
            for (float z = -180; z < 180; z += 71) angles.emplace_back(x, y, z);
    for (const Vector3& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
        const Quaternion q = Quat::Euler(a);
        const Vector3 e = Quat::EulerAngles(q);
        // The range is half open: a result of exactly 360 fails, because that angle must be
        // reported as 0.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // The rotation is compared, not the angles, since different triples can describe the same
        // turn: {100, 50, 300} equals {80, 230, 120}. At a pole, y and z can also be traded
        // against each other.
        EXPECT_TRUE(SameRotation(Quat::Euler(e), q, 2e-5f));
    }
}

TEST(QuaternionMath, LookRotationPointsForwardAndKeepsUpNearUp) {
    struct Case {
        const char* what;
        Vector3 forward, up;
        Quaternion expected;
    };
    // Up only sets the roll: for forward (0, 0, 2) and up (0, 1, 1), the part of up perpendicular
    // to forward is +y, hence the identity. When up is parallel to forward or zero, the cross
    // product vanishes and the expected result is the plain turn from +z to forward. The last two
    // rows take their expected value from FromToRotation, so they require the two functions to
    // agree and do not name the axis of the half turn.
    const Case cases[] = {
        {"along +z", kForward, kUp, kIdentity},
        {"along +x", kRight, kUp, Quat::Euler(0, 90, 0)},
        {"along -z", -kForward, kUp, Quat::Euler(0, 180, 0)},
        {"down at 45 degrees, any length", {0, -3, 3}, kUp, Quat::Euler(45, 0, 0)},
        {"up slanted towards forward", {0, 0, 2}, {0, 1, 1}, kIdentity},
        {"rolled: up along +x", kForward, kRight, Quat::Euler(0, 0, -90)},
        {"zero forward", Vector3(0.0f), kUp, kIdentity},
        {"zero up", {0, 0, 5}, Vector3(0.0f), kIdentity},
        {"up along forward", kUp, kUp, Quat::FromToRotation(kForward, kUp)},
        {"up against forward", -kForward, kForward, Quat::FromToRotation(kForward, -kForward)},
    };
    for (const Case& c : cases) EXPECT_TRUE(SameRotation(Quat::LookRotation(c.forward, c.up), c.expected)) << c.what;

    // General case: +z goes to forward, +x to normalize(Cross(up, forward)), +y stays on up's side.
    const Vector3 forward = glm::normalize(Vector3(1, 2, 3)), up = glm::normalize(Vector3(-1, 1, 0.5f));
    const Quaternion q = Quat::LookRotation(forward, up);
    EXPECT_TRUE(VectorNear(q * kForward, forward));
    // The order of the operands matters: Cross(up, forward) is +x for the unrotated axes, while
    // swapping them would give -x.
    EXPECT_TRUE(VectorNear(q * kRight, glm::normalize(glm::cross(up, forward))));
    // Forward and up are not perpendicular here, so the rotated +y cannot equal up. Only the side
    // it falls on can be checked.
    EXPECT_GT(glm::dot(q * kUp, up), 0.0f);
}

TEST(QuaternionMath, FromToRotationCarriesOneDirectionOntoAnother) {
    // The opposite pairs are the hard cases: their cross product is zero, so it yields no axis and
    // one has to be chosen. Other pairs differ in length to show that only direction counts.
    const std::pair<Vector3, Vector3> cases[] = {
        {kForward, kRight}, {{1, 2, 3}, {-4, 0, 1}}, {kForward, -kForward}, {kRight, -kRight * 3.0f}, {kUp, -kUp},
    };
    // Both sides are normalised because a rotation keeps length and so cannot turn from into a
    // vector of another size.
    for (const auto& [from, to] : cases)
        EXPECT_TRUE(VectorNear(Quat::FromToRotation(from, to) * glm::normalize(from), glm::normalize(to)));
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(Vector3(0.0f), kUp), kIdentity));
    // The shortest rotation: turning +z onto +x is a quarter turn about +y.
    EXPECT_TRUE(SameRotation(Quat::FromToRotation(kForward, kRight), Quat::Euler(0, 90, 0)));
}

TEST(QuaternionMath, InterpolationTakesTheShorterArcAndClampsUnlessUnclamped) {
    const Quaternion y90 = Quat::Euler(0, 90, 0);
    struct Case {
        const char* what;
        Quaternion actual, expected;
    };
    // y90 and -y90 are the same rotation, but the latter has a negative dot product with the
    // identity. Without a sign flip, Slerp would travel 270 degrees the other way and be at -135
    // degrees halfway, not at 45. The same applies from 350 to 10 degrees, where the short way is
    // 20 degrees through 0. Lerp can share the expected value of 45 because normalised linear and
    // spherical interpolation agree at the midpoint; at other fractions they generally differ.
    const Case cases[] = {
        {"Slerp halfway", Quat::Slerp(kIdentity, y90, 0.5f), Quat::Euler(0, 45, 0)},
        {"Slerp clamps", Quat::Slerp(kIdentity, y90, 2), y90},
        {"SlerpUnclamped extrapolates", Quat::SlerpUnclamped(kIdentity, y90, 2), Quat::Euler(0, 180, 0)},
        {"Slerp through the short way from -q", Quat::Slerp(kIdentity, -y90, 0.5f), Quat::Euler(0, 45, 0)},
        {"Slerp the short way across 360", Quat::Slerp(Quat::Euler(0, 350, 0), Quat::Euler(0, 10, 0), 0.5f),
         kIdentity},
        {"Lerp halfway", Quat::Lerp(kIdentity, y90, 0.5f), Quat::Euler(0, 45, 0)},
        {"Lerp clamps", Quat::Lerp(kIdentity, y90, -1), kIdentity},
        {"Lerp through the short way from -q", Quat::Lerp(kIdentity, -y90, 0.5f), Quat::Euler(0, 45, 0)},
        {"RotateTowards steps", Quat::RotateTowards(kIdentity, y90, 30), Quat::Euler(0, 30, 0)},
        {"RotateTowards arrives", Quat::RotateTowards(kIdentity, y90, 200), y90},
        {"Inverse undoes", Quat::Inverse(Quat::Euler(10, 20, 30)) * Quat::Euler(10, 20, 30), kIdentity},
        {"Normalize zero", Quat::Normalize(Quaternion(0, 0, 0, 0)), kIdentity},
    };
    for (const Case& c : cases) EXPECT_TRUE(SameRotation(c.actual, c.expected)) << c.what;

    // The constructor takes w first, then x, y and z. Doubling all four gives a quaternion of
    // length 2, which Normalize must bring back to 1.
    const Quaternion doubled(2 * y90.w, 2 * y90.x, 2 * y90.y, 2 * y90.z);
    EXPECT_FLOAT_REL(glm::length(Quat::Normalize(doubled)), 1.0f);
    EXPECT_FLOAT_REL(Quat::Angle(Quat::Euler(0, 30, 0), Quat::Euler(0, 100, 0)), 70.0f);
    // A turn of 270 degrees is 90 degrees the other way, and Angle reports the smaller one.
    EXPECT_FLOAT_REL(Quat::Angle(kIdentity, Quat::Euler(0, 270, 0)), 90.0f);
    // The comparison is exact, so rounding in the dot product must not leave a small angle between
    // a quaternion and its negation.
    EXPECT_EQ(Quat::Angle(y90, -y90), 0.0f);
}
