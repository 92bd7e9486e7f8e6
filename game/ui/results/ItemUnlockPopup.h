// The popup offering one item for a rewarded video: after a won bonus level, the bonus level's finisher
// when the player does not own it yet. Claim (and equip at once, preselected) or, after a delay, turn it
// down; when it closes (onClosed) the game panel goes on with the win popup.
#pragma once

#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/async/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/UnlockableContent.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AClosablePopup.h"
#include "game/ui/RewardedVideoEvent.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace engine

namespace Tolvane::UI {

class PushButton;

class ItemUnlockPopup : public AClosablePopup, public engine::AnimationEventReceiver {
public:
    // Called by the opener right after opening: names the buttons for the claim type (their analytics
    // identifiers), stores the item, shows its icon, and starts the lose-it button's delay.
    void Init(ClaimType type, UnlockableContentType itemType, int unlockId);

    void OnClickEquipBtn();
    // Ignored while clicks are blocked; blocks them only when a rewarded video is really being shown.
    void OnClickClaimBtn();
    void OnClickLoseBtn();
    void ItemUnlockPClaimRV(RewardedVideoEvent adEvent);
    // Unlocks (and with the tick, equips a finisher), punches the icon, closes 1.5 s later.
    void UnlockItem();
    // Clicks blocked, the closing animation ("Close"); its end calls OnCloseAE.
    void LaunchClosePopUp();
    // End of the closing animation: the base close, which notifies onClosed.
    void OnCloseAE();

    bool CanClick() const;
    void SetCanClick(bool value);
    // True while the auto-equip tick is shown; the setter toggles it.
    bool AutoEquip() const;
    void SetAutoEquip(bool value);

    bool OnAnimationEvent(const engine::AnimationEvent& animationEvent) override;

    ClaimType claimType() const { return m_claimType; }
    UnlockableContentType unlockItemType() const { return m_unlockItemType; }
    int unlockableContentId() const { return m_unlockableContentId; }

protected:
    void Awake() override;
    // The base popup's handling, then clicks allowed, the tick on, the lose-it button hidden, the opening
    // particles restarted.
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend struct Tolvane::EditorValues<ItemUnlockPopup>;

    engine::Coroutine DelayLoseItAppearanceCR();
    engine::Coroutine DelayCloseCR(float delay);

    engine::Ref<engine::Animator> m_animator;
    engine::Ref<engine::GameObject> m_blockClickGO;
    engine::Ref<engine::GameObject> m_tickAutoEquipGO;
    engine::Ref<engine::ParticleSystem> m_particleSystem;
    engine::Ref<engine::ParticleSystem> m_claimPS;
    engine::Ref<engine::Image> m_icon;
    engine::Ref<PushButton> m_autoEquipBtn;
    engine::Ref<PushButton> m_claimRVBtn;
    engine::Ref<PushButton> m_loseItBtn;
    ClaimType m_claimType = ClaimType::Boss;
    int m_unlockableContentId = 0;
    UnlockableContentType m_unlockItemType = UnlockableContentType::Finisher;
    engine::TweenHandle m_itemScaleTween;
    std::array<std::string, 2> m_claimBtnNames;
    std::array<std::string, 2> m_loseItBtnNames;
    std::array<std::string, 2> m_autoEquipBtnNames;

    engine::Subscription m_equipClick;
    engine::Subscription m_claimClick;
    engine::Subscription m_loseClick;
};

}  // namespace Tolvane::UI
