// The traps as a runner sees them on the road: the saw's blade must stand out from every colour the road
// is painted in (its asphalt, lanes and kerbs), or a grey blade on grey asphalt is read too late.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/HeadlessGame.h"
#include "content/templates/RoadSurface.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;

// The largest channel difference: 0 for the same colour, 1 for black against white.
float Difference(const engine::Color& a, const engine::Color& b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

TEST(TrapLooks, TheSawBladeStandsOutFromEveryColourOfTheRoad) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    auto* road = game.runtime->FindObjectOfType<Tolvane::Content::RoadSurface>();
    ASSERT_NE(road, nullptr);
    const auto* roadMesh = road->GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(roadMesh && roadMesh->sharedMesh() && !roadMesh->sharedMesh()->colors().empty());

    engine::GameObject& saw = game.runtime->Instantiate(*Tolvane::ApplicationManager::assets().sawTrap,
                                                        engine::Vector3(0.0f, 0.0f, 500.0f),
                                                        engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    engine::GameObject* disc = nullptr;
    for (auto* renderer : saw.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->gameObject().name() == "Disc") disc = &renderer->gameObject();
    ASSERT_NE(disc, nullptr) << "the saw has no blade disc";
    const engine::Color blade = disc->GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
    for (const engine::Color& painted : roadMesh->sharedMesh()->colors())
        ASSERT_GE(Difference(blade, painted), 0.3f)
            << "the blade (" << blade.r << ", " << blade.g << ", " << blade.b << ") melts into the road's ("
            << painted.r << ", " << painted.g << ", " << painted.b << ")";
}

}  // namespace
