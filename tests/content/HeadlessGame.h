// The content tests' headless game: the fake platform over a temporary data folder, a runtime with the
// platform's frame system, the shipped content and scenes, "InitScene" loaded first, every warning and
// error logged while it lives kept for the test to read.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/PlatformFrameSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ScratchDir.h"
#include "engine/ui/EventSystem.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"

namespace content_test {

class HeadlessGame {
public:
    // `remote`: remote configuration values, as the runner's --remote KEY=VALUE gives them.
    explicit HeadlessGame(std::map<std::string, std::string> remote = {}) {
        engine::PlatformOptions options;
        options.remoteOverrides = std::move(remote);
        options.dataDirectory = m_dir.Path();
        options.contentDirectory = TOLVANE_CONTENT_DIR;
        options.utcNow = 1709632800;
        options.report = [this](const std::string& message) { problems.push_back("platform: " + message); };
        // Declared before the runtime and released after it, so the runtime's teardown still finds it.
        m_platform = engine::MakeFakePlatform(options);
        runtime = std::make_unique<engine::Runtime>();
        runtime->SetPlatform(m_platform.get());
        runtime->AddSystem<engine::PlatformFrameSystem>();
        engine::Random::InitState(7);
        engine::Screen::SetSize(1080, 1920);
        Tolvane::RegisterScenes(*runtime, Tolvane::GameContent::Load(TOLVANE_CONTENT_DIR));
        runtime->LoadScene("InitScene");
    }
    ~HeadlessGame() {
        runtime->Shutdown();
        runtime.reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Frame(1.0 / 60.0);
    }
    // Frames until `done` holds, at most `limit`; whether it came to hold.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) runtime->Frame(1.0 / 60.0);
        return done();
    }
    // "MainScene" running with the saved level's road built (its arena placed on the level's first frame).
    Tolvane::Level* LevelReady(int limit = 600) {
        FramesUntil([] { return Tolvane::GameManager::level() && Tolvane::GameManager::level()->bossZone(); }, limit);
        return Tolvane::GameManager::level();
    }

    // A finger drags 30 units right across the middle of the screen, one frame a step: the run starts.
    void DragToStartTheRun() {
        engine::EventSystem& events = engine::EventSystem::current();
        const engine::Vector2 centre(540.0f, 700.0f);
        events.BeginPointer(0, centre);
        Frames(1);
        events.MovePointer(0, centre + engine::Vector2(30.0f, 0.0f));
        Frames(1);
        events.EndPointer(0, centre + engine::Vector2(30.0f, 0.0f));
        Frames(1);
    }

    std::vector<std::string> problems;   // warnings and errors, with their level
    std::unique_ptr<engine::Runtime> runtime;

private:
    engine::LogSink m_sink{[this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) problems.push_back("error: " + std::string(line));
        if (level == engine::LogLevel::Warning) problems.push_back("warning: " + std::string(line));
    }};
    platform_test::ScratchDir m_dir;
    std::unique_ptr<engine::PlatformServices> m_platform;
};

// The first object named `name` at or under `root`, depth first; none when there is no such object.
inline engine::GameObject* FindUnder(engine::GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::GameObject* found = FindUnder(child->gameObject(), name)) return found;
    return nullptr;
}

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

}  // namespace content_test
