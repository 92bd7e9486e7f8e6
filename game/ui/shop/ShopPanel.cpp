// The shop panel: tabs, item lists, random unlock, free coins, camera and light.
#include "game/ui/shop/ShopPanel.h"

#include <algorithm>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/boss/LightsPlayerFollow.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/Player.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/shop/HorizontalRow.h"
#include "game/ui/shop/SkinBtn.h"

namespace Tolvane::UI {

namespace {

// Runs the shop screen over the item lists and coins held by ApplicationManager's datas. Enabling
// the panel or choosing a tab goes through ShowPage, which starts a coroutine that destroys the
// old item buttons and builds one per item. m_currentPageIndex ties it together: it picks the item
// list, the price, the tab that slides out and the preview to reset. Item buttons never call the
// panel; they raise SkinBtn's class-level events, which Awake subscribes to for blocking clicks,
// refreshing and scrolling. Disabling undoes the camera, light, buttons and preview.
constexpr float kTabSlideOut = -80.0f;   // anchored x of the current tab
constexpr float kTabSlideTime = 0.4f;
constexpr float kScrollTime = 0.5f;
constexpr int kShopCameraPriority = 400;

// Gives the first part of a button's object name. With ClaimSuffix, item 4 of page 0 claimed by
// advert becomes "Shop_Dance4Btn_RV". The spellings are part of the names, so changing them
// renames the objects.
const char* PagePrefix(int pageIndex) {
    switch (pageIndex) {
        case 0: return "Shop_Dance";
        case 1: return "Shop_Finiser";
        default: return "Shop_Accesory";
    }
}

const char* ClaimSuffix(ClaimType claim) {
    switch (claim) {
        case ClaimType::RV: return "Btn_RV";
        case ClaimType::Boss: return "Btn_Boss";
        default: return "Btn";
    }
}

const char* RandomUnlockName(UnlockableContentType kind) {
    switch (kind) {
        case UnlockableContentType::Danse: return "Shop_UnlockRndBtn - Dance";
        case UnlockableContentType::Finisher: return "Shop_UnlockRndBtn - Finisher";
        default: return "Shop_UnlockRndBtn - Accessory";
    }
}

void SetShown(const engine::Ref<PushButton>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// Null while there is no level or the level has no player, so callers check before using it.
Player* LevelCharacter() {
    Level* level = GameManager::level();
    return level ? level->player() : nullptr;
}

}  // namespace

// A panel without a blocker object counts as clickable, and SetCanClick then does nothing.
bool ShopPanel::CanClick() const { return !m_blockClickGO || !m_blockClickGO->activeSelf(); }

void ShopPanel::SetCanClick(bool canClick) {
    if (m_blockClickGO) m_blockClickGO->SetActive(!canClick);
}

void ShopPanel::Awake() {
    AUIPanel::Awake();
    // Wires a button that is present to a member handler and skips a missing one. The subscription
    // is kept in m_subscriptions because the handler captures this and must not outlive the panel.
    const auto onClick = [this](const engine::Ref<PushButton>& button, void (ShopPanel::*handler)()) {
        if (button) m_subscriptions.push_back(button->onClick.Subscribe([this, handler] { (this->*handler)(); }));
    };
    onClick(m_tabBtns[0], &ShopPanel::OnClickDanceTab);
    onClick(m_tabBtns[1], &ShopPanel::OnClickFinisherTab);
    onClick(m_tabBtns[2], &ShopPanel::OnClickAccesoryTab);
    onClick(m_randomBuyBtn, &ShopPanel::OnClickRandomUnlock);
    onClick(m_freeMoneyRVBtn, &ShopPanel::OnClickFreeMoneyRV);
    // These three events are static members of SkinBtn, shared by all item buttons, so one
    // subscription each covers buttons that are created and destroyed later.
    m_subscriptions.push_back(SkinBtn::SetCanClickAction.Subscribe([this](bool can) { SetCanClick(can); }));
    m_subscriptions.push_back(SkinBtn::UpdateAllBtnAction.Subscribe([this] { UpdateAllBtn(); }));
    m_subscriptions.push_back(SkinBtn::ScrollToItemAction.Subscribe([this](float x) { MoveScrollBar(x); }));
}

// SkinBtn's static events outlive any single panel, so the handlers holding this are dropped here,
// before the base class tears down.
void ShopPanel::OnDestroy() {
    m_subscriptions.clear();
    AUIPanel::OnDestroy();
}

// Each visit opens on the finisher tab, whichever tab was current when the shop was last left.
void ShopPanel::OnEnable() {
    m_currentPageIndex = 1;
    ShowPage(m_currentPageIndex);
}

void ShopPanel::OnDisable() {
    // Takes back the priority ShowPage gave the camera, so that the shop view no longer outranks
    // the others.
    if (m_cam) m_cam->setPriority(0);
    if (m_directionalLight) m_directionalLight->SetFollowCameraShop(false);
    for (engine::TweenHandle& tween : m_tabTweens) tween.Pause();
    // The buttons go first: an unlock show they cut short equips its item, and so previews it, on the way out;
    // leaving the page afterwards takes that preview off the character too.
    DestroyBtns();
    LeavePage(m_currentPageIndex);
    // An unlock show cut short by leaving has finished its unlock already (SkinBtn::OnDisable); the
    // blocker it raised must not greet the next visit.
    SetCanClick(true);
    // Our engine frees nothing lazily, so there are no unreferenced resources to release here.
    AUIPanel::OnDisable();
}

void ShopPanel::ShowPage(int /*pageIndex*/) {
    // A build that is stopped midway never reaches its own SetCanClick(true), so the blocker it
    // raised is lowered here before the next build raises it again.
    SetCanClick(true);
    // A tab chosen while the previous one is still being built replaces that build, so its buttons never
    // join the list unowned.
    StopCoroutine(m_createButtons);
    m_createButtons = StartCoroutine(CreateSkinButtonsCR(m_currentPageIndex));

    for (int k = 0; k < 3; ++k) {
        // The earlier slide must stop before its handle is overwritten; otherwise two tweens would
        // write the same tab's x. The new slide reads the tab's present x, so a quick change of
        // tab continues from there.
        m_tabTweens[k].Pause();
        if (engine::RectTransform* rect = m_tabBtnRects[k].get()) {
            const engine::Ref<engine::RectTransform> target(rect);
            m_tabTweens[k] = engine::Tweens::To([target] { return target ? target->anchoredPosition().x : 0.0f; },
                                                [target](float x) {
                                                    if (!target) return;
                                                    const engine::Vector2 p = target->anchoredPosition();
                                                    target->setAnchoredPosition(engine::Vector2(x, p.y));
                                                },
                                                k == m_currentPageIndex ? kTabSlideOut : 0.0f, kTabSlideTime)
                                 .SetTarget(rect->gameObject());
        }
        // The current tab can't be tapped again, which would only rebuild the same list.
        if (m_tabBtns[k]) m_tabBtns[k]->setIsInteractable(k != m_currentPageIndex);
    }

    if (m_cam) {
        AimCameraAtCharacter();
        m_cam->setEnabled(true);
        m_cam->setPriority(kShopCameraPriority);
    }
    if (m_directionalLight) m_directionalLight->SetFollowCameraShop(true);
    UpdateRndBtnStatus();
}

void ShopPanel::LeavePage(int pageIndex) {
    if (Player* character = LevelCharacter()) character->ResetPreviewShop(pageIndex);
}

// The order matters: LeavePage needs the old index, and ShowPage reads the new one from the
// member. Going from finishers to accessories resets preview 1, then builds page 2.
void ShopPanel::SelectTab(int pageIndex) {
    LeavePage(m_currentPageIndex);
    m_currentPageIndex = pageIndex;
    ShowPage(m_currentPageIndex);
}

void ShopPanel::OnClickDanceTab() { SelectTab(0); }
void ShopPanel::OnClickFinisherTab() { SelectTab(1); }
void ShopPanel::OnClickAccesoryTab() { SelectTab(2); }

void ShopPanel::OnClickQuit() {
    AUIManager* manager = UIManager.get();
    if (manager && manager->previousPanels().Count() > 0) manager->ReOpenPreviousPanel();
}

void ShopPanel::UpdateRndBtnStatus() {
    const GameDatas& datas = ApplicationManager::datas();
    // With nothing left to buy, m_currentPrice keeps its earlier value; OnClickRandomUnlock checks
    // for an empty list itself before charging.
    if (datas.GetUnlockableContentIndexes(kind(), ClaimType::Shop, false).empty()) {
        SetShown(m_randomBuyBtn, false);
        SetShown(m_freeMoneyRVBtn, false);
        return;
    }
    if (m_randomBuyBtn) m_randomBuyBtn->gameObject().setName(RandomUnlockName(kind()));
    const GameConfig& config = ApplicationManager::config();
    // The first-buy price holds while this kind has at most one saved item; from the second on,
    // the classic price applies. Each kind counts separately.
    m_currentPrice = datas.GetUnlockableContentSaveArray(kind()).size() > 1 ? config.game.classicBuyPrice
                                                                             : config.game.firstBuyPrice;
    if (m_randomBuyBtn) m_randomBuyBtn->setText(std::to_string(m_currentPrice));
    // The clamp keeps a negative configured price from turning into a huge unsigned number. A
    // price of 0 can always be paid.
    const bool canPay = datas.softCurrency() >= static_cast<uint64_t>(std::max(m_currentPrice, 0));
    SetShown(m_randomBuyBtn, canPay);
    SetShown(m_freeMoneyRVBtn, !canPay);
}

void ShopPanel::OnClickRandomUnlock() {
    GameDatas& datas = ApplicationManager::datas();
    const uint64_t price = static_cast<uint64_t>(std::max(m_currentPrice, 0));
    // Coins and locked items are checked again at the tap, since either may have changed since the
    // button was last drawn; if so, the buttons are refreshed and nothing is charged.
    if (datas.softCurrency() < price || datas.GetUnlockableContentIndexes(kind(), ClaimType::Shop, false).empty()) {
        UpdateRndBtnStatus();
        return;
    }
    ApplicationManager::RemoveSoftCurrency(price);
    const int index = datas.UnlockRandomUnlockableContent(kind());
    // The index is a position in the kind's item list, and m_skinBtns keeps the same positions.
    // The button then plays its unlock show, which blocks clicks, scrolls to the item and equips
    // it.
    if (index >= 0 && static_cast<size_t>(index) < m_skinBtns.size())
        if (SkinBtn* button = m_skinBtns[index].get()) button->UnlockAndEquipNewItem();
    UpdateRndBtnStatus();
}

void ShopPanel::OnClickFreeMoneyRV() {
    MainSceneUIManager* manager = UIManagerAs<MainSceneUIManager>();
    MainSceneManager* scene = manager ? manager->sceneManager() : nullptr;
    if (!scene) return;
    // The advert answers later, when the panel may be gone, so the callback holds a checked
    // reference instead of a bare this.
    const engine::Ref<ShopPanel> self(this);
    scene->ShowRewardedVideo(
        [self](RewardedVideoEvent adEvent) {
            if (ShopPanel* shop = self.get()) shop->ItemUnlockPClaimRV(adEvent);
        },
        "shop_free_money");
}

void ShopPanel::ItemUnlockPClaimRV(RewardedVideoEvent adEvent) {
    if (adEvent == RewardedVideoEvent::Rewarded) GainMoney();
}

// The refresh can swap the two buttons: at a price of 300 with 150 coins, the gift makes 350 and
// the random unlock replaces the free coins.
void ShopPanel::GainMoney() {
    ApplicationManager::AddSoftCurrency(kFreeMoney);
    UpdateRndBtnStatus();
}

void ShopPanel::MoveScrollBar(float position) {
    if (!m_scrollRect) return;
    engine::RectTransform* content = m_scrollRect->content();
    engine::RectTransform* viewport = m_scrollRect->viewport();
    if (!viewport) viewport = m_scrollRect->GetComponent<engine::RectTransform>();
    if (!content || !viewport) return;
    const float v = viewport->rect().width;
    const float c = content->rect().width;
    // A list narrower than its view stays at its start.
    const float target = std::max(0.0f, std::min(position - v * 0.5f, c - v));
    // Leftover scroll movement and an earlier tween would both fight the new one over the
    // content's x.
    m_scrollRect->StopMovement();
    m_scrollTween.Kill();
    const engine::Ref<engine::RectTransform> rect(content);
    m_scrollTween = engine::Tweens::To([rect] { return rect ? rect->anchoredPosition().x : 0.0f; },
                                       [rect](float x) {
                                           if (!rect) return;
                                           rect->setAnchoredPosition(engine::Vector2(x, rect->anchoredPosition().y));
                                       },
                                       -target, kScrollTime)
                        .SetTarget(content->gameObject());
}

void ShopPanel::ScrollToStart() {
    // A scroll still running from the previous list would pull the content away from its start
    // again.
    m_scrollTween.Kill();
    if (!m_scrollRect) return;
    m_scrollRect->StopMovement();
    if (engine::RectTransform* content = m_scrollRect->content())
        content->setAnchoredPosition(engine::Vector2(0.0f, content->anchoredPosition().y));
}

void ShopPanel::UpdateAllBtn() {
    for (const engine::Ref<SkinBtn>& button : m_skinBtns)
        if (button) button->UpdateBtnStatus();
    // The random unlock's price follows the number of items owned, which an unlock just changed.
    UpdateRndBtnStatus();
}

// Clicks stay blocked from here until the list is complete. The new buttons are made a frame after
// the old ones are destroyed.
engine::Coroutine ShopPanel::CreateSkinButtonsCR(int pageIndex) {
    SetCanClick(false);
    DestroyBtns();
    co_await engine::NextFrame();

    // Page numbers double as UnlockableContentType values, here and in kind(), so the tab order
    // and the enum must stay in step.
    const auto type = static_cast<UnlockableContentType>(pageIndex);
    const GameDatas& datas = ApplicationManager::datas();
    const std::vector<UnlockableContent>& items = datas.GetUnlockableContentArray(type);
    // One empty slot per item is laid out first, so that slot i belongs to item i even when an
    // object turns out to have no SkinBtn and is skipped.
    m_skinBtns.assign(items.size(), engine::Ref<SkinBtn>());
    for (size_t i = 0; i < items.size() && m_skinBtnTemplate; ++i) {
        const UnlockableContent& item = items[i];
        const int index = static_cast<int>(i);
        engine::Ref<engine::GameObject> parent = m_unlockablesBtnParents;
        // Ownership is tested before the claim type, so an owned advert item joins the owned
        // group, though its object name keeps the advert suffix. A locked shop item keeps the
        // default group.
        if (datas.IsContentUnlocked(type, index)) parent = m_unlockedBtnParents;
        else if (item.claimType == ClaimType::RV) parent = m_rvBtnParents;
        else if (item.claimType == ClaimType::Boss) parent = m_bossBtnParents;
        engine::GameObject& object =
            runtime().Instantiate(*m_skinBtnTemplate, parent ? &parent->transform() : &transform());
        SkinBtn* button = object.GetComponent<SkinBtn>();
        if (!button) continue;
        button->SetButtonInfo(index, item, type, UIManagerAs<MainSceneUIManager>());
        object.setName(PagePrefix(pageIndex) + std::to_string(index) + ClaimSuffix(item.claimType));
        m_skinBtns[i] = button;
    }
    ArrangeLists();
    // A new list opens at its start (the owned items), not where the previous tab's list was scrolled to.
    ScrollToStart();
    SetCanClick(true);
}

void ShopPanel::DestroyBtns() {
    for (const engine::Ref<SkinBtn>& button : m_skinBtns)
        if (button) runtime().Destroy(button->gameObject());
    m_skinBtns.clear();
}

// The groups are rows of buttons inside the content's own row: owned first, then the shop's, the
// advert and the boss items.
void ShopPanel::ArrangeLists() {
    // The groups are arranged before the content's row that contains them.
    for (const auto* group : {&m_unlockedBtnParents, &m_unlockablesBtnParents, &m_rvBtnParents, &m_bossBtnParents})
        if (*group)
            if (auto* row = (*group)->GetComponent<HorizontalRow>()) row->Arrange();
    if (m_scrollRect && m_scrollRect->content())
        if (auto* row = m_scrollRect->content()->GetComponent<HorizontalRow>()) row->Arrange();
}

// Uses m_cam without a check, so the caller must have tested it, as ShowPage does. Without a
// character the camera keeps its earlier targets.
void ShopPanel::AimCameraAtCharacter() {
    Player* character = LevelCharacter();
    if (!character) return;
    m_cam->setFollow(&character->transform());
    m_cam->setLookAt(&character->transform());
}

}  // namespace Tolvane::UI
