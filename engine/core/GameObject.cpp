// Game objects: activation and component ownership; the lifecycle work itself is the Runtime's.
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {

// Activation changes and new components are recorded on the object first, then handed to the
// runtime, which does the lifecycle work against the updated state.
GameObject::GameObject(Runtime& runtime, Scene* scene, std::string name)
    : Object(std::move(name)), m_runtime(&runtime), m_scene(scene), m_transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const { return m_activeInHierarchy; }

bool GameObject::IsGone(const Component& c) { return c.isTornDown(); }

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active || isTornDown()) return;
    // Saved before the refresh so that only a real transition wakes or deactivates: under an
    // inactive parent, SetActive(true) leaves both tests below false.
    const bool was = m_activeInHierarchy;
    m_activeSelf = active;
    m_runtime->RefreshActiveInHierarchy(*this);
    if (!was && m_activeInHierarchy) m_runtime->Wake(*this);
    if (was && !m_activeInHierarchy) m_runtime->Deactivated(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // This reference stays valid after the move below empties the pointer.
    Component& c = *component;
    c.m_gameObject = this;
    c.setName(name());
    m_components.push_back(std::move(component));
    m_runtime->OnAttached(*this, c);
}

}  // namespace engine
