// Advert fake: what each mode reports and when, early finishing, and the seconds-since-last-advert clock.
#include "engine/platform/FakeAdvertKit.h"

#include <gtest/gtest.h>

#include <optional>

using engine::AdsMode;
using engine::AdvertResult;
using engine::FakeAdvertKit;

namespace {

enum class Kind { Interstitial, Rewarded };

// Shows an advert of either kind and records its outcome. The callback holds references to
// `result` and `calls` and may run in a later `Update`, so both must outlive the advert.
void Show(FakeAdvertKit& kit, Kind kind, std::optional<AdvertResult>& result, int& calls) {
    auto done = [&](AdvertResult r) {
        result = r;
        ++calls;
    };
    if (kind == Kind::Interstitial)
        kit.ShowInterstitial("level_end", done);
    else
        kit.ShowRewardedVideo("x3", done);
}

}  // namespace

TEST(FakeAdvertKit, EachModeReportsItsResult) {
    // One row for each pair of mode and advert kind, with what the kit must report before, during
    // and after the advert.
    struct Case {
        AdsMode mode;
        Kind kind;
        bool ready;
        bool atOnce;  // completes inside Show
        AdvertResult result;
        // Stays at -1 when nothing was displayed. In Fail mode the two kinds differ: an
        // interstitial fails at once and leaves -1, while a rewarded video plays, ends as Closed
        // and so starts the clock at 0.
        double clockAfter;  // SecondsSinceLastAdvert once done
    };
    const Case cases[] = {
        {AdsMode::Always, Kind::Interstitial, true, false, AdvertResult::Shown, 0.0},
        {AdsMode::Always, Kind::Rewarded, true, false, AdvertResult::Rewarded, 0.0},
        {AdsMode::Never, Kind::Interstitial, false, true, AdvertResult::Failed, -1.0},
        {AdsMode::Never, Kind::Rewarded, false, true, AdvertResult::Failed, -1.0},
        {AdsMode::Fail, Kind::Interstitial, true, true, AdvertResult::Failed, -1.0},
        {AdsMode::Fail, Kind::Rewarded, true, false, AdvertResult::Closed, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::AdsModeName(c.mode) << " " << (c.kind == Kind::Rewarded ? "rewarded" : "interstitial"));
        FakeAdvertKit kit(c.mode, 2.0);
        EXPECT_EQ(kit.IsMediationInitialized(), c.mode != AdsMode::Never);
        EXPECT_EQ(c.kind == Kind::Rewarded ? kit.IsRewardedVideoReady() : kit.IsInterstitialReady(), c.ready);
        std::optional<AdvertResult> result;
        int calls = 0;
        Show(kit, c.kind, result, calls);
        // Adverts that play take 2 seconds here: nothing may be reported after 1.5, and the next
        // 0.5 reaches the end exactly, as both numbers are exact in binary.
        if (!c.atOnce) {
            EXPECT_EQ(calls, 0);
            EXPECT_TRUE(kit.HasPending());
            kit.Update(1.5);
            EXPECT_EQ(calls, 0) << "still playing after 1.5 of 2 seconds";
            kit.Update(0.5);
        }
        EXPECT_EQ(calls, 1);
        // An optional without a value equals no result, so this also fails if the callback never
        // ran.
        EXPECT_EQ(result, c.result);
        EXPECT_FALSE(kit.HasPending());
        // Checked before the next `Update`, which would move the clock on.
        EXPECT_EQ(kit.SecondsSinceLastAdvert(), c.clockAfter);
        kit.Update(10.0);
        EXPECT_EQ(calls, 1) << "the callback runs exactly once";
    }
}

TEST(FakeAdvertKit, SecondsSinceLastAdvertClock) {
    FakeAdvertKit kit(AdsMode::Always, 2.0);
    EXPECT_EQ(kit.SecondsSinceLastAdvert(), -1.0);
    kit.Update(30.0);
    EXPECT_EQ(kit.SecondsSinceLastAdvert(), -1.0) << "stays -1 until the first advert";
    kit.ShowBanner();
    EXPECT_TRUE(kit.BannerVisible());
    EXPECT_EQ(kit.SecondsSinceLastAdvert(), -1.0) << "a banner is not an advert for the pacing clock";

    // The empty callback is deliberate: the advert must run and finish with nobody to tell.
    kit.ShowInterstitial("a", {});
    EXPECT_EQ(kit.SecondsSinceLastAdvert(), 0.0) << "0 once displayed";
    kit.Update(1.0);
    EXPECT_EQ(kit.SecondsSinceLastAdvert(), 0.0) << "held at 0 while on screen";
    kit.Update(1.0);
    EXPECT_EQ(kit.SecondsSinceLastAdvert(), 0.0) << "0 when dismissed";
    // Counting starts at the dismissal, so 2.5 and 0.5 make 3.0, without the 2 seconds on screen.
    kit.Update(2.5);
    kit.Update(0.5);
    EXPECT_DOUBLE_EQ(kit.SecondsSinceLastAdvert(), 3.0);

    kit.ShowRewardedVideo("b", {});
    EXPECT_EQ(kit.SecondsSinceLastAdvert(), 0.0);
    // The advert needs only 2 of these 5 seconds. The other 3 are not credited to the clock, which
    // is why 4.0 is expected after the next step and not 7.0.
    kit.Update(5.0);  // completes
    kit.Update(4.0);
    EXPECT_DOUBLE_EQ(kit.SecondsSinceLastAdvert(), 4.0);
}

// Ends adverts after 0.5 of their 2 seconds. `watched` decides between the full result and Closed,
// except in Fail mode, where a rewarded video ends as Closed even when watched.
TEST(FakeAdvertKit, FinishPendingEndsTheAdvertEarly) {
    struct Case {
        AdsMode mode;
        Kind kind;
        bool watched;
        AdvertResult result;
    };
    const Case cases[] = {
        {AdsMode::Always, Kind::Rewarded, true, AdvertResult::Rewarded},
        {AdsMode::Always, Kind::Rewarded, false, AdvertResult::Closed},
        {AdsMode::Always, Kind::Interstitial, true, AdvertResult::Shown},
        {AdsMode::Always, Kind::Interstitial, false, AdvertResult::Closed},
        {AdsMode::Fail, Kind::Rewarded, true, AdvertResult::Closed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::AdsModeName(c.mode) << " watched=" << c.watched);
        FakeAdvertKit kit(c.mode, 2.0);
        EXPECT_FALSE(kit.FinishPending(true)) << "nothing to finish yet";
        std::optional<AdvertResult> result;
        int calls = 0;
        Show(kit, c.kind, result, calls);
        kit.Update(0.5);
        EXPECT_TRUE(kit.FinishPending(c.watched));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(kit.SecondsSinceLastAdvert(), 0.0);
        // The advert is gone after the first call, so there is nothing left to finish, and the 5
        // seconds that follow must not report it a second time.
        EXPECT_FALSE(kit.FinishPending(true));
        kit.Update(5.0);
        EXPECT_EQ(calls, 1);
    }
}

// Starts one advert while another plays and a further one from inside a callback. The log holds
// results as numbers: 1 is what a rewarded video watched to its end reports, 0 what a completed
// interstitial reports.
TEST(FakeAdvertKit, OneAdvertAtATimeAndCallbacksMayShowTheNext) {
    FakeAdvertKit kit(AdsMode::Always, 2.0);
    std::vector<std::string> log;
    kit.ShowRewardedVideo("first", [&](AdvertResult r) {
        log.push_back("first " + std::to_string(static_cast<int>(r)));
        // Runs while the kit is still reporting the first advert. That one must already count as
        // finished, or this call would be refused like the overlapping one.
        kit.ShowInterstitial("chained", [&](AdvertResult r2) { log.push_back("chained " + std::to_string(static_cast<int>(r2))); });
    });
    kit.ShowInterstitial("overlapping", [&](AdvertResult r) { log.push_back("overlapping " + std::to_string(static_cast<int>(r))); });
    EXPECT_EQ(log, std::vector<std::string>{"overlapping 3"}) << "refused at once while another plays";
    EXPECT_EQ(kit.PendingPlacement(), "first");

    kit.Update(2.0);
    // The chained advert starts with its full 2 seconds; none of the step that ended the first is
    // taken off it.
    EXPECT_EQ(kit.PendingPlacement(), "chained") << "the callback's advert is now on screen";
    kit.Update(2.0);
    EXPECT_EQ(log, (std::vector<std::string>{"overlapping 3", "first 1", "chained 0"}));
}
