// The settings switches: reading, flipping and labelling the three stored settings.
#include "game/ui/settings/SettingsToggles.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/ui/PushButton.h"

namespace Tolvane::UI {

// Reads, flips and labels the stored settings behind the three switches. A click goes through
// OnToggleClicked, which flips the value with Toggle, saves, and calls Refresh to write the labels
// from the stored data again. The static methods work only on what they are given, while the
// instance methods do nothing until ApplicationManager is initialized.
bool SettingsToggles::IsOn(const GameDatas& datas, SettingKind kind) {
    switch (kind) {
        case SettingKind::Sound: return datas.sfxVolume() > 0.0f;
        case SettingKind::Music: return datas.musicVolume() > 0.0f;
        case SettingKind::Vibration: return datas.isVibrationActive();
    }
    return false;
}

void SettingsToggles::Toggle(GameDatas& datas, SettingKind kind, engine::IHaptics* haptics) {
    // The new state comes from the stored one, not from the label. A volume of 0.3 counts as on,
    // so one flip gives 0 and the next gives 1; the 0.3 is not remembered.
    const bool on = !IsOn(datas, kind);
    switch (kind) {
        case SettingKind::Sound: datas.setSfxVolume(on ? 1.0f : 0.0f); break;
        case SettingKind::Music: datas.setMusicVolume(on ? 1.0f : 0.0f); break;
        case SettingKind::Vibration:
            datas.setIsVibrationActive(on);
            // Without haptics the stored setting still changes.
            if (haptics) haptics->SetHapticsActive(on);
            break;
    }
}

std::string SettingsToggles::Label(SettingKind kind, bool on) {
    const char* name = kind == SettingKind::Sound ? "SOUND" : kind == SettingKind::Music ? "MUSIC" : "VIBRATION";
    return std::string(name) + (on ? " ON" : " OFF");
}

void SettingsToggles::Awake() {
    // The index is also the SettingKind value, so the buttons must be assigned in the enum's
    // order; an empty slot is skipped.
    for (int i = 0; i < kSettingKindCount; ++i)
        if (PushButton* button = m_buttons[static_cast<size_t>(i)].get())
            m_clicks[static_cast<size_t>(i)] =
                button->onClick.Subscribe([this, i] { OnToggleClicked(static_cast<SettingKind>(i)); });
}

void SettingsToggles::OnDestroy() {
    for (engine::Subscription& click : m_clicks) click.Reset();
}

void SettingsToggles::Refresh() {
    if (!ApplicationManager::isInitialized()) return;
    const GameDatas& datas = ApplicationManager::datas();
    for (int i = 0; i < kSettingKindCount; ++i)
        if (engine::Text* label = m_labels[static_cast<size_t>(i)].get()) {
            const auto kind = static_cast<SettingKind>(i);
            label->setText(Label(kind, IsOn(datas, kind)));
        }
}

void SettingsToggles::OnToggleClicked(SettingKind kind) {
    if (!ApplicationManager::isInitialized()) return;
    // Null when the runtime has no platform, which Toggle accepts.
    engine::IHaptics* haptics = runtime().hasPlatform() ? runtime().platform().haptics.get() : nullptr;
    Toggle(ApplicationManager::datas(), kind, haptics);
    ApplicationManager::SaveGameDatas();
    Refresh();
}

}  // namespace Tolvane::UI
