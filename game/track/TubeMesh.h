// A circle swept along a spline: an authoring-tool generator (guides, pipes along the road), rebuilt
// when its settings change and never at run time.
//
// A generator, not a component: no object of a running level draws a tube, so whoever wants one (a template
// builder, a tool) keeps it beside its spline and hands mesh() to a mesh filter itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Mesh.h"
#include "game/track/BezierSpline.h"

class TubeMesh {
public:
    // Distance between two rings, world units; must be above 0.
    float precision = 1.0f;
    // Vertices per ring; must be at least 1 (a closing quad needs more than 2).
    int32_t m_definition = 8;
    float m_radius = 1.0f;
    bool m_inverted = false;

    // The spline must outlive the tube.
    explicit TubeMesh(const BezierSpline& spline, std::string name = "Tube") : m_spline(spline), m_name(std::move(name)) {}

    // std::invalid_argument for a precision not above 0 or a definition below 1, keeping the previous mesh.
    void GenerateMesh();

    const engine::Mesh& mesh() const { return m_mesh; }

private:
    const BezierSpline& m_spline;
    engine::Mesh m_mesh;
    std::string m_name;
};
