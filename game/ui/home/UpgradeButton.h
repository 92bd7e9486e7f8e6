// One upgrade offer on the home screen: a coin version (shown while the price is affordable) or an advert
// version (shown while it is not), so exactly one of each kind's pair is visible. The main panel hears its
// class-level click events and performs the upgrade.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/GameConfig.h"
#include "game/levels/EditorValues.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Tolvane::UI {

class PushButton;

class UpgradeButton : public engine::Component {
public:
    static inline engine::Event<UpgradeType, UpgradeButton&> onUpgradeButtonClicked;      // coin version
    static inline engine::Event<UpgradeType, UpgradeButton&> onAdsUpgradeButtonClicked;   // advert version

    UpgradeType upgradeType() const { return m_upgradeType; }
    bool adsVersion() const { return m_adsVersion; }
    PushButton* button() const { return m_button.get(); }

    // Label "LEVEL n", the price (coin version) and which of the pair is visible.
    void RefreshInfos();
    void OnClick();

protected:
    void Awake() override;   // listens to coin changes and upgrades, and to its button's click
    void Start() override;   // first redraw

private:
    friend struct EditorValues<UpgradeButton>;

    void LevelInfos();
    void CostInfos();

    engine::Ref<PushButton> m_button;
    engine::Ref<engine::Text> m_costText;
    UpgradeType m_upgradeType = UpgradeType::END_PUNCH;
    bool m_adsVersion = false;
    engine::Ref<engine::GameObject> m_notificationGO;

    engine::Subscription m_coinsChange;
    engine::Subscription m_upgradeDone;
    engine::Subscription m_click;
};

}  // namespace Tolvane::UI
