// Exact tests on world-space boxes and spheres. Box pairs use the separating-axis test over the 15 axes
// (3 face normals each, 9 edge crossings).
#include "engine/physics/WorldShape.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

// Answers overlap, nearest-point, bounds and ray queries on boxes and spheres, branching on the
// shape's kind. Overlaps compares squared distances when a sphere is involved, using ClosestPoint
// for sphere against box, and hands two boxes to BoxesOverlap, which measures both along candidate
// axes with ProjectedRadius. That radius is a true length only for a unit axis. Touching counts as
// overlapping, and the box's axes must be orthonormal throughout.
float ProjectedRadius(const WorldShape& s, const Vector3& axis) {
    if (s.kind == WorldShape::Kind::Sphere) return s.radius();
    return s.half.x * std::abs(glm::dot(s.axes[0], axis)) + s.half.y * std::abs(glm::dot(s.axes[1], axis)) +
           s.half.z * std::abs(glm::dot(s.axes[2], axis));
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const Vector3 d = b.center - a.center;
    auto separated = [&](const Vector3& axis) {
        return std::abs(glm::dot(d, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
    };
    for (int i = 0; i < 3; ++i)
        if (separated(a.axes[i]) || separated(b.axes[i])) return false;
    // Two boxes meeting edge to edge can be apart although no face normal separates them.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Vector3 axis = glm::cross(a.axes[i], b.axes[j]);
            const float len2 = glm::dot(axis, axis);
            // The squared length is the squared sine of the angle between the edges, so angles
            // under about 0.00001 radians are skipped; normalising there would divide by almost
            // zero.
            if (len2 < 1e-10f) continue;   // parallel edges: the face axes already decided
            if (separated(axis / std::sqrt(len2))) return false;
        }
    return true;
}

}  // namespace

float WorldShape::Volume() const {
    if (kind == Kind::Sphere) return 4.18879020f * radius() * radius() * radius();
    return 8.0f * half.x * half.y * half.z;
}

Aabb WorldShape::Bounds() const {
    if (kind == Kind::Sphere) return {center - Vector3(radius()), center + Vector3(radius())};
    Vector3 extent(0.0f);
    // A box with half-extents of 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along
    // x.
    for (int j = 0; j < 3; ++j) extent += glm::abs(axes[j]) * half[j];
    return {center - extent, center + extent};
}

Vector3 WorldShape::ClosestPoint(const Vector3& p) const {
    if (kind == Kind::Sphere) {
        const Vector3 d = p - center;
        const float len = glm::length(d);
        // A point at the centre has len 0 and returns here, so the division never sees zero.
        return len <= radius() ? p : center + d * (radius() / len);
    }
    Vector3 out = center;
    const Vector3 d = p - center;
    for (int i = 0; i < 3; ++i) out += axes[i] * glm::clamp(glm::dot(d, axes[i]), -half[i], half[i]);
    return out;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Sphere && b.kind == K::Sphere) {
        const float r = a.radius() + b.radius();
        const Vector3 d = b.center - a.center;
        return glm::dot(d, d) <= r * r;
    }
    if (a.kind == K::Sphere || b.kind == K::Sphere) {
        const WorldShape& sphere = a.kind == K::Sphere ? a : b;
        const WorldShape& box = a.kind == K::Sphere ? b : a;
        const Vector3 d = box.ClosestPoint(sphere.center) - sphere.center;
        return glm::dot(d, d) <= sphere.radius() * sphere.radius();
    }
    return BoxesOverlap(a, b);
}

bool RaycastShape(const WorldShape& shape, const Vector3& origin, const Vector3& direction, float maxDistance,
                  float& distance, Vector3& normal) {
    if (shape.kind == WorldShape::Kind::Sphere) {
        const Vector3 m = origin - shape.center;
        // Solves t² + 2bt + c = 0, which needs a unit direction. From 5 units before a sphere of
        // radius 1, b = -5, c = 24 and disc = 1, so t = 4.
        const float b = glm::dot(m, direction);
        const float c = glm::dot(m, m) - shape.radius() * shape.radius();
        if (c <= 0.0f) return false;   // starts inside
        const float disc = b * b - c;
        if (b > 0.0f || disc < 0.0f) return false;
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = t;
        normal = glm::normalize(origin + direction * t - shape.center);
        return true;
    }
    // Slabs in the box's own frame.
    const glm::mat3 toLocal = glm::transpose(shape.axes);
    // The transpose undoes the rotation without scaling, so distances found in the box's frame
    // hold in the world.
    const Vector3 o = toLocal * (origin - shape.center);
    const Vector3 d = toLocal * direction;
    float tMin = -std::numeric_limits<float>::infinity();
    float tMax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to the slab never crosses its faces, so it misses if it starts outside
        // and is unconstrained otherwise.
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(o[i]) > shape.half[i]) return false;
            continue;
        }
        float t1 = (-shape.half[i] - o[i]) / d[i];
        float t2 = (shape.half[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        // The latest entry among the slabs is where the ray enters the box, and the normal faces
        // against the ray there.
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = d[i] > 0.0f ? -1.0f : 1.0f;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // A negative tMin means the box is behind the origin or surrounds it.
    if (axis < 0 || tMin < 0.0f || tMin > maxDistance) return false;
    distance = tMin;
    normal = shape.axes[axis] * sign;
    return true;
}

}  // namespace engine
