// The shop: three tabs of unlockable items (dances, finishers, accessories) shown as item buttons, a random
// unlock of a locked shop item for coins, free coins for a rewarded video, and the shop camera on the
// character, which previews the equipped item. The main panel opens it; its quit button goes back.
// Its `UIManager` is the panel base's, read as the main scene's (UIManagerAs<MainSceneUIManager>()).
#pragma once

#include <array>
#include <vector>

#include "engine/async/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/UnlockableContent.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AUIPanel.h"
#include "game/ui/RewardedVideoEvent.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class VirtualCamera;
}  // namespace engine

namespace Tolvane {
class LightsPlayerFollow;
}

namespace Tolvane::UI {

class MainSceneUIManager;
class PushButton;
class SkinBtn;

class ShopPanel : public AUIPanel {
public:
    static constexpr uint64_t kFreeMoney = 200;   // coins a rewarded video gives

    // True while the click blocker is inactive; setting it toggles the blocker.
    bool CanClick() const;
    void SetCanClick(bool canClick);

    void OnClickDanceTab();
    void OnClickFinisherTab();
    void OnClickAccesoryTab();
    void OnClickRandomUnlock();
    void OnClickFreeMoneyRV();
    // Back to the panel the shop was opened from.
    void OnClickQuit();

    // Shows the current tab (m_currentPageIndex; the argument is not used): rebuilds its buttons, slides
    // the tabs, raises the shop camera and turns the light.
    void ShowPage(int pageIndex);
    // The character stops previewing that tab's item.
    void LeavePage(int pageIndex);
    // Names, prices and shows the random-unlock button, or the free-money button when coins are short;
    // neither when the tab has no locked shop item.
    void UpdateRndBtnStatus();
    void UpdateAllBtn();
    // Centres the list on a content x (as far as the list's ends allow), over 0.5 s.
    void MoveScrollBar(float position);
    void GainMoney();
    void ItemUnlockPClaimRV(RewardedVideoEvent adEvent);
    engine::Coroutine CreateSkinButtonsCR(int pageIndex);
    void DestroyBtns();

    int currentPageIndex() const { return m_currentPageIndex; }
    int currentPrice() const { return m_currentPrice; }
    // The buttons of the current tab, indexed like its item list (empty entries once destroyed).
    const std::vector<engine::Ref<SkinBtn>>& skinBtns() const { return m_skinBtns; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct Tolvane::EditorValues<ShopPanel>;

    UnlockableContentType kind() const { return static_cast<UnlockableContentType>(m_currentPageIndex); }
    void SelectTab(int pageIndex);
    void ArrangeLists();
    void ScrollToStart();
    void AimCameraAtCharacter();

    engine::Ref<PushButton> m_randomBuyBtn;
    engine::Ref<engine::GameObject> m_blockClickGO;
    engine::Ref<PushButton> m_freeMoneyRVBtn;
    std::array<engine::Ref<PushButton>, 3> m_tabBtns;
    std::array<engine::Ref<engine::RectTransform>, 3> m_tabBtnRects;
    // The four groups (transforms, held through their objects), each a HorizontalRow inside the content.
    engine::Ref<engine::GameObject> m_rvBtnParents;
    engine::Ref<engine::GameObject> m_unlockedBtnParents;
    engine::Ref<engine::GameObject> m_unlockablesBtnParents;
    engine::Ref<engine::GameObject> m_bossBtnParents;
    engine::Ref<engine::ScrollRect> m_scrollRect;
    engine::TemplateRef m_skinBtnTemplate;   // its root carries the SkinBtn
    engine::Ref<engine::VirtualCamera> m_cam;
    engine::Ref<LightsPlayerFollow> m_directionalLight;
    std::vector<engine::Ref<SkinBtn>> m_skinBtns;
    std::array<engine::TweenHandle, 3> m_tabTweens;
    int m_currentPageIndex = 1;
    int m_currentPrice = 0;

    engine::TweenHandle m_scrollTween;
    engine::CoroutineHandle m_createButtons;
    std::vector<engine::Subscription> m_subscriptions;
};

}  // namespace Tolvane::UI
