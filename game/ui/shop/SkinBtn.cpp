// The shop item button: status covers, equip, advert unlock and the unlock show.
#include "game/ui/shop/SkinBtn.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/PunchTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ApplicationManager.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/shop/ItemIcon.h"

namespace Tolvane::UI {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void SkinBtn::SetButtonInfo(int index, UnlockableContent content, UnlockableContentType type, MainSceneUIManager* UIManager) {
    m_itemIndex = index;
    m_content = std::move(content);
    m_type = type;
    m_UIManager = UIManager;
    // A locked advert item can be used only while a rewarded video can be watched; once owned it is a
    // plain item again, so that it can be equipped without an advert at hand.
    if (m_content.claimType == ClaimType::RV) {
        m_adAvailabilitySubscription =
            ApplicationManager::onRewardedVideoAvailabilityChange.Subscribe([this](bool) { UpdateAdLink(); });
    }
    setIcon(m_content.icon);
    // The icon names no picture file yet: the button's shape picture stands for it.
    if (auto* picture = GetComponentInChildren<ItemIcon>(true)) picture->Show(m_type, m_content);
    UpdateBtnStatus();
    m_clickSubscription = onClick.Subscribe([this] { OnClickBtn(); });
}

void SkinBtn::UpdateBtnStatus() {
    const bool unlocked = IsUnlocked();
    SetShown(m_infoContainer, unlocked);
    SetShown(m_lockContainer, !unlocked && m_content.claimType == ClaimType::Shop);
    SetShown(m_rvCache, !unlocked && m_content.claimType == ClaimType::RV);
    SetShown(m_trophyCache, !unlocked && m_content.claimType == ClaimType::Boss);
    SetShown(m_selector, IsEquiped());
    UpdateAdLink();
}

void SkinBtn::UpdateAdLink() {
    if (m_content.claimType != ClaimType::RV) return;
    setIsInteractable(IsUnlocked() || ApplicationManager::canWatchRewardedVideo());
}

bool SkinBtn::IsUnlocked() const { return ApplicationManager::datas().IsContentUnlocked(m_type, m_itemIndex); }

bool SkinBtn::IsEquiped() const {
    const GameDatas& datas = ApplicationManager::datas();
    int selected = datas.selectedDance();
    if (m_type == UnlockableContentType::Finisher) selected = datas.selectedFinisher();
    if (m_type == UnlockableContentType::Accessory) selected = datas.selectedAccesory();
    // A selection that was never owned (the accessories start with none) marks nothing as worn.
    return m_itemIndex == selected && IsUnlocked();
}

void SkinBtn::OnClickBtn() {
    if (IsEquiped()) return;
    if (IsUnlocked()) {
        EquipItem(true);
        return;
    }
    if (m_content.claimType == ClaimType::RV) OnClickRV();
}

void SkinBtn::OnClickRV() {
    MainSceneManager* scene = m_UIManager ? m_UIManager->sceneManager() : nullptr;
    if (!scene) return;
    // The advert may end after the button is gone (the player backed out of the shop meanwhile): the item
    // it paid for is still unlocked then.
    const engine::Ref<SkinBtn> self(this);
    const UnlockableContentType type = m_type;
    const int index = m_itemIndex;
    // A kit that fails at once answers before the call returns; blocking after that would block for good.
    const auto answered = std::make_shared<bool>(false);
    const bool shown = scene->ShowRewardedVideo(
        [self, type, index, answered](RewardedVideoEvent adEvent) {
            *answered = true;
            if (SkinBtn* button = self.get()) {
                button->OnRVUnlockSkin(adEvent);
                return;
            }
            if (adEvent == RewardedVideoEvent::Rewarded) {
                // Unlocked and equipped as the show would have done, and kept: the advert paid for it.
                GameDatas& datas = ApplicationManager::datas();
                datas.UnlockContent(type, index);
                datas.SetCurrentUnlockableContent(type, index);
                ApplicationManager::SaveGameDatas();
            }
            if (adEvent == RewardedVideoEvent::Rewarded || adEvent == RewardedVideoEvent::Failed)
                SetCanClickAction.Invoke(true);
        },
        "shop_item");
    if (shown && !*answered) SetCanClickAction.Invoke(false);
}

void SkinBtn::OnRVUnlockSkin(RewardedVideoEvent adEvent) {
    if (adEvent == RewardedVideoEvent::Failed) {
        SetCanClickAction.Invoke(true);
    } else if (adEvent == RewardedVideoEvent::Rewarded) {
        ApplicationManager::datas().UnlockContent(m_type, m_itemIndex);
        // No coins moved, so nothing else asks for a write: an advert paid for this item, keep it. The
        // write comes a second later, after the show has equipped it.
        ApplicationManager::SaveGameDatas();
        UnlockAndEquipNewItem();
    }
}

void SkinBtn::EquipItem(bool equip) {
    if (equip) {
        ScrollToItemAction.Invoke(ScrollPosition());
        OnEquipUnlockableContent(m_type, m_itemIndex);
    }
    UpdateAllBtnAction.Invoke();
}

void SkinBtn::OnEquipUnlockableContent(UnlockableContentType type, int index) {
    // The accessory is stored too, so that the list can mark the one worn.
    ApplicationManager::datas().SetCurrentUnlockableContent(type, index);
    onEquipUnlockableContentAction.Invoke(type, index);
}

float SkinBtn::ScrollPosition() const {
    float x = rectTransform ? rectTransform->anchoredPosition().x : 0.0f;
    if (const engine::Transform* parent = transform().parent())
        if (const auto* group = parent->gameObject().GetComponent<engine::RectTransform>()) x += group->anchoredPosition().x;
    return x;
}

void SkinBtn::UnlockAndEquipNewItem() { StartCoroutine(UnlockCR()); }

engine::Coroutine SkinBtn::UnlockCR() {
    m_unlockShowing = true;
    m_unlockEquipped = false;
    SetCanClickAction.Invoke(false);
    ScrollToItemAction.Invoke(ScrollPosition());
    SetShown(m_unlockFx, true);
    co_await engine::Seconds(0.7f);

    if (m_unlockPS) m_unlockPS->Play();
    EquipItem(true);
    m_unlockEquipped = true;
    co_await engine::Seconds(0.3f);

    engine::Tweens::PunchScale(transform(), engine::Vector3(0.2f), 0.5f, 3, 0.3f);
    co_await engine::Seconds(0.5f);

    SetShown(m_unlockFx, false);
    co_await engine::NextFrame();

    m_unlockShowing = false;
    SetCanClickAction.Invoke(true);
}

void SkinBtn::FinishUnlock() {
    m_unlockShowing = false;
    // At quit the manager may be gone before the buttons; the unlock itself is kept then, the equip is not.
    if (!m_unlockEquipped && ApplicationManager::isInitialized()) {
        ApplicationManager::datas().SetCurrentUnlockableContent(m_type, m_itemIndex);
        ApplicationManager::SaveGameDatas();
    }
    SetShown(m_unlockFx, false);
    SetCanClickAction.Invoke(true);
}

void SkinBtn::OnDisable() {
    if (m_unlockShowing) FinishUnlock();
    PushButton::OnDisable();
}

void SkinBtn::OnDestroy() {
    m_clickSubscription = {};
    m_adAvailabilitySubscription = {};
    PushButton::OnDestroy();
}

}  // namespace Tolvane::UI
