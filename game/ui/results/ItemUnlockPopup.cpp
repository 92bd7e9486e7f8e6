// The item unlock popup: claim by rewarded video (equipping a finisher at once when ticked) or turn down.
#include "game/ui/results/ItemUnlockPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/PunchTweens.h"
#include "engine/ui/Image.h"
#include "game/core/ApplicationManager.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/results/ResultPopupSupport.h"
#include "game/ui/shop/ItemIcon.h"

namespace Tolvane::UI {

namespace {

// Runs the item offer from opening to close. OnEnable resets the controls, then Init fills in the
// item and starts the delay before it can be refused. A claim goes through the rewarded video to
// UnlockItem, which saves and closes after a pause; a refusal closes directly. Both ways meet in
// LaunchClosePopUp, and the click blocker is the state that keeps a claim from being started
// twice.
void Rename(const engine::Ref<PushButton>& button, const std::string& name) {
    if (PushButton* b = button.get()) b->gameObject().setName(name);
}

}  // namespace

bool ItemUnlockPopup::CanClick() const { return BlockerAllowsClicks(m_blockClickGO); }
void ItemUnlockPopup::SetCanClick(bool value) { SetBlockerAllowsClicks(m_blockClickGO, value); }

// The tick object's own active flag is the stored choice, so there is no separate field to keep in
// step. Without a tick object the answer is false, and a finisher is unlocked but not equipped.
bool ItemUnlockPopup::AutoEquip() const {
    const engine::GameObject* tick = m_tickAutoEquipGO.get();
    return tick && tick->activeSelf();
}

void ItemUnlockPopup::SetAutoEquip(bool value) {
    if (engine::GameObject* tick = m_tickAutoEquipGO.get()) tick->SetActive(value);
}

void ItemUnlockPopup::Awake() {
    AClosablePopup::Awake();
    // The three name lists run in parallel: the same index in each belongs to the same claim type,
    // as Init picks one index for all.
    m_claimBtnNames = {"WinPopUp_Tournament_RV_ClaimBtn", "StatsPanel_RV_ClaimBtn"};
    m_loseItBtnNames = {"WinPopUp_Tournament_NoThanksBtn", "StatsPanel_NoThanksBtn"};
    m_autoEquipBtnNames = {"WinPopUp_Tournament_autoEquipBtn", "StatsPanel_autoEquipBtn"};
    if (PushButton* b = m_autoEquipBtn.get()) m_equipClick = b->onClick.Subscribe([this] { OnClickEquipBtn(); });
    if (PushButton* b = m_claimRVBtn.get()) m_claimClick = b->onClick.Subscribe([this] { OnClickClaimBtn(); });
    if (PushButton* b = m_loseItBtn.get()) m_loseClick = b->onClick.Subscribe([this] { OnClickLoseBtn(); });
}

void ItemUnlockPopup::OnDestroy() {
    m_equipClick.Reset();
    m_claimClick.Reset();
    m_loseClick.Reset();
    AClosablePopup::OnDestroy();
}

void ItemUnlockPopup::OnEnable() {
    AClosablePopup::OnEnable();
    SetCanClick(true);
    SetAutoEquip(true);
    // Hidden on each enable, since DelayLoseItAppearanceCR left it visible the last time.
    if (PushButton* lose = m_loseItBtn.get()) lose->gameObject().SetActive(false);
    if (engine::ParticleSystem* particles = m_particleSystem.get()) {
        particles->Stop();
        particles->Play();
    }
}

void ItemUnlockPopup::Init(ClaimType type, UnlockableContentType itemType, int unlockId) {
    // Claim type values 2 and 3 map to list positions 0 and 1. Any other value, such as 1 giving
    // -1, falls outside the lists and only logs a warning. Renumbering the enum or reordering the
    // lists would mix up the names.
    const int position = static_cast<int>(type) - 2;
    if (position >= 0 && position < static_cast<int>(m_claimBtnNames.size())) {
        const auto at = static_cast<size_t>(position);
        Rename(m_autoEquipBtn, m_autoEquipBtnNames[at]);
        Rename(m_claimRVBtn, m_claimBtnNames[at]);
        Rename(m_loseItBtn, m_loseItBtnNames[at]);
    } else {
        engine::Debug::LogWarning("ItemUnlockPopup - no button names for claim type " +
                                  std::to_string(static_cast<int>(type)) + "; the buttons keep their names");
    }

    m_claimType = type;
    m_unlockableContentId = unlockId;
    m_unlockItemType = itemType;
    const auto& items = ApplicationManager::datas().GetUnlockableContentArray(itemType);
    // The negative test must come before the cast, because -1 as size_t would become a huge index.
    // An unknown id leaves the icon as it was, but the id is already stored and the popup carries
    // on.
    if (unlockId >= 0 && static_cast<size_t>(unlockId) < items.size()) {
        if (engine::Image* icon = m_icon.get()) {
            icon->setSprite(items[static_cast<size_t>(unlockId)].icon);
            // The item's own picture, drawn as the shop draws it, when the icon carries the painter.
            if (auto* picture = icon->GetComponent<ItemIcon>()) picture->Show(itemType, items[static_cast<size_t>(unlockId)]);
        }
    } else {
        engine::Debug::LogWarning("ItemUnlockPopup - item " + std::to_string(unlockId) + " is not in the " +
                                  std::string(UnlockableContentTypeName(itemType)) + " catalogue");
    }
    // Started even when the item was not found, so the player still gets a way out.
    StartCoroutine(DelayLoseItAppearanceCR());
}

engine::Coroutine ItemUnlockPopup::DelayLoseItAppearanceCR() {
    float remaining = ApplicationManager::config().game.loseItBtnDelay;
    // Counts frame by frame instead of one long wait, so it stops soon after the popup is hidden.
    // A delay of zero or less skips the loop and shows the button at once.
    while (remaining > 0.0f && gameObject().activeInHierarchy()) {
        co_await engine::NextFrame();
        remaining -= engine::Time::deltaTime();
    }
    if (PushButton* lose = m_loseItBtn.get()) lose->gameObject().SetActive(true);
}

void ItemUnlockPopup::OnClickEquipBtn() { SetAutoEquip(!AutoEquip()); }

void ItemUnlockPopup::OnClickClaimBtn() {
    if (!CanClick()) return;
    auto* ui = UIManagerAs<MainSceneUIManager>();
    MainSceneManager* scene = ui ? ui->sceneManager() : nullptr;
    // The callback holds a Ref instead of a bare this, because the popup may be gone when the
    // advert reports back; the event is then dropped.
    engine::Ref<ItemUnlockPopup> self(this);
    // Blocked before asking, since the advert may end (and give the clicks back) before the call returns;
    // a declined request blocks nothing.
    SetCanClick(false);
    const bool showing = scene && scene->ShowRewardedVideo([self](RewardedVideoEvent adEvent) {
        if (ItemUnlockPopup* popup = self.get()) popup->ItemUnlockPClaimRV(adEvent);
    });
    if (!showing) SetCanClick(true);
}

void ItemUnlockPopup::ItemUnlockPClaimRV(RewardedVideoEvent adEvent) {
    switch (adEvent) {
        // Only a failure gives the clicks back. After a reward they stay blocked until the popup
        // closes, and other events change nothing.
        case RewardedVideoEvent::Failed: SetCanClick(true); break;
        case RewardedVideoEvent::Rewarded: UnlockItem(); break;
        default: break;
    }
}

void ItemUnlockPopup::UnlockItem() {
    SetCanClick(false);
    GameDatas& datas = ApplicationManager::datas();
    datas.UnlockContent(m_unlockItemType, m_unlockableContentId);
    // The tick matters only for finishers; other content is just unlocked. Both changes are made
    // before the save, so one save holds them.
    if (AutoEquip() && m_unlockItemType == UnlockableContentType::Finisher)
        datas.setSelectedFinisher(m_unlockableContentId);
    // An advert paid for it and no coins move with it (the win's reward is already credited): keep it.
    ApplicationManager::SaveGameDatas();

    // A punch still running is paused and the scale put back to 1 first, so the new punch does not
    // start from a half-scaled icon.
    m_itemScaleTween.Pause();
    if (engine::Image* icon = m_icon.get()) {
        icon->transform().setLocalScale(engine::Vector3(1.0f));
        m_itemScaleTween = engine::Tweens::PunchScale(icon->transform(), engine::Vector3(0.15f), 0.5f, 5, 0.5f);
    }
    if (engine::ParticleSystem* claim = m_claimPS.get()) {
        claim->Stop();
        claim->Play();
    }
    StartCoroutine(DelayCloseCR(1.5f));
}

engine::Coroutine ItemUnlockPopup::DelayCloseCR(float delay) {
    // The clicks stay blocked through the wait, so a second claim cannot start while the icon
    // punch and particles play.
    SetCanClick(false);
    co_await engine::Seconds(delay);
    LaunchClosePopUp();
}

void ItemUnlockPopup::OnClickLoseBtn() { LaunchClosePopUp(); }

void ItemUnlockPopup::LaunchClosePopUp() {
    SetCanClick(false);
    if (engine::Animator* animator = m_animator.get()) {
        // From here the close depends on the clip: its "OnCloseAE" event reaches OnAnimationEvent,
        // which calls Close. A clip without that event would leave the popup open with its clicks
        // blocked.
        animator->SetTrigger("Close");
    } else {
        OnCloseAE();   // no closing animation to wait for
    }
}

void ItemUnlockPopup::OnCloseAE() { Close(); }

bool ItemUnlockPopup::OnAnimationEvent(const engine::AnimationEvent& animationEvent) {
    // False marks the event as not handled here; the name must match the one set in the clip
    // exactly.
    if (animationEvent.functionName != "OnCloseAE") return false;
    OnCloseAE();
    return true;
}

}  // namespace Tolvane::UI
