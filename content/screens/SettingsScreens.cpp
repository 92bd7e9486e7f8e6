// Layouts of the settings group, in the kit's style: a card of three switch buttons, a close button on the
// settings popup, and resume and home buttons on the pause popup.
#include "content/screens/SettingsScreens.h"

#include <array>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIEditorValues.h"
#include "game/ui/settings/PausePopup.h"
#include "game/ui/settings/SettingsEditorValues.h"
#include "game/ui/settings/SettingsPopup.h"
#include "game/ui/settings/SettingsToggles.h"

namespace Tolvane::Screens {

namespace {

using engine::GameObject;
using engine::Vector2;

constexpr float kToggleStep = 165.0f;   // from one switch's centre to the next one's

// The three switches, one under the other from `top` down, named after the screen for the analytics.
void BuildToggles(engine::Runtime& rt, GameObject& card, const std::string& screen, float top) {
    GameObject& holder = rt.CreateGameObject("Toggles", &card.transform());
    Stretch(holder);
    auto& toggles = holder.AddComponent<UI::SettingsToggles>();
    using Values = EditorValues<UI::SettingsToggles>;
    static constexpr std::array<const char*, UI::kSettingKindCount> kNames{"SoundBtn", "MusicBtn", "VibrationBtn"};
    for (int i = 0; i < UI::kSettingKindCount; ++i) {
        const auto kind = static_cast<UI::SettingKind>(i);
        UI::PushButton& button =
            MakePushButton(holder, screen + "_" + kNames[static_cast<size_t>(i)], UI::SettingsToggles::Label(kind, true),
                           Vector2(640.0f, 140.0f), Vector2(0.0f, top - kToggleStep * static_cast<float>(i)), Palette::Secondary,
                           ButtonStyle{.fontSize = TypeSize::Body});
        Values::m_buttons(toggles)[static_cast<size_t>(i)] = button;
        Values::m_labels(toggles)[static_cast<size_t>(i)] = button.GetComponentInChildren<engine::Text>(true);
    }
}

void BuildSettingsPopup(ScreenBuild& build) {
    auto parts = MakePopup<UI::SettingsPopup>(build, "SettingsPopup", "SETTINGS", Vector2(820.0f, 820.0f));
    BuildToggles(build.runtime, parts.card, "SettingsPopup", 200.0f);
    EditorValues<UI::AClosablePopup>::m_closeButton(parts.popup) = MakePushButton(
        parts.card, "SettingsPopup_CloseBtn", "OK", Vector2(340.0f, 140.0f), Vector2(0.0f, -295.0f), Palette::Primary);
}

void BuildPausePopup(ScreenBuild& build) {
    auto parts = MakePopup<UI::PausePopup>(build, "PausePopup", "PAUSED", Vector2(820.0f, 1060.0f));
    BuildToggles(build.runtime, parts.card, "PausePopup", 290.0f);
    // Resume is the popup's close button, so the back key resumes too.
    EditorValues<UI::AClosablePopup>::m_closeButton(parts.popup) =
        MakePushButton(parts.card, "PausePopup_ResumeBtn", "RESUME", Vector2(640.0f, 150.0f), Vector2(0.0f, -240.0f),
                       Palette::Primary, ButtonStyle{.icon = Icon::Play});
    EditorValues<UI::PausePopup>::m_homeButton(parts.popup) = MakePushButton(
        parts.card, "PausePopup_HomeBtn", "HOME", Vector2(400.0f, 120.0f), Vector2(0.0f, -410.0f), Palette::Neutral,
        ButtonStyle{.fontSize = TypeSize::Body});
}

}  // namespace

void BuildSettingsScreens(ScreenBuild& build) {
    BuildSettingsPopup(build);
    BuildPausePopup(build);
}

}  // namespace Tolvane::Screens
