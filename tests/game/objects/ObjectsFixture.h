// Fixture for the track-object tests: a started application core (configuration, saved data) on a real
// runtime, a collider standing in for the character's contact volume, and direct trigger calls, so each
// test drives one component the way the physics step would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/CoreFixture.h"
#include "game/objects/ColorCollection.h"

namespace objects_test {

class ObjectsTest : public core_test::CoreTest {
protected:
    void SetUp() override {
        LaunchAndStart();
        ASSERT_TRUE(runtime);
    }

    engine::GameObject& Make(const std::string& name, engine::Transform* parent = nullptr) {
        return runtime->CreateGameObject(name, parent);
    }
    // A trigger collider carrying `tag`: "Player" for the character's contact volume.
    engine::BoxCollider& MakeCollider(const std::string& tag, const engine::Vector3& position = engine::Vector3(0.0f)) {
        engine::GameObject& go = Make(tag + " contact");
        go.setTag(tag);
        go.transform().setPosition(position);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        return box;
    }
    static void Enter(engine::Component& c, engine::Collider& other) { engine::ComponentEvents::TriggerEnter(c, other); }
    static void Exit(engine::Component& c, engine::Collider& other) { engine::ComponentEvents::TriggerExit(c, other); }

    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A colour table whose preset i has main colour (i/10, 0, 0) and water colours (0, i/10, 0), (0, 0, i/10).
    Tolvane::ColorCollection& MakeColorTable(int presets = 6) {
        auto& table = Make("Colors").AddComponent<Tolvane::ColorCollection>();
        for (int i = 0; i < presets; ++i) {
            const float v = static_cast<float>(i) / 10.0f;
            table.colors.emplace_back(std::vector<engine::GradientColorKey>{{engine::Color(v, 0, 0), 0.0f},
                                                                           {engine::Color(0, v, 0), 0.5f},
                                                                           {engine::Color(0, 0, v), 1.0f}},
                                      std::vector<engine::GradientAlphaKey>{});
        }
        return table;
    }
    static engine::Color PresetColor(int preset) { return engine::Color(static_cast<float>(preset) / 10.0f, 0, 0); }
};

}  // namespace objects_test
