// The doors to the settings screens' editor values, for content's screen builders and the tests.
#pragma once

#include "game/levels/EditorValues.h"
#include "game/ui/settings/PausePopup.h"
#include "game/ui/settings/SettingsToggles.h"

namespace Tolvane {

template <>
struct EditorValues<UI::SettingsToggles> {
    static auto& m_buttons(UI::SettingsToggles& c) { return c.m_buttons; }
    static auto& m_labels(UI::SettingsToggles& c) { return c.m_labels; }
};

template <>
struct EditorValues<UI::PausePopup> {
    static auto& m_homeButton(UI::PausePopup& c) { return c.m_homeButton; }
};

}  // namespace Tolvane
