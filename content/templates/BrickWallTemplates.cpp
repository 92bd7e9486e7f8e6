// The brick wall: an approach volume and an impact volume in front of rows of loose bricks, stacked in
// running bond (rows A and B alternate), which burst apart when a big enough character runs through.
#include "content/templates/ContentEditorValues.h"
#include "content/templates/Families.h"
#include "content/templates/Looks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Primitives.h"

#include <string>

namespace Tolvane::Content {

namespace {

using engine::Color;
using engine::Primitives;
using engine::Vector3;

constexpr float kRowHeight = 0.5f;
constexpr float kBrickLength = 1.2f;
constexpr float kRoadWidth = 7.2f;

// A row of bricks across the road; `offset` shifts the joints by half a brick (the end bricks are halves).
engine::TemplateRef BrickRow(std::string name, bool offset) {
    auto full = Primitives::Box(Vector3(kBrickLength * 0.96f, kRowHeight * 0.94f, 0.6f));
    auto half = Primitives::Box(Vector3(kBrickLength * 0.46f, kRowHeight * 0.94f, 0.6f));
    auto red = Paint(Color(0.78f, 0.32f, 0.24f), "Brick");
    auto light = Paint(Color(0.86f, 0.42f, 0.3f), "BrickLight");
    return MakeTemplate(std::move(name), [=](engine::GameObject& root) {
        std::vector<std::pair<float, float>> bricks;   // centre, length
        float x = -kRoadWidth * 0.5f;
        if (offset) {
            bricks.emplace_back(x + kBrickLength * 0.25f, kBrickLength * 0.5f);
            x += kBrickLength * 0.5f;
        }
        while (x + kBrickLength <= kRoadWidth * 0.5f + 1e-3f) {
            bricks.emplace_back(x + kBrickLength * 0.5f, kBrickLength);
            x += kBrickLength;
        }
        if (x < kRoadWidth * 0.5f - 1e-3f) bricks.emplace_back(x + kBrickLength * 0.25f, kBrickLength * 0.5f);
        int i = 0;
        for (const auto& [centre, length] : bricks) {
            engine::GameObject& brick = Child(root, "Brick" + std::to_string(i), Vector3(centre, kRowHeight * 0.5f, 0.0f));
            AddLook(brick, length < kBrickLength ? half : full, i % 2 == 0 ? red : light);
            auto& body = brick.AddComponent<engine::Rigidbody>();
            body.setIsKinematic(true);
            body.setMass(0.5f);
            auto& box = brick.AddComponent<engine::BoxCollider>();
            box.setSize(Vector3(length * 0.96f, kRowHeight * 0.94f, 0.6f));
            ++i;
        }
    });
}

}  // namespace

engine::TemplateRef AuthorBrickWallArea() {
    auto rowA = BrickRow("BrickRowA", false);
    auto rowB = BrickRow("BrickRowB", true);
    return MakeTemplate("BrickWallArea", [rowA, rowB](engine::GameObject& root) {
        // Two volumes, two contacts: first the approach, then the impact at the wall's face. The area counts
        // only the character body's entries; both still stay clear of its own bricks (0.6 deep about z = 0).
        auto& approach = root.AddComponent<engine::BoxCollider>();
        approach.setIsTrigger(true);
        approach.setSize(Vector3(kRoadWidth, 8.0f, 5.0f));
        approach.setCenter(Vector3(0.0f, 4.0f, -4.5f));
        auto& impact = root.AddComponent<engine::BoxCollider>();
        impact.setIsTrigger(true);
        impact.setSize(Vector3(kRoadWidth, 8.0f, 0.6f));
        impact.setCenter(Vector3(0.0f, 4.0f, -0.65f));
        auto& wall = root.AddComponent<BrickWallArea>();
        EditorValues<BrickWallArea>::m_elementHeight(wall) = kRowHeight;
        EditorValues<BrickWallArea>::m_BricksTemplateA(wall) = rowA;
        EditorValues<BrickWallArea>::m_BricksTemplateB(wall) = rowB;
    });
}

}  // namespace Tolvane::Content
