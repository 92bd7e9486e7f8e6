// Test fixture for the application core: a real runtime on the local platform fakes in a scratch data
// directory, with the mixer's parameters exposed and an ApplicationManager holding the test's config and
// assets. Relaunch() quits and starts again on the same data, as a player's next launch does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/platform/PlatformFrameSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/ScratchDir.h"
#include "game/core/ApplicationManager.h"
#include "game/core/SaveFileFormat.h"

namespace core_test {

using platform_test::ReadText;
using platform_test::ScratchDir;
using platform_test::WriteText;

// 2024-03-05 10:00:00 UTC, a Tuesday.
inline constexpr int64_t kMarch5 = 1709632800;
inline constexpr int64_t kDay = 86400;

inline Tolvane::GameAssets SmallCatalogue() {
    using Tolvane::ClaimType;
    Tolvane::GameAssets assets;
    assets.unlockableDances = {{"d0", ClaimType::Shop, "d0"}, {"d1", ClaimType::RV, "d1"}, {"d2", ClaimType::Shop, "d2"}};
    assets.unlockableFinishers = {{"f0", ClaimType::Shop, "f0"}, {"f1", ClaimType::Boss, "f1"},
                                  {"f2", ClaimType::Shop, "f2"}, {"f3", ClaimType::Boss, "f3"}};
    assets.unlockableAccessories = {{"a0", ClaimType::RV, "a0"}, {"a1", ClaimType::Shop, "a1"}};
    return assets;
}

// A save file as any writer of the format makes it: the stream bytes around `json`.
inline std::string SaveFileBytes(const std::string& json) { return *Tolvane::EncodeSaveFile(json); }

class CoreTest : public ::testing::Test {
protected:
    CoreTest() { config.Validate(); }
    ~CoreTest() override { Stop(); }

    // Starts a runtime and wakes the manager; its Start (loading the data) runs with the first frame.
    void Launch() {
        engine::PlatformOptions options;
        options.dataDirectory = dir.Path();
        options.contentDirectory = dir.Path() / "content";
        options.utcNow = now;
        options.remoteOverrides = remote;
        options.ads = ads;
        options.report = [this](const std::string& m) { logs.push_back(m); };
        platform = engine::MakeFakePlatform(options);
        for (const char* p : {"Master", "Music", "Sfx"}) platform->audioMixer.Expose(p, 0.0f);
        runtime = std::make_unique<engine::Runtime>();
        runtime->SetPlatform(platform.get());
        runtime->AddSystem<engine::PlatformFrameSystem>();
        Tolvane::GameAssets withMixer = assets;
        withMixer.audioMixer = &platform->audioMixer;
        engine::Template manager{"ApplicationManager", [this, withMixer](engine::GameObject& root) {
                                     root.AddComponent<Tolvane::ApplicationManager>().SetAssets(config, withMixer);
                                 }};
        runtime->Instantiate(manager);
    }
    // Launches and runs the start-up sequence to its end (data loaded, clocks checked).
    void LaunchAndStart() {
        Launch();
        StepFrames(2);
    }
    // Quits the way the application does (OnApplicationQuit, teardown).
    void Stop() {
        if (runtime) runtime->Shutdown();
        runtime.reset();
        platform.reset();
    }
    void Relaunch() {
        Stop();
        LaunchAndStart();
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) runtime->Frame(1.0 / 60.0);
    }

    static Tolvane::GameDatas& datas() { return Tolvane::ApplicationManager::datas(); }
    std::filesystem::path SavePath() const { return dir.Path() / "product.sav"; }
    // The JSON text inside the save file (fails the test when the file is not a complete stream).
    nlohmann::json SavedJson() const {
        std::string error;
        const auto text = Tolvane::DecodeSaveFile(ReadText(SavePath()), &error);
        EXPECT_TRUE(text.has_value()) << error;
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    bool LogContains(const std::string& part) const {
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    ScratchDir dir;
    Tolvane::GameConfig config;
    Tolvane::GameAssets assets = SmallCatalogue();
    std::optional<int64_t> now = kMarch5;
    std::map<std::string, std::string> remote;
    engine::AdsMode ads = engine::AdsMode::Always;
    std::vector<std::string> logs;
    engine::LogSink sink{[this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); }};
    std::unique_ptr<engine::PlatformServices> platform;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace core_test
