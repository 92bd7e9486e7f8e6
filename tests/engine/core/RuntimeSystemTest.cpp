// Frame subsystems: each hook runs once per frame in its slot, and a system may add another while it runs.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"

using namespace enginetest;

namespace {
struct Late : engine::RuntimeSystem {
    Log* log;
    explicit Late(Log& l) : log(&l) {}
    void Update(engine::Runtime&) override { log->Add("late.Update"); }
};
struct Early : engine::RuntimeSystem {
    Log* log;
    explicit Early(Log& l) : log(&l) {}
    void BeginFrame(engine::Runtime&) override { log->Add("early.BeginFrame"); }
    void Update(engine::Runtime& r) override {
        log->Add("early.Update");
        // Adding systems from inside a hook must not disturb the walk over the list (it may reallocate).
        if (!r.GetSystem<Late>()) {
            r.AddSystem<Late>(*log);
            for (int i = 0; i < 32; ++i) r.AddSystem<engine::RuntimeSystem>();
        }
    }
    void LateUpdate(engine::Runtime&) override { log->Add("early.LateUpdate"); }
};
}  // namespace

TEST(RuntimeSystem, HooksRunInTheirSlotsAndSystemsMayJoinMidFrame) {
    Log log;
    RuntimeFixture f;
    f.runtime.AddSystem<Early>(log);
    auto& rec = f.runtime.CreateGameObject("A").AddComponent<Recorder>(log);
    (void)rec;
    f.runtime.time().fixedDeltaTime = 1.0f;  // no physics step in these frames
    f.StepFrames(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "A.Awake", "A.OnEnable", "early.BeginFrame", "A.Start", "A.Update", "early.Update",
                             "late.Update", "A.LateUpdate", "early.LateUpdate",
                             "early.BeginFrame", "A.Update", "early.Update", "late.Update", "A.LateUpdate",
                             "early.LateUpdate"}));
}
