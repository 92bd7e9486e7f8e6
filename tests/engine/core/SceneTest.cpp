// Scenes: loading by name on a later frame, the loaded signal, and objects that survive loads.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "engine/core/Log.h"

using namespace enginetest;

TEST(Scene, LoadsOnALaterFrameAndKeepsPersistentObjects) {
    Log log;
    RuntimeFixture f;
    // The callbacks pass false for recordFrames so that Update and LateUpdate lines do not clutter
    // the expected log. They hold the local log by reference and run only while this test steps
    // frames.
    f.runtime.RegisterScene("First", [&](engine::Runtime& r, engine::Scene&) {
        r.CreateGameObject("Old").AddComponent<Recorder>(log, false);
    });
    f.runtime.RegisterScene("Second", [&](engine::Runtime& r, engine::Scene&) {
        r.CreateGameObject("New").AddComponent<Recorder>(log, false);
        r.CreateGameObject("Other").AddComponent<Recorder>(log, false);
    });
    auto sub = f.runtime.onSceneLoaded.Subscribe([&](engine::Scene& s) { log.Add("loaded " + s.name()); });
    auto& keeper = f.runtime.CreateGameObject("Keeper");
    keeper.AddComponent<Recorder>(log, false);
    f.runtime.DontDestroyOnLoad(keeper);

    ASSERT_TRUE(f.runtime.LoadSceneAsync("First"));
    // The request only marks a load as pending; the frame stepped below carries it out.
    EXPECT_TRUE(f.runtime.isSceneLoading());
    log.Add("requested");
    f.StepFrames(1);
    // Drops the lines of the first load. Old has already started by then, so the second log begins
    // with its OnDisable.
    log.Take();
    f.runtime.LoadSceneAsync("Second");
    // The keeper also has a recorder, so the absence of Keeper lines below shows that it was
    // neither disabled nor woken again by the load.
    f.StepFrames(1);
    // Every object of the new scene wakes before any of them starts; the old scene is gone; the keeper stays.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable",
                                                   "Other.Awake", "Other.OnEnable", "loaded Second", "New.Start",
                                                   "Other.Start"}));
    EXPECT_EQ(f.runtime.activeScene().name(), "Second");
    EXPECT_NE(f.runtime.Find("Keeper"), nullptr);
    EXPECT_EQ(f.runtime.Find("Old"), nullptr);
}

TEST(Scene, AnUnknownSceneIsRefusedWithAMessage) {
    RuntimeFixture f;
    std::string message;
    // The sink must exist before the call, since it captures the message logged when the load is
    // refused. The test looks for the scene's name in that message, not for its exact wording.
    engine::LogSink sink([&](engine::LogLevel, std::string_view m) { message = m; });
    EXPECT_FALSE(f.runtime.LoadSceneAsync("Nowhere"));
    EXPECT_NE(message.find("Nowhere"), std::string::npos);
    EXPECT_FALSE(f.runtime.isSceneLoading());
}
