// Component conveniences that forward to the object and the runtime.
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"

namespace engine {

// Everything here reaches the owning object or its runtime through m_gameObject, which is null
// until GameObject::Attach sets it, so a component's constructor is too early for these calls.
Transform& Component::transform() const { return m_gameObject->transform(); }
Runtime& Component::runtime() const { return m_gameObject->runtime(); }
const std::string& Component::tag() const { return m_gameObject->tag(); }
bool Component::CompareTag(std::string_view tag) const { return m_gameObject->CompareTag(tag); }

void Component::setEnabled(bool enabled) {
    // A repeated value or a torn-down component stops here, before the runtime is involved.
    if (m_enabled == enabled || isTornDown()) return;
    runtime().SetComponentEnabled(*this, enabled);
}

// An enabled component still gives false while its object is inactive in the hierarchy.
bool Component::isActiveAndEnabled() const { return m_enabled && m_gameObject->activeInHierarchy(); }

CoroutineHandle Component::StartCoroutine(Coroutine routine) { return runtime().StartCoroutine(*this, std::move(routine)); }
void Component::StopCoroutine(CoroutineHandle handle) { runtime().StopCoroutine(*this, handle); }
void Component::StopAllCoroutines() { runtime().StopAllCoroutines(*this); }

}  // namespace engine
