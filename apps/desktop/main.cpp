// tolvane: the desktop front end. Opens the portrait window, wires SDL input and audio to the engine, runs
// one runtime frame per displayed frame capped at the rate the game asks for, and draws the render data with
// GLES3.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

#include "apps/desktop/CanvasRenderer.h"
#include "apps/desktop/DesktopOptions.h"
#include "apps/desktop/FrameStats.h"
#include "apps/desktop/LevelView.h"
#include "apps/desktop/SdlAudio.h"
#include "apps/desktop/SdlInput.h"
#include "apps/desktop/SdlSession.h"
#include "apps/gfx/GlesRenderer.h"
#include "content/GameContent.h"
#include "content/scenes/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/FakeAdvertOverlay.h"
#include "engine/platform/FramePacing.h"
#include "engine/platform/PlatformFrameSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/AutoplayPlayer.h"
#include "game/levels/LevelCatalogueLoader.h"

#ifndef TOLVANE_CONTENT_DIR
#define TOLVANE_CONTENT_DIR "content"
#endif

namespace {

using Clock = std::chrono::steady_clock;
using namespace Tolvane::Desktop;

// How long a stand-in advert plays before it can reward.
constexpr double kAdvertSeconds = 5.0;

// The left mouse button as finger 0 for the user interface, in drawable pixels from the lower left.
void FeedPointer(const SDL_Event& event, SDL_Window* window, int pixelWidth, int pixelHeight) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    auto at = [&](int x, int y) {
        return engine::Vector2(static_cast<float>(x) * pixelWidth / windowWidth,
                               static_cast<float>(windowHeight - y) * pixelHeight / windowHeight);
    };
    engine::EventSystem& events = engine::EventSystem::current();
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT)
        events.BeginPointer(0, at(event.button.x, event.button.y));
    else if (event.type == SDL_MOUSEMOTION)
        events.MovePointer(0, at(event.motion.x, event.motion.y));
    else if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT)
        events.EndPointer(0, at(event.button.x, event.button.y));
}

// `viewLevel`: --view-level flies over a level's road; without it the game's own scenes run.
int Run(const DesktopOptions& options, bool viewLevel) {
    std::string error;
    const std::filesystem::path dataDir = engine::ResolveDataDirectory(options.dataDir, &error);
    if (dataDir.empty()) {
        std::cerr << "tolvane: no data directory: " << error << "\n";
        return 1;
    }
    const std::filesystem::path content = TOLVANE_CONTENT_DIR;
    const Tolvane::LevelCatalogueLoad load = Tolvane::LoadLevelCatalogue(content / "data");
    if (viewLevel && !load.ok()) {
        std::cerr << "tolvane: the level catalogue in " << (content / "data").string() << " is broken:\n";
        for (const std::string& message : load.errors) std::cerr << "  " << message << "\n";
        return 1;
    }

    SdlSession session("Tolvane", options.width, options.height);
    if (!session.ok()) {
        std::cerr << "tolvane: " << session.error() << "\n";
        return 1;
    }
    std::unique_ptr<gfx::GlesRenderer> renderer = gfx::GlesRenderer::Create(TOLVANE_DEFAULT_FONT, error);
    if (!renderer) {
        std::cerr << "tolvane: the renderer cannot start: " << error << "\n";
        return 1;
    }
    std::unique_ptr<CanvasRenderer> canvases = CanvasRenderer::Create(TOLVANE_DEFAULT_FONT, error);
    if (!canvases) {
        std::cerr << "tolvane: the screens cannot be drawn: " << error << "\n";
        return 1;
    }

    engine::Debug::Log(std::string("tolvane - ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
                       reinterpret_cast<const char*>(glGetString(GL_VERSION)) + (session.vsync() ? ", vsync" : ", no vsync"));

    engine::PlatformOptions platformOptions;
    platformOptions.dataDirectory = dataDir;
    platformOptions.contentDirectory = content;
    platformOptions.utcNow = options.now;
    platformOptions.remoteOverrides = options.remote;
    platformOptions.ads = options.ads;
    platformOptions.advertSeconds = kAdvertSeconds;
    std::unique_ptr<engine::PlatformServices> platform = engine::MakeFakePlatform(platformOptions);
    platform->display.vSyncCount = 1;
    for (const char* channel : {"Master", "Music", "Sfx"}) platform->audioMixer.Expose(channel, 0.0f);
    platform->audioMixer.SetFloat("Music", -6.0f);

    engine::Runtime runtime;
    runtime.SetPlatform(platform.get());
    engine::Random::InitState(options.seed);
    auto& input = runtime.GetOrAddSystem<engine::InputSystem>();
    engine::RenderWorld& world = engine::RenderWorld::Of(runtime);
    int pixelWidth = 0, pixelHeight = 0;
    session.DrawableSize(pixelWidth, pixelHeight);
    world.SetScreenSize(pixelWidth, pixelHeight);

    // The audio device goes before the runtime that owns the system it plays.
    SdlAudio audio(runtime.GetOrAddSystem<engine::AudioSystem>());
    if (!audio.open()) engine::Debug::LogWarning("tolvane - no audio device, running silent: " + audio.error());

    if (viewLevel) {
        const LevelViewSounds sounds{engine::SynthClips::Click(), engine::SynthClips::Pickup(), engine::SynthClips::Hit(),
                                     engine::SynthClips::MusicLoop()};
        try {
            const float length = BuildLevelView(runtime, *load.catalogue, options.viewLevel, sounds);
            engine::Debug::Log("tolvane - level " + std::to_string(options.viewLevel) + ": road of " +
                               std::to_string(static_cast<int>(length)) + " units");
        } catch (const std::exception& e) {
            std::cerr << "tolvane: level " << options.viewLevel << " cannot be built: " << e.what() << "\n";
            return 1;
        }
    } else {
        runtime.AddSystem<engine::PlatformFrameSystem>();
        Tolvane::RegisterScenes(runtime, Tolvane::GameContent::Load(content));
        engine::GameObject& overlay = runtime.CreateGameObject("AdvertOverlay");
        overlay.AddComponent<engine::FakeAdvertOverlay>();
        runtime.DontDestroyOnLoad(overlay);
        runtime.LoadScene("InitScene");
    }
    // --autoplay: the built-in player slides and taps through the same input a person gives, on the road
    // and on the screens: it collects ×3 by advert and revives once when an advert can be had.
    std::unique_ptr<Tolvane::Autoplay::AutoplayPlayer> autoplay;
    if (options.autoplay && !viewLevel) {
        Tolvane::Autoplay::AutoplaySettings settings;
        settings.screens.collectX3 = true;
        autoplay = std::make_unique<Tolvane::Autoplay::AutoplayPlayer>(runtime, settings);
    }

    std::vector<bool> taken(options.screenshots.size(), false);
    FrameStats stats;
    const auto started = Clock::now();
    const auto secondsSince = [](Clock::time_point from) {
        return std::chrono::duration<double>(Clock::now() - from).count();
    };
    auto last = started;
    auto pausedAt = started;
    double deadline = 0.0;  // seconds since `started`
    bool paused = false, running = true;
    int result = 0;
    while (running) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!paused) {
                            paused = true;
                            pausedAt = Clock::now();
                            input.ReleaseAll();
                            runtime.SetApplicationFocused(false);
                            runtime.SetApplicationPaused(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        if (paused) {
                            paused = false;
                            // The time away is real time (the wall clock moved on) but not frame time.
                            runtime.PassTimeAway(secondsSince(pausedAt));
                            runtime.SetApplicationPaused(false);
                            runtime.SetApplicationFocused(true);
                            last = Clock::now();
                        }
                        break;
                    default: break;
                }
            }
            FeedInput(event, session.window(), input);
            if (!viewLevel) FeedPointer(event, session.window(), pixelWidth, pixelHeight);
        }
        if (!running) break;
        if (paused) {
            SDL_WaitEventTimeout(nullptr, 100);
            deadline = secondsSince(started);
            continue;
        }

        const auto frameStart = Clock::now();
        if (autoplay) autoplay->Step();
        // A run that takes screenshots steps whole 1/60 s frames, so that what a picture at a game time shows
        // does not depend on how fast a loaded machine draws (the built-in player acts frame by frame).
        runtime.Frame(options.screenshots.empty() ? std::chrono::duration<double>(frameStart - last).count()
                                                  : 1.0 / 60.0);
        last = frameStart;
        if (runtime.quitRequested()) running = false;

        session.DrawableSize(pixelWidth, pixelHeight);
        world.SetScreenSize(pixelWidth, pixelHeight);
        const auto drawStart = Clock::now();
        renderer->Render(world, pixelWidth, pixelHeight, static_cast<float>(runtime.time().time));
        canvases->Draw(runtime, pixelWidth, pixelHeight);
        glFinish();  // the draw time includes the GPU's (or the software rasteriser's) work
        stats.AddDraw(std::chrono::duration<double>(Clock::now() - drawStart).count(), runtime.frameCount() == 1);

        for (size_t i = 0; i < options.screenshots.size(); ++i) {
            if (taken[i] || runtime.time().time < options.screenshots[i].seconds) continue;
            taken[i] = true;
            if (renderer->SaveScreenshot(options.screenshots[i].file, pixelWidth, pixelHeight, error))
                engine::Debug::Log("tolvane - screenshot " + options.screenshots[i].file.string());
            else {
                std::cerr << "tolvane: " << error << "\n";
                result = 1;
            }
        }
        SDL_GL_SwapWindow(session.window());
        if (options.quitAfter && runtime.time().time >= *options.quitAfter) running = false;

        // Cap at the rate the game set at start-up (the platform default before that) when vertical sync does
        // not (no display, or a faster one).
        const double now = secondsSince(started);
        deadline = engine::NextFrameDeadline(deadline, now, engine::FrameBudgetSeconds(platform->display.targetFrameRate));
        if (deadline > now)
            std::this_thread::sleep_until(started +
                                          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(deadline)));
    }
    stats.SetWallTime(std::chrono::duration<double>(Clock::now() - started).count());
    engine::Debug::Log("tolvane - last frame: " + std::to_string(renderer->stats().drawCalls) + " draw calls, " +
                       std::to_string(renderer->stats().culled) + " culled");
    engine::Debug::Log(stats.Summary());
    runtime.Shutdown();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseDesktopOptions(args);
    if (!parsed.options) {
        std::cerr << "tolvane: " << parsed.error << "\n" << DesktopUsage();
        return 2;
    }
    if (parsed.options->help) {
        std::cout << DesktopUsage();
        return 0;
    }
    // The options keep no trace of whether --view-level was given (its default is level 0), so it is read here.
    const bool viewLevel = std::find(args.begin(), args.end(), "--view-level") != args.end();
    return Run(*parsed.options, viewLevel);
}
