// The autoplay player's eyes and finger on the screens around a run: on the home screen it buys upgrades
// and shop unlocks when told to and can pay, the cheapest first; after a run it goes through the item
// unlock, win and lose popups (taking the rewarded ×3, the advert claim and one revive per level when an
// advert can be had, else collecting, declining and giving up); a pause it resumes; while an advert plays it
// waits. Every choice is a tap on a button it can see; it reads the game only to decide. Owned by
// AutoplayPlayer, which runs the road.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/autoplay/ButtonPresser.h"
#include "game/autoplay/PurchaseChoice.h"

namespace engine {
class Runtime;
}

namespace Tolvane {
class Level;
namespace UI {
class AUIManager;
class AUIPopup;
class ShopPanel;
}  // namespace UI
}  // namespace Tolvane

namespace Tolvane::Autoplay {

class AutoplayFinger;

struct ScreenChoices {
    bool collectX3 = false;   // take the rewarded ×3 on the win popup when an advert can be shown
    // Between runs, buy the cheapest affordable purchase, one at a time, among the upgrades (`upgrade`) and
    // the shop's random unlocks (`shop`).
    bool upgrade = false;
    bool shop = false;
    int revivesPerLevel = 1;  // rewarded revives tried per level before giving up
};

class ScreenPilot {
public:
    ScreenPilot(engine::Runtime& runtime, AutoplayFinger& finger, ScreenChoices choices);
    ScreenPilot(const ScreenPilot&) = delete;
    ScreenPilot& operator=(const ScreenPilot&) = delete;

    // Called once per frame before the road's own play. `homeReady`: the level is built and its run has not
    // started. True when the screens have the finger this frame (a tap, a popup, the shop, an advert),
    // so the road must leave it alone.
    bool Step(bool homeReady);
    // The level changed: a new level's allowance of revives.
    void NewLevel();

    // A tap's finger is down (it lifts at the next Step).
    bool tapping() const;
    // Times the leave-game confirmation was found open (it is declined at once); it should stay 0.
    int leaveGamePopupsSeen() const { return m_leaveGameSeen; }

private:
    bool OnPopup(UI::AUIPopup& popup);
    bool OnShop(UI::ShopPanel& shop);
    bool OnHome();
    // The cheapest purchase the choices allow and the balance pays for now.
    std::optional<PurchaseOffer> NextPurchase() const;
    // Presses the named button if it can be pressed now; whether it did.
    bool TapIfPressable(std::string_view name);
    bool Settling();

    engine::Runtime* m_runtime;   // not owned: the front end's runtime outlives its player
    ButtonPresser m_presser;
    ScreenChoices m_choices;
    engine::Ref<UI::AUIManager> m_ui;
    const void* m_lastScreen = nullptr;   // the popup or panel seen last frame, to notice a new one
    int m_settleFrames = 0;               // frames left before acting on a screen just shown or just tapped
    bool m_x3Tried = false;               // on the win popup shown now
    bool m_claimTried = false;            // on the item unlock popup shown now
    bool m_reviveTriedHere = false;       // on the lose popup shown now
    int m_revivesTried = 0;               // in this level
    int m_upgradeTaps = 0;                // in this level
    int m_shopTaps = 0;                   // in this level, the shop button's included
    int m_shopIdleFrames = 0;             // in the shop with nothing to press
    int m_leaveGameSeen = 0;
};

}  // namespace Tolvane::Autoplay
