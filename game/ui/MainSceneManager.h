// The main scene's manager: opens the home screen on the scene's first frame, and is the one entry point
// for adverts (interstitials between levels, rewarded videos for rewards), covering the screen with the
// processing popup while an advert loads and plays.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Object.h"
#include "game/ui/ASceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/RewardedVideoEvent.h"

namespace Tolvane {
class GameManager;
}

namespace Tolvane::UI {

class MainSceneManager : public ASceneManager {
public:
    // The processing popup's text while an advert loads and plays.
    static constexpr std::string_view kLoadingAdMessage = "Loading ad";
    // The completion status that grants a reward; anything else (in any other case) is a failure.
    static constexpr std::string_view kSuccessStatus = "success";

    // Set in the scene.
    engine::Ref<GameManager> gameManager;

    MainSceneUIManager* UI() const override;

    // Shows an interstitial when ApplicationManager::canWatchInterstitial allows it; nothing otherwise.
    void ShowInterstitial();
    // False (the callback is never called) when no rewarded video may be watched now; else true, and the
    // callback hears Rewarded or Failed exactly once when the advert ends, which may be before this returns
    // (a kit that fails at once). `location` is not used.
    bool ShowRewardedVideo(std::function<void(RewardedVideoEvent)> callback, std::string_view location = {});
    void CloseActivePopup(bool force);
    // ApplicationManager::Quit.
    void OnQuit() override;

    // The kit's completion, as the game sees it: "success" exactly is Rewarded.
    static RewardedVideoEvent RewardFromStatus(std::string_view status);

protected:
    // Opens the main panel as the root and launches the saved level, hands the rating popup's alert
    // window to the rating prompt, then SetSceneReady.
    void Start() override;
};

}  // namespace Tolvane::UI
