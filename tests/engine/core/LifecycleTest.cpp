// The lifecycle order of components, scenario by scenario: each row drives a runtime and compares the log
// of (object.moment) lines with the expected one.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"

using namespace enginetest;
using Lines = std::vector<std::string>;

namespace {

// Runs each scenario against a fresh runtime and compares the complete log, so a missing, extra or
// misplaced callback fails the row. The run function builds objects with Recorder components,
// steps frames and may add marker lines of its own between the callbacks. Rows that are not about
// start-up step one frame and call log.Take() first, which drops the lines written so far.
struct Scenario {
    const char* name;
    std::function<void(RuntimeFixture&, Log&)> run;
    Lines expected;
};

// The returned template refers to the log, so it must not be instantiated after that log is gone.
// Passing false for frames leaves out the per-frame lines and keeps the wake, enable, start and
// teardown ones.
engine::Template RecorderTemplate(const std::string& name, Log& log, bool frames = true) {
    return {name, [&log, frames](engine::GameObject& root) { root.AddComponent<Recorder>(log, frames); }};
}

class Lifecycle : public ::testing::TestWithParam<Scenario> {};

TEST_P(Lifecycle, FollowsTheHostOrder) {
    Log log;  // outlives the runtime, whose teardown still logs
    RuntimeFixture f;
    f.runtime.time().fixedDeltaTime = 1.0f / 60.0f;  // one physics step per frame keeps the logs short
    GetParam().run(f, log);
    // The comparison happens while the runtime is still alive, so a row that wants teardown lines
    // has to cause them itself with Destroy or Shutdown.
    EXPECT_EQ(log.lines, GetParam().expected);
}

const Scenario kScenarios[] = {
    {"InstantiateWakesInsideTheCallAndStartsNextFrame",
     [](RuntimeFixture& f, Log& log) {
         f.runtime.Instantiate(RecorderTemplate("A", log));
         log.Add("returned");
         f.StepFrames(1);
     },
     {"A.Awake", "A.OnEnable", "returned", "A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}},
    {"SpawnedInUpdateStartsBeforeLateUpdateAndUpdatesNextFrame",
     [](RuntimeFixture& f, Log& log) {
         auto& a = f.runtime.CreateGameObject("A");
         auto& rec = a.AddComponent<Recorder>(log);
         f.StepFrames(1);
         log.Take();
         // The recorder keeps its callback until the runtime is torn down, after this function has
         // returned; a static can be used there without a capture. It is assigned anew on each run
         // because it refers to that run's log.
         static engine::Template child;
         child = RecorderTemplate("B", log);
         rec.onUpdate = [&f](Recorder& self) {
             // The guard lets only frame 2 spawn; without it frame 3 would create a second B. B
             // misses the Update pass already under way, but starts in time for LateUpdate of
             // frame 2.
             if (f.runtime.frameCount() == 2) f.runtime.Instantiate(child);
             (void)self;
         };
         f.StepFrames(2);
     },
     {"A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "B.Start", "A.LateUpdate", "B.LateUpdate",
      "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
    {"SpawnedInFixedUpdateUpdatesThisFrame",
     [](RuntimeFixture& f, Log& log) {
         auto& rec = f.runtime.CreateGameObject("A").AddComponent<Recorder>(log);
         f.StepFrames(1);
         log.Take();
         static engine::Template child;
         child = RecorderTemplate("B", log);
         rec.onFixedUpdate = [&f](Recorder&) {
             // Created during the physics step, B gets no FixedUpdate in frame 2, yet it starts
             // before the Update pass and so takes part in it.
             if (f.runtime.frameCount() == 2) f.runtime.Instantiate(child);
         };
         f.StepFrames(1);
     },
     {"A.FixedUpdate", "B.Awake", "B.OnEnable", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}},
    {"DestroyIsDeferredToTheEndOfTheFrameChildrenFirst",
     [](RuntimeFixture& f, Log& log) {
         auto& parent = f.runtime.CreateGameObject("P");
         parent.AddComponent<Recorder>(log, false);
         auto& child = f.runtime.CreateGameObject("C", &parent.transform());
         auto& rec = child.AddComponent<Recorder>(log);
         f.StepFrames(1);
         log.Take();
         rec.onUpdate = [&f, &parent, &log](Recorder&) {
             f.runtime.Destroy(parent);
             // Destroy has only marked the parent here, so the handle still reads as set and C
             // gets its LateUpdate. At the end of the frame disabling goes parent first,
             // destruction child first.
             log.Add(engine::Ref<engine::GameObject>(parent) ? "still alive" : "gone");
         };
         f.StepFrames(2);
     },
     {"C.FixedUpdate", "C.Update", "still alive", "C.LateUpdate", "P.OnDisable", "C.OnDisable", "C.OnDestroy",
      "P.OnDestroy"}},
    {"DisabledComponentStartsOnlyWhenFirstEnabled",
     [](RuntimeFixture& f, Log& log) {
         auto& go = f.runtime.CreateGameObject("A");
         // The object is inactive while the component is added, which holds back Awake until the
         // component has been disabled. Activation then gives Awake without OnEnable.
         go.SetActive(false);
         auto& rec = go.AddComponent<Recorder>(log, false);
         rec.setEnabled(false);
         go.SetActive(true);
         log.Add("activated");
         f.StepFrames(2);
         rec.setEnabled(true);
         f.StepFrames(1);
         // A later off and on repeats OnDisable and OnEnable, but Start does not run a second
         // time.
         rec.setEnabled(false);
         rec.setEnabled(true);
         f.StepFrames(1);
     },
     {"A.Awake", "activated", "A.OnEnable", "A.Start", "A.OnDisable", "A.OnEnable"}},
    {"DeactivatingAParentDisablesChildrenAndReactivationDoesNotWakeTwice",
     [](RuntimeFixture& f, Log& log) {
         auto& parent = f.runtime.CreateGameObject("P");
         auto& child = f.runtime.CreateGameObject("C", &parent.transform());
         child.AddComponent<Recorder>(log, false);
         f.StepFrames(1);
         parent.SetActive(false);
         f.StepFrames(1);
         parent.SetActive(true);
     },
     {"C.Awake", "C.OnEnable", "C.Start", "C.OnDisable", "C.OnEnable"}},
    {"InactiveObjectsNeverWakeAndGetNoDestroyCallback",
     [](RuntimeFixture& f, Log& log) {
         static engine::Template t;
         t = RecorderTemplate("A", log);
         // The copy is built inactive and never wakes, so its destruction has no OnDestroy to pair
         // with an Awake and the log stays empty.
         t.active = false;
         auto& go = f.runtime.Instantiate(t);
         f.StepFrames(1);
         f.runtime.Destroy(go);
         f.StepFrames(1);
     },
     {}},
    {"TimeScaleZeroStopsPhysicsStepsButNotUpdate",
     [](RuntimeFixture& f, Log& log) {
         f.runtime.CreateGameObject("A").AddComponent<Recorder>(log);
         f.StepFrames(1);
         log.Take();
         // Scaled time stands still, so no fixed step falls due, while the frame itself still
         // runs.
         f.runtime.time().timeScale = 0.0f;
         f.StepFrames(1);
     },
     {"A.Update", "A.LateUpdate"}},
    {"ApplicationMomentsAndQuitReachEveryActiveComponent",
     [](RuntimeFixture& f, Log& log) {
         f.runtime.CreateGameObject("A").AddComponent<Recorder>(log, false);
         auto& off = f.runtime.CreateGameObject("Off");
         off.AddComponent<Recorder>(log, false);
         // Unlike an object that was never active, this one has already woken, so it still gets
         // OnDestroy. Being inactive, it gets no Pause, Resume, Quit or OnDisable.
         off.SetActive(false);
         f.StepFrames(1);
         log.Take();
         f.runtime.SetApplicationPaused(true);
         f.runtime.SetApplicationPaused(false);
         f.runtime.Shutdown();
     },
     {"A.Pause", "A.Resume", "A.Quit", "A.OnDisable", "A.OnDestroy", "Off.OnDestroy"}},
};

// Row names become test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Scenarios, Lifecycle, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
