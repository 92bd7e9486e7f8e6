// Wiring of the local platform fakes.
#include "engine/platform/PlatformServices.h"

#include "engine/platform/FakeAdvertKit.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/FakeRemoteConfig.h"

namespace engine {

std::unique_ptr<PlatformServices> MakeFakePlatform(const PlatformOptions& options) {
    auto services = std::make_unique<PlatformServices>();
    const auto& dir = options.dataDirectory;
    services->dataDirectory = dir;
    services->settings = std::make_unique<SettingsStore>(dir / "settings.json");
    services->remoteConfig =
        std::make_unique<FakeRemoteConfig>(dir / "remote_config.json", options.remoteOverrides, options.report);
    services->adverts = std::make_unique<FakeAdvertKit>(options.ads, options.advertSeconds);
    // The clock is a member of the same object, so it outlives the analytics that reads it.
    services->analytics = std::make_unique<FakeAnalytics>(dir / "analytics.jsonl", services->clock, options.report);
    services->haptics = std::make_unique<FakeHaptics>();
    if (options.utcNow) services->clock.SetUtcNow(*options.utcNow);
    services->text = std::make_unique<TextResources>(options.contentDirectory);
    return services;
}

}  // namespace engine
