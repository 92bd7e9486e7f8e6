// Sphere-sphere, sphere-box and box-box manifolds. Box pairs pick the axis of least penetration by the
// separating-axis test (face axes preferred over edge axes when nearly equal, which keeps resting boxes
// on one stable face); a face contact clips the incident face against the reference face's sides, an edge
// contact takes the closest points of the two edges.
#include "engine/physics/ContactGeneration.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Zero counts as positive, so the result is never 0 and a normal or offset multiplied by it cannot
// vanish.
float Sign(float x) { return x >= 0.0f ? 1.0f : -1.0f; }

// Half the length of the box's shadow on the axis, which must be a unit vector for the result to
// be a distance. A cube with half extents 0.5 gives 0.5 along a face axis and about 0.707 along a
// face diagonal.
float ProjectedRadius(const WorldShape& s, const Vector3& axis) {
    return s.half.x * std::abs(glm::dot(s.axes[0], axis)) + s.half.y * std::abs(glm::dot(s.axes[1], axis)) +
           s.half.z * std::abs(glm::dot(s.axes[2], axis));
}

int SphereSphere(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
    const Vector3 d = b.center - a.center;
    const float dist = glm::length(d);
    // Separation is negative when the volumes overlap. Radii of 1 at distance 1.5 give -0.5, and
    // the contact point lies 0.75 from a's centre, midway between the two surfaces.
    const float sep = dist - a.radius() - b.radius();
    if (sep > margin) return 0;
    // Coincident centres give no direction, so up is used rather than dividing by zero.
    out.normal = dist > 1e-6f ? d / dist : kVectorUp;
    out.points[0] = {a.center + out.normal * (a.radius() + sep * 0.5f), sep};
    out.count = 1;
    return 1;
}

// Normal from the box towards the sphere.
int BoxSphere(const WorldShape& box, const WorldShape& sphere, float margin, ContactManifold& out) {
    const Vector3 rel = sphere.center - box.center;
    Vector3 local(glm::dot(rel, box.axes[0]), glm::dot(rel, box.axes[1]), glm::dot(rel, box.axes[2]));
    const Vector3 clamped = glm::clamp(local, -box.half, box.half);
    // Clamping changes nothing exactly when the centre is inside the box or on its surface.
    if (clamped == local) {
        // Centre inside the box: push out through the nearest face.
        int axis = 0;
        float best = std::numeric_limits<float>::infinity();
        for (int i = 0; i < 3; ++i) {
            const float toFace = box.half[i] - std::abs(local[i]);
            if (toFace < best) {
                best = toFace;
                axis = i;
            }
        }
        out.normal = box.axes[axis] * Sign(local[axis]);
        // The sphere must travel to the face and then its own radius beyond: 0.2 below the face
        // with radius 0.5 gives -0.7. The point lies midway between the face and the sphere's
        // deepest point.
        const float sep = -best - sphere.radius();
        out.points[0] = {sphere.center - out.normal * (sphere.radius() + sep * 0.5f), sep};
        out.count = 1;
        return 1;
    }
    const Vector3 surface = box.center + box.axes * clamped;
    const Vector3 d = sphere.center - surface;
    const float dist = glm::length(d);
    const float sep = dist - sphere.radius();
    if (sep > margin) return 0;
    out.normal = d / dist;
    out.points[0] = {surface + out.normal * (sep * 0.5f), sep};
    out.count = 1;
    return 1;
}

struct Polygon {
    Vector3 p[ContactManifold::kMaxPoints];
    int n = 0;
};

// Keeps the part of the polygon where dot(p, axis) <= limit.
Polygon Clip(const Polygon& in, const Vector3& axis, float limit) {
    Polygon out;
    for (int i = 0; i < in.n; ++i) {
        const Vector3& p1 = in.p[i];
        const Vector3& p2 = in.p[(i + 1) % in.n];
        const float d1 = glm::dot(p1, axis) - limit;
        const float d2 = glm::dot(p2, axis) - limit;
        // Points on the plane are kept, and the crossing test below needs strictly opposite signs,
        // so a corner on the plane is not added twice. The count checks keep both writes inside
        // the array.
        if (d1 <= 0.0f && out.n < ContactManifold::kMaxPoints) out.p[out.n++] = p1;
        // The crossing is found by linear interpolation: distances of -1 and 3 put it a quarter of
        // the way from p1 to p2.
        if (d1 * d2 < 0.0f && out.n < ContactManifold::kMaxPoints) out.p[out.n++] = p1 + (p2 - p1) * (d1 / (d1 - d2));
    }
    return out;
}

// `ref` holds the reference face (axis `axis`); `normal` points from ref towards inc.
int FaceContact(const WorldShape& ref, const WorldShape& inc, int axis, const Vector3& normal, float margin,
                ContactManifold& out) {
    // The incident face belongs to the axis of inc most nearly parallel to the normal, taken on
    // the side that looks back at ref.
    int k = 0;
    float most = -1.0f;
    for (int j = 0; j < 3; ++j) {
        const float a = std::abs(glm::dot(inc.axes[j], normal));
        if (a > most) {
            most = a;
            k = j;
        }
    }
    const Vector3 incNormal = inc.axes[k] * -Sign(glm::dot(inc.axes[k], normal));
    const Vector3 fc = inc.center + incNormal * inc.half[k];
    const Vector3 u = inc.axes[(k + 1) % 3] * inc.half[(k + 1) % 3];
    const Vector3 v = inc.axes[(k + 2) % 3] * inc.half[(k + 2) % 3];
    Polygon poly;
    poly.n = 4;
    // The corners must run around the rim of the face, because Clip treats neighbours in the array
    // as edges.
    poly.p[0] = fc + u + v;
    poly.p[1] = fc - u + v;
    poly.p[2] = fc - u - v;
    poly.p[3] = fc + u - v;
    // Clips against the four side planes of the reference box, two for each axis other than the
    // reference axis. With c = 2 and a half extent of 1 the limits are 3 along side and -1 along
    // its opposite, which keeps 1 to 3.
    for (int s = 1; s <= 2 && poly.n > 0; ++s) {
        const int t = (axis + s) % 3;
        const Vector3& side = ref.axes[t];
        const float c = glm::dot(ref.center, side);
        poly = Clip(poly, side, c + ref.half[t]);
        if (poly.n > 0) poly = Clip(poly, -side, -c + ref.half[t]);
    }
    const Vector3 faceCenter = ref.center + normal * ref.half[axis];
    out.count = 0;
    for (int i = 0; i < poly.n; ++i) {
        const float sep = glm::dot(poly.p[i] - faceCenter, normal);
        // Corners too far above the reference face are dropped, so the result may hold fewer
        // points than the clipped polygon, or none.
        if (sep > margin) continue;
        out.points[out.count++] = {poly.p[i] - normal * (sep * 0.5f), sep};
    }
    return out.count;
}

int BoxBox(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
    const Vector3 d = b.center - a.center;
    float faceSep[2] = {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    int faceAxis[2] = {0, 0};
    const WorldShape* boxes[2] = {&a, &b};
    for (int side = 0; side < 2; ++side) {
        const WorldShape& s = *boxes[side];
        const WorldShape& o = *boxes[1 - side];
        for (int i = 0; i < 3; ++i) {
            // The largest separation marks the least penetration. Unit cubes 0.9 apart along x
            // give -0.1 on x and -1 on y and z, so x wins.
            const float sep = std::abs(glm::dot(d, s.axes[i])) - s.half[i] - ProjectedRadius(o, s.axes[i]);
            // One axis with a gap wider than the margin proves the boxes apart, so no other axis
            // needs testing.
            if (sep > margin) return 0;
            if (sep > faceSep[side]) {
                faceSep[side] = sep;
                faceAxis[side] = i;
            }
        }
    }
    float edgeSep = -std::numeric_limits<float>::infinity();
    int edgeI = 0, edgeJ = 0;
    Vector3 edgeAxis(0.0f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Vector3 axis = glm::cross(a.axes[i], b.axes[j]);
            const float len = glm::length(axis);
            // Nearly parallel edges have no usable cross product, and the face axes already cover
            // that direction.
            if (len < 1e-4f) continue;
            // Unit length makes the edge separations comparable with the face separations.
            axis /= len;
            const float sep = std::abs(glm::dot(d, axis)) - ProjectedRadius(a, axis) - ProjectedRadius(b, axis);
            if (sep > margin) return 0;
            if (sep > edgeSep) {
                edgeSep = sep;
                edgeI = i;
                edgeJ = j;
                edgeAxis = axis;
            }
        }

    // Prefer A's face, then B's, then an edge pair, unless the later one is clearly better.
    auto clearlyBetter = [](float candidate, float current) { return candidate > 0.98f * current + 0.001f; };
    // With A's face at -0.1, B's must be above -0.097 to take over. This bias keeps the reference
    // face from flickering between the two boxes when they are nearly equal.
    const int refSide = clearlyBetter(faceSep[1], faceSep[0]) ? 1 : 0;
    const float bestFace = faceSep[refSide];
    // An edge pair must also beat the face by 0.01, so against -0.1 it needs more than -0.09. The
    // infinity test covers boxes whose edge pairs were all skipped as parallel.
    if (edgeSep > -std::numeric_limits<float>::infinity() && clearlyBetter(edgeSep, bestFace) &&
        edgeSep > bestFace + 0.01f) {
        Vector3 n = edgeAxis * Sign(glm::dot(edgeAxis, d));
        Vector3 pa = a.center;
        Vector3 pb = b.center;
        // Moves from each centre to the midpoint of the edge facing the other box. The edge's own
        // axis is left out, since the position along it is solved below.
        for (int k = 0; k < 3; ++k) {
            if (k != edgeI) pa += a.axes[k] * (a.half[k] * Sign(glm::dot(n, a.axes[k])));
            if (k != edgeJ) pb -= b.axes[k] * (b.half[k] * Sign(glm::dot(n, b.axes[k])));
        }
        const Vector3 ua = a.axes[edgeI];
        const Vector3 ub = b.axes[edgeJ];
        const Vector3 r = pa - pb;
        const float bb = glm::dot(ua, ub);
        const float c = glm::dot(ua, r);
        const float f = glm::dot(ub, r);
        const float denom = 1.0f - bb * bb;
        // Closest points of two segments, with s and t measured from the edge midpoints. Parallel
        // edges have no single solution, so s starts at 0; it is solved again after t is clamped,
        // since that clamp can move the best s.
        float s = denom > 1e-6f ? glm::clamp((bb * f - c) / denom, -a.half[edgeI], a.half[edgeI]) : 0.0f;
        const float t = glm::clamp(bb * s + f, -b.half[edgeJ], b.half[edgeJ]);
        s = glm::clamp(bb * t - c, -a.half[edgeI], a.half[edgeI]);
        const Vector3 ca = pa + ua * s;
        const Vector3 cb = pb + ub * t;
        out.normal = n;
        out.points[0] = {(ca + cb) * 0.5f, edgeSep};
        out.count = 1;
        return 1;
    }

    const WorldShape& ref = *boxes[refSide];
    const WorldShape& inc = *boxes[1 - refSide];
    const int axis = faceAxis[refSide];
    Vector3 n = ref.axes[axis];
    // FaceContact needs the normal to point from the reference box to the incident one, whichever
    // box is the reference.
    if (glm::dot(n, inc.center - ref.center) < 0.0f) n = -n;
    const int count = FaceContact(ref, inc, axis, n, margin, out);
    // Turns the normal back to the a-to-b direction when b supplied the reference face.
    out.normal = refSide == 0 ? n : -n;
    return count;
}

}  // namespace

int GenerateContacts(const WorldShape& a, const WorldShape& b, float margin, ContactManifold& out) {
    using K = WorldShape::Kind;
    // Cleared first, so the early returns for separated shapes leave an empty manifold.
    out.count = 0;
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b, margin, out);
    if (a.kind == K::Box && b.kind == K::Sphere) return BoxSphere(a, b, margin, out);
    if (a.kind == K::Sphere && b.kind == K::Box) {
        const int n = BoxSphere(b, a, margin, out);
        // BoxSphere was called with the shapes swapped, so its normal runs from b to a and is
        // flipped to keep the a-to-b rule.
        out.normal = -out.normal;
        return n;
    }
    return BoxBox(a, b, margin, out);
}

}  // namespace engine
