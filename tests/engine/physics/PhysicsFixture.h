// A runtime whose every frame is exactly one physics step, with helpers that build colliders and bodies,
// and a component that logs the trigger messages its object receives.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

enum class BodyKind { Static, Dynamic, Kinematic };

// Logs "<receiver>.<Enter|Stay|Exit>(<other collider's object>)"; hooks let a test act inside a message.
class TriggerLog : public engine::Component {
public:
    explicit TriggerLog(std::vector<std::string>& lines) : m_lines(&lines) {}
    std::function<void(TriggerLog&, engine::Collider&)> onEnter;

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        Add("Enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay(engine::Collider& other) override { Add("Stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Add("Exit", other); }

private:
    void Add(const char* what, engine::Collider& other) {
        m_lines->push_back(gameObject().name() + "." + what + "(" + other.gameObject().name() + ")");
    }
    std::vector<std::string>* m_lines;
};

struct PhysicsFixture {
    engine::Runtime runtime;
    engine::PhysicsWorld& world;
    std::vector<std::string> log;

    PhysicsFixture() : world(runtime.GetOrAddSystem<engine::PhysicsWorld>()) {
        runtime.time().fixedDeltaTime = 1.0f / 60.0f;
    }
    // Each frame runs exactly one physics step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // A box (size 1 unless given) of the given kind; dynamic bodies float unless `gravity`.
    engine::GameObject& Box(const std::string& name, const engine::Vector3& position, BodyKind kind,
                            bool trigger = false, const engine::Vector3& size = engine::Vector3(1.0f),
                            engine::Transform* parent = nullptr) {
        engine::GameObject& go = runtime.CreateGameObject(name, parent);
        go.transform().setPosition(position);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(trigger);
        AddBody(go, kind);
        return go;
    }
    static engine::Rigidbody* AddBody(engine::GameObject& go, BodyKind kind, bool gravity = false) {
        if (kind == BodyKind::Static) return nullptr;
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.setIsKinematic(kind == BodyKind::Kinematic);
        body.setUseGravity(gravity);
        return &body;
    }
    TriggerLog& Listen(engine::GameObject& go) { return go.AddComponent<TriggerLog>(log); }
};

}  // namespace physicstest
