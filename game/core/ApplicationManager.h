// The component that lives for the whole run: it owns the configuration, the assets and the saved data,
// runs the start-up sequence, keeps the UTC clocks and day counters, changes the currencies, schedules the
// writes of the saved data and polls the advert kit. Almost all of it is class-level, so any code calls
// ApplicationManager::datas(), ::config(), ::AddSoftCurrency(...) without holding a reference.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/async/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/core/GameAssets.h"
#include "game/core/GameConfig.h"
#include "game/core/GameDatas.h"
#include "game/ui/ASceneManager.h"

namespace engine {
struct CultureInfo;
}

namespace Tolvane {

class ApplicationManager : public engine::Singleton<ApplicationManager> {
public:
    // --- set in the scene, before the manager wakes ----------------------------------------------
    void SetAssets(const GameConfig& config, const GameAssets& assets);

    // --- class-level state (start values restored when the singleton goes) ------------------------
    static ApplicationManager* singleton() { return instance(); }
    static inline engine::Ref<UI::ASceneManager> currentSceneManager;
    static inline bool canTakeOfflineEarning = true;
    static inline bool oeNeedToBeClaimed = false;
    static inline std::chrono::seconds timeSinceLastAppQuit{0};  // may be negative with a clock set backwards
    static inline std::chrono::seconds timeSinceFirstLaunch{0};
    static inline const engine::CultureInfo* currentCulture = nullptr;  // one of engine::SpecificCultures()
    static inline bool utcInitialized = false;
    static inline uint32_t utcLaunchTime = 0;  // UTC seconds
    static inline bool newDay = false;         // set only, never cleared
    // Seconds of real time before the pending write; <= 0 when none is pending.
    static float timeBeforeSave() { return m_timeBeforeSave; }

    // --- class-level events -----------------------------------------------------------------------
    static inline engine::Event<uint64_t, uint64_t> onCoinsChange;  // old, new; after the change
    static inline engine::Event<uint64_t, uint64_t> onHardChange;
    static inline engine::Event<bool> onRewardedVideoAvailabilityChange;
    static inline engine::Event<> onUTCTimeUpdated;
    static inline engine::Event<bool> onNetworkReachabilityChange;

    // --- class-level properties (the singleton's; they throw std::logic_error without one) --------
    static GameDatas& datas();
    static GameConfig& config();
    static GameAssets& assets();
    static bool isInitialized() { return singleton() != nullptr; }
    static bool networkReachable();
    static std::string applicationVersion() { return config().application.version; }
    static std::string currentScene();
    static bool isAdsEnabled() { return config().application.enableAds; }
    static bool canWatchInterstitial();
    static bool canWatchRewardedVideo();
    // utcLaunchTime plus the whole real seconds since start-up.
    static uint32_t utcTime();

    // --- class-level operations -------------------------------------------------------------------
    static void AddSoftCurrency(uint64_t value);
    // Removing more than the balance leaves 0 (and logs an error) instead of wrapping around.
    static void RemoveSoftCurrency(uint64_t value);
    static void AddHardCurrency(uint64_t value);
    static void RemoveHardCurrency(uint64_t value);
    // The saved data is written one second of real time later; a new call restarts the second.
    static void SaveGameDatas();
    static void LoadScene(UI::ASceneManager::Scene scene);
    static void LoadScene(std::string_view name);
    static void SetCurrentSceneManager(UI::ASceneManager& manager);
    static void MuteSound();
    static void UnMuteSound();
    static void Quit();

    // The first culture whose English name contains `languageEnglishName`, else the first English one.
    static const engine::CultureInfo* FindCultureFor(std::string_view languageEnglishName);

    // --- instance operations of the start-up and the clocks ----------------------------------------
    void CheckCulture();
    void LoadDatas();
    void CheckAppLaunchTimes();
    void CheckAppFocusTimes();
    void SetupOffineEarningValues();
    // Not started by the start-up; a caller starts it with StartCoroutine(CheckNetworkReachability()).
    engine::Coroutine CheckNetworkReachability();

    // Day of the year (1 to 366) of a UTC time in seconds.
    static int DayOfYear(uint32_t utcSeconds);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void OnGameDatasLoaded();
    engine::Coroutine Load();
    engine::Coroutine RewardedVideoPoll();
    static void ResetClassState();

    GameConfig m_gameConfig;
    GameAssets m_gameAssets;
    GameDatas m_gameDatas;
    bool lastNetworkReachable = false;
    bool lastRewardedVideoAvailable = false;
    engine::Subscription m_sceneLoadedSubscription;
    engine::Subscription m_sceneReadySubscription;
    engine::Subscription m_loadCompleteSubscription;

    static inline float m_timeBeforeSave = 0.0f;
};

}  // namespace Tolvane
