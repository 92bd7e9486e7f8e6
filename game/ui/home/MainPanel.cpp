// The home screen's rules: launching the saved level, starting the run from the slide area, and the two
// ways of buying an upgrade level.
#include "game/ui/home/MainPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/InputManager.h"
#include "game/ui/AUIManager.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/home/GamePanel.h"
#include "game/ui/home/MoneyTopCanvas.h"
#include "game/ui/home/ScreenLinks.h"
#include "game/ui/home/UpgradeButton.h"

namespace Tolvane::UI {

void MainPanel::Awake() {
    AUIPanel::Awake();
    m_upgradeClicked = UpgradeButton::onUpgradeButtonClicked.Subscribe(
        [this](UpgradeType kind, UpgradeButton& button) { OnUpgradeButtonClicked(kind, button); });
    if (m_shopBtn) m_shopClick = m_shopBtn->onClick.Subscribe([this] { OnClickShop(); });
    m_adsUpgradeClicked = UpgradeButton::onAdsUpgradeButtonClicked.Subscribe(
        [this](UpgradeType kind, UpgradeButton& button) { OnAdsUpgradeButtonClicked(kind, button); });
}

void MainPanel::OnDestroy() {
    m_upgradeClicked.Reset();
    m_shopClick.Reset();
    m_adsUpgradeClicked.Reset();
    AUIPanel::OnDestroy();
}

void MainPanel::OnEnable() {
    InputControllers::InputManager::Reset();
    if (m_upgradeButtonsParent) m_upgradeButtonsParent->SetActive(ApplicationManager::datas().level() > 0);
}

void MainPanel::Update() {
    if (!InputControllers::InputManager::isMoving()) return;
    // The road (and with it the arena) is built on the level's first frame; a finger that lands while the
    // level is still loading waits for it instead of starting a run that has no road.
    const Level* level = GameManager::level();
    if (!level || !level->bossZone()) return;
    OnStartButtonClick();
}

void MainPanel::LauchLevel() {
    if (UIManager) UIManager->ShowTopCanvas<MoneyTopCanvas>();
    m_currentLevelIndex = ApplicationManager::datas().level();
    if (m_levelText) m_levelText->setText("Level " + std::to_string(m_currentLevelIndex + 1));
    // A refused catalogue was reported when the content loaded; the home screen then stays without a level
    // instead of failing on the level's first frame.
    if (ApplicationManager::assets().levelInfos.empty()) {
        engine::Debug::LogError("MainPanel - the level catalogue holds no level, so none is loaded");
        return;
    }
    GameManager* manager = GameManager::instance();
    if (!manager) {
        engine::Debug::LogError("MainPanel - no GameManager in the scene, so no level is loaded");
        return;
    }
    manager->LoadLevel(m_currentLevelIndex);
}

void MainPanel::OnStartButtonClick() {
    GameManager* manager = GameManager::instance();
    if (!manager || !GameManager::level()) return;
    manager->StartGame();
    if (!UIManager) return;
    UIManager->OpenPanel<GamePanel>(true, false).Init(m_currentLevelIndex);
}

void MainPanel::OnClickShop() {
    if (UIManager) HomeLinks::OpenShopPanel(*UIManager);
}

void MainPanel::OnUpgradeButtonClicked(UpgradeType kind, UpgradeButton& /*button*/) {
    if (!ApplicationManager::datas().IncreaseUpgradeLevel(kind, false)) return;
    PlayUpgradeEffect(kind);
    onUpgradeDone.Invoke();
}

void MainPanel::OnAdsUpgradeButtonClicked(UpgradeType /*kind*/, UpgradeButton& button) {
    m_adsUpgradeButtonClicked = button;
    auto* ui = UIManagerAs<MainSceneUIManager>();
    MainSceneManager* scene = ui ? ui->sceneManager() : nullptr;
    if (!scene) {
        engine::Debug::LogError("MainPanel - no main scene manager to show the rewarded video");
        return;
    }
    // The panel may be gone by the time the advert ends.
    engine::Ref<MainPanel> self(this);
    scene->ShowRewardedVideo([self](RewardedVideoEvent event) {
        if (self) self->UpgradeRV(event);
    });
}

void MainPanel::UpgradeRV(RewardedVideoEvent event) {
    UpgradeButton* button = m_adsUpgradeButtonClicked.get();
    m_adsUpgradeButtonClicked.reset();
    if (event != RewardedVideoEvent::Rewarded || !button) return;
    const UpgradeType kind = button->upgradeType();
    if (!ApplicationManager::datas().IncreaseUpgradeLevel(kind, true)) return;
    // No coins moved, so nothing else asked for a write: an advert paid for this level, keep it.
    ApplicationManager::SaveGameDatas();
    PlayUpgradeEffect(kind);
    onUpgradeDone.Invoke();
}

void MainPanel::PlayUpgradeEffect(UpgradeType kind) {
    const auto index = static_cast<size_t>(kind);
    if (index >= m_particleSystems.size() || !m_particleSystems[index]) return;
    m_particleSystems[index]->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    m_particleSystems[index]->Play();
}

}  // namespace Tolvane::UI
