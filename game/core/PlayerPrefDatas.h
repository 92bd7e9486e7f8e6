// The player's sound and vibration settings, kept as separate keys of the platform's settings store.
// Owned by GameDatas.
#pragma once

namespace engine {
class SettingsStore;
}

namespace Tolvane {

// The store's keys (fixed: existing installs hold their values under them).
struct PlayerPrefKey {
    static constexpr const char* SoundActive = "muM46mbgv4674mblh353";
    static constexpr const char* VibrationActive = "kb457hfj343jbj3535l2";
    static constexpr const char* SfxVolume = "35ljnmh3546754jkbj078jh";
    static constexpr const char* MusicVolume = "387649jvukg3563jv2gvhjkh";
    static constexpr const char* EnableOENotifications = "mihsd5fg74df2gh1df5g7h";
    static constexpr const char* FirstTimeOEPopup = "sfg57d3g496z8edf32g1sdhs";
};

struct PlayerPrefDatas {
    bool soundActive = true;
    bool vibrationActive = true;
    float sfxVolume = 1.0f;    // 0..1
    float musicVolume = 1.0f;  // 0..1
    bool enableOENotifications = false;  // read, never written
    bool firstTimeOEPopup = true;

    // Defaults, then every key present in the store (booleans: a stored integer other than 0 is true; volumes
    // are brought into 0..1, and a stored value that is not a finite number keeps the default).
    static PlayerPrefDatas Load(const engine::SettingsStore& store);
    // Sets the five written keys in their fixed order; the caller saves the store.
    void Write(engine::SettingsStore& store) const;
};

}  // namespace Tolvane
