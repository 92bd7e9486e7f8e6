// The button of one shop item: shows whether the item is owned, equipped or locked (and how it is claimed),
// equips it on a tap, unlocks rewarded-video items through an advert, and plays the unlock show. It talks
// to the shop panel and the character only through its class-level events.
#pragma once

#include "engine/async/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/UnlockableContent.h"
#include "game/levels/EditorValues.h"
#include "game/ui/PushButton.h"
#include "game/ui/RewardedVideoEvent.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace Tolvane::UI {

class MainSceneUIManager;

class SkinBtn : public PushButton {
public:
    // A button starts (false) or ends (true) an operation that must not be interrupted.
    static inline engine::Event<bool> SetCanClickAction;
    // After any equip attempt.
    static inline engine::Event<> UpdateAllBtnAction;
    // Equipped or unlocked: the button's x in the list's content (its group's anchored x + its own).
    static inline engine::Event<float> ScrollToItemAction;
    // An item was equipped (the character previews it).
    static inline engine::Event<UnlockableContentType, int> onEquipUnlockableContentAction;

    engine::Ref<engine::RectTransform> rectTransform;   // the button's own rectangle

    // Stores the item; a rewarded-video item becomes an advert button; shows the icon and the status.
    void SetButtonInfo(int index, UnlockableContent content, UnlockableContentType type, MainSceneUIManager* UIManager);
    // Exactly one cover for the item's state (owned, locked shop, locked advert, locked boss) and the
    // selector frame when equipped.
    void UpdateBtnStatus();
    bool IsUnlocked() const;
    bool IsEquiped() const;

    // Equipped: nothing. Owned: equip. Locked advert item: OnClickRV. Locked shop or boss item: nothing.
    void OnClickBtn();
    void OnClickRV();
    void OnRVUnlockSkin(RewardedVideoEvent adEvent);
    // With `equip`: scrolls to the button and equips the item. Always asks every button to refresh.
    void EquipItem(bool equip);
    // Stores the dance or finisher selection, then raises onEquipUnlockableContentAction.
    static void OnEquipUnlockableContent(UnlockableContentType type, int index);

    // The unlock show: clicks blocked for 1.5 s, effect, equip, punch.
    engine::Coroutine UnlockCR();
    void UnlockAndEquipNewItem();

    int itemIndex() const { return m_itemIndex; }
    UnlockableContentType type() const { return m_type; }
    const UnlockableContent& content() const { return m_content; }
    // The x the list scrolls to for this button.
    float ScrollPosition() const;

protected:
    // Leaving the shop stops the unlock show; the unlock it began is finished at once (FinishUnlock).
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct Tolvane::EditorValues<SkinBtn>;

    engine::Ref<engine::GameObject> m_selector;        // frame on the equipped item
    engine::Ref<engine::GameObject> m_rvCache;         // cover of a locked rewarded-video item
    engine::Ref<engine::GameObject> m_trophyCache;     // cover of a locked boss item
    engine::Ref<engine::GameObject> m_infoContainer;   // shown on owned items
    engine::Ref<engine::GameObject> m_lockContainer;   // cover of a locked shop item
    engine::Ref<engine::GameObject> m_unlockFx;        // shown during the unlock show
    engine::Ref<engine::ParticleSystem> m_unlockPS;
    int m_itemIndex = 0;
    UnlockableContent m_content;
    UnlockableContentType m_type = UnlockableContentType::Danse;
    engine::Ref<MainSceneUIManager> m_UIManager;

    void UpdateAdLink();
    // The rest of an interrupted unlock show: the new item equipped (stored and saved; no preview, the
    // shop is being left), the effect hidden, clicks given back.
    void FinishUnlock();

    bool m_unlockShowing = false;    // UnlockCR is running
    bool m_unlockEquipped = false;   // ... and has equipped the new item

    engine::Subscription m_clickSubscription;
    engine::Subscription m_adAvailabilitySubscription;
};

}  // namespace Tolvane::UI
