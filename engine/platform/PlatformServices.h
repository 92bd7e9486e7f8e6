// Every platform service the game reaches through the runtime: storage, settings, remote configuration,
// adverts, analytics, haptics, mixer, clock, network, display and text resources. The runtime owns one;
// MakeFakePlatform builds the local set used by tests, the headless runner and the desktop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/AdsMode.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DisplaySettings.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Network.h"
#include "engine/platform/ProblemReporter.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/RemoteSettingsService.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/TextResources.h"

namespace engine {

struct PlatformOptions {
    std::filesystem::path dataDirectory;
    std::filesystem::path contentDirectory;
    std::optional<int64_t> utcNow;                       // --now
    std::map<std::string, std::string> remoteOverrides;  // --remote KEY=VALUE
    AdsMode ads = AdsMode::Always;
    double advertSeconds = 2.0;  // how long a fake advert plays
    ProblemReporter report;      // where tolerated problems are reported; empty: stderr
};

struct PlatformServices {
    std::filesystem::path dataDirectory;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<IRemoteConfig> remoteConfig;
    RemoteSettingsService remoteSettings;
    std::unique_ptr<IAdvertKit> adverts;
    std::unique_ptr<IAnalytics> analytics;
    std::unique_ptr<IHaptics> haptics;
    RatingPrompt ratingPrompt;
    AudioMixer audioMixer;
    Clock clock;
    NetworkReachability network;
    DisplaySettings display;
    std::unique_ptr<TextResources> text;
    bool quitRequested = false;
};

// The fakes: settings file "<dataDir>/settings.json" (created, not loaded: the game loads it); analytics
// appended as JSON lines to "<dataDir>/analytics.jsonl", stamped by `clock`; remote values from
// "<dataDir>/remote_config.json" (an object of key → value) overridden by options.remoteOverrides;
// adverts by options.ads. The mixer starts with no parameters: content exposes them.
std::unique_ptr<PlatformServices> MakeFakePlatform(const PlatformOptions& options);

}  // namespace engine
