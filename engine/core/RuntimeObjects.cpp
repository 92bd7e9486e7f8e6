// Object creation, waking, enabling, activation and teardown: the lifecycle rules of Component.h.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// Builds objects, wakes them and takes them down again, with the callbacks in a fixed order.
// Creation links an object into its scene and parent first, and Wake then runs Awake and OnEnable
// down the hierarchy; Start waits in m_pendingStarts until FlushPendingStarts. While
// m_wakeSuspended is above zero, waking is put off into m_deferredWake. Destroy only queues;
// ProcessDestroys tears the queued objects down and then compacts the registries. Torn-down
// objects therefore stay allocated until that compaction, which the loops here rely on when
// callbacks destroy things under them.
GameObject& Runtime::NewObject(Scene& scene, std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(*this, &scene, std::move(name)));
    GameObject& go = *owned;
    scene.m_objects.push_back(std::move(owned));
    if (parent) {
        go.m_transform.m_parent = parent;
        parent->m_children.push_back(&go.m_transform);
    }
    go.m_activeInHierarchy = parent ? parent->gameObject().activeInHierarchy() : true;
    return go;
}

GameObject& Runtime::CreateGameObject(std::string name, Transform* parent) {
    Scene& scene = parent ? *parent->gameObject().scene() : *m_activeScene;
    GameObject& go = NewObject(scene, std::move(name), parent);
    Wake(go);
    return go;
}

GameObject& Runtime::Instantiate(const Template& original, Transform* parent) {
    return InstantiateCopy(original, parent, nullptr);
}

GameObject& Runtime::Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent) {
    const std::pair<Vector3, Quaternion> pose{position, rotation};
    return InstantiateCopy(original, parent, &pose);
}

// Waking is suspended while build runs, so components it attaches are only registered and child
// objects it creates are only queued. A nested Instantiate inside build raises the counter again,
// so nothing wakes until the outermost copy is complete.
GameObject& Runtime::InstantiateCopy(const Template& original, Transform* parent,
                                     const std::pair<Vector3, Quaternion>* pose) {
    Scene& scene = parent ? *parent->gameObject().scene() : *m_activeScene;
    SuspendWaking();
    GameObject& go = NewObject(scene, original.name, parent);
    // The flags are set before build because NewObject takes a child's active state from its
    // parent; children built under an inactive root thus start inactive too.
    if (!original.active) {
        go.m_activeSelf = false;
        go.m_activeInHierarchy = false;
    }
    m_deferredWake.push_back(&go);
    if (original.build) original.build(go);
    // The pose is applied before waking so that Awake sees where the copy stands.
    if (pose) go.transform().SetPositionAndRotation(pose->first, pose->second);
    ResumeWaking();
    return go;
}

void Runtime::ResumeWaking() {
    if (--m_wakeSuspended > 0) return;
    // The list is moved out first because Awake may instantiate more, which fills and drains
    // m_deferredWake while this loop runs. A child queued after its root is usually awake already
    // when its turn comes; the flags in WakeComponent make the second visit harmless.
    auto roots = std::move(m_deferredWake);
    m_deferredWake.clear();
    for (GameObject* go : roots)
        if (!go->isTornDown()) Wake(*go);
}

// Registration happens even when waking is put off. A component added to an inactive object gets
// its Awake later, from the Wake that follows activation.
void Runtime::OnAttached(GameObject& owner, Component& component) {
    component.m_registryIndex = m_components.size();
    m_components.push_back(&component);
    if (m_wakeSuspended > 0 || !owner.activeInHierarchy()) return;
    owner.m_everActive = true;
    WakeComponent(component);
}

void Runtime::Wake(GameObject& object) {
    if (!object.activeInHierarchy() || object.isTornDown()) return;
    if (m_wakeSuspended > 0) {
        m_deferredWake.push_back(&object);
        return;
    }
    // Teardown calls OnDestroy only on objects that have this flag.
    object.m_everActive = true;
    // Index loops: Awake may add components or children.
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (!c.isTornDown()) WakeComponent(c);
        if (!object.activeInHierarchy()) return;  // a callback deactivated it
    }
    for (size_t i = 0; i < object.m_transform.m_children.size(); ++i)
        Wake(object.m_transform.m_children[i]->gameObject());
}

void Runtime::WakeComponent(Component& c) {
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.Awake();
    }
    // Everything is tested again here because Awake may have disabled, deactivated or destroyed
    // its own component.
    if (c.m_enabled && !c.m_enableCalled && !c.isTornDown() && c.gameObject().activeInHierarchy()) Enable(c);
}

void Runtime::Enable(Component& c) {
    // Set before the callback, so enabling the component again from inside OnEnable does not call
    // it twice.
    c.m_enableCalled = true;
    c.OnEnable();
    // OnEnable may have disabled the component, in which case it is not queued. m_startPending
    // keeps a component that is switched off and on before its Start from being queued twice.
    if (!c.m_started && !c.m_startPending && c.m_enableCalled) {
        c.m_startPending = true;
        m_pendingStarts.push_back(&c);
    }
}

void Runtime::Disable(Component& c) {
    c.m_enableCalled = false;
    c.OnDisable();
}

void Runtime::SetComponentEnabled(Component& c, bool enabled) {
    c.m_enabled = enabled;
    // Before Awake only the wish is recorded; WakeComponent reads m_enabled once the object
    // becomes active.
    if (!c.m_awoken) return;
    if (enabled && !c.m_enableCalled && c.gameObject().activeInHierarchy()) Enable(c);
    if (!enabled && c.m_enableCalled) Disable(c);
}

// Only flags change here and no callback runs, so later callbacks see the whole subtree in its new
// state.
void Runtime::RefreshActiveInHierarchy(GameObject& object) {
    const Transform* parent = object.m_transform.parent();
    object.m_activeInHierarchy = object.m_activeSelf && (!parent || parent->gameObject().activeInHierarchy());
    for (Transform* c : object.m_transform.m_children) RefreshActiveInHierarchy(c->gameObject());
}

void Runtime::Deactivated(GameObject& object) {
    // The whole subtree is now inactive: disable what was enabled and stop every timed sequence.
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (c.isTornDown()) continue;
        StopAllCoroutines(c);
        // m_enabled is left alone, which lets WakeComponent enable the component again on
        // reactivation.
        if (c.m_enableCalled) Disable(c);
    }
    for (size_t i = 0; i < object.m_transform.m_children.size(); ++i)
        Deactivated(object.m_transform.m_children[i]->gameObject());
}

void Runtime::OnReparented(GameObject& object) {
    if (object.isTornDown()) return;
    if (Transform* p = object.m_transform.parent(); p && p->gameObject().scene() != object.scene())
        MoveToScene(object, *p->gameObject().scene());
    const bool was = object.m_activeInHierarchy;
    RefreshActiveInHierarchy(object);
    if (!was && object.m_activeInHierarchy) Wake(object);
    if (was && !object.m_activeInHierarchy) Deactivated(object);
}

void Runtime::FlushPendingStarts() {
    while (!m_pendingStarts.empty()) {
        // Start may enable further components. They land in the emptied member list, and the outer
        // loop starts them within this same call.
        auto batch = std::move(m_pendingStarts);
        m_pendingStarts.clear();
        for (Component* c : batch) {
            // Memory is only released at the end-of-frame compaction, so a torn-down entry is still readable.
            if (c->isTornDown() || c->m_started) continue;
            c->m_startPending = false;
            if (!c->m_enableCalled) continue;  // disabled meanwhile: it queues again when next enabled
            c->m_started = true;
            c->m_startedPhase = m_phaseCounter;
            c->Start();
        }
    }
}

void Runtime::Destroy(Object& object, float delaySeconds) {
    if (object.isTornDown()) return;
    if (delaySeconds > 0.0f) {
        // The delay counts in game time: requested at 10.0 with a delay of 2, it falls due at
        // 12.0. The object is not marked as requested yet, so an immediate Destroy can still
        // overtake it.
        m_delayedDestroys.push_back({Ref<Object>(&object), m_time.time + delaySeconds});
        return;
    }
    if (object.m_destroyRequested) return;
    object.m_destroyRequested = true;
    m_destroyQueue.emplace_back(&object);
}

void Runtime::DestroyImmediate(Object& object) {
    if (object.isTornDown()) return;
    if (auto* go = dynamic_cast<GameObject*>(&object))
        Teardown(*go);
    else if (auto* c = dynamic_cast<Component*>(&object))
        TeardownComponent(*c);
}

void Runtime::ProcessDestroys() {
    for (auto it = m_delayedDestroys.begin(); it != m_delayedDestroys.end();) {
        if (!it->target) {
            it = m_delayedDestroys.erase(it);
        } else if (m_time.time + 1e-9 >= it->dueTime) {
            Destroy(*it->target);
            it = m_delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; those go in the same frame, within reason.
    for (int round = 0; round < 16 && !m_destroyQueue.empty(); ++round) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& ref : queue)
            if (Object* o = ref.get()) DestroyImmediate(*o);
    }
    if (m_registriesDirty) CompactRegistries();
}

void Runtime::Teardown(GameObject& root) {
    if (root.isTornDown()) return;
    // The list grows while it is walked, parents before children. For a root R with children A and
    // B, and C under A, it reads R, A, B, C; the reverse walk below visits C, B, A, R.
    std::vector<GameObject*> subtree{&root};
    for (size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->m_destroyRequested = true;
        for (Transform* c : subtree[i]->m_transform.children()) subtree.push_back(&c->gameObject());
    }
    // Every OnDisable in the subtree runs before the first OnDestroy.
    for (GameObject* go : subtree)
        for (size_t i = 0; i < go->m_components.size(); ++i)
            if (Component& c = *go->m_components[i]; !c.isTornDown() && c.m_enableCalled) Disable(c);
    // Children go first, as the host destroys a hierarchy.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* go = *it;
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            Component& c = *go->m_components[i];
            if (c.isTornDown()) continue;
            StopAllCoroutines(c);
            if (go->m_everActive && c.m_awoken) c.OnDestroy();
        }
    }
    // Systems are told while the objects and their components are still intact, so they can look
    // up what they bound to them.
    for (GameObject* go : subtree)
        for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->ObjectTearingDown(*go);
    if (Transform* parent = root.m_transform.parent()) parent->RemoveChild(&root.m_transform);
    root.m_transform.m_parent = nullptr;
    for (GameObject* go : subtree) {
        for (auto& c : go->m_components) {
            if (c->isTornDown()) continue;
            StopAllCoroutines(*c);  // a sequence started by OnDestroy must not outlive the component either
            // The slot is nulled, not erased, so the m_registryIndex of other components stays
            // valid until CompactRegistries renumbers them.
            m_components[c->m_registryIndex] = nullptr;
            c->m_life.reset();
        }
        go->m_life.reset();
    }
    std::erase_if(m_pendingStarts, [](Component* c) { return c->isTornDown(); });
    m_registriesDirty = true;
}

// Takes one component off an object that lives on, in the same order as Teardown. The second
// StopAllCoroutines catches sequences started by OnDestroy.
void Runtime::TeardownComponent(Component& c) {
    if (c.isTornDown()) return;
    c.m_destroyRequested = true;
    if (c.m_enableCalled) Disable(c);
    StopAllCoroutines(c);
    if (c.m_awoken) c.OnDestroy();
    StopAllCoroutines(c);
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->ComponentTearingDown(c);
    m_components[c.m_registryIndex] = nullptr;
    c.m_life.reset();
    // The pointer must leave the queue before compaction frees the component.
    std::erase(m_pendingStarts, &c);
    m_registriesDirty = true;
}

void Runtime::CompactRegistries() {
    m_registriesDirty = false;
    std::erase(m_components, nullptr);
    // Closing gaps shifts entries: with slots A, null, C, the index of C drops from 2 to 1.
    for (size_t i = 0; i < m_components.size(); ++i) m_components[i]->m_registryIndex = i;
    for (Scene* s : {m_activeScene.get(), m_persistentScene.get()}) {
        for (auto& o : s->m_objects)
            std::erase_if(o->m_components, [](const std::unique_ptr<Component>& c) { return c->isTornDown(); });
        std::erase_if(s->m_objects, [](const std::unique_ptr<GameObject>& o) { return o->isTornDown(); });
    }
}

}  // namespace engine
