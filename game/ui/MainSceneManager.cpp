// The main scene's manager: its first frame, and the advert entry points.
#include "game/ui/MainSceneManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/ui/RatingPopup.h"

#include "engine/core/Log.h"
#include "game/ui/home/MainPanel.h"

namespace Tolvane::UI {

// Opens the home panel and has it launch the level, and wraps adverts in the processing popup.
// Both advert methods ask ApplicationManager first, show the popup, pass a callback to the
// platform's adverts and close the popup when the result arrives. UI() gives null when the scene's
// UI manager is of another class, so its callers check it.
MainSceneUIManager* MainSceneManager::UI() const { return dynamic_cast<MainSceneUIManager*>(ASceneManager::UI()); }

// Anything but an exact match with kSuccessStatus counts as Failed, so an unfamiliar status gives
// no reward.
RewardedVideoEvent MainSceneManager::RewardFromStatus(std::string_view status) {
    return status == kSuccessStatus ? RewardedVideoEvent::Rewarded : RewardedVideoEvent::Failed;
}

void MainSceneManager::Start() {
    MainSceneUIManager* ui = UI();
    // A scene without its home screen (a test scene, a broken layout) says so and stays up without a level.
    if (ui && ui->FindPanel<MainPanel>())
        ui->OpenPanel<MainPanel>(true, false).LauchLevel();
    else if (ui)
        engine::Debug::LogWarning("MainSceneManager - the scene has no MainPanel, so no level is launched");
    if (ui && runtime().hasPlatform())
        if (RatingPopup* rating = ui->FindPopup<RatingPopup>())
            if (auto* window = rating->GetComponent<RatingAlertWindow>())
                runtime().platform().ratingPrompt.SetAlertWindow(window, window->LifeToken());
    SetSceneReady();
}

void MainSceneManager::ShowInterstitial() {
    if (!ApplicationManager::canWatchInterstitial()) return;
    if (MainSceneUIManager* ui = UI()) ui->OpenProcessingPopup(std::string(kLoadingAdMessage));
    // The result may come after this manager is gone; the Ref then tests false and the popup is
    // left alone.
    engine::Ref<MainSceneManager> self(this);
    runtime().platform().adverts->ShowInterstitial("interstitial", [self](engine::AdvertResult) {
        if (self)
            if (MainSceneUIManager* ui = self->UI()) ui->CloseProcessingPopup();
    });
}

// On false the callback is never called, so the caller handles the refusal itself; true means only
// that the advert was requested.
bool MainSceneManager::ShowRewardedVideo(std::function<void(RewardedVideoEvent)> callback, std::string_view) {
    if (!ApplicationManager::canWatchRewardedVideo()) return false;
    if (MainSceneUIManager* ui = UI()) ui->OpenProcessingPopup(std::string(kLoadingAdMessage));
    engine::Ref<MainSceneManager> self(this);
    runtime().platform().adverts->ShowRewardedVideo(
        "rewarded", [self, callback = std::move(callback)](engine::AdvertResult result) {
            // An advert that ends after its scene went away has nobody left to reward.
            if (!self) return;
            if (callback) callback(RewardFromStatus(engine::AdvertStatusText(result)));
            // Checked again because the callback just run may have destroyed this manager.
            if (self)
                if (MainSceneUIManager* ui = self->UI()) ui->CloseProcessingPopup();
        });
    return true;
}

void MainSceneManager::CloseActivePopup(bool force) {
    if (MainSceneUIManager* ui = UI()) ui->CloseActivePopup(force);
}

void MainSceneManager::OnQuit() { ApplicationManager::Quit(); }

}  // namespace Tolvane::UI
