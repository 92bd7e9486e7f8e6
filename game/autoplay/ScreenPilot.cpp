// What the autoplay player presses on each screen, and when. A screen just shown gets a few frames to
// settle (its buttons redraw on their first frame) before anything is pressed, and so does a screen just
// tapped, so that a second tap sees the first one's effect.
#include "game/autoplay/ScreenPilot.h"

#include <array>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/autoplay/PurchaseChoice.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/ui/AUIManager.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/results/ItemUnlockPopup.h"
#include "game/ui/results/LeaveGamePopup.h"
#include "game/ui/results/LosePopup.h"
#include "game/ui/results/WinPopup.h"
#include "game/ui/settings/PausePopup.h"
#include "game/ui/settings/SettingsPopup.h"
#include "game/ui/shop/ShopPanel.h"

namespace Tolvane::Autoplay {

namespace {

constexpr int kSettleFrames = 10;
// Taps per level, each kind apart: a bound for a rich player, whose upgrades never stop being affordable,
// and should a screen never take a tap.
constexpr int kMaxUpgradeTaps = 20;
constexpr int kMaxShopTaps = 30;
constexpr int kMaxWaitFrames = 180;      // for a button the state says should come

constexpr std::array<const char*, 3> kTabButtons = {"Shop_DanceTabBtn", "Shop_FinisherTabBtn", "Shop_AccessoryTabBtn"};
constexpr std::array<const char*, 3> kRandomButtons = {"Shop_UnlockRndBtn - Dance", "Shop_UnlockRndBtn - Finisher",
                                                       "Shop_UnlockRndBtn - Accessory"};

}  // namespace

ScreenPilot::ScreenPilot(engine::Runtime& runtime, AutoplayFinger& finger, ScreenChoices choices)
    : m_runtime(&runtime), m_presser(finger), m_choices(choices) {}

void ScreenPilot::NewLevel() {
    m_revivesTried = 0;
    m_upgradeTaps = 0;
    m_shopTaps = 0;
}

bool ScreenPilot::TapIfPressable(std::string_view name) {
    UI::PushButton* button = ButtonPresser::Pressable(*m_runtime, name);
    if (!button) return false;
    m_presser.Tap(*button);
    m_settleFrames = kSettleFrames;
    return true;
}

bool ScreenPilot::tapping() const { return m_presser.tapping(); }

bool ScreenPilot::Settling() {
    if (m_settleFrames <= 0) return false;
    --m_settleFrames;
    return true;
}

bool ScreenPilot::OnPopup(UI::AUIPopup& popup) {
    if (auto* unlock = dynamic_cast<UI::ItemUnlockPopup*>(&popup)) {
        if (!unlock->CanClick()) return true;
        // An advert claim when one can be had, once per showing; else the item is turned down.
        if (!m_claimTried && (TapIfPressable("WinPopUp_Tournament_RV_ClaimBtn") || TapIfPressable("StatsPanel_RV_ClaimBtn"))) {
            m_claimTried = true;
            return true;
        }
        if (!m_claimTried && ApplicationManager::canWatchRewardedVideo()) return true;   // the claim button comes
        TapIfPressable("WinPopUp_Tournament_NoThanksBtn") || TapIfPressable("StatsPanel_NoThanksBtn");
        return true;
    }
    if (auto* win = dynamic_cast<UI::WinPopup*>(&popup)) {
        if (!win->CanClick()) return true;
        if (m_choices.collectX3 && !m_x3Tried && TapIfPressable("WinPopup_CollectX3Btn")) {
            m_x3Tried = true;
            return true;
        }
        // ×3 wanted and an advert available: wait for its button rather than take the plain collect.
        if (m_choices.collectX3 && !m_x3Tried && ApplicationManager::canWatchRewardedVideo()) return true;
        TapIfPressable("WinPopup_CollectBtn");
        return true;
    }
    if (auto* lose = dynamic_cast<UI::LosePopup*>(&popup)) {
        if (!lose->CanClick()) return true;
        const bool reviveAllowed = !m_reviveTriedHere && m_revivesTried < m_choices.revivesPerLevel;
        if (reviveAllowed && TapIfPressable("LosePopup_ReviveBtn")) {
            m_reviveTriedHere = true;
            ++m_revivesTried;
            return true;
        }
        if (reviveAllowed && ApplicationManager::canWatchRewardedVideo()) return true;   // the buttons come in
        TapIfPressable("LosePopup_GiveUpBtn");
        return true;
    }
    if (dynamic_cast<UI::LeaveGamePopup*>(&popup)) {
        if (TapIfPressable("LeaveGamePopup_NoBtn")) ++m_leaveGameSeen;
        return true;
    }
    // A pause (the focus was lost, or a stray back key) is resumed, and the settings are left as they are.
    if (dynamic_cast<UI::PausePopup*>(&popup)) {
        TapIfPressable("PausePopup_ResumeBtn");
        return true;
    }
    if (dynamic_cast<UI::SettingsPopup*>(&popup)) {
        TapIfPressable("SettingsPopup_CloseBtn");
        return true;
    }
    return true;   // another popup: nothing of the player's; wait for it to go
}

bool ScreenPilot::OnShop(UI::ShopPanel& shop) {
    if (!shop.CanClick()) return true;   // an unlock is being shown
    // The shop's tab of the cheapest affordable purchase; none when that is an upgrade (back home for it).
    std::optional<int> tab;
    if (m_shopTaps < kMaxShopTaps && m_shopIdleFrames < kMaxWaitFrames)
        if (const auto next = NextPurchase()) tab = ShopTab(next->what);
    if (!tab) {
        TapIfPressable("Shop_QuitBtn");
        return true;
    }
    const size_t t = static_cast<size_t>(*tab);
    if (*tab == shop.currentPageIndex() ? TapIfPressable(kRandomButtons[t]) : TapIfPressable(kTabButtons[t])) {
        ++m_shopTaps;
        m_shopIdleFrames = 0;
        return true;
    }
    ++m_shopIdleFrames;   // the tab's buttons are still being made
    return true;
}

std::optional<PurchaseOffer> ScreenPilot::NextPurchase() const {
    if (!m_choices.upgrade && !m_choices.shop) return std::nullopt;
    return CheapestAffordable(CurrentOffers(m_choices.upgrade, m_choices.shop), ApplicationManager::datas().softCurrency());
}

bool ScreenPilot::OnHome() {
    const std::optional<PurchaseOffer> next = NextPurchase();
    if (!next) return false;
    const bool item = ShopTab(next->what).has_value();
    int& taps = item ? m_shopTaps : m_upgradeTaps;
    if (taps >= (item ? kMaxShopTaps : kMaxUpgradeTaps)) return false;
    const char* button = item ? "ShopButton" : next->what == Purchase::Punch ? "UpgradePunchButton" : "UpgradeEarningsButton";
    if (TapIfPressable(button)) {
        ++taps;
        m_shopIdleFrames = 0;
        return true;
    }
    return m_shopIdleFrames++ < kMaxWaitFrames;   // its button shows in a moment
}

bool ScreenPilot::Step(bool homeReady) {
    if (m_presser.Step()) return true;
    if (!m_ui) m_ui = m_runtime->FindObjectOfType<UI::AUIManager>();
    UI::AUIManager* ui = m_ui.get();
    if (!ui) return false;
    if (ui->isProcessingPopupShown()) return true;   // an advert is loading or playing

    UI::AUIPopup* popup = ui->activePopup();
    if (popup && !popup->isShown()) popup = nullptr;
    UI::AUIPanel* panel = ui->currentPanel();
    const void* screen = popup ? static_cast<const void*>(popup) : static_cast<const void*>(panel);
    if (screen != m_lastScreen) {
        m_lastScreen = screen;
        m_settleFrames = kSettleFrames;
        m_x3Tried = m_claimTried = m_reviveTriedHere = false;
        m_shopIdleFrames = 0;
    }
    if (popup) return Settling() || OnPopup(*popup);
    if (auto* shop = dynamic_cast<UI::ShopPanel*>(panel)) return Settling() || OnShop(*shop);
    if (dynamic_cast<UI::MainPanel*>(panel) && homeReady) return Settling() || OnHome();
    return false;
}

}  // namespace Tolvane::Autoplay
