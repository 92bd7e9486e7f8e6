// The road's drawn surface over the level spline.
#include "content/templates/RoadSurface.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "game/track/BezierSpline.h"

namespace Tolvane::Content {

namespace {

using engine::Color;

// Across the road, left to right: side, kerb, kerb, asphalt edge, asphalt edge, kerb, kerb, side.
const std::array<Color, 8> kCrossColors = {Color(0.35f, 0.36f, 0.4f), Color(0.97f, 0.97f, 0.97f), Color(0.97f, 0.97f, 0.97f),
                                           Color(0.5f, 0.52f, 0.56f),  Color(0.5f, 0.52f, 0.56f),  Color(0.97f, 0.97f, 0.97f),
                                           Color(0.97f, 0.97f, 0.97f), Color(0.35f, 0.36f, 0.4f)};

}  // namespace

void RoadSurface::Awake() {
    auto* spline = GetComponent<::BezierSpline>();
    if (!spline) {
        engine::Debug::LogError("RoadSurface - '" + gameObject().name() + "' has no road spline to draw");
        return;
    }
    m_roadMesh = std::make_unique<RoadMesh>(*spline, "Road");
    m_roadMesh->m_shape = {{-3.75f, -0.6f}, {-3.6f, 0.0f}, {-3.45f, 0.0f}, {-3.44f, 0.0f},
                           {3.44f, 0.0f},   {3.45f, 0.0f}, {3.6f, 0.0f},   {3.75f, -0.6f}};
    m_roadMesh->OnValidate();
    // Subscribed after the road mesh, so the mesh has rebuilt (or marked itself) when this runs.
    m_changed = spline->onChange.Subscribe([this](bool) { m_dirty = true; });
    Publish();
}

void RoadSurface::LateUpdate() {
    if (!m_roadMesh) return;
    m_roadMesh->LateUpdate();
    if (!m_dirty) return;
    m_dirty = false;
    Publish();
}

void RoadSurface::OnDestroy() {
    m_changed = {};
    m_roadMesh.reset();
}

void RoadSurface::Publish() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) return;
    auto mesh = std::make_shared<engine::Mesh>(m_roadMesh->mesh());
    std::vector<Color> colors(static_cast<size_t>(mesh->vertexCount()));
    for (size_t v = 0; v < colors.size(); ++v) colors[v] = kCrossColors[v % kCrossColors.size()];
    mesh->setColors(std::move(colors));
    filter->setSharedMesh(std::move(mesh));
}

}  // namespace Tolvane::Content
