// The main scene's advert entry points: rewarded videos and interstitials behind the processing popup, the
// "success" status, the advert rules' refusals; and the main scene manager's first frame.
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/FakeAdvertKit.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/UIFixture.h"

namespace ui_test {
namespace {

// Builds the main scene around a fake advert kit and follows adverts through it. ShowRewardedVideo
// or ShowInterstitial covers the screen with the processing popup while the kit holds a pending
// advert; stepping frames lets it end, which uncovers the screen and, for a rewarded video, hands
// the callback one event. Tests set config and ads before BuildMainScene, which launches the
// application, and those that loop call Stop before building again. Network and level are changed
// on the running scene.
class AdvertsTest : public UITest {
protected:
    void BuildMainScene() {
        LaunchAndStart();
        engine::Runtime& rt = *runtime;
        engine::GameObject& root = rt.CreateGameObject("UI");
        root.SetActive(false);
        ui = &root.AddComponent<MainSceneUIManager>();
        processing = &Screen<ProcessingPopup>(root, "Processing");
        // The processing popup has a field of its own and is not in the popup list below, so it is
        // switched off here by hand.
        processing->gameObject().SetActive(false);
        home = &Screen<HomePanel>(root, "Home");
        rating = &Screen<RatingPopup>(root, "Rating");
        rating->gameObject().AddComponent<RatingAlertWindow>();
        using Manager = Tolvane::EditorValues<AUIManager>;
        Manager::m_panels(*ui) = {home};
        Manager::m_popups(*ui) = {rating};
        Manager::m_processingPopup(*ui) = processing;
        main = &rt.CreateGameObject("MainSceneManager", &root.transform()).AddComponent<MainSceneManager>();
        Tolvane::EditorValues<ASceneManager>::m_UIManager(*main) = ui;
        // Subscribed before the root is switched on, because the scene is announced in its first
        // frame and a later listener would miss it.
        ready = ASceneManager::onSceneReady.Subscribe([this] { ++readyCount; });
        root.SetActive(true);
        StepFrames(1);
    }
    // A cast to a reference throws std::bad_cast if the platform holds another kind of kit, so a
    // wrong set-up fails here and not through a null pointer.
    engine::FakeAdvertKit& kit() { return dynamic_cast<engine::FakeAdvertKit&>(*platform->adverts); }

    MainSceneUIManager* ui = nullptr;
    MainSceneManager* main = nullptr;
    RatingPopup* rating = nullptr;
    int readyCount = 0;
    engine::Subscription ready;
};

TEST(RewardFromStatusTest, OnlyTheExactSuccessTextRewards) {
    // The text is neither trimmed nor case-folded, so "success " with its trailing space counts as
    // a failure.
    const std::vector<std::pair<std::string, RewardedVideoEvent>> rows{
        {"success", RewardedVideoEvent::Rewarded}, {"Success", RewardedVideoEvent::Failed},
        {"SUCCESS", RewardedVideoEvent::Failed},   {"success ", RewardedVideoEvent::Failed},
        {"closed", RewardedVideoEvent::Failed},    {"", RewardedVideoEvent::Failed}};
    for (const auto& [status, expected] : rows) EXPECT_EQ(MainSceneManager::RewardFromStatus(status), expected) << status;
}

TEST_F(AdvertsTest, TheFirstFrameAnnouncesTheSceneAndHandsTheRatingWindowToThePackage) {
    BuildMainScene();
    EXPECT_EQ(readyCount, 1);
    EXPECT_EQ(platform->ratingPrompt.alertWindow(), rating->GetComponent<RatingAlertWindow>());
    EXPECT_TRUE(platform->ratingPrompt.initialized()) << "set up at the end of the start-up sequence";
    EXPECT_EQ(platform->ratingPrompt.conditions().minCustomEvents, 0);
    EXPECT_DOUBLE_EQ(platform->ratingPrompt.conditions().postponeCooldownHours, 8.0);
    // The condition is stored in hours, so two minutes are 120 / 3600 = 0.0333; the tolerance
    // absorbs the rounding when that is turned back into seconds.
    EXPECT_NEAR(platform->ratingPrompt.conditions().delayAfterLaunchHours * 3600.0, 120.0, 1e-3);
    runtime->Destroy(rating->gameObject());
    StepFrames(1);
    EXPECT_EQ(platform->ratingPrompt.alertWindow(), nullptr) << "the window leaves the package when it goes";
}

TEST_F(AdvertsTest, ARewardedVideoCoversTheScreenAndRewardsOnceWhenWatched) {
    BuildMainScene();
    std::vector<RewardedVideoEvent> heard;
    // The result only says that a video was started. How it ended comes later through the
    // callback, which is not called at all when the result is false.
    ASSERT_TRUE(main->ShowRewardedVideo([&](RewardedVideoEvent e) { heard.push_back(e); }, "test"));
    EXPECT_TRUE(ui->isProcessingPopupShown());
    EXPECT_EQ(processing->shownMessage(), "Loading ad");
    EXPECT_TRUE(kit().HasPending());

    PressBackKey();
    EXPECT_FALSE(ui->isProcessingPopupShown()) << "the back key only closes the processing popup";
    EXPECT_TRUE(kit().HasPending());
    // 150 frames are 2.5 s, enough for the fake video to end by itself.
    StepFrames(150);
    EXPECT_EQ(heard, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Rewarded});
    EXPECT_FALSE(ui->isProcessingPopupShown());
}

TEST_F(AdvertsTest, AVideoClosedEarlyOrFailingIsAFailureAndStillUncoversTheScreen) {
    // With Always the video starts and is cut short by FinishPending(false); with Fail the kit
    // ends it as a failure while the frames run. Both start, so the call returns true either way.
    for (const engine::AdsMode mode : {engine::AdsMode::Always, engine::AdsMode::Fail}) {
        ads = mode;
        BuildMainScene();
        std::vector<RewardedVideoEvent> heard;
        ASSERT_TRUE(main->ShowRewardedVideo([&](RewardedVideoEvent e) { heard.push_back(e); }));
        if (mode == engine::AdsMode::Always) kit().FinishPending(false);   // the viewer closes it early
        StepFrames(150);
        EXPECT_EQ(heard, std::vector<RewardedVideoEvent>{RewardedVideoEvent::Failed}) << engine::AdsModeName(mode);
        EXPECT_FALSE(ui->isProcessingPopupShown());
        Stop();
    }
}

TEST_F(AdvertsTest, NoRewardedVideoWithoutAdvertsMediationOrNetwork) {
    struct Row {
        const char* name;
        bool enableAds;
        engine::AdsMode mode;
        bool network;
    };
    // Each row takes away one condition and keeps the other two, so a refusal can only come from
    // the one its name gives.
    for (const Row& row : {Row{"ads off", false, engine::AdsMode::Always, true},
                           Row{"nothing ready", true, engine::AdsMode::Never, true},
                           Row{"offline", true, engine::AdsMode::Always, false}}) {
        config.application.enableAds = row.enableAds;
        ads = row.mode;
        BuildMainScene();
        platform->network.SetReachable(row.network);
        bool called = false;
        EXPECT_FALSE(main->ShowRewardedVideo([&](RewardedVideoEvent) { called = true; })) << row.name;
        // Frames run even after a refusal, so a callback that came late would be noticed.
        StepFrames(150);
        EXPECT_FALSE(called) << row.name;
        EXPECT_FALSE(ui->isProcessingPopupShown()) << row.name;
        Stop();
    }
}

TEST_F(AdvertsTest, InterstitialsWaitForTheThirdLevelThenPlayBehindTheProcessingPopup) {
    // With a delay left in place an advert could be held back by time as well, and the test would
    // no longer show the level rule alone.
    config.ads.delayFirstInterstitial = 0.0f;
    BuildMainScene();
    for (int level : {0, 1}) {
        datas().setLevel(level);
        main->ShowInterstitial();
        EXPECT_FALSE(kit().HasPending()) << "level " << level;
        EXPECT_FALSE(ui->isProcessingPopupShown());
    }
    // Levels count from zero, so 2 is the third level.
    datas().setLevel(2);
    main->ShowInterstitial();
    EXPECT_TRUE(kit().HasPending());
    EXPECT_EQ(kit().PendingKind(), engine::FakeAdvertKit::Kind::Interstitial);
    EXPECT_TRUE(ui->isProcessingPopupShown());
    StepFrames(150);
    EXPECT_FALSE(ui->isProcessingPopupShown());
}

}  // namespace
}  // namespace ui_test
