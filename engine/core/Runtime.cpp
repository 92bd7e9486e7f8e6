// The frame loop, application moments and scene loading.
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

// Drives the life of scenes and components: each frame advances the clocks, swaps in a requested
// scene, then runs callbacks, systems, timed sequences and destruction in a fixed order.
// Components sit in one flat list that the phases walk by index, because callbacks may create or
// tear down components during the walk. Scenes own the objects, while the list holds raw pointers
// whose slots become null. Once m_shutDown is set, frames and time reports do nothing.
Runtime::Runtime()
    : m_activeScene(std::make_unique<Scene>("Untitled")), m_persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")) {
    // A throwing constructor never reaches the destructor, so the runtime already registered in
    // s_current stays current.
    if (s_current) throw std::logic_error("Runtime - only one runtime may exist at a time");
    s_current = this;
}

Runtime::~Runtime() {
    // Teardown runs while s_current and the systems still exist, so teardown callbacks can reach
    // both. The index goes before the systems it points into.
    TeardownAll();
    m_systemIndex.clear();
    m_systems.clear();
    s_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!s_current) throw std::logic_error("Runtime - no runtime is running");
    return *s_current;
}

PlatformServices& Runtime::platform() const {
    if (!m_platform) throw std::logic_error("Runtime - no platform services were given");
    return *m_platform;
}

template <typename Fn>
void Runtime::RunPhase(Fn&& call) {
    FlushPendingStarts();
    const uint64_t phase = ++m_phaseCounter;
    // The count is fixed before the loop, so components added by a callback wait for a later
    // phase. The slot is read again on each pass, since a callback may null it or make the list
    // reallocate.
    const size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        // m_enableCalled means enabled on an active object; Start must have run before this phase began.
        if (!c || !c->m_started || c->m_startedPhase >= phase || !c->m_enableCalled) continue;
        call(*c);
    }
}

void Runtime::Frame(double realDeltaSeconds) {
    if (m_shutDown) return;
    TimeState& t = m_time;
    // Negative time counts as zero, and so does NaN, because the comparison inside std::max is
    // then false.
    const double real = std::max(0.0, realDeltaSeconds);
    ++t.frameCount;
    t.unscaledDeltaTime = static_cast<float>(real);
    t.unscaledTime += real;
    t.realtimeSinceStartup += real;
    // The cap applies after scaling and to game time only. With a maximum of 0.1, a 0.5 second
    // stall at scale 1 moves game time by 0.1 and unscaled time by the full 0.5.
    t.deltaTime = std::min(static_cast<float>(real) * t.timeScale, t.maximumDeltaTime);
    t.time += t.deltaTime;

    if (!m_pendingScene.empty()) SwapScene();
    ForEachSystem([this](RuntimeSystem& s) { s.BeginFrame(*this); });
    FlushPendingStarts();

    // The fixed clock lags game time and catches up; the epsilon keeps exact multiples from drifting a step.
    if (t.timeScale > 0.0f && t.fixedDeltaTime > 0.0f) {
        // With a step of 0.02, fixedTime 0.10 and time 0.15, this runs steps at 0.12 and 0.14 and
        // leaves the rest for a later frame. The clock moves before the step, so FixedUpdate reads
        // the time of its own step.
        while (t.fixedTime + t.fixedDeltaTime <= t.time + 1e-7) {
            t.fixedTime += t.fixedDeltaTime;
            FixedStep();
        }
    }

    RunPhase([](Component& c) { c.Update(); });
    ForEachSystem([this](RuntimeSystem& s) { s.Update(*this); });
    ResumeCoroutines(detail::WaitKind::NextFrame);
    ForEachSystem([this](RuntimeSystem& s) { s.AfterCoroutines(*this); });
    RunPhase([](Component& c) { c.LateUpdate(); });
    ForEachSystem([this](RuntimeSystem& s) { s.LateUpdate(*this); });
    ProcessDestroys();
    FlushPendingStarts();
    ResumeCoroutines(detail::WaitKind::EndOfFrame);
    ReapTasks();
}

template <typename Fn>
void Runtime::ForEachSystem(Fn&& call) {
    // By index: a system's work may add another system (GetOrAddSystem), which can move the list.
    for (size_t i = 0; i < m_systems.size(); ++i) call(*m_systems[i]);
}

void Runtime::FixedStep() {
    m_time.inFixedStep = true;
    RunPhase([](Component& c) { c.FixedUpdate(); });
    ForEachSystem([this](RuntimeSystem& s) { s.FixedStep(*this); });
    // Cleared before the fixed waits resume, so sequences continuing from them see inFixedStep as
    // false.
    m_time.inFixedStep = false;
    ResumeCoroutines(detail::WaitKind::FixedUpdate);
}

void Runtime::ForEachComponent(const std::function<void(Component&)>& fn) {
    // Unlike RunPhase, this reads the size on every pass, so components added by a callback are
    // visited too. It does not check m_enableCalled, so disabled components on active objects are
    // also called.
    for (size_t i = 0; i < m_components.size(); ++i)
        if (Component* c = m_components[i]; c && c->m_awoken && c->gameObject().activeInHierarchy()) fn(*c);
}

void Runtime::SetApplicationPaused(bool paused) {
    m_paused = paused;
    ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Runtime::PassTimeAway(double seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (m_shutDown || !(seconds > 0.0)) return;
    m_time.realtimeSinceStartup += seconds;
    ForEachSystem([this, seconds](RuntimeSystem& s) { s.TimeAway(*this, seconds); });
}

void Runtime::SetApplicationFocused(bool focused) {
    ForEachComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Runtime::Shutdown() {
    if (m_shutDown) return;
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
    TeardownAll();
}

void Runtime::TeardownAll() {
    if (m_shutDown) return;
    // Set before any teardown callback runs, so a nested Shutdown or Frame call returns at once.
    m_shutDown = true;
    TeardownScene(*m_activeScene);
    TeardownScene(*m_persistentScene);
    m_tasks.clear();
    CompactRegistries();
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) { m_sceneBuilders[std::move(name)] = std::move(builder); }

bool Runtime::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        Debug::LogError("Runtime - Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return false;
    }
    // A later request replaces an earlier one that has not been carried out yet, so the last name
    // wins.
    m_pendingScene = std::string(name);
    return true;
}

void Runtime::SwapScene() {
    // The request is cleared first, so a load requested by a teardown callback or the builder is
    // kept for the next frame.
    const std::string name = std::exchange(m_pendingScene, {});
    TeardownScene(*m_activeScene);
    CompactRegistries();
    // This assignment frees the old scene and the objects it still owns, which is why teardown and
    // registry compaction come first.
    m_activeScene = std::make_unique<Scene>(name);
    SuspendWaking();
    auto builder = m_sceneBuilders.find(name)->second;  // a copy: the builder may register scenes
    builder(*this, *m_activeScene);
    ResumeWaking();
    onSceneLoaded.Invoke(*m_activeScene);
}

void Runtime::TeardownScene(Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects()) Teardown(*root);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    if (object.transform().parent()) {
        Debug::LogWarning("Runtime - DontDestroyOnLoad only works for root objects");
        return;
    }
    MoveToScene(object, *m_persistentScene);
}

void Runtime::MoveToScene(GameObject& object, Scene& scene) {
    if (object.m_scene == &scene) return;
    Scene& from = *object.m_scene;
    std::vector<GameObject*> subtree{&object};
    // The list grows while it is walked, collecting children level by level; indexing stays valid
    // when push_back reallocates.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform().children()) subtree.push_back(&c->gameObject());
    for (GameObject* go : subtree) {
        auto it = std::find_if(from.m_objects.begin(), from.m_objects.end(), [go](const auto& p) { return p.get() == go; });
        if (it == from.m_objects.end()) continue;
        // Only ownership moves: the object keeps its address, so pointers to it stay valid. The
        // emptied slot is then erased from the old scene.
        scene.m_objects.push_back(std::move(*it));
        from.m_objects.erase(it);
        go->m_scene = &scene;
    }
}

GameObject* Runtime::Find(std::string_view name) const {
    // The active scene is searched first, so its match wins over a persistent object of the same
    // name.
    for (const Scene* s : {m_activeScene.get(), m_persistentScene.get()})
        for (const auto& o : s->m_objects)
            if (!o->isTornDown() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const Scene* s : {m_activeScene.get(), m_persistentScene.get()})
        for (const auto& o : s->m_objects)
            if (!o->isTornDown() && o->activeInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    return out;
}

size_t Runtime::liveComponentCount() const {
    return static_cast<size_t>(std::count_if(m_components.begin(), m_components.end(), [](Component* c) { return c != nullptr; }));
}

}  // namespace engine
