// Small readings of the home group as the shipped main scene builds it: the second currency's pill is shown
// only while the player holds some, and the colour lesson shows in the first level's run only, and goes.
#include <gtest/gtest.h>

#include <string>

#include "content/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/ApplicationManager.h"
#include "game/core/GameDatas.h"
#include "game/levels/GameManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/home/FirstLevelHint.h"
#include "game/ui/home/GamePanel.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/home/MoneyTopCanvas.h"

namespace {

using content_test::HeadlessGame;
using content_test::Joined;
using namespace Tolvane;

using content_test::FindUnder;

TEST(HomeScreenDetails, TheSecondCurrencyPillShowsOnlyWhileThePlayerHoldsSome) {
    HeadlessGame game;
    ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
    auto* ui = game.runtime->FindObjectOfType<UI::MainSceneUIManager>();
    // The pill is looked up while it is still hidden, so the search has to reach inactive objects.
    // The same pointer then serves all three checks.
    engine::GameObject* pill = FindUnder(ui->GetTopCanvas<UI::MoneyTopCanvas>().gameObject(), "Gems");
    ASSERT_NE(pill, nullptr);
    EXPECT_FALSE(pill->activeInHierarchy()) << "a count of 0 that nothing earns is shown";
    ApplicationManager::AddHardCurrency(5);
    game.Frames(2);
    EXPECT_TRUE(pill->activeInHierarchy());
    // Taking away the same 5 brings the count back to 0. This proves that the pill hides again,
    // not merely that it starts out hidden.
    ApplicationManager::RemoveHardCurrency(5);
    game.Frames(2);
    EXPECT_FALSE(pill->activeInHierarchy());
}

TEST(HomeScreenDetails, TheColourLessonShowsInTheFirstLevelsRunOnlyAndGoes) {
    for (const int level : {0, 1}) {
        // Each pass boots a game of its own, so the lesson shown in the first level cannot affect
        // the pass for the second.
        HeadlessGame game;
        ASSERT_NE(game.LevelReady(), nullptr) << Joined(game.problems);
        auto* ui = game.runtime->FindObjectOfType<UI::MainSceneUIManager>();
        // The home screen has already loaded the first level by now. For the other pass the saved
        // index must change before the launch, which then builds the new level, and LevelReady is
        // asked again to make sure it stands.
        if (level != 0) {
            ApplicationManager::datas().setLevel(level);
            ui->GetPanel<UI::MainPanel>().LauchLevel();
            game.Frames(60);
            ASSERT_NE(game.LevelReady(), nullptr);
        }
        game.DragToStartTheRun();
        game.Frames(5);
        auto& panel = ui->GetPanel<UI::GamePanel>();
        ASSERT_TRUE(panel.gameObject().activeInHierarchy()) << "level " << level;
        auto* hint = panel.gameObject().GetComponentInChildren<UI::FirstLevelHint>();
        ASSERT_NE(hint, nullptr);
        // The lesson is judged by its group's alpha, not by whether its object is active, because
        // the hint must be found in the second level too, where it stays unseen. The lambda reads
        // the alpha afresh at each call.
        const auto shown = [&] { return hint->GetComponent<engine::CanvasGroup>()->alpha() > 0.5f; };
        const std::string text = hint->GetComponentInChildren<engine::Text>()->text();
        EXPECT_EQ(shown(), level == 0) << "level " << level;
        EXPECT_EQ(text, "COLLECT YOUR OWN COLOUR!");
        // The wait covers the time shown, the fade and half a second to spare, turned into frames
        // at 60 a second; the spare part alone is 30 frames. In the second level the same wait
        // proves that the lesson does not turn up late.
        game.Frames(static_cast<int>((UI::FirstLevelHint::kShownSeconds + UI::FirstLevelHint::kFadeSeconds + 0.5f) * 60.0f));
        EXPECT_FALSE(shown()) << "level " << level << ": the lesson stays";
    }
}

}  // namespace
