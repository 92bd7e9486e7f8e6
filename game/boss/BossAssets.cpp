// The catalogue reads of the arena: finisher presets and flag pictures, empty before the application manager
// exists.
#include "game/boss/BossAssets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameAssets.h"

namespace Tolvane {


const std::vector<FinisherPreset>& FinisherPresets() {
    static const std::vector<FinisherPreset> kNone;
    if (!ApplicationManager::isInitialized()) return kNone;
    return ApplicationManager::assets().finisherPresets;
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
    return ApplicationManager::assets().flagsIcons;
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
