// The visible road: a 2D cross-section extruded along the road spline into a triangle mesh, rebuilt when
// the spline changes. Bursts of run-time growth mark it dirty and cost one rebuild, in LateUpdate.
//
// A generator, not a component: the level's road object carries the component that owns one (RoadSurface,
// in the content's templates), builds it over the object's spline, calls LateUpdate once a frame and hands
// mesh() to the object's mesh filter.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/Mesh.h"
#include "game/track/BezierSpline.h"

class RoadMesh {
public:
    // Distance along the road between two rows of vertices, world units; must be above 0.
    float precision = 1.0f;
    // Cross-section, in order across the road: x along the road frame's side vector, y along its up.
    std::vector<engine::Vector2> m_shape;
    // Flips the winding of every triangle.
    bool m_inverted = false;
    // A rebuild is pending for LateUpdate.
    bool isDirty = false;
    // Per cross-section point: the polyline's length from the first point, the texture's u.
    std::vector<float> m_UVXs;

    // Subscribes to the spline's onChange; the spline must outlive the road mesh.
    explicit RoadMesh(BezierSpline& spline, std::string name = "Road");
    RoadMesh(const RoadMesh&) = delete;
    RoadMesh& operator=(const RoadMesh&) = delete;

    // Rebuilds now. std::invalid_argument for a precision that is not above 0, keeping the previous mesh.
    void GenerateMesh();
    // The spline's change listener: true rebuilds now, false defers to LateUpdate.
    void GenerateMesh(bool regenerate);
    void SetDirty() { isDirty = true; }
    void LateUpdate();
    // After a settings change: recomputes m_UVXs and rebuilds.
    void OnValidate();

    const engine::Mesh& mesh() const { return m_mesh; }
    const BezierSpline& spline() const { return m_spline; }

private:
    void ComputeUVXs();

    BezierSpline& m_spline;
    engine::Mesh m_mesh;
    std::string m_name;
    engine::Subscription m_onChange;
};
