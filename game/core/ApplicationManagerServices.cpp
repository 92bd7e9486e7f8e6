// ApplicationManager's class-level services: the shared assets, currencies, the save delay, scenes, sound,
// and the advert rules and polls.
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/ApplicationManager.h"
#include "game/core/CoinMath.h"

namespace Tolvane {

namespace {
// Gives any code static access to the manager's data and to the platform's services. Calls that
// need the instance go through one lookup that throws when there is none, while the others ask the
// current runtime. A currency change reads the old balance, stores a result kept within range,
// schedules the write and then tells the listeners. The advert and network polls are endless
// coroutines that compare a fresh answer with the last one each second and raise an event only on
// a difference.
ApplicationManager& Required() {
    ApplicationManager* manager = ApplicationManager::singleton();
    if (!manager) throw std::logic_error("ApplicationManager - no instance exists");
    return *manager;
}
engine::PlatformServices& Platform() { return engine::Runtime::Current().platform(); }
}  // namespace

GameDatas& ApplicationManager::datas() { return Required().m_gameDatas; }
GameConfig& ApplicationManager::config() { return Required().m_gameConfig; }
GameAssets& ApplicationManager::assets() { return Required().m_gameAssets; }

bool ApplicationManager::networkReachable() { return Platform().network.Reachable(); }

std::string ApplicationManager::currentScene() { return engine::Runtime::Current().activeScene().name(); }

// Adds the running time to the launch time and does not read the device clock again. Before the
// launch check has run, the result is only the seconds since start-up.
uint32_t ApplicationManager::utcTime() {
    // Frame times summed in floating point land just short of whole seconds (120 frames of 1/60 s sum to
    // 1.9999...), so the count is taken with a small tolerance.
    return utcLaunchTime + static_cast<uint32_t>(engine::Runtime::Current().time().realtimeSinceStartup + 1e-6);
}

void ApplicationManager::AddSoftCurrency(uint64_t value) {
    GameDatas& d = datas();
    const uint64_t old = d.softCurrency();
    // A balance that cannot hold the credit stays full rather than wrapping round to a few coins.
    d.setSoftCurrency(SaturatingAdd(old, value));
    SaveGameDatas();
    // The balance is read again for the event, since a credit that hits the upper limit adds less
    // than the requested value.
    onCoinsChange.Invoke(old, d.softCurrency());
}

void ApplicationManager::RemoveSoftCurrency(uint64_t value) {
    GameDatas& d = datas();
    const uint64_t old = d.softCurrency();
    if (value > old)
        engine::Debug::LogError("ApplicationManager - RemoveSoftCurrency(" + std::to_string(value) + ") with only " +
                                std::to_string(old) + " coins; the balance stops at 0");
    // The balance is unsigned, so the comparison must come before the subtraction: removing 50
    // from 30 stores 0 and reports (30, 0), where 30 - 50 would wrap to an enormous balance.
    d.setSoftCurrency(value > old ? 0 : old - value);
    SaveGameDatas();
    onCoinsChange.Invoke(old, d.softCurrency());
}

void ApplicationManager::AddHardCurrency(uint64_t value) {
    GameDatas& d = datas();
    const uint64_t old = d.hardCurrency();
    d.setHardCurrency(SaturatingAdd(old, value));
    SaveGameDatas();
    onHardChange.Invoke(old, d.hardCurrency());
}

// Follows the same steps as the soft currency, with its own balance and its own event.
void ApplicationManager::RemoveHardCurrency(uint64_t value) {
    GameDatas& d = datas();
    const uint64_t old = d.hardCurrency();
    if (value > old)
        engine::Debug::LogError("ApplicationManager - RemoveHardCurrency(" + std::to_string(value) + ") with only " +
                                std::to_string(old) + "; the balance stops at 0");
    d.setHardCurrency(value > old ? 0 : old - value);
    SaveGameDatas();
    onHardChange.Invoke(old, d.hardCurrency());
}

// Only sets the countdown that Update runs down, which folds a burst of changes into one write.
// Calls at 0 and 0.6 seconds lead to a single write at about 1.6 seconds.
void ApplicationManager::SaveGameDatas() { m_timeBeforeSave = 1.0f; }

void ApplicationManager::LoadScene(UI::ASceneManager::Scene scene) { LoadScene(UI::ASceneManager::SceneName(scene)); }

void ApplicationManager::LoadScene(std::string_view name) {
    // The manager is kept across scene loads, so the countdown started here can finish in the next
    // scene.
    SaveGameDatas();
    engine::Runtime::Current().LoadSceneAsync(name);
}

void ApplicationManager::SetCurrentSceneManager(UI::ASceneManager& manager) { currentSceneManager = &manager; }

void ApplicationManager::MuteSound() {
    if (engine::AudioMixer* mixer = assets().audioMixer) mixer->SetFloat("Master", engine::AudioMixer::kSilenceDecibels);
}

void ApplicationManager::UnMuteSound() {
    // Goes by the saved setting: a player who switched sound off stays silent after an unmute. The
    // 0 is in decibels, which means unchanged volume.
    if (engine::AudioMixer* mixer = assets().audioMixer)
        mixer->SetFloat("Master", datas().isSoundActive() ? 0.0f : engine::AudioMixer::kSilenceDecibels);
}

void ApplicationManager::Quit() {
    Platform().quitRequested = true;
    engine::Runtime::Current().RequestQuit();
}

bool ApplicationManager::canWatchInterstitial() {
    if (!isAdsEnabled()) return false;
    // Players on levels below 2 get no interstitials, whatever the delays say.
    if (datas().level() < 2) return false;
    const engine::IAdvertKit* kit = Platform().adverts.get();
    if (!kit || !kit->IsMediationInitialized()) return false;
    const AdsSettings& ads = config().ads;
    const double sinceLastAdvert = kit->SecondsSinceLastAdvert();
    // With a positive time both delays can apply. If they were 30 and 60 seconds, 45 seconds since
    // the last advert would be enough for a later interstitial but not for the first one.
    if (sinceLastAdvert > 0.0) {
        if (sinceLastAdvert < ads.delayBetweenInterstitials) return false;
        if (ads.isFirstInterstitial() && sinceLastAdvert < ads.delayFirstInterstitial) return false;
    } else if (sinceLastAdvert < 0.0) {
        // A negative time gives nothing to measure from, so the first delay is counted from
        // start-up instead.
        if (engine::Runtime::Current().time().realtimeSinceStartup < ads.delayFirstInterstitial) return false;
    }
    return kit->IsInterstitialReady();
}

bool ApplicationManager::canWatchRewardedVideo() {
    if (!isAdsEnabled() || !networkReachable()) return false;
    const engine::IAdvertKit* kit = Platform().adverts.get();
    // The kit pointer is tested first, so a platform without adverts simply answers false.
    return kit && kit->IsMediationInitialized() && kit->IsRewardedVideoReady();
}

// The remembered answer starts as false, so the first pass raises the event only if a video is
// already available. Listeners that need the state before a change have to ask
// canWatchRewardedVideo().
engine::Coroutine ApplicationManager::RewardedVideoPoll() {
    for (;;) {
        const bool available = canWatchRewardedVideo();
        if (available != lastRewardedVideoAvailable) {
            lastRewardedVideoAvailable = available;
            onRewardedVideoAvailabilityChange.Invoke(available);
        }
        co_await engine::Seconds(1.0f);
    }
}

// Works like the advert poll: being offline from the beginning raises no event, and the first
// event reports that the network is reachable. A change can go unnoticed for up to about a second.
engine::Coroutine ApplicationManager::CheckNetworkReachability() {
    for (;;) {
        const bool reachable = networkReachable();
        if (reachable != lastNetworkReachable) {
            lastNetworkReachable = reachable;
            onNetworkReachabilityChange.Invoke(reachable);
        }
        co_await engine::Seconds(1.0f);
    }
}

}  // namespace Tolvane
