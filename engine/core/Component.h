// Components: the behaviour attached to game objects, with every lifecycle moment the runtime calls.
//
// Lifecycle order (the one place it is written down; tests/engine/core/LifecycleTest.cpp proves it):
//   Awake        once, when the object is first active (inside Instantiate/AddComponent/SetActive(true), or at
//                scene load before any Start of that scene), even if the component is disabled.
//   OnEnable     right after Awake when enabled, and every later time it becomes enabled and active.
//   Start        once, before its first FixedUpdate/Update/LateUpdate, only while enabled (deferred until
//                first enabled). Pending Starts run at the start of each phase, so a component created in
//                Update starts before that frame's LateUpdate and gets its first Update next frame.
//   FixedUpdate  every physics step (none while the time scale is 0), then trigger enter/exit hooks.
//   Update       every frame; LateUpdate after every Update of the frame.
//   OnDisable    when disabled or deactivated, and before OnDestroy if it was enabled.
//   OnDestroy    at teardown (end of frame for Destroy), only if it ever woke.
//   OnApplicationPause/Focus/Quit as the front end reports them.
// Only enabled components on active objects receive FixedUpdate/Update/LateUpdate; trigger hooks reach
// disabled components too, as the host does.
#pragma once

#include <string>
#include <vector>

#include "engine/async/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Runtime;

class Component : public Object {
public:
    Component() : Object("") {}

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Runtime& runtime() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Starts a timed sequence owned by this component. Refused (logged, nothing runs) on an inactive object.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Runtime;
    friend class GameObject;
    friend class ComponentEvents;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startPending = false;
    bool m_enableCalled = false;    // OnEnable ran and OnDisable has not yet
    uint64_t m_startedPhase = 0;    // the runtime phase counter when Start ran
    size_t m_registryIndex = 0;     // slot in the runtime's component registry
};

// Trigger and application hooks are private to components; the physics and front-end layers call them
// through this door so that gameplay code cannot call them by accident.
class ComponentEvents {
public:
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }
}  // namespace engine
