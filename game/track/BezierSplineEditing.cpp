// Editing operations on the road spline, used by authoring tools: moving points, changing a joint's mode
// or bank, inserting and removing curves. The game itself only grows the spline with AddCurveAtEnd.
#include "game/track/BezierSpline.h"

#include <stdexcept>
#include <string>

using engine::Vector3;

namespace {

// Vectors of length 1e-5 or less give zero instead of a division by almost nothing. In EnforceMode
// an Aligned joint whose fixed handle sits on it therefore pulls the opposite handle onto the
// joint too.
Vector3 NormalizedOrZero(const Vector3& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vector3(0.0f);
}

[[noreturn]] void OutOfRange(const char* operation, const std::string& what) {
    throw std::out_of_range(std::string("BezierSpline - ") + operation + ": " + what);
}

}  // namespace

// A spline of k curves has 3k + 1 points, k + 1 modes and angles, and k lengths and end distances;
// without points every table must be empty. AddCurve and RemoveCurve call this before their first
// write, so a mismatch throws with the spline unchanged.
void BezierSpline::RequireJointTables(const char* operation) const {
    const size_t joints = points.empty() ? 0 : static_cast<size_t>(CurveCount()) + 1;
    const size_t curves = joints == 0 ? 0 : joints - 1;
    if (modes.size() != joints || angles.size() != joints || segmentLengths.size() != curves ||
        segmentEndDistance.size() != curves) {
        throw std::logic_error(std::string("BezierSpline - ") + operation + ": " + std::to_string(points.size()) +
                               " points need " + std::to_string(joints) + " modes and angles and " +
                               std::to_string(curves) + " segment lengths and end distances, found " +
                               std::to_string(modes.size()) + ", " + std::to_string(angles.size()) + ", " +
                               std::to_string(segmentLengths.size()) + " and " +
                               std::to_string(segmentEndDistance.size()));
    }
}

// The joint owning a control point: a joint's entry covers it and its two neighbouring handles.
int BezierSpline::JointOf(int index, const char* operation) const {
    if (index < 0 || index >= ControlPointCount()) {
        OutOfRange(operation, "control point " + std::to_string(index) + " is not among the " +
                                  std::to_string(ControlPointCount()) + " points");
    }
    // Integer division groups the points in threes around each joint: 2, 3 and 4 give joint 1,
    // while the first joint has only 0 and 1.
    return (index + 1) / 3;
}

Vector3 BezierSpline::GetControlPoint(int index) const {
    // Called for its range check alone; the joint it returns is not needed.
    JointOf(index, "GetControlPoint");
    return points[static_cast<size_t>(index)];
}

void BezierSpline::SetControlPoint(int index, const Vector3& point) {
    JointOf(index, "SetControlPoint");
    const size_t at = static_cast<size_t>(index);
    // Both handles shift by the joint's own movement, so the tangents keep their direction and
    // length. The delta has to be taken before the joint is overwritten below. An end joint has a
    // single handle, hence the two bounds tests.
    if (index % 3 == 0) {
        // A joint carries its handles with it.
        const Vector3 delta = point - points[at];
        if (at > 0) points[at - 1] += delta;
        if (at + 1 < points.size()) points[at + 1] += delta;
    }
    points[at] = point;
    // EnforceMode may move a handle on the neighbouring curve, so lengths are estimated after it.
    // Listeners come last because a true event makes RoadMesh rebuild inside the call, reading the
    // distance tables.
    EnforceMode(index);
    ComputeLenghts();
    onChange(true);
}

BezierControlPointMode BezierSpline::GetControlPointMode(int index) const {
    const int joint = JointOf(index, "GetControlPointMode");
    return modes.at(static_cast<size_t>(joint));
}

void BezierSpline::SetControlPointMode(int index, BezierControlPointMode mode) {
    const int joint = JointOf(index, "SetControlPointMode");
    modes.at(static_cast<size_t>(joint)) = mode;
    // The index passed decides which side gives way: the joint or its left handle keeps the left
    // one and moves the right, while the right handle does the reverse.
    EnforceMode(index);
    ComputeLenghts();
    onChange(true);
}

float BezierSpline::GetControlPointAngle(int index) const {
    const int joint = JointOf(index, "GetControlPointAngle");
    return angles.at(static_cast<size_t>(joint));
}

void BezierSpline::SetControlPointAngle(int index, float angle) {
    const int joint = JointOf(index, "SetControlPointAngle");
    // No point moves when only the bank changes, so the length tables stay as they are.
    angles.at(static_cast<size_t>(joint)) = angle;
    onChange(true);
}

void BezierSpline::EnforceMode(int index) {
    const int joint = JointOf(index, "EnforceMode");
    const BezierControlPointMode mode = modes.at(static_cast<size_t>(joint));
    if (mode == BezierControlPointMode::Free) return;
    const int count = ControlPointCount();
    const int middle = 3 * joint;
    int fixed = 0;
    int enforced = 0;
    // The handle just moved (or the joint itself) stays; the one opposite follows. Only the fixed
    // handle wraps to the other end of the list.
    if (index <= middle) {
        fixed = middle - 1 < 0 ? count - 2 : middle - 1;
        enforced = middle + 1;
        // The handle that would follow does not exist past the last joint, or before the first in
        // the other branch, so there is nothing to align.
        if (enforced >= count) return;
    } else {
        fixed = middle + 1 >= count ? 1 : middle + 1;
        enforced = middle - 1;
        if (enforced < 0) return;
    }
    const Vector3 joint3 = points[static_cast<size_t>(middle)];
    // The tangent runs from the fixed handle through the joint, and Mirrored uses it whole: joint
    // at x = 3 and fixed handle at 2 put the other at 4. Aligned keeps only the direction and the
    // follower's present distance, so a handle 2 away lands at 5.
    Vector3 tangent = joint3 - points[static_cast<size_t>(fixed)];
    if (mode == BezierControlPointMode::Aligned) {
        tangent = NormalizedOrZero(tangent) * glm::distance(joint3, points[static_cast<size_t>(enforced)]);
    }
    points[static_cast<size_t>(enforced)] = joint3 + tangent;
}

void BezierSpline::AddCurve(int index) {
    // This test must stay: with no points CurveCount is 0, so a negative index would select joint
    // 0 and read a point that is not there.
    if (points.empty()) OutOfRange("AddCurve", "the spline has no point to add a curve after");
    RequireJointTables("AddCurve");
    const int joint = index >= 0 ? JointOf(index, "AddCurve") : CurveCount();
    const size_t j = static_cast<size_t>(joint);
    const Vector3 p = points[3 * j];
    // The three points go between joint j and its outgoing handle. The third becomes joint j + 1
    // and takes over that handle, so the curve that used to leave j now starts there.
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(3 * j + 1),
                  {p + Vector3(1, 0, 0), p + Vector3(2, 0, 0), p + Vector3(3, 0, 0)});
    // The new entry takes index j, which shifts the old mode to j + 1; the angles below shift
    // likewise. EnforceMode reads modes, so this insert has to precede it. For a curve added at
    // the end, count - 4 is the old last joint, and the new curve's first handle falls in line
    // with the incoming one.
    modes.insert(modes.begin() + static_cast<std::ptrdiff_t>(j), BezierControlPointMode::Aligned);
    EnforceMode(ControlPointCount() - 4);
    angles.insert(angles.begin() + static_cast<std::ptrdiff_t>(j), 0.0f);
    // The 1.0 values only bring the tables to one entry per curve, which ComputeLenghts demands
    // before it overwrites them.
    segmentLengths.insert(segmentLengths.begin() + static_cast<std::ptrdiff_t>(j), 1.0f);
    segmentEndDistance.insert(segmentEndDistance.begin() + static_cast<std::ptrdiff_t>(j), 1.0f);
    ComputeLenghts();
    onChange(true);
}

void BezierSpline::RemoveCurve(int index) {
    RequireJointTables("RemoveCurve");
    const int curves = CurveCount();
    if (curves < 1) OutOfRange("RemoveCurve", "the spline has no curves");
    const int joint = index >= 0 ? JointOf(index, "RemoveCurve") : curves;
    const bool lastJoint = joint == curves;
    // The first joint goes with its two following points, the last with its two preceding handles,
    // any other joint with its own two handles.
    const int first = joint == 0 ? 0 : (lastJoint ? 3 * joint - 2 : 3 * joint - 1);
    // With 7 points, joint 0 erases 0 to 2, joint 1 erases 2 to 4 and joint 2 erases 4 to 6. Each
    // case leaves 4 points, one whole curve; for joint 1 it keeps the outer handles of its
    // neighbours.
    points.erase(points.begin() + first, points.begin() + first + 3);
    modes.erase(modes.begin() + joint);
    angles.erase(angles.begin() + joint);
    // There is one joint more than there are curves, so the last joint has no entry of its own and
    // takes the last curve's. Which entry goes matters little, as ComputeLenghts rewrites the
    // rest.
    const int entry = lastJoint ? curves - 1 : joint;
    segmentLengths.erase(segmentLengths.begin() + entry);
    segmentEndDistance.erase(segmentEndDistance.begin() + entry);
    ComputeLenghts();
    onChange(true);
}
