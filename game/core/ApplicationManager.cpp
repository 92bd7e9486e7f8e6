// ApplicationManager's lifecycle: creation, the start-up sequence, the launch and focus time checks, the
// quit-time recording and the writes on pause, quit and destruction.
#include "game/core/ApplicationManager.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Cultures.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/CheatCanvas.h"
#include "game/core/NicknameGenerator.h"
#include "game/ui/RatingPromptSetup.h"

namespace Tolvane {

// Brings the game up and keeps its clocks and saved data in step with the application's life.
// Awake settles which instance survives, Start begins loading the saved data, and the
// load-complete event starts the coroutine that applies the settings and runs the launch time
// checks. After that, pausing and quitting record the quit time, resuming refreshes the elapsed
// times, and Update counts down to the delayed write. Much of the state is static, so destroying
// the surviving instance also restores the start values.
void ApplicationManager::SetAssets(const GameConfig& config, const GameAssets& assets) {
    m_gameConfig = config;
    m_gameAssets = assets;
}

void ApplicationManager::Awake() {
    engine::Singleton<ApplicationManager>::Awake();
    if (singleton() != this) return;  // a second instance destroys itself
    runtime().DontDestroyOnLoad(gameObject());

    // Nothing to do on either signal yet; the subscriptions mark where the scene flow plugs in.
    m_sceneLoadedSubscription = runtime().onSceneLoaded.Subscribe([](engine::Scene&) {});
    m_sceneReadySubscription = UI::ASceneManager::onSceneReady.Subscribe([] {});

    CheckCulture();
    m_gameConfig.Inititialize();
    // The poll reads the configuration through the singleton, so the base Awake and the
    // configuration's own set-up come before it.
    StartCoroutine(RewardedVideoPoll());

    engine::PlatformServices& platform = runtime().platform();
    const auto nicknames = platform.text ? platform.text->Load("nicknames") : std::nullopt;
    if (nicknames)
        NicknameGenerator::SetNicknames(*nicknames);
    else
        engine::Debug::LogWarning("ApplicationManager - the text resource \"nicknames\" is missing; bosses go unnamed");
}

void ApplicationManager::Start() {
    if (singleton() == this) LoadDatas();
}

void ApplicationManager::LoadDatas() {
    // Subscribing before the load begins means that even a load which completes within the call is
    // heard.
    m_loadCompleteSubscription = GameDatas::onLoadComplete.Subscribe([this] { OnGameDatasLoaded(); });
    m_gameDatas.LoadDatas();
}

void ApplicationManager::OnGameDatasLoaded() {
    // Dropped at once, so a later load-complete event cannot run the start-up sequence a second
    // time.
    m_loadCompleteSubscription.Reset();
    StartCoroutine(Load());
}

engine::Coroutine ApplicationManager::Load() {
    engine::PlatformServices& platform = runtime().platform();
    if (platform.haptics) platform.haptics->SetHapticsActive(m_gameDatas.isVibrationActive());
    co_await engine::NextFrame();

    UI::SetupRatingPrompt(platform.ratingPrompt);
    m_gameDatas.setSessionCount(m_gameDatas.sessionCount() + 1);
    // Clears dirty: the new count reaches storage with the next write that has another change.
    m_gameDatas.LoadSettings();

    platform.display.targetFrameRate = m_gameConfig.application.targetFrameRate;
    platform.display.vSyncCount = 1;
    // A target of 60 gives a fixed step of 1/60 s; zero or a negative target leaves the step as it
    // was and avoids a division by zero.
    if (platform.display.targetFrameRate > 0)
        engine::Time::setFixedDeltaTime(1.0f / static_cast<float>(platform.display.targetFrameRate));

    CheckAppLaunchTimes();
    if (platform.adverts) platform.adverts->ShowBanner();
}

// Rounds down to a whole UTC day and counts from 1 January of the same year. Second 0 is 1 January
// 1970 and gives 1; second 2678400, 31 days later, gives 32.
int ApplicationManager::DayOfYear(uint32_t utcSeconds) {
    using namespace std::chrono;
    const sys_days day = floor<days>(sys_seconds{seconds{utcSeconds}});
    const year_month_day date{day};
    return (day - sys_days{date.year() / January / 1}).count() + 1;
}

namespace {
uint32_t UtcNow() { return static_cast<uint32_t>(engine::Runtime::Current().platform().clock.UtcNowSeconds()); }
// Both values are widened to signed 64 bits before subtracting, so 100 minus 160 gives -60 instead
// of a huge unsigned number.
std::chrono::seconds Between(uint32_t later, uint32_t earlier) {
    return std::chrono::seconds{static_cast<int64_t>(later) - static_cast<int64_t>(earlier)};
}
}  // namespace

void ApplicationManager::CheckAppLaunchTimes() {
    GameDatas& d = m_gameDatas;
    const uint32_t now = UtcNow();
    // A stored 0 means that no launch has been recorded yet, so later launches leave the first
    // time alone.
    if (d.firstApplicationLaunchTime() == 0) d.setFirstApplicationLaunchTime(now);
    timeSinceFirstLaunch = Between(now, d.firstApplicationLaunchTime());
    utcLaunchTime = now;
    if (DayOfYear(d.lastApplicationQuitTime()) != DayOfYear(now)) newDay = true;
    // Only the day of the year is compared, so across a new year the difference may be negative.
    const int dayDifference = DayOfYear(now) - DayOfYear(d.lastApplicationLaunchTime());
    // Going from day 41 to day 42 adds one to the streak, and from 41 to 45 restarts it at 1. A
    // second launch on the same day, with a difference of 0, changes nothing.
    if (dayDifference == 1)
        d.setConsecutiveDaysLaunches(d.consecutiveDaysLaunches() + 1);
    else if (dayDifference >= 2)
        d.setConsecutiveDaysLaunches(1);
    // With no recorded quit, the subtraction would give the whole time since 1970.
    if (d.lastApplicationQuitTime() != 0) timeSinceLastAppQuit = Between(now, d.lastApplicationQuitTime());
    // Set before the event, so listeners already see the clocks as initialized.
    utcInitialized = true;
    onUTCTimeUpdated.Invoke();
}

void ApplicationManager::CheckAppFocusTimes() {
    GameDatas& d = m_gameDatas;
    const uint32_t now = UtcNow();
    d.setLastApplicationLaunchTime(now);
    if (DayOfYear(d.lastApplicationQuitTime()) != DayOfYear(now)) newDay = true;
    timeSinceLastAppQuit = Between(now, d.lastApplicationQuitTime());
    onUTCTimeUpdated.Invoke();
}

void ApplicationManager::SetupOffineEarningValues() {
    // Until the launch check has run, utcLaunchTime is 0 and utcTime() would store a quit time
    // just after the start of 1970.
    if (!utcInitialized) return;
    canTakeOfflineEarning = true;
    m_gameDatas.setLastApplicationQuitTime(utcTime());
    m_gameDatas.SaveDatas();
}

void ApplicationManager::OnApplicationPause(bool paused) {
    if (singleton() != this) return;
    engine::Debug::Log(std::string("ApplicationManager - OnApplicationPause(") + (paused ? "paused" : "resumed") + ")");
    if (paused) {
        // While oeNeedToBeClaimed is set, the recorded quit time is left as it is; the data is
        // written either way.
        if (!oeNeedToBeClaimed) SetupOffineEarningValues();
        m_gameDatas.SaveDatas();
    } else if (utcInitialized) {
        CheckAppFocusTimes();
    } else {
        CheckAppLaunchTimes();
    }
}

void ApplicationManager::OnApplicationQuit() {
    if (singleton() != this) return;
    if (!oeNeedToBeClaimed) SetupOffineEarningValues();
    m_gameDatas.SaveDatas();
}

void ApplicationManager::Update() {
    if (m_timeBeforeSave <= 0.0f) return;
    // Unscaled time keeps the countdown going when the game's time scale is 0. The frame that
    // brings it to zero or below writes once, and the next frame returns at the first test.
    m_timeBeforeSave -= engine::Time::unscaledDeltaTime();
    if (m_timeBeforeSave <= 0.0f) m_gameDatas.SaveDatas();
}

void ApplicationManager::OnDestroy() {
    if (singleton() == this) {
        // Written directly, because this component will not be there to finish a countdown; the
        // reset that follows also drops any pending one.
        m_gameDatas.SaveDatas();
        ResetClassState();
    }
    engine::Singleton<ApplicationManager>::OnDestroy();
}

// Static members outlive the component. Without this, a manager created later in the same process
// would inherit the old clocks, flags and pending write.
void ApplicationManager::ResetClassState() {
    currentSceneManager.reset();
    canTakeOfflineEarning = true;
    oeNeedToBeClaimed = false;
    timeSinceLastAppQuit = std::chrono::seconds{0};
    timeSinceFirstLaunch = std::chrono::seconds{0};
    currentCulture = nullptr;
    utcInitialized = false;
    utcLaunchTime = 0;
    newDay = false;
    m_timeBeforeSave = 0.0f;
    NicknameGenerator::Clear();
    CheatCanvas::ResetTuningState();
}

const engine::CultureInfo* ApplicationManager::FindCultureFor(std::string_view languageEnglishName) {
    const auto& cultures = engine::SpecificCultures();
    const auto firstContaining = [&](std::string_view text) -> const engine::CultureInfo* {
        // Every name contains the empty text, so without this test an unnamed language would
        // select the first culture instead of falling back to English.
        if (text.empty()) return nullptr;
        for (const auto& c : cultures)
            if (c.englishName.find(text) != std::string::npos) return &c;
        return nullptr;
    };
    if (const auto* c = firstContaining(languageEnglishName)) return c;
    return firstContaining("English");
}

void ApplicationManager::CheckCulture() { currentCulture = FindCultureFor(engine::SystemLanguageEnglishName()); }

}  // namespace Tolvane
