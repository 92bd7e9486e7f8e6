// Road spline: distance and parameter addressing, the road frame, and run-time growth.
// The authoring-tool editing operations are in BezierSplineEditing.cpp.
#include "game/track/BezierSpline.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Transform.h"
#include "game/track/Bezier.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Unit vector, or zero when too short to have a direction (the engine's normalisation).
Vector3 NormalizedOrZero(const Vector3& v) {
    // Coinciding control points can give a zero velocity; dividing by its length would spread NaN
    // through the road frame.
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

// Rotation whose +z is forward and whose +y is as close to up as possible; X = cross(up, Z).
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = NormalizedOrZero(forward);
    if (z == Vector3(0.0f)) return engine::IdentityRotation();
    const Vector3 x = NormalizedOrZero(glm::cross(up, z));
    // Up parallel to forward leaves no sideways axis, so the shortest turn from the forward axis
    // is used and the roll is whatever that turn yields.
    if (x == Vector3(0.0f)) return glm::rotation(engine::kVectorForward, z);
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

}  // namespace

// The slope is zero at both ends, so a bank eased this way starts and stops gently at the joints.
// At t = 0.25 the weight is 0.0625 × 2.5 = 0.156.
float BezierSpline::DefaultEaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void BezierSpline::RequireCurves(const char* operation) const {
    if (segmentEndDistance.empty()) {
        throw std::out_of_range(std::string("BezierSpline - ") + operation + ": the spline has no curves");
    }
    const size_t curves = segmentEndDistance.size();
    // Neighbouring curves share a joint, so n curves need 3n + 1 points: two curves need seven.
    // The angles table is not covered here; EasedAngle and GetAngle use at() for it.
    if (segmentLengths.size() != curves || points.size() < 3 * curves + 1) {
        throw std::out_of_range(std::string("BezierSpline - ") + operation + ": " + std::to_string(curves) +
                                " end distances need as many segment lengths and " + std::to_string(3 * curves + 1) +
                                " points, found " + std::to_string(segmentLengths.size()) + " and " +
                                std::to_string(points.size()));
    }
}

// This is the distance of the far end, not the sum of the lengths left. If curves of 10 and 20
// lose the first, it still returns 30.
float BezierSpline::TotalLength() const {
    if (segmentEndDistance.empty()) throw std::out_of_range("BezierSpline - TotalLength: the spline has no curves");
    return segmentEndDistance.back();
}

float BezierSpline::FirstCurveEndDist() const { return segmentEndDistance.empty() ? 0.0f : segmentEndDistance[0]; }

// Distances are not renumbered when the road loses its first curve, so the start is derived as end
// minus length: 30 − 20 = 10 in that case.
float BezierSpline::FirstCurveStartDist() const {
    if (segmentEndDistance.empty() || segmentLengths.empty()) return 0.0f;
    return segmentEndDistance[0] - segmentLengths[0];
}

BezierSpline::SplinePosition BezierSpline::GetSplineFromDist(float dist) const {
    RequireCurves("GetSplineFromDist");
    const size_t last = segmentEndDistance.size() - 1;
    // Only the upper end is limited here. A distance before the first curve yields a negative t,
    // which the Bezier functions and EasedAngle clamp to the curve's start.
    dist = std::min(dist, segmentEndDistance[last]);
    // A distance exactly at a joint stays on the earlier curve, at t = 1.
    size_t i = 0;
    while (i < last && dist > segmentEndDistance[i]) ++i;
    const float start = i > 0 ? segmentEndDistance[i - 1] : FirstCurveStartDist();
    SplinePosition at;
    at.i = static_cast<int32_t>(i);
    at.p = 3 * at.i;
    // With end distances 10 and 30, distance 15 falls on curve 1 at t = (15 − 10) / 20 = 0.25. The
    // parameter is linear in distance within a curve, so spacing on a bent curve is only
    // approximately even.
    at.t = (dist - start) / segmentLengths[i];
    return at;
}

Vector3 BezierSpline::CurvePoint(const SplinePosition& at) const {
    const size_t p = static_cast<size_t>(at.p);
    return Bezier::GetPoint(points[p], points[p + 1], points[p + 2], points[p + 3], at.t);
}

Vector3 BezierSpline::CurveVelocity(const SplinePosition& at) const {
    const size_t p = static_cast<size_t>(at.p);
    const Vector3 d = Bezier::GetFirstDerivative(points[p], points[p + 1], points[p + 2], points[p + 3], at.t);
    // Turned and scaled by the object's transform, not moved.
    return glm::mat3(localToWorldMatrix()) * d;
}

float BezierSpline::EasedAngle(const SplinePosition& at) const {
    const size_t i = static_cast<size_t>(at.i);
    // Without an ease function the angle blends linearly. The clamp keeps a custom curve from
    // pushing the bank beyond the angles of its two joints.
    const float weight = std::clamp(easeInOutCurve ? easeInOutCurve(at.t) : at.t, 0.0f, 1.0f);
    return angles.at(i) + (angles.at(i + 1) - angles.at(i)) * weight;
}

Vector3 BezierSpline::GetPointFromDist(float dist) const { return CurvePoint(GetSplineFromDist(dist)); }

Vector3 BezierSpline::GetPointInWorldFromdist(float dist) const {
    return Vector3(localToWorldMatrix() * engine::Vector4(GetPointFromDist(dist), 1.0f));
}

Vector3 BezierSpline::GetVelocityFromdist(float dist) const { return CurveVelocity(GetSplineFromDist(dist)); }

Vector3 BezierSpline::GetDirectionFromDist(float dist) const { return NormalizedOrZero(GetVelocityFromdist(dist)); }

// This sideways vector ignores the bank and is zero where the road runs straight up or down. The
// road frame's side starts from the same cross product and is then tilted.
Vector3 BezierSpline::GetNormalFromdist(float dist) const {
    return NormalizedOrZero(glm::cross(GetVelocityFromdist(dist), engine::kVectorUp));
}

float BezierSpline::GetAngleFromdist(float dist) const { return EasedAngle(GetSplineFromDist(dist)); }

// The world flag affects the point alone. The directions come from CurveVelocity, which has
// already applied the object's matrix, so a local frame still carries world-oriented axes.
BezierSpline::RoadFrame BezierSpline::FrameAt(const SplinePosition& at, bool world) const {
    RoadFrame frame;
    frame.point = CurvePoint(at);
    if (world) frame.point = Vector3(localToWorldMatrix() * engine::Vector4(frame.point, 1.0f));
    const Vector3 velocity = CurveVelocity(at);
    frame.forward = NormalizedOrZero(velocity);
    frame.bank = EasedAngle(at);
    const Vector3 level = NormalizedOrZero(glm::cross(velocity, engine::kVectorUp));
    // For a road along +z with up along +y, the level side is −x. A bank of 30 degrees turns it to
    // (−0.87, −0.5, 0) and up becomes (−0.5, 0.87, 0), so a positive bank lowers this side.
    frame.side = glm::angleAxis(glm::radians(frame.bank), frame.forward) * level;
    frame.up = glm::cross(frame.side, frame.forward);
    // LookRotation builds its x axis as cross(up, forward), which points opposite to side. Code
    // that offsets along the rotation's x must expect the reversed sign.
    frame.rotation = LookRotation(frame.forward, frame.up);
    return frame;
}

BezierSpline::RoadFrame BezierSpline::GetRoadFrameFromDist(float dist) const {
    return FrameAt(GetSplineFromDist(dist), true);
}

BezierSpline::RoadFrame BezierSpline::GetLocalRoadFrameFromDist(float dist) const {
    return FrameAt(GetSplineFromDist(dist), false);
}

BezierSpline::SplinePosition BezierSpline::GetSplineFromTime(float t) const {
    RequireCurves("GetSplineFromTime");
    const int curves = CurveCount();
    SplinePosition at;
    // The end is handled apart because t = 1 times the curve count would index one curve past the
    // last.
    if (t >= 1.0f) {
        at.p = ControlPointCount() - 4;
        at.i = curves - 1;
        at.t = 1.0f;
        return at;
    }
    // Every curve gets an equal share of t whatever its length, unlike the distance lookups. With
    // three curves, t = 0.5 becomes 1.5: curve 1, its own t 0.5, first point 3.
    t = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(curves);
    at.i = static_cast<int32_t>(t);
    at.p = 3 * at.i;
    at.t = t - static_cast<float>(at.i);
    return at;
}

Vector3 BezierSpline::GetPoint(float t) const { return CurvePoint(GetSplineFromTime(t)); }

Vector3 BezierSpline::GetPointInWorld(float t) const {
    return Vector3(localToWorldMatrix() * engine::Vector4(GetPoint(t), 1.0f));
}

Vector3 BezierSpline::GetVelocity(float t) const { return CurveVelocity(GetSplineFromTime(t)); }

Vector3 BezierSpline::GetDirection(float t) const { return NormalizedOrZero(GetVelocity(t)); }

Vector3 BezierSpline::GetNormal(float t) const {
    return NormalizedOrZero(glm::cross(GetVelocity(t), engine::kVectorUp));
}

// The blend here is linear, while the distance lookups ease it. Between joint angles 0 and 20 at a
// quarter of the curve this gives 5, against about 3.1 with DefaultEaseInOut.
float BezierSpline::GetAngle(float t) const {
    const SplinePosition at = GetSplineFromTime(t);
    const size_t i = static_cast<size_t>(at.i);
    return angles.at(i) + (angles.at(i + 1) - angles.at(i)) * at.t;
}

// The last existing point serves as the new curve's start, so three points suffice. The checks
// come before the first push, so a call they reject leaves the tables as they were.
void BezierSpline::AddCurveAtEnd(const Vector3& point1, const Vector3& point2, const Vector3& point3,
                                 float angleDiff) {
    if (points.empty()) {
        throw std::logic_error("BezierSpline - AddCurveAtEnd: the spline has no start point to grow from");
    }
    RequireJointTables("AddCurveAtEnd");
    points.push_back(point1);
    points.push_back(point2);
    points.push_back(point3);
    modes.push_back(BezierControlPointMode::Aligned);
    // This index is the joint where the new curve begins: 3 when four points have grown to seven.
    // The length is measured afterwards, from the points as this call leaves them.
    EnforceMode(ControlPointCount() - 4);
    // Angles are stored as absolute values per joint, so the difference is added to the last one.
    angles.push_back(angles.back() + angleDiff);
    const size_t n = points.size();
    const float length = Bezier::GetApproximateLenght(points[n - 4], points[n - 3], points[n - 2], points[n - 1]);
    const float previousEnd = segmentEndDistance.empty() ? 0.0f : segmentEndDistance.back();
    segmentLengths.push_back(length);
    segmentEndDistance.push_back(previousEnd + length);
    onChange(false);
}

void BezierSpline::RemoveFirstCurve() {
    RequireCurves("RemoveFirstCurve");
    if (modes.size() < 2 || angles.size() < 2) {
        throw std::out_of_range("BezierSpline - RemoveFirstCurve: the joint tables hold fewer than two joints");
    }
    // Three points go, not four, because the fourth is the start of the next curve. This keeps
    // curve i starting at point 3i.
    points.erase(points.begin(), points.begin() + 3);
    modes.erase(modes.begin());
    angles.erase(angles.begin());
    segmentLengths.erase(segmentLengths.begin());
    // The remaining end distances keep their values, so a distance held by a caller still names
    // the same place. Curve indices do shift down by one, and an older SplinePosition no longer
    // fits.
    segmentEndDistance.erase(segmentEndDistance.begin());
    onChange(false);
}

void BezierSpline::Reset(float length) {
    // Handles at the thirds make the derivative equal to length at every t, so the parameter
    // advances evenly along the straight.
    points = {Vector3(0.0f), Vector3(0.0f, 0.0f, length / 3.0f), Vector3(0.0f, 0.0f, 2.0f * length / 3.0f),
              Vector3(0.0f, 0.0f, length)};
    modes = {BezierControlPointMode::Free, BezierControlPointMode::Aligned};
    angles = {0.0f, 0.0f};
    // One placeholder entry each is required, since ComputeLenghts fills the tables but refuses a
    // size that does not match the curve count.
    segmentLengths = {0.0f};
    segmentEndDistance = {0.0f};
    ComputeLenghts();
}

void BezierSpline::ComputeLenghts() {
    const size_t curves = static_cast<size_t>(std::max(CurveCount(), 0));
    if (segmentLengths.size() != curves || segmentEndDistance.size() != curves) {
        throw std::logic_error("BezierSpline - ComputeLenghts: " + std::to_string(curves) + " curves need as many " +
                               "segment lengths and end distances, found " + std::to_string(segmentLengths.size()) +
                               " and " + std::to_string(segmentEndDistance.size()));
    }
    // Summing restarts at zero, so calling this after RemoveFirstCurve renumbers the road: a
    // remaining curve that ended at 30 with length 20 now ends at 20, and distances held elsewhere
    // move with it.
    float total = 0.0f;
    for (size_t i = 0; i < curves; ++i) {
        const size_t p = 3 * i;
        segmentLengths[i] = Bezier::GetApproximateLenght(points[p], points[p + 1], points[p + 2], points[p + 3]);
        total += segmentLengths[i];
        segmentEndDistance[i] = total;
    }
}

// World points and velocities both pass through this choice. While m_attached is false the stored
// matrix is used and transform() is not touched.
const engine::Matrix4x4& BezierSpline::localToWorldMatrix() const {
    return m_attached ? transform().localToWorldMatrix() : m_localToWorld;
}
