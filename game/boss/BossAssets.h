// The arena's reads of the shared catalogue (finisher presets, flag pictures) and its small spawning and
// haptic helpers. Used by BossZone, Boss and FinisherPart.
#pragma once

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Template.h"
#include "engine/platform/Haptics.h"
#include "game/boss/FinisherPreset.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvane {

// GameAssets.finisherPresets; empty while the catalogue carries none.
const std::vector<FinisherPreset>& FinisherPresets();
// Entry `index` of the presets, or the record's defaults (with a warning naming the index) when the catalogue
// has no such entry, so a short catalogue degrades the finisher's look instead of reading past the array.
const FinisherPreset& FinisherPresetOrDefault(int index);
// GameAssets.flagsIcons, as picture names; empty while the catalogue carries none.
std::vector<std::string> FlagsIcons();

// A copy of `original` standing at `worldPosition` with the template's own rotation, under `parent` when
// given (the host's Instantiate(template, position, template.rotation, parent)).
engine::GameObject& SpawnAt(const engine::Template& original, const engine::Vector3& worldPosition,
                            engine::Transform* parent = nullptr);

// A pulse on the platform's haptics, when the runtime has a platform with haptics.
void HapticPulse(engine::HapticType type);

}  // namespace Tolvane
