// PlayerPrefDatas against the settings store.
#include "game/core/PlayerPrefDatas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/SettingsStore.h"

namespace Tolvane {

PlayerPrefDatas PlayerPrefDatas::Load(const engine::SettingsStore& store) {
    PlayerPrefDatas d;
    const auto readBool = [&](const char* key, bool& out) {
        if (store.HasKey(key)) out = store.GetInt(key, out ? 1 : 0) != 0;
    };
    // A volume is a fraction of full loudness: a hand-edited 5 would drive the mixer to +320 dB, so values
    // past either end are brought back to it, and one that is not a number at all keeps the default.
    const auto readVolume = [&](const char* key, float& out) {
        if (!store.HasKey(key)) return;
        const float stored = store.GetFloat(key, out);
        if (std::isfinite(stored)) out = std::clamp(stored, 0.0f, 1.0f);
    };
    readBool(PlayerPrefKey::SoundActive, d.soundActive);
    readBool(PlayerPrefKey::VibrationActive, d.vibrationActive);
    readVolume(PlayerPrefKey::SfxVolume, d.sfxVolume);
    readVolume(PlayerPrefKey::MusicVolume, d.musicVolume);
    readBool(PlayerPrefKey::EnableOENotifications, d.enableOENotifications);
    readBool(PlayerPrefKey::FirstTimeOEPopup, d.firstTimeOEPopup);
    return d;
}

void PlayerPrefDatas::Write(engine::SettingsStore& store) const {
    store.SetInt(PlayerPrefKey::SoundActive, soundActive ? 1 : 0);
    store.SetInt(PlayerPrefKey::VibrationActive, vibrationActive ? 1 : 0);
    store.SetFloat(PlayerPrefKey::MusicVolume, musicVolume);
    store.SetFloat(PlayerPrefKey::SfxVolume, sfxVolume);
    store.SetInt(PlayerPrefKey::FirstTimeOEPopup, firstTimeOEPopup ? 1 : 0);
}

}  // namespace Tolvane
