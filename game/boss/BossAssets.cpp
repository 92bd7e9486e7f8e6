// The catalogue reads of the arena. GameAssets gains its finisher presets and flag pictures with the content
// that fills them; until then the reads see an empty catalogue rather than failing to build.
#include "game/boss/BossAssets.h"

#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"

namespace Tolvane {

namespace {

template <typename Assets>
const std::vector<FinisherPreset>& PresetsOf(const Assets& assets) {
    static const std::vector<FinisherPreset> kNone;
    if constexpr (requires { assets.finisherPresets; }) {
        return assets.finisherPresets;
    } else {
        return kNone;
    }
}

template <typename Assets>
std::vector<std::string> FlagsOf(const Assets& assets) {
    if constexpr (requires { assets.flagsIcons; }) {
        std::vector<std::string> names;
        for (const auto& icon : assets.flagsIcons) names.emplace_back(icon);
        return names;
    } else {
        return {};
    }
}

}  // namespace

const std::vector<FinisherPreset>& FinisherPresets() {
    static const std::vector<FinisherPreset> kNone;
    if (!ApplicationManager::isInitialized()) return kNone;
    return PresetsOf(ApplicationManager::assets());
}

const FinisherPreset& FinisherPresetOrDefault(int index) {
    static const FinisherPreset kDefaults;
    const auto& presets = FinisherPresets();
    if (index >= 0 && index < static_cast<int>(presets.size())) return presets[static_cast<size_t>(index)];
    engine::Debug::LogWarning("FinisherPreset - no preset " + std::to_string(index) + " among " +
                         std::to_string(presets.size()) + ", using the defaults");
    return kDefaults;
}

std::vector<std::string> FlagsIcons() {
    if (!ApplicationManager::isInitialized()) return {};
    return FlagsOf(ApplicationManager::assets());
}

engine::GameObject& SpawnAt(const engine::Template& original, const engine::Vector3& worldPosition,
                            engine::Transform* parent) {
    engine::GameObject& copy = engine::Instantiate(original, parent);
    // The template built its own rotation as the copy's local one; the host keeps it as the world rotation.
    const engine::Quaternion templateRotation = copy.transform().localRotation();
    copy.transform().SetPositionAndRotation(worldPosition, templateRotation);
    return copy;
}

void HapticPulse(engine::HapticType type) {
    engine::Runtime& runtime = engine::Runtime::Current();
    if (!runtime.hasPlatform() || !runtime.platform().haptics) return;
    runtime.platform().haptics->Pulse(type);
}

}  // namespace Tolvane
