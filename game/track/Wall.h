// A wall standing on the road and following its curve (lane walls and the decorative border walls).
// The obstacle manager configures it once and asks it every physics step how it bounds the character.
//
// A component, so the obstacle manager holds it by Ref on its template copy; it still works detached from
// any object (the road builders make it on its own). The mesh is built here; a renderer shows it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "game/track/BezierSpline.h"

namespace Tolvane {

class Wall : public engine::Component {
public:
    // Distance between two rows of the mesh; must be above 0.
    float precision = 1.0f;
    float m_position = 0.0f;   // lateral position of the centre, positive to the right
    float m_startDist = 0.0f;  // road distance of the start
    float m_length = 0.0f;     // extent along the road, never negative
    float m_height = 0.0f;
    float m_width = 0.0f;      // thickness across the road

    explicit Wall(std::string name = "Wall") : m_mesh(name), m_name(std::move(name)) {}

    // Stores the values (length as its absolute value) and builds the mesh along the spline's local points.
    // std::invalid_argument, with nothing changed, when precision is not above 0.
    void Configure(float startDist, float length, float height, float width, float position,
                   const BezierSpline& spline);

    // (leftmost lateral position, rightmost lateral position, floor height) for a character at lateral
    // posX and height posY. Below the top the wall closes the lane on its side; from 0.2 below the top
    // the character can run on it. playerDist is not used.
    engine::Vector3 GetLimmits(float posX, float posY, float playerDist) const;

    float splineStartDist() const { return m_startDist; }
    float splineEndDist() const { return m_startDist + m_length; }

    const engine::Mesh& mesh() const { return m_mesh; }

private:
    engine::Mesh m_mesh;
    std::string m_name;
};

}  // namespace Tolvane
