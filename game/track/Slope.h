// A ramp on the road that lifts the character from 0 to its height along its length (or lowers it, when
// inverted), following the road's curve. Configured once by the obstacle manager, which asks it every
// physics step for the character's lane bounds and floor.
//
// A component, so the obstacle manager holds it by Ref on its template copy; it still works detached from
// any object (the road builders make it on its own). The mesh is built here; a renderer shows it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "game/track/BezierSpline.h"

namespace Tolvane {

class Slope : public engine::Component {
public:
    // Distance between two rows of the mesh; must be above 0.
    float precision = 1.0f;
    float m_position = 0.0f;   // lateral position of the centre, positive to the right
    float m_startDist = 0.0f;  // road distance of the start
    float m_length = 0.0f;     // extent along the road, above 0
    float m_height = 0.0f;     // surface height at the high end
    float m_width = 0.0f;      // width across the road
    bool m_inverted = false;   // descends from m_height to 0

    explicit Slope(std::string name = "Slope") : m_mesh(name), m_name(std::move(name)) {}

    // A negative length makes an inverted slope; the length is stored as its absolute value and the mesh
    // is built. std::invalid_argument, with nothing changed, for a zero length (the surface height would
    // be undefined) or a precision not above 0.
    void Configure(float startDist, float length, float height, float width, float position,
                   const BezierSpline& spline);

    // Surface height at a road distance: linear over the slope, not clamped outside it.
    float SurfaceHeight(float playerDist) const;

    // (leftmost, rightmost, floor): beside the slope and below its surface the slope's side closes the
    // lane; otherwise the floor is the surface height.
    engine::Vector3 GetLimmits(float posX, float posY, float playerDist) const;

    float splineStartDist() const { return m_startDist; }
    float splineEndDist() const { return m_startDist + m_length; }

    const engine::Mesh& mesh() const { return m_mesh; }

private:
    engine::Mesh m_mesh;
    std::string m_name;
};

}  // namespace Tolvane
