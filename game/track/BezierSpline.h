// The road: a chain of cubic Bezier curves addressed by distance along it, with a bank angle per joint.
// Everything placed on the road, the road mesh and the running character take their road frame from here.
//
// A component, so that level objects can hold it by Ref; it still works detached from any object (the
// road builders and tests make it on its own), so the object's transform is given with SetLocalToWorld.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

// How the two handles around a joint stay in line when one of them moves (see EnforceMode).
enum class BezierControlPointMode : int32_t { Free = 0, Aligned = 1, Mirrored = 2 };

class BezierSpline : public engine::Component {
public:
    struct SplinePosition {
        int32_t p = 0;  // index in points of the curve's first control point, 3 * i
        int32_t i = 0;  // curve index
        float t = 0.0f; // parameter within the curve; below 0 for distances before the road's start
    };

    // The local frame of the road at one distance. side points left of travel when the bank is 0;
    // a lateral offset x (positive to the right) at height h above the road is PointAt(x, h).
    struct RoadFrame {
        engine::Vector3 point{0.0f};
        engine::Vector3 forward{0.0f, 0.0f, 1.0f};
        engine::Vector3 side{-1.0f, 0.0f, 0.0f};
        engine::Vector3 up{0.0f, 1.0f, 0.0f};
        float bank = 0.0f;  // degrees about forward
        engine::Quaternion rotation = engine::IdentityRotation();  // forward F, up U

        engine::Vector3 PointAt(float lateral, float height) const { return point - side * lateral + up * height; }
    };

    // Control points in the object's local space; curve i uses points 3i .. 3i + 3.
    std::vector<engine::Vector3> points;
    // One per joint: handle constraint and bank angle in degrees.
    std::vector<BezierControlPointMode> modes;
    std::vector<float> angles;
    // One per curve: estimated length, and the road distance at the curve's end.
    std::vector<float> segmentLengths;
    std::vector<float> segmentEndDistance;
    // Raised after a change. true: rebuild now; false: a rebuild may wait for the end of the frame.
    engine::Event<bool> onChange;
    // Blend weight between a curve's two joint angles over its local parameter, for distance queries.
    // Its result is clamped to [0, 1]. The default eases in and out and holds its ends outside [0, 1].
    std::function<float(float)> easeInOutCurve = DefaultEaseInOut;

    static float DefaultEaseInOut(float t);

    BezierSpline() = default;
    BezierSpline(const BezierSpline&) = delete;
    BezierSpline& operator=(const BezierSpline&) = delete;

    // The spline object's transform once the component is on an object; detached, the matrix given here
    // (identity by default).
    void SetLocalToWorld(const engine::Matrix4x4& localToWorld) { m_localToWorld = localToWorld; }
    const engine::Matrix4x4& localToWorldMatrix() const;

    int ControlPointCount() const { return static_cast<int>(points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    // Distance at the road's end; std::out_of_range on a spline without curves.
    float TotalLength() const;
    float FirstCurveEndDist() const;
    float FirstCurveStartDist() const;

    // Distance-addressed queries. Distances past the end are clamped to it; distances before the start
    // give t < 0, which the curve formulas clamp to the start. std::out_of_range without curves.
    SplinePosition GetSplineFromDist(float dist) const;
    engine::Vector3 GetPointFromDist(float dist) const;
    engine::Vector3 GetPointInWorldFromdist(float dist) const;
    engine::Vector3 GetVelocityFromdist(float dist) const;
    engine::Vector3 GetDirectionFromDist(float dist) const;
    // Horizontal, left of travel: normalise(cross(velocity, +y)).
    engine::Vector3 GetNormalFromdist(float dist) const;
    float GetAngleFromdist(float dist) const;

    // The road frame at a distance, from one table lookup: world point, or local point (for meshes built
    // in the spline's own space). Directions are the object's in both.
    RoadFrame GetRoadFrameFromDist(float dist) const;
    RoadFrame GetLocalRoadFrameFromDist(float dist) const;

    // Parameter-addressed queries, t in [0, 1] over the whole spline (editing tools).
    SplinePosition GetSplineFromTime(float t) const;
    engine::Vector3 GetPoint(float t) const;
    engine::Vector3 GetPointInWorld(float t) const;
    engine::Vector3 GetVelocity(float t) const;
    engine::Vector3 GetDirection(float t) const;
    engine::Vector3 GetNormal(float t) const;
    // Linear in the local parameter, without the easing curve.
    float GetAngle(float t) const;

    // Run-time growth: the old last point starts the new curve. Only the new curve's length is estimated;
    // raises onChange(false). std::logic_error on a spline without a start point.
    void AddCurveAtEnd(const engine::Vector3& point1, const engine::Vector3& point2, const engine::Vector3& point3,
                       float angleDiff);
    // Drops curve 0 and keeps every other distance as it was; raises onChange(false).
    void RemoveFirstCurve();
    // One straight curve of the given length along local +z.
    void Reset(float length = 5.0f);
    // Re-estimates every curve and rebuilds the end distances from 0. The tables must already hold one
    // entry per curve (std::logic_error otherwise, with nothing written).
    void ComputeLenghts();

    // Editing operations (authoring tools). Indices out of range throw std::out_of_range.
    engine::Vector3 GetControlPoint(int index) const;
    void SetControlPoint(int index, const engine::Vector3& point);
    BezierControlPointMode GetControlPointMode(int index) const;
    void SetControlPointMode(int index, BezierControlPointMode mode);
    float GetControlPointAngle(int index) const;
    void SetControlPointAngle(int index, float angle);
    // Inserts a curve after the joint of index (index < 0: at the end).
    void AddCurve(int index);
    // Removes the curve at the joint of index (index < 0: the last joint).
    void RemoveCurve(int index);
    // Moves the handle opposite index so the joint's mode holds.
    void EnforceMode(int index);

private:
    engine::Vector3 CurvePoint(const SplinePosition& at) const;
    engine::Vector3 CurveVelocity(const SplinePosition& at) const;
    float EasedAngle(const SplinePosition& at) const;
    RoadFrame FrameAt(const SplinePosition& at, bool world) const;
    void RequireCurves(const char* operation) const;
    void RequireJointTables(const char* operation) const;
    int JointOf(int index, const char* operation) const;

    engine::Matrix4x4 m_localToWorld{1.0f};
    bool m_attached = false;   // woke on an object: its transform places the road

protected:
    void Awake() override { m_attached = true; }
};
