// The home group as the shipped main scene builds it: its four screens registered with the UI manager, the
// buttons named after their analytics identifiers, and the home screen's state on a fresh install.
#include <gtest/gtest.h>

#include "content/HeadlessGame.h"
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/FakeAnalytics.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/EventSystem.h"
#include "game/player/InputManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/home/GamePanel.h"
#include "game/ui/home/LevelMoneyCanvas.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/home/MoneyTopCanvas.h"
#include "game/ui/home/UpgradeButton.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;

engine::GameObject* FindByName(engine::Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root.gameObject();
    for (int i = 0; i < root.childCount(); ++i)
        if (engine::GameObject* found = FindByName(*root.GetChild(i), name)) return found;
    return nullptr;
}

TEST(HomeScreens, TheMainSceneOpensTheHomeScreenWithItsNamedButtonsAndTheCoinDisplay) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    auto* scene = dynamic_cast<Tolvane::UI::MainSceneManager*>(Tolvane::ApplicationManager::currentSceneManager.get());
    ASSERT_NE(scene, nullptr);
    Tolvane::UI::MainSceneUIManager& ui = *scene->UI();

    auto& home = ui.GetPanel<Tolvane::UI::MainPanel>();
    EXPECT_EQ(ui.rootPanel(), &home);
    EXPECT_EQ(ui.currentPanel(), &home);
    EXPECT_FALSE(ui.GetPanel<Tolvane::UI::GamePanel>().gameObject().activeSelf());
    EXPECT_TRUE(ui.GetTopCanvas<Tolvane::UI::MoneyTopCanvas>().Visible());
    EXPECT_FALSE(ui.GetTopCanvas<Tolvane::UI::LevelMoneyCanvas>().Visible());

    engine::Transform& screen = home.transform();
    ASSERT_NE(FindByName(screen, "LevelText"), nullptr);
    EXPECT_EQ(FindByName(screen, "LevelText")->GetComponent<engine::Text>()->text(), "Level 1");
    engine::GameObject* shop = FindByName(screen, "ShopButton");
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop->GetComponent<Tolvane::UI::PushButton>(), nullptr);

    // Every upgrade kind has its coin and advert offer, each a push button named for analytics.
    int offers = 0;
    for (const char* name : {"UpgradePunchButton", "UpgradePunchAdsButton", "UpgradeEarningsButton",
                             "UpgradeEarningsAdsButton"}) {
        engine::GameObject* button = FindByName(screen, name);
        ASSERT_NE(button, nullptr) << name;
        auto* push = button->GetComponent<Tolvane::UI::PushButton>();
        ASSERT_NE(push, nullptr) << name;
        EXPECT_EQ(push->adButton(), std::string(name).find("Ads") != std::string::npos) << name;
        offers += button->GetComponentInParent<Tolvane::UI::UpgradeButton>() != nullptr;
    }
    EXPECT_EQ(offers, 4);
    ASSERT_NE(FindByName(screen, "UpgradeButtons"), nullptr);
    EXPECT_FALSE(FindByName(screen, "UpgradeButtons")->activeSelf()) << "no upgrades before the first win";
    EXPECT_TRUE(game.problems.empty()) << Joined(game.problems);
}

// Touching the home screen starts the run, and the start area says so the moment the finger lands: the
// click sound, its design event and the selection tick, while the slide area beneath still takes the touch
// (the run starts and the same finger goes on steering).
TEST(HomeScreens, PressingTheStartAreaGivesItsFeedbackAndStartsTheRun) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    auto* scene = dynamic_cast<Tolvane::UI::MainSceneManager*>(Tolvane::ApplicationManager::currentSceneManager.get());
    ASSERT_NE(scene, nullptr);
    Tolvane::UI::MainSceneUIManager& ui = *scene->UI();
    engine::PlatformServices& platform = game.runtime->platform();
    auto& haptics = dynamic_cast<engine::FakeHaptics&>(*platform.haptics);
    const auto& analytics = dynamic_cast<const engine::FakeAnalytics&>(*platform.analytics);
    engine::GameObject* sounds = game.runtime->Find("UISounds");
    ASSERT_NE(sounds, nullptr);
    const engine::AudioSource& click = *sounds->GetComponent<engine::AudioSource>();
    const auto designEvents = [&](const std::string& name) {
        return std::count_if(analytics.Records().begin(), analytics.Records().end(), [&](const auto& r) {
            return r.type == "design" && r.event.rfind(name, 0) == 0;
        });
    };
    ASSERT_FALSE(click.isPlaying());
    haptics.ClearPulses();

    engine::EventSystem& events = engine::EventSystem::current();
    const engine::Vector2 startArea(540.0f, 960.0f + 170.0f);   // the "slide to play" card
    events.BeginPointer(0, startArea);
    game.Frames(1);
    EXPECT_EQ(designEvents("StartButton"), 1);
    EXPECT_TRUE(click.isPlaying());
    EXPECT_EQ(haptics.Pulses(), std::vector<engine::HapticType>{engine::HapticType::Selection});
    EXPECT_TRUE(Tolvane::InputControllers::InputManager::isMoving()) << "the slide area took the touch too";

    events.MovePointer(0, startArea + engine::Vector2(60.0f, 0.0f));
    game.Frames(3);
    EXPECT_EQ(ui.currentPanel(), &ui.GetPanel<Tolvane::UI::GamePanel>()) << "the run started";
    EXPECT_TRUE(Tolvane::InputControllers::InputManager::isMoving()) << "and the finger still steers";
    events.EndPointer(0, startArea + engine::Vector2(60.0f, 0.0f));
    game.Frames(1);
    EXPECT_EQ(designEvents("StartButton"), 1) << "one press, one event";
    EXPECT_TRUE(game.problems.empty()) << Joined(game.problems);
}

}  // namespace
