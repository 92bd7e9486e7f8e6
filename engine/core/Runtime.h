// The runtime owns the scenes, the clocks, the timed sequences and the frame subsystems, and runs one frame
// per Frame(realDelta) call in the host's order (docs/architecture.md, "The frame"):
//   clocks → pending Starts → physics steps (FixedUpdate, systems, fixed waits) → Update → systems →
//   timed sequences → systems → LateUpdate → systems → deferred destruction → end-of-frame waits.
// One runtime is current at a time (Runtime::Current()), which the class-level helpers (Time, Instantiate,
// Destroy, tweens) use. Scene loads requested in a frame complete at the start of a later frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/async/Coroutine.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine {

struct PlatformServices;

namespace detail {
struct CoroutineTask {
    uint64_t id = 0;
    Component* owner = nullptr;
    Coroutine::Handle root;
    std::coroutine_handle<> leaf;      // the innermost frame now suspended
    WaitState wait;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    ~CoroutineTask() {
        if (root) root.destroy();
    }
};
}  // namespace detail

class Runtime {
public:
    using SceneBuilder = std::function<void(Runtime&, Scene&)>;

    Runtime();
    ~Runtime();   // tears everything down (OnDisable, OnDestroy) and clears class-level state
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent() { return s_current; }

    // --- the frame ---------------------------------------------------------------------------------
    void Frame(double realDeltaSeconds);
    TimeState& time() { return m_time; }
    const TimeState& time() const { return m_time; }
    int64_t frameCount() const { return m_time.frameCount; }

    // --- application moments ------------------------------------------------------------------------
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    bool applicationPaused() const { return m_paused; }
    // Real time that passed while the application was paused, as the front end measured it. Real time since
    // start-up moves on by it, as the host's does while the application is in the background, and every
    // system hears it (the platform's wall clock follows). It is no frame: game time, unscaled time and the
    // physics clock stay where they were, so nothing jumps on the first frame back. Front ends call it
    // before resuming, so that the resume's callbacks read the present time. Negative values are ignored.
    void PassTimeAway(double seconds);
    // Application.Quit: the front end sees quitRequested() and calls Shutdown().
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    // OnApplicationQuit for every component, then every scene is torn down. Idempotent.
    void Shutdown();
    bool isShutDown() const { return m_shutDown; }

    // --- platform -----------------------------------------------------------------------------------
    void SetPlatform(PlatformServices* platform) { m_platform = platform; }   // owned by the front end
    PlatformServices& platform() const;
    bool hasPlatform() const { return m_platform != nullptr; }

    // --- systems ------------------------------------------------------------------------------------
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        m_systemIndex[std::type_index(typeid(T))] = owned.get();
        m_systems.push_back(std::move(owned));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        auto it = m_systemIndex.find(std::type_index(typeid(T)));
        return it == m_systemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <typename T>
    T& GetOrAddSystem() {
        if (T* s = GetSystem<T>()) return *s;
        return AddSystem<T>();
    }

    // --- scenes -------------------------------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const { return m_sceneBuilders.count(std::string(name)) != 0; }
    // Both forms complete at the start of the next frame (the host's synchronous load is also deferred);
    // an unknown name is refused with a logged error and returns false.
    bool LoadScene(std::string_view name) { return LoadSceneAsync(name); }
    bool LoadSceneAsync(std::string_view name);
    bool isSceneLoading() const { return !m_pendingScene.empty(); }
    Scene& activeScene() { return *m_activeScene; }
    Scene& persistentScene() { return *m_persistentScene; }
    void DontDestroyOnLoad(GameObject& object);
    // Raised after a loaded scene's objects woke, before any of their Starts.
    Event<Scene&> onSceneLoaded;

    // --- objects ------------------------------------------------------------------------------------
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Deferred to the end of the frame (or `delaySeconds` of game time later); the object stays alive and
    // keeps its callbacks until then. A GameObject takes its children and components with it.
    void Destroy(Object& object, float delaySeconds = 0.0f);
    void DestroyImmediate(Object& object);
    GameObject* Find(std::string_view name) const;   // active objects only
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType() const {
        for (Component* c : m_components)
            if (c && !c->destroyRequested() && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    size_t liveComponentCount() const;

    // --- timed sequences (used by Component) ---------------------------------------------------------
    CoroutineHandle StartCoroutine(Component& owner, Coroutine routine);
    void StopCoroutine(Component& owner, CoroutineHandle handle);
    void StopAllCoroutines(Component& owner);
    size_t runningCoroutineCount() const { return m_tasks.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject& NewObject(Scene& scene, std::string name, Transform* parent);
    GameObject& InstantiateCopy(const Template& original, Transform* parent, const std::pair<Vector3, Quaternion>* pose);
    void OnAttached(GameObject& owner, Component& component);
    void Wake(GameObject& object);
    void WakeComponent(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    void Deactivated(GameObject& object);
    void SetComponentEnabled(Component& component, bool enabled);
    void RefreshActiveInHierarchy(GameObject& object);
    void OnReparented(GameObject& object);
    void MoveToScene(GameObject& object, Scene& scene);
    void TeardownAll();
    void SuspendWaking() { ++m_wakeSuspended; }
    void ResumeWaking();

    void FlushPendingStarts();
    template <typename Fn>
    void RunPhase(Fn&& call);
    void FixedStep();
    template <typename Fn>
    void ForEachSystem(Fn&& call);
    void ResumeCoroutines(detail::WaitKind only);
    void ResumeTask(detail::CoroutineTask& task);
    bool WaitOver(const detail::CoroutineTask& task, detail::WaitKind only) const;
    void ReapTasks();

    void ProcessDestroys();
    void Teardown(GameObject& object);
    void TeardownComponent(Component& component);
    void CompactRegistries();
    void SwapScene();
    void TeardownScene(Scene& scene);
    void ForEachComponent(const std::function<void(Component&)>& fn);

    static inline Runtime* s_current = nullptr;

    TimeState m_time;
    PlatformServices* m_platform = nullptr;
    std::vector<std::unique_ptr<RuntimeSystem>> m_systems;
    std::map<std::type_index, RuntimeSystem*> m_systemIndex;

    std::unique_ptr<Scene> m_activeScene;
    std::unique_ptr<Scene> m_persistentScene;
    std::map<std::string, SceneBuilder, std::less<>> m_sceneBuilders;
    std::string m_pendingScene;

    std::vector<Component*> m_components;          // registry in creation order; null = torn down
    std::vector<Component*> m_pendingStarts;
    std::vector<GameObject*> m_deferredWake;       // roots built while waking was suspended
    int m_wakeSuspended = 0;
    uint64_t m_phaseCounter = 0;

    struct DelayedDestroy {
        Ref<Object> target;
        double dueTime;
    };
    std::vector<Ref<Object>> m_destroyQueue;
    std::vector<DelayedDestroy> m_delayedDestroys;
    bool m_registriesDirty = false;

    std::vector<std::unique_ptr<detail::CoroutineTask>> m_tasks;
    uint64_t m_nextTaskId = 0;

    bool m_paused = false;
    bool m_quitRequested = false;
    bool m_shutDown = false;
};

// Class-level shortcuts on the current runtime, as gameplay code writes them.
inline GameObject& Instantiate(const Template& original, Transform* parent = nullptr) {
    return Runtime::Current().Instantiate(original, parent);
}
inline GameObject& Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return Runtime::Current().Instantiate(original, position, rotation, parent);
}
inline void Destroy(Object& object, float delaySeconds = 0.0f) { Runtime::Current().Destroy(object, delaySeconds); }
inline void DestroyImmediate(Object& object) { Runtime::Current().DestroyImmediate(object); }

}  // namespace engine
