// The desktop's stand-in advert screen: shown only while the fake kit plays an advert, counting down, and
// its close button ending the advert early so that no reward is given.
#include "engine/platform/FakeAdvertOverlay.h"

#include <gtest/gtest.h>

#include <optional>

#include "ScratchDir.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/platform/FakeAdvertKit.h"
#include "engine/platform/PlatformFrameSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Runs the overlay in a real runtime on the fake platform, with adverts of 3 seconds and frames of
// 1/60 s, so a test steers time by the number of frames it asks for.
class FakeAdvertOverlayTest : public ::testing::Test {
protected:
    FakeAdvertOverlayTest() {
        engine::PlatformOptions options;
        options.dataDirectory = dir.Path();
        options.advertSeconds = 3.0;
        platform = engine::MakeFakePlatform(options);
        runtime = std::make_unique<engine::Runtime>();
        runtime->SetPlatform(platform.get());
        runtime->AddSystem<engine::PlatformFrameSystem>();
        engine::Screen::SetSize(1080, 1920);
        // The object belongs to the runtime; `overlay` only points to it and is valid until the
        // runtime is reset.
        overlay = &runtime->CreateGameObject("AdvertOverlay").AddComponent<engine::FakeAdvertOverlay>();
        Frames(1);
    }
    ~FakeAdvertOverlayTest() override {
        // The runtime goes first, because it was given a bare pointer to the platform and its
        // objects may still use it while they are destroyed.
        runtime.reset();
        platform.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Frame(1.0 / 60.0);
    }
    // The cast to a reference throws std::bad_cast if the platform holds another kind of advert
    // service, so a wrong setup can't go on with a null pointer.
    engine::FakeAdvertKit& kit() { return dynamic_cast<engine::FakeAdvertKit&>(*platform->adverts); }

    platform_test::ScratchDir dir;
    std::unique_ptr<engine::PlatformServices> platform;
    std::unique_ptr<engine::Runtime> runtime;
    engine::FakeAdvertOverlay* overlay = nullptr;
};

TEST_F(FakeAdvertOverlayTest, ShownWhileAnAdvertPlaysWithItsCountdown) {
    EXPECT_FALSE(overlay->showing());
    std::optional<engine::AdvertResult> result;
    kit().ShowRewardedVideo("test", [&](engine::AdvertResult r) { result = r; });
    Frames(2);
    EXPECT_TRUE(overlay->showing());
    // Two frames are about 0.03 s, which leaves some 2.97 s, shown as 3.
    EXPECT_EQ(overlay->countdown()->text(), "Reward in 3");
    Frames(60);
    // After 62 frames about 1.97 s are left; the text says 2, so the rest is not cut down to 1.
    EXPECT_EQ(overlay->countdown()->text(), "Reward in 2");
    // Brings the total to 192 frames or 3.2 s, safely past the 3 seconds of the advert.
    Frames(130);
    EXPECT_EQ(result, engine::AdvertResult::Rewarded) << "watched to the end";
    EXPECT_FALSE(overlay->showing());
}

TEST_F(FakeAdvertOverlayTest, TheCloseButtonEndsTheAdvertEarlyWithoutReward) {
    std::optional<engine::AdvertResult> result;
    kit().ShowRewardedVideo("test", [&](engine::AdvertResult r) { result = r; });
    // The overlay has to be on screen before the button's rectangle is read for the click.
    Frames(2);
    // A real click on the button, through the event system.
    const engine::Vector2 at = engine::RectTransform::Require(overlay->closeButton()->gameObject()).screenRect().center();
    engine::EventSystem::current().BeginPointer(0, at);
    // Press and release fall in different frames, at the same point, as with a real finger.
    Frames(1);
    engine::EventSystem::current().EndPointer(0, at);
    Frames(2);
    EXPECT_EQ(result, engine::AdvertResult::Closed);
    EXPECT_EQ(engine::AdvertStatusText(*result), "closed");
    EXPECT_FALSE(overlay->showing());
}

}  // namespace
