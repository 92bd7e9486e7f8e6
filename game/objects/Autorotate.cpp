// Spinning decoration: each copy starts from its own random angle so that neighbours do not turn in step.
#include "game/objects/Autorotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/QuaternionMath.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Tolvane {

namespace {
void Turn(engine::Transform& t, bool localSpace, const engine::Vector3& euler) {
    if (localSpace)
        t.setLocalRotation(t.localRotation() * engine::Quat::Euler(euler));
    else
        t.setRotation(t.rotation() * engine::Quat::Euler(euler));
}
}  // namespace

void Autorotate::Awake() {
    Trans = engine::Ref<engine::GameObject>(gameObject());
    Turn(transform(), localSpace, rotationSpeed * engine::Random::Range(0.0f, 270.0f));
}

void Autorotate::Update() {
    if (Trans) Turn(Trans->transform(), localSpace, rotationSpeed * engine::Time::deltaTime());
}

}  // namespace Tolvane
