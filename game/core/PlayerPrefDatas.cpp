// PlayerPrefDatas against the settings store.
#include "game/core/PlayerPrefDatas.h"

#include "engine/platform/SettingsStore.h"

namespace Tolvane {

PlayerPrefDatas PlayerPrefDatas::Load(const engine::SettingsStore& store) {
    PlayerPrefDatas d;
    const auto readBool = [&](const char* key, bool& out) {
        if (store.HasKey(key)) out = store.GetInt(key, out ? 1 : 0) != 0;
    };
    const auto readFloat = [&](const char* key, float& out) {
        if (store.HasKey(key)) out = store.GetFloat(key, out);
    };
    readBool(PlayerPrefKey::SoundActive, d.soundActive);
    readBool(PlayerPrefKey::VibrationActive, d.vibrationActive);
    readFloat(PlayerPrefKey::SfxVolume, d.sfxVolume);
    readFloat(PlayerPrefKey::MusicVolume, d.musicVolume);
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
