// The gameplay benchmarks' game: the real scenes booted headless over a temporary data folder (as the
// headless runner does), with the level the game manager loads swapped for a generated 15-pattern level and
// a finger that slides across the screen to start and steer the run.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchCatalogue.h"
#include "content/GameContent.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/PlatformFrameSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/EventSystem.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelGenerator.h"
#include "game/levels/ObstacleManager.h"
#include "game/player/Player.h"
#include "game/track/BezierSpline.h"
#include "game/track/RoadMesh.h"

namespace bench {

// A fresh folder under the system's temporary one, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The first generated level with the most patterns the generator draws (15); the random state is put back
// to the game's seed afterwards.
inline std::shared_ptr<Tolvane::LevelInfo> FifteenPatternLevel(const Tolvane::LevelCatalogue& catalogue) {
    for (uint32_t seed = 1; seed < 10000; ++seed) {
        engine::Random::InitState(seed);
        auto level = Tolvane::BuildRandomLevel(catalogue, false);
        if (level && level->patterns.size() == 15) return level;
    }
    return nullptr;
}

class BenchGame {
public:
    BenchGame() {
        const Tolvane::LevelCatalogue* catalogue = ShippedCatalogue();
        if (catalogue) m_level = FifteenPatternLevel(*catalogue);
        engine::PlatformOptions options;
        options.dataDirectory = m_dir.path();
        options.contentDirectory = TOLVANE_CONTENT_DIR;
        options.utcNow = 1709632800;
        options.report = [this](const std::string& message) { Problem("platform: " + message); };
        m_platform = engine::MakeFakePlatform(options);
        runtime = std::make_unique<engine::Runtime>();
        runtime->SetPlatform(m_platform.get());
        runtime->AddSystem<engine::PlatformFrameSystem>();
        engine::Random::InitState(7);
        engine::Screen::SetSize(1080, 1920);
        // Every level the manager loads plays the 15-pattern level; a fresh copy each time, since the level
        // builder writes its boss-health estimate into the level it plays.
        m_swap = Tolvane::GameManager::onLevelLoaded.Subscribe([this] {
            if (Tolvane::Level* level = Tolvane::GameManager::level(); level && m_level)
                level->setCurrentLevelInfo(std::make_shared<Tolvane::LevelInfo>(*m_level));
        });
        Tolvane::RegisterScenes(*runtime, Tolvane::GameContent::Load(TOLVANE_CONTENT_DIR));
        runtime->LoadScene("InitScene");
    }
    ~BenchGame() {
        runtime->Shutdown();
        runtime.reset();
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // Why the game cannot be benchmarked, or "".
    std::string fault() const {
        if (!m_level) return "no 15-pattern level from the shipped catalogue";
        if (!m_firstProblem.empty()) return m_firstProblem;
        return "";
    }
    const Tolvane::LevelInfo* fifteenPatternLevel() const { return m_level.get(); }

    void Frame() { runtime->Frame(1.0 / 60.0); }

    // The main scene's first level built (the scene loads one as it starts), within `limit` frames.
    Tolvane::Level* FirstLevel(int limit = 600) {
        for (int i = 0; i < limit && !Ready(); ++i) Frame();
        return Ready() ? Tolvane::GameManager::level() : nullptr;
    }
    // The current level destroyed, with one frame for the destruction to happen.
    void RemoveLevel() {
        if (Tolvane::GameManager* manager = Tolvane::GameManager::instance()) manager->RemoveCurrentLevel();
        Frame();
    }
    // Loads a level through the game manager and runs frames until its road and arena are built; the
    // number of frames it took, or -1 past `limit`.
    int LoadLevel(int limit = 10) {
        LiftFinger();   // the new level waits for a new slide
        Tolvane::GameManager::instance()->LoadLevel(0);
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (Ready()) return i;
        }
        return -1;
    }

    // Presses, and moves the finger along a slow side-to-side sweep: one frame each. The first slide starts
    // the run; the sweep keeps the character weaving across the road.
    void SlideFrame() {
        engine::EventSystem& events = engine::EventSystem::current();
        const engine::Vector2 centre(540.0f, 700.0f);
        if (!m_fingerDown) {
            events.BeginPointer(0, centre);
            m_fingerDown = true;
            m_sweep = 0;
        } else {
            ++m_sweep;
            events.MovePointer(0, centre + engine::Vector2(200.0f * std::sin(0.05f * static_cast<float>(m_sweep)), 0.0f));
        }
        Frame();
    }
    void LiftFinger() {
        if (!m_fingerDown) return;
        engine::EventSystem::current().EndPointer(0, engine::Vector2(540.0f, 700.0f));
        m_fingerDown = false;
    }
    // Slides until the run has started and the character is `fraction` of the way along the road; false
    // when it dies or stalls first.
    bool PlayTo(float fraction, int limit = 60 * 120) {
        for (int i = 0; i < limit; ++i) {
            const Tolvane::Player* p = player();
            if (!p || p->isDead()) return false;
            if (p->splineDist() >= fraction * roadLength()) return true;
            SlideFrame();
        }
        return false;
    }

    Tolvane::Player* player() const {
        Tolvane::Level* level = Tolvane::GameManager::level();
        return level ? level->player() : nullptr;
    }
    float roadLength() const {
        Tolvane::Level* level = Tolvane::GameManager::level();
        const auto* manager = level ? level->gameObject().GetComponentInChildren<Tolvane::ObstacleManager>() : nullptr;
        return manager ? manager->splineLenght() : 0.0f;
    }
    BezierSpline* roadSpline() const {
        Tolvane::Level* level = Tolvane::GameManager::level();
        return level ? level->gameObject().GetComponentInChildren<BezierSpline>() : nullptr;
    }

    std::unique_ptr<engine::Runtime> runtime;

private:
    static bool Ready() {
        const Tolvane::Level* level = Tolvane::GameManager::level();
        return level && level->bossZone();
    }
    void Problem(const std::string& line) {
        if (m_firstProblem.empty()) m_firstProblem = line;
        std::fprintf(stderr, "%s\n", line.c_str());
    }

    engine::LogSink m_sink{[this](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) Problem("error: " + std::string(line));
        if (level == engine::LogLevel::Warning) Problem("warning: " + std::string(line));
    }};
    TempDir m_dir;
    std::unique_ptr<engine::PlatformServices> m_platform;
    std::shared_ptr<Tolvane::LevelInfo> m_level;
    engine::Subscription m_swap;
    std::string m_firstProblem;
    bool m_fingerDown = false;
    int m_sweep = 0;
};

// The window's road cross-section (asphalt between kerb bands, edges dropping away) over `spline`, built.
inline std::unique_ptr<RoadMesh> BuildRoadMesh(BezierSpline& spline) {
    auto road = std::make_unique<RoadMesh>(spline);
    road->m_shape = {{-3.75f, -0.6f}, {-3.6f, 0.0f}, {-3.45f, 0.0f}, {-3.44f, 0.0f},
                     {3.44f, 0.0f},   {3.45f, 0.0f}, {3.6f, 0.0f},   {3.75f, -0.6f}};
    road->OnValidate();
    return road;
}

}  // namespace bench
