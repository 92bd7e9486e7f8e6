// Primitive meshes for content and tools: box, sphere, capsule, cylinder, cone, plane and quad, centred on
// the origin, with outward unit normals, texture coordinates in 0..1 and triangles wound to face along
// their normals (clockwise seen from outside). Each call makes a new mesh with its bounds set.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along y: total height (at least 2 × radius) including the two hemispheres.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    // Along y, with both caps.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Base at y = 0, tip at y = height.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    // In the xz plane facing +y, split into subdivisions × subdivisions cells.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 10);
    // 1 × 1 in the xy plane facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace engine
