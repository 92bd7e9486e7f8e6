// Redraw and click of an upgrade offer.
#include "game/ui/home/UpgradeButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/core/MathHelper.h"
#include "game/ui/PushButton.h"
#include "game/ui/home/MainPanel.h"

namespace Tolvane::UI {

// Redraws an upgrade offer from the saved level and coins, and passes its button's click on as a
// class-level event. Awake ties the redraw to coin changes and finished upgrades, so both versions
// of an offer swap visibility without knowing each other; Start does the first redraw.
void UpgradeButton::Awake() {
    m_coinsChange = ApplicationManager::onCoinsChange.Subscribe([this](uint64_t, uint64_t) { RefreshInfos(); });
    m_upgradeDone = MainPanel::onUpgradeDone.Subscribe([this] { RefreshInfos(); });
    if (m_button) m_click = m_button->onClick.Subscribe([this] { OnClick(); });
}

void UpgradeButton::Start() { RefreshInfos(); }

void UpgradeButton::OnClick() {
    if (m_adsVersion)
        onAdsUpgradeButtonClicked.Invoke(m_upgradeType, *this);
    else
        onUpgradeButtonClicked.Invoke(m_upgradeType, *this);
}

void UpgradeButton::RefreshInfos() {
    LevelInfos();
    CostInfos();
}

void UpgradeButton::LevelInfos() {
    if (m_upgradeType != UpgradeType::END_PUNCH && m_upgradeType != UpgradeType::EARNINGS_MULTIPLIER) return;
    // The stored level counts from zero: 0 reads "LEVEL 1".
    if (m_button) m_button->setText("LEVEL " + std::to_string(ApplicationManager::datas().GetUpgradeLevel(m_upgradeType) + 1));
}

void UpgradeButton::CostInfos() {
    const uint64_t price = ApplicationManager::config().GetUpgradeTotalCost(m_upgradeType);
    if (!m_adsVersion && m_costText)
        m_costText->setText(Helpers::MathHelper::ConvertToEngineeringNotation(price, 3, 3));
    // Exactly enough coins counts as affordable: at price 500 with 500 coins the coin version
    // shows and the advert version hides; at 499 they swap.
    const bool affordable = ApplicationManager::datas().softCurrency() >= price;
    const bool shown = m_adsVersion ? !affordable : affordable;
    if (m_button) m_button->gameObject().SetActive(shown);
    if (m_notificationGO) m_notificationGO->SetActive(shown);
}

}  // namespace Tolvane::UI
