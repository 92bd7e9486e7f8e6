// The cog's click: the settings popup of the panel's UI manager.
#include "game/ui/settings/SettingsButton.h"

#include "game/ui/AUIManager.h"
#include "game/ui/AUIPanel.h"
#include "game/ui/PushButton.h"
#include "game/ui/settings/SettingsPopup.h"

namespace Tolvane::UI {

void SettingsButton::Awake() {
    if (PushButton* button = GetComponent<PushButton>()) m_click = button->onClick.Subscribe([this] { OnClick(); });
}

void SettingsButton::OnClick() {
    AUIPanel* panel = GetComponentInParent<AUIPanel>();
    AUIManager* ui = panel ? panel->UIManager.get() : nullptr;
    if (ui && ui->FindPopup<SettingsPopup>()) ui->OpenPopup<SettingsPopup>();
}

}  // namespace Tolvane::UI
