// ApplicationManager in a running application: currencies and the save delay, the advert rules and poll,
// the launch and focus time checks with their day rules, quit-time recording, and the manager's life.
#include <gtest/gtest.h>

#include "engine/platform/Cultures.h"
#include "engine/platform/FakeAdvertKit.h"
#include "game/core/CheatCanvas.h"
#include "game/core/CoreFixture.h"
#include "game/core/NicknameGenerator.h"

namespace core_test {
namespace {

using Tolvane::ApplicationManager;

// Adds a seeded save to CoreTest. A test calls SeedSave before LaunchAndStart, because the manager
// loads its data in the first frame; a seed written later would not reach the running game.
class ApplicationManagerTest : public CoreTest {
protected:
    // A save file from an earlier session.
    void SeedSave(uint32_t lastLaunch, uint32_t lastQuit, uint32_t counter, uint64_t coins = 0) {
        // The first launch time is fixed and non-zero, so a seeded launch is not taken for the
        // very first one. Members left out, such as hardCurrency, load with their defaults.
        WriteText(SavePath(), SaveFileBytes(nlohmann::json{{"lastApplicationLaunchTime", lastLaunch},
                                                           {"lastApplicationQuitTime", lastQuit},
                                                           {"consecutiveDaysLaunches", counter},
                                                           {"firstApplicationLaunchTime", 1700000000},
                                                           {"softCurrency", coins}}
                                                .dump()));
    }
};

TEST_F(ApplicationManagerTest, CoinChangesRaiseTheirEventAndSaveOneSecondAfterTheLastChange) {
    SeedSave(0, 0, 0, 100);
    LaunchAndStart();
    std::filesystem::remove(SavePath());  // the load wrote it back; watch for the next write
    std::vector<std::pair<uint64_t, uint64_t>> coins, hard;
    auto a = ApplicationManager::onCoinsChange.Subscribe([&](uint64_t o, uint64_t n) { coins.emplace_back(o, n); });
    auto b = ApplicationManager::onHardChange.Subscribe([&](uint64_t o, uint64_t n) { hard.emplace_back(o, n); });

    ApplicationManager::AddSoftCurrency(50);
    EXPECT_EQ(coins.back(), std::make_pair(uint64_t{100}, uint64_t{150}));
    // At 60 frames a second this is 0.5 s, so the second change comes while the first one's save
    // delay is still running.
    StepFrames(30);
    ApplicationManager::AddSoftCurrency(5);  // restarts the second
    StepFrames(45);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "1.25 s after the first change, 0.75 s after the second";
    // 45 + 20 frames put the clock 65/60, about 1.08 s, after the second change, just past the
    // one-second delay.
    StepFrames(20);
    ASSERT_TRUE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(SavedJson()["softCurrency"], 155);
    EXPECT_LE(ApplicationManager::timeBeforeSave(), 0.0f);

    ApplicationManager::RemoveSoftCurrency(200);
    EXPECT_EQ(coins.back(), std::make_pair(uint64_t{155}, uint64_t{0})) << "stops at 0 rather than wrapping";
    // The balance is 0 here, so this lands exactly on UINT64_MAX - 10. The next 100 would pass the
    // top by 90 and is cut to UINT64_MAX, and the event reports the amount really held.
    ApplicationManager::AddSoftCurrency(UINT64_MAX - 10);
    ApplicationManager::AddSoftCurrency(100);
    EXPECT_EQ(coins.back(), std::make_pair(UINT64_MAX - 10, UINT64_MAX)) << "stays full rather than wrapping";
    EXPECT_TRUE(LogContains("RemoveSoftCurrency(200)"));
    ApplicationManager::AddHardCurrency(3);
    ApplicationManager::RemoveHardCurrency(1);
    // Comparing the whole list also proves that none of the coin changes above raised the hard
    // currency event.
    EXPECT_EQ(hard, (std::vector<std::pair<uint64_t, uint64_t>>{{0, 3}, {3, 2}}));
    ApplicationManager::AddHardCurrency(UINT64_MAX);
    EXPECT_EQ(hard.back(), std::make_pair(uint64_t{2}, UINT64_MAX)) << "the second currency stays full too";
}

TEST_F(ApplicationManagerTest, InterstitialRule) {
    LaunchAndStart();
    struct Row {
        const char* name;
        bool enableAds;
        int level;
        engine::AdsMode mode;
        double sinceLastAdvert;  // -1: no advert yet this run
        double sinceStartUp;
        float between, first;
        bool isFirst;
        bool expected;
    };
    using engine::AdsMode;
    // Neighbouring rows mostly differ in the one input under test. Without an advert the wait
    // counts from start-up: 10 s is refused and 40 s allowed. After an advert start-up no longer
    // matters: 45 s since the last passes a 40 s delay even 10 s into the run. The flag for the
    // first interstitial swaps the delay, so the same 45 s fails against 50 and passes against 40.
    // The uninitialised row has both delays at 0, so only the mode can refuse it.
    const Row rows[] = {
        {"adverts switched off", false, 5, AdsMode::Always, 45, 100, 40, 30, false, false},
        {"level 1", true, 1, AdsMode::Always, 45, 100, 40, 30, false, false},
        {"level 2", true, 2, AdsMode::Always, 45, 100, 40, 30, false, true},
        {"mediation not initialised", true, 5, AdsMode::Never, -1, 100, 0, 0, false, false},
        {"no advert yet, 10 s after start-up", true, 5, AdsMode::Always, -1, 10, 40, 30, false, false},
        {"no advert yet, 40 s after start-up", true, 5, AdsMode::Always, -1, 40, 40, 30, false, true},
        {"45 s since the last, 40 between", true, 5, AdsMode::Always, 45, 10, 40, 30, false, true},
        {"35 s since the last, 40 between", true, 5, AdsMode::Always, 35, 100, 40, 30, false, false},
        {"first interstitial, 45 s of 50", true, 5, AdsMode::Always, 45, 100, 40, 50, true, false},
        {"not the first, 45 s of 50", true, 5, AdsMode::Always, 45, 100, 40, 50, false, true},
        {"an advert just ended", true, 5, AdsMode::Always, 0, 1, 40, 30, true, true},
    };
    // All rows share one running application, so each row sets every input again; a value left
    // over from the row before would decide the wrong case.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Tolvane::GameConfig& c = ApplicationManager::config();
        c.application.enableAds = r.enableAds;
        c.ads.delayBetweenInterstitials = r.between;
        c.ads.delayFirstInterstitial = r.first;
        c.ads.setIsFirstInterstitial(r.isFirst);
        datas().setLevel(r.level);
        auto kit = std::make_unique<engine::FakeAdvertKit>(r.mode);
        // A new kit reports -1 until an advert has ended. The other rows show one, finish it and
        // then age it by the row's seconds, without running any frames.
        if (r.sinceLastAdvert >= 0) {
            kit->ShowInterstitial("test", {});
            kit->FinishPending(true);
            kit->Update(r.sinceLastAdvert);
        }
        // Checked before the move below, which leaves the local pointer empty.
        ASSERT_EQ(kit->SecondsSinceLastAdvert(), r.sinceLastAdvert);
        platform->adverts = std::move(kit);
        // No frame runs between this line and the question, so the start-up time is still the
        // row's value when the rule reads it.
        runtime->time().realtimeSinceStartup = r.sinceStartUp;
        EXPECT_EQ(ApplicationManager::canWatchInterstitial(), r.expected);
    }
}

TEST_F(ApplicationManagerTest, RewardedVideoPollReportsAvailabilityChanges) {
    config.application.enableAds = true;
    std::vector<bool> seen;
    // The subscription comes before Launch because the first event is raised while the manager is
    // being created; a later subscriber would miss it.
    auto sub = ApplicationManager::onRewardedVideoAvailabilityChange.Subscribe([&](bool v) { seen.push_back(v); });
    Launch();
    EXPECT_EQ(seen, std::vector<bool>{true}) << "the first evaluation happens at creation";
    // Two seconds of polling with nothing changed must not repeat the event.
    StepFrames(120);
    EXPECT_EQ(seen, std::vector<bool>{true});
    platform->network.SetReachable(false);
    // The direct question sees the lost network at once, while the event has to wait for the next
    // poll; 65 frames, about 1.08 s, are enough for that.
    EXPECT_FALSE(ApplicationManager::canWatchRewardedVideo());
    StepFrames(65);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(ApplicationManagerTest, LaunchTimeCheckDayRules) {
    constexpr uint32_t kNewYearsEve = 1704024000;  // 2023-12-31 12:00 UTC
    struct Row {
        const char* name;
        uint32_t lastLaunch, lastQuit;
        int64_t now;
        uint32_t expectedCounter;
        bool expectedNewDay;
    };
    const uint32_t launch = static_cast<uint32_t>(kMarch5);
    // Days are calendar days, not spans of 24 hours: the first row launches at 09:00 on March 6,
    // only 23 hours after the last launch, and still raises the counter from 4 to 5. A gap of
    // three days starts again at 1, and two hours later on the same day changes nothing.
    const Row rows[] = {
        {"the next day", launch, launch + 3600, kMarch5 + kDay - 3600, 5, true},
        {"three days later", launch, launch + 3600, kMarch5 + 3 * kDay, 1, true},
        {"the same day", launch, launch + 3600, kMarch5 + 7200, 4, false},
        {"over new year (day 1 after day 366)", kNewYearsEve, kNewYearsEve + 60, kNewYearsEve + kDay, 4, true},
        {"clock set back a day", launch, launch + 3600, kMarch5 - kDay, 4, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The seed goes in after the previous round's Stop, since quitting can write the same file
        // and would overwrite it.
        SeedSave(r.lastLaunch, r.lastQuit, 4);
        now = r.now;
        LaunchAndStart();
        EXPECT_EQ(datas().consecutiveDaysLaunches(), r.expectedCounter);
        EXPECT_EQ(ApplicationManager::newDay, r.expectedNewDay);
        // The difference is signed. With the clock set back a day it is -86400 - 3600 = -90000
        // seconds, not a huge positive number.
        EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit.count(), r.now - r.lastQuit);
        EXPECT_EQ(ApplicationManager::utcLaunchTime, static_cast<uint32_t>(r.now));
        EXPECT_EQ(datas().lastApplicationLaunchTime(), r.lastLaunch) << "only the focus check writes it";
        Stop();
    }
}

TEST_F(ApplicationManagerTest, AFirstLaunchSetsTheFirstLaunchTime) {
    int updates = 0;
    auto sub = ApplicationManager::onUTCTimeUpdated.Subscribe([&] { ++updates; });
    LaunchAndStart();
    EXPECT_TRUE(ApplicationManager::utcInitialized);
    // Exactly one notification for the whole start-up; a listener that acts on it would otherwise
    // run twice.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(datas().firstApplicationLaunchTime(), kMarch5);
    EXPECT_EQ(ApplicationManager::timeSinceFirstLaunch.count(), 0);
    // A stored quit time of 0 means none. Subtracting it as a real time would give 1709632800
    // seconds away.
    EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit.count(), 0) << "no quit recorded yet";
    // The two start-up frames add only a thirtieth of a second, so the clock still shows the
    // launch second.
    EXPECT_EQ(ApplicationManager::utcTime(), kMarch5);
    EXPECT_TRUE(platform->display.vSyncCount == 1 && platform->display.targetFrameRate == 60);
    EXPECT_FLOAT_EQ(runtime->time().fixedDeltaTime, 1.0f / 60.0f);
    EXPECT_TRUE(static_cast<engine::FakeAdvertKit&>(*platform->adverts).BannerVisible());
}

TEST_F(ApplicationManagerTest, LaunchesOnConsecutiveDaysAfterAResumeOnTheFirstDay) {
    LaunchAndStart();
    EXPECT_EQ(datas().consecutiveDaysLaunches(), 1u);
    // The launch check does not store the launch time, so this pause and resume put March 5 into
    // the save for the second launch to compare with.
    runtime->SetApplicationPaused(true);
    EXPECT_EQ(SavedJson()["lastApplicationQuitTime"], kMarch5) << "pausing records the quit time and writes";
    platform->clock.SetUtcNow(kMarch5 + 3600);
    runtime->SetApplicationPaused(false);
    EXPECT_EQ(datas().lastApplicationLaunchTime(), kMarch5 + 3600);
    Stop();

    // Launch reads this value when it builds the platform, so it sets the next run's clock and not
    // one already running.
    now = kMarch5 + kDay;
    LaunchAndStart();
    EXPECT_EQ(datas().consecutiveDaysLaunches(), 2u);
    // Two launches make two sessions; the resume in between did not count as one.
    EXPECT_EQ(datas().sessionCount(), 2u);
}

TEST_F(ApplicationManagerTest, ResumingAfterMidnightIsANewDay) {
    // Last launched at 08:00 and quit at 09:00 on the day of this 10:00 launch, so the launch
    // itself is not a new day and the flag can only come from the resume.
    SeedSave(static_cast<uint32_t>(kMarch5 - 7200), static_cast<uint32_t>(kMarch5 - 3600), 2);
    LaunchAndStart();
    ASSERT_FALSE(ApplicationManager::newDay);
    runtime->SetApplicationPaused(true);
    const int64_t resume = kMarch5 + 15 * 3600;  // 01:00 the next day
    platform->clock.SetUtcNow(resume);
    runtime->SetApplicationPaused(false);
    EXPECT_TRUE(ApplicationManager::newDay);
    EXPECT_EQ(datas().lastApplicationLaunchTime(), resume);
    // 54000 seconds, counted from the pause at 10:00, which replaced the seeded quit time of
    // 09:00.
    EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit.count(), resume - kMarch5);
    EXPECT_TRUE(LogContains("ApplicationManager - OnApplicationPause(resumed)"));
}

// The front end reports the time spent away before it resumes; every quit time recorded afterwards, at any
// later pause or at the quit, is the wall clock's.
TEST_F(ApplicationManagerTest, RecordedTimesFollowTheWallClockAcrossPauses) {
    LaunchAndStart();
    StepFrames(120);
    struct Pause {
        double away;
        int64_t expectedQuit, expectedResume;
    };
    // The times chain through the loop. Two seconds of play put the first pause at +2, and 3600
    // away gives +3602. One more second of play puts the second pause at +3603, and two days and 7
    // s away give two days and +3610.
    const Pause pauses[] = {{3600.0, kMarch5 + 2, kMarch5 + 3602}, {2 * kDay + 7.0, kMarch5 + 3603, kMarch5 + 2 * kDay + 3610}};
    for (const Pause& p : pauses) {
        SCOPED_TRACE(p.away);
        runtime->SetApplicationPaused(true);
        EXPECT_EQ(SavedJson()["lastApplicationQuitTime"], p.expectedQuit);
        // The time away must reach the clock before the resume, because the focus check reads the
        // clock during that call.
        runtime->PassTimeAway(p.away);
        runtime->SetApplicationPaused(false);
        EXPECT_EQ(platform->clock.UtcNowSeconds(), p.expectedResume);
        EXPECT_EQ(datas().lastApplicationLaunchTime(), p.expectedResume);
        EXPECT_EQ(ApplicationManager::timeSinceLastAppQuit.count(), p.expectedResume - p.expectedQuit);
        EXPECT_EQ(ApplicationManager::utcTime(), p.expectedResume);
        StepFrames(60);
    }
    EXPECT_TRUE(ApplicationManager::newDay) << "the second pause lasted past midnight";
    Stop();
    // The last 60 frames add one second to the second resume, so the quit is recorded at two days
    // and +3611.
    EXPECT_EQ(SavedJson()["lastApplicationQuitTime"], kMarch5 + 2 * kDay + 3611);
}

TEST_F(ApplicationManagerTest, QuittingRecordsTheQuitTimeUnlessOfflineEarningsWait) {
    for (bool waiting : {false, true}) {
        SCOPED_TRACE(waiting);
        // The first round leaves a save with a quit time in it, which would hide whether the
        // waiting round recorded one. Removing a file that does not exist is harmless.
        std::filesystem::remove(SavePath());
        LaunchAndStart();
        StepFrames(120);  // two seconds after launch
        ApplicationManager::oeNeedToBeClaimed = waiting;
        ApplicationManager::AddSoftCurrency(1);  // something to write either way
        Stop();
        // While earnings wait, the stored quit time is left as it was, here the 0 of a new save.
        EXPECT_EQ(SavedJson()["lastApplicationQuitTime"], waiting ? 0 : kMarch5 + 2);
        EXPECT_EQ(SavedJson()["softCurrency"], 1) << "the quit writes at once, before the save delay ends";
    }
}

TEST_F(ApplicationManagerTest, OneManagerSurvivesSceneLoadsAndItsClassStateEndsWithIt) {
    std::filesystem::create_directories(dir.Path() / "content" / "text");
    // Mixed line ends, an empty line and outer spaces: the list must come out trimmed and without
    // blanks, while the space inside a name stays.
    WriteText(dir.Path() / "content" / "text" / "nicknames.txt", "Ada\r\nBo Bo\n\n  Cy  \n");
    remote = {{"SwapModel", "1"}};
    LaunchAndStart();
    ApplicationManager* first = ApplicationManager::singleton();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Tolvane::NicknameGenerator::Nicknames(), (std::vector<std::string>{"Ada", "Bo Bo", "Cy"}));
    EXPECT_NE(Tolvane::NicknameGenerator::Nicknames().end(),
              std::find(Tolvane::NicknameGenerator::Nicknames().begin(), Tolvane::NicknameGenerator::Nicknames().end(),
                        Tolvane::NicknameGenerator::GetRandomNickname()));
    EXPECT_TRUE(Tolvane::CheatCanvas::modelSwapActive());
    // Only the model swap was overridden, so the camera, the surroundings and the boss size keep
    // their starting values.
    EXPECT_EQ(Tolvane::CheatCanvas::cameraIndex(), 3);
    EXPECT_EQ(Tolvane::CheatCanvas::enviroIndex(), 0);
    EXPECT_EQ(Tolvane::CheatCanvas::bossSizeFactor(), 1.0f);

    engine::Template second{"Second", [](engine::GameObject& root) { root.AddComponent<ApplicationManager>(); }};
    // The reference turns false once its object is destroyed, so it can still be tested
    // afterwards, unlike a plain pointer.
    engine::Ref<engine::GameObject> secondObject = &runtime->Instantiate(second);
    runtime->RegisterScene("MainScene", [](engine::Runtime& rt, engine::Scene&) { rt.CreateGameObject("MainScene"); });
    ApplicationManager::LoadScene(Tolvane::UI::ASceneManager::Scene::MainScene);
    // Exactly 1.0 because no frame has run since the call to count the delay down.
    EXPECT_EQ(ApplicationManager::timeBeforeSave(), 1.0f) << "a scene change schedules a write";
    StepFrames(2);
    EXPECT_FALSE(secondObject) << "a second instance destroys itself";
    EXPECT_EQ(ApplicationManager::singleton(), first);
    EXPECT_EQ(ApplicationManager::currentScene(), "MainScene");
    // The second instance went away without counting a session of its own.
    EXPECT_EQ(datas().sessionCount(), 1u);

    Stop();
    // This state belongs to the class and outlives any object, so whatever teardown left behind
    // would leak into the next launch in the same process.
    EXPECT_FALSE(ApplicationManager::isInitialized());
    EXPECT_FALSE(ApplicationManager::utcInitialized);
    EXPECT_EQ(ApplicationManager::currentCulture, nullptr);
    EXPECT_TRUE(Tolvane::NicknameGenerator::Nicknames().empty());
}

TEST_F(ApplicationManagerTest, PlatformClocksAdvanceWithRealFrameTime) {
    LaunchAndStart();
    auto& kit = static_cast<engine::FakeAdvertKit&>(*platform->adverts);
    kit.ShowInterstitial("test", {});
    kit.FinishPending(true);
    const int64_t before = platform->clock.UtcNowSeconds();
    // Game time stands still, so a clock driven by scaled time would not move at all during the 60
    // frames below.
    runtime->time().timeScale = 0.0f;  // real time still runs
    StepFrames(60);
    EXPECT_EQ(platform->clock.UtcNowSeconds(), before + 1);
    // Sixty steps of 1/60 need not add up to exactly 1 in floating point, hence the tolerance.
    EXPECT_NEAR(kit.SecondsSinceLastAdvert(), 1.0, 1e-6);
}

// The lookup is called on the class alone, so this test needs neither the fixture nor a running
// manager.
TEST(ApplicationManagerCulture, SystemLanguageThenEnglish) {
    const std::pair<const char*, const char*> cases[] = {
        {"French", "fr-FR"}, {"German", "de-DE"}, {"Norwegian Bokmål", "nb-NO"}, {"Klingon", "en-US"}, {"", "en-US"}};
    for (const auto& [language, culture] : cases) {
        const engine::CultureInfo* found = ApplicationManager::FindCultureFor(language);
        // Must stop the test here, since the next line reads through the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name, culture) << language;
    }
}

}  // namespace
}  // namespace core_test
