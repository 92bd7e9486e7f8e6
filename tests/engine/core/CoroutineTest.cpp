// Timed sequences: when each kind of wait resumes, nesting, and what stops a sequence.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/async/Coroutine.h"
#include "engine/core/Log.h"

using namespace enginetest;

namespace {
// Drives sequences through a runtime one frame at a time and compares the lines they write. Host
// adds nothing of its own; it is the component that StartCoroutine and StopCoroutine are called
// on. The helper sequences put Time::frameCount() into their lines, so a log shows both the order
// of events and the frame of each resume. Tests with a Log declare it before the fixture, because
// sequences hold a reference to it and must not outlive it.
class Host : public engine::Component {};

// The wait and the label are taken by value: the body resumes after the starting statement has
// ended and its temporaries are gone.
engine::Coroutine WaitThen(Log& log, engine::detail::WaitAwaiter wait, std::string label) {
    log.Add("begin " + label);
    co_await std::move(wait);
    log.Add(label + " @" + std::to_string(engine::Time::frameCount()));
}

engine::Coroutine Child(Log& log) {
    log.Add("child begin");
    co_await engine::NextFrame();
    log.Add("child end @" + std::to_string(engine::Time::frameCount()));
}

// Started after frame 1, the child ends in frame 2 and the parent goes on in that same frame. The
// 0.1 s then count from 2/60 s, which gives 8/60 s, so frame 8.
engine::Coroutine Parent(Log& log) {
    co_await Child(log);
    log.Add("parent after child @" + std::to_string(engine::Time::frameCount()));
    co_await engine::Seconds(0.1f);
    log.Add("parent end @" + std::to_string(engine::Time::frameCount()));
}
}  // namespace

TEST(Coroutine, EachWaitResumesAtItsMoment) {
    // wait is a factory, so each awaiter is built after frame 1 with the row's time scale in
    // force, not when the table is filled.
    struct Row {
        const char* label;
        std::function<engine::detail::WaitAwaiter()> wait;
        float timeScale;
        int resumeFrame;  // 0 = never within the run
    };
    bool flag = false;
    // At half speed 0.5 s takes 60 frames instead of 30, hence 1 + 60 = 61. A frozen clock stops
    // Seconds but not SecondsRealtime.
    const Row rows[] = {
        {"next", [] { return engine::NextFrame(); }, 1.0f, 2},
        // 0.5 s counted from the end of frame 1: frame 31 reaches 31/60 s >= 1/60 + 0.5.
        {"seconds", [] { return engine::Seconds(0.5f); }, 1.0f, 31},
        {"seconds at half speed", [] { return engine::Seconds(0.5f); }, 0.5f, 61},
        {"seconds frozen", [] { return engine::Seconds(0.5f); }, 0.0f, 0},
        {"realtime frozen", [] { return engine::SecondsRealtime(0.5f); }, 0.0f, 31},
        {"until", [&flag] { return engine::Until([&flag] { return flag; }); }, 1.0f, 5},
    };
    for (const Row& row : rows) {
        Log log;
        RuntimeFixture f;
        // The previous row left the flag true, which would satisfy the "until" row before frame 5.
        flag = false;
        auto& host = f.runtime.CreateGameObject("H").AddComponent<Host>();
        f.runtime.time().timeScale = row.timeScale;
        f.StepFrames(1);
        host.StartCoroutine(WaitThen(log, row.wait(), row.label));
        ASSERT_EQ(log.lines.size(), 1u) << row.label << ": the body runs at once up to its first wait";
        // Frame 70 lies past the latest expected resume, 61, so a row that expects 0 has had time
        // to fail.
        for (int frame = 2; frame <= 70; ++frame) {
            if (frame == 5) flag = true;
            f.StepFrames(1);
        }
        const std::string expected = row.resumeFrame ? std::string(row.label) + " @" + std::to_string(row.resumeFrame) : "";
        EXPECT_EQ(log.lines.size() > 1 ? log.lines[1] : "", expected) << row.label;
    }
}

TEST(Coroutine, AwaitingASequenceRunsItNestedAndGoesOnWhenItEnds) {
    Log log;
    RuntimeFixture f;
    auto& host = f.runtime.CreateGameObject("H").AddComponent<Host>();
    f.StepFrames(1);
    host.StartCoroutine(Parent(log));
    f.StepFrames(20);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"child begin", "child end @2", "parent after child @2", "parent end @8"}));
    EXPECT_EQ(f.runtime.runningCoroutineCount(), 0u);
}

TEST(Coroutine, DeactivationAndStopEndSequencesButDisablingTheComponentDoesNot) {
    Log log;
    RuntimeFixture f;
    auto& go = f.runtime.CreateGameObject("H");
    auto& host = go.AddComponent<Host>();
    // The state comes in as parameters, which are stored in the coroutine frame; captures would
    // stay behind in the lambda object.
    auto ticker = [](Log& l, std::string name) -> engine::Coroutine {
        for (;;) {
            co_await engine::NextFrame();
            l.Add(name);
        }
    };
    host.StartCoroutine(ticker(log, "a"));
    auto b = host.StartCoroutine(ticker(log, "b"));
    f.StepFrames(1);
    host.setEnabled(false);
    f.StepFrames(1);
    host.StopCoroutine(b);
    f.StepFrames(1);
    // No frame runs between the two calls, so "a" must end at the deactivation itself and must not
    // come back with the object.
    go.SetActive(false);
    go.SetActive(true);
    f.StepFrames(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a", "b", "a", "b", "a"}));
    EXPECT_EQ(f.runtime.runningCoroutineCount(), 0u);
}

TEST(Coroutine, StartingOnAnInactiveObjectIsRefusedAndASequenceMayDeactivateItsOwnObject) {
    Log log;
    RuntimeFixture f;
    auto& go = f.runtime.CreateGameObject("H");
    auto& host = go.AddComponent<Host>();
    go.SetActive(false);
    std::vector<std::string> errors;
    {
        engine::LogSink sink([&](engine::LogLevel, std::string_view m) { errors.emplace_back(m); });
        EXPECT_FALSE(host.StartCoroutine(WaitThen(log, engine::NextFrame(), "x")));
    }
    EXPECT_EQ(errors.size(), 1u);
    // Not even "begin x" was written, so the refused body never ran up to its first wait.
    EXPECT_TRUE(log.lines.empty());

    go.SetActive(true);
    auto selfStopping = [](Log& l, engine::GameObject& owner) -> engine::Coroutine {
        co_await engine::NextFrame();
        owner.SetActive(false);  // stops this very sequence: it ends at its next wait
        l.Add("after deactivation");
        co_await engine::NextFrame();
        l.Add("never");
    };
    host.StartCoroutine(selfStopping(log, go));
    f.StepFrames(3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"after deactivation"}));
}

TEST(Coroutine, DestroyingTheOwnerReleasesTheFrameBeforeTheComponent) {
    RuntimeFixture f;
    auto alive = std::make_shared<int>(1);
    std::weak_ptr<int> watch = alive;
    auto& go = f.runtime.CreateGameObject("H");
    auto& host = go.AddComponent<Host>();
    // The frame's parameter becomes the only strong reference, so watch expires exactly when the
    // frame is freed. The endless loop rules out a release by normal completion.
    host.StartCoroutine([](std::shared_ptr<int> keep) -> engine::Coroutine {
        (void)keep;
        for (;;) co_await engine::Seconds(10.0f);
    }(std::move(alive)));
    EXPECT_FALSE(watch.expired());
    f.runtime.Destroy(go);
    f.StepFrames(1);
    EXPECT_TRUE(watch.expired());
}
