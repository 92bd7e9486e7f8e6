// The player's three switches (sound effects, music, vibration), shared by the home screen's settings popup
// and the pause popup. Each button flips its setting through GameDatas, which sets the mixer's group at once;
// the vibration switch also turns the haptics library on or off. A change is written with the next save.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace engine {
class IHaptics;
class Text;
}  // namespace engine

namespace Tolvane {
class GameDatas;
}

namespace Tolvane::UI {

class PushButton;

enum class SettingKind : int { Sound = 0, Music = 1, Vibration = 2 };
inline constexpr int kSettingKindCount = 3;

class SettingsToggles : public engine::Component {
public:
    // Sound and music are on while their volume is above 0; a switched-off volume comes back at full.
    static bool IsOn(const GameDatas& datas, SettingKind kind);
    // Flips the setting; `haptics` (may be null) follows the vibration switch.
    static void Toggle(GameDatas& datas, SettingKind kind, engine::IHaptics* haptics);
    // "SOUND ON", "MUSIC OFF", ...
    static std::string Label(SettingKind kind, bool on);

    // The labels show the stored settings.
    void Refresh();
    void OnToggleClicked(SettingKind kind);

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

private:
    friend struct EditorValues<SettingsToggles>;

    std::array<engine::Ref<PushButton>, kSettingKindCount> m_buttons;   // indexed by SettingKind
    std::array<engine::Ref<engine::Text>, kSettingKindCount> m_labels;
    std::array<engine::Subscription, kSettingKindCount> m_clicks;
};

}  // namespace Tolvane::UI
