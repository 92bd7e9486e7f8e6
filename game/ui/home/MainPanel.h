// The home screen and the main scene's root panel: the level number, the coin display, the two upgrades
// (coin and advert versions) and the shop button. It loads the level the player will play, and the run
// starts as soon as a finger goes down on the slide area under it; there is no play button.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/GameConfig.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AUIPanel.h"
#include "game/ui/RewardedVideoEvent.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Tolvane::UI {

class PushButton;
class UpgradeButton;

class MainPanel : public AUIPanel {
public:
    // After each upgrade level gained, by coins or by advert; every UpgradeButton redraws.
    static inline engine::Event<> onUpgradeDone;

    // Shows the coin display, labels the saved level and loads it. Called by the main scene on its first
    // frame and by the result popups after a run.
    void LauchLevel();
    // Starts the run and opens the game panel (which hides this one).
    void OnStartButtonClick();
    void OnClickShop();
    void OnUpgradeButtonClicked(UpgradeType kind, UpgradeButton& button);
    void OnAdsUpgradeButtonClicked(UpgradeType kind, UpgradeButton& button);
    void UpgradeRV(RewardedVideoEvent event);

    int currentLevelIndex() const { return m_currentLevelIndex; }
    UpgradeButton* adsUpgradeButtonClicked() const { return m_adsUpgradeButtonClicked.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Shown: a finger still down from the previous screen does not start a run; upgrades only after the
    // first level is won.
    void OnEnable() override;
    // A finger on the slide area starts the run, once the level's road is built.
    void Update() override;

private:
    friend struct EditorValues<MainPanel>;

    void PlayUpgradeEffect(UpgradeType kind);

    engine::Ref<engine::Text> m_levelText;
    engine::Ref<PushButton> m_shopBtn;
    engine::Ref<engine::GameObject> m_upgradeButtonsParent;
    std::vector<engine::Ref<engine::ParticleSystem>> m_particleSystems;   // indexed by UpgradeType
    int m_currentLevelIndex = 0;
    engine::Ref<UpgradeButton> m_adsUpgradeButtonClicked;

    engine::Subscription m_upgradeClicked;
    engine::Subscription m_adsUpgradeClicked;
    engine::Subscription m_shopClick;
};

}  // namespace Tolvane::UI
