// The rating popup: its two pages, the looping star animation, the saved counter, and the back key
// pressing the alert window's buttons through the package.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ui/RatingPopup.h"
#include "game/ui/UIFixture.h"

namespace ui_test {
namespace {

// Drives the rating popup through the platform's rating prompt and checks what its buttons, star
// sequence and back key leave behind. Build makes the scene by hand, sets the references the popup
// and managers need, wakes the root, opens the home panel and then asks the prompt to show. A test
// that calls it therefore begins with the popup requested and one frame run. The tests press
// buttons or inject the back key, then read the popup's state, the window's last answer and the
// scene manager's quit count.
class RatingPopupTest : public UITest {
protected:
    // The window and the UI manager both hear the back key; `windowFirst` builds the window before the
    // manager, so that it is the first of the two to update in a frame.
    void Build(bool windowFirst = false) {
        LaunchAndStart();
        engine::Runtime& rt = *runtime;
        engine::GameObject& root = rt.CreateGameObject("UI");
        root.SetActive(false);
        if (!windowFirst) manager = &root.AddComponent<TestUIManager>();
        popup = &Screen<RatingPopup>(root, "Rating");
        window = &popup->gameObject().AddComponent<RatingAlertWindow>();
        engine::GameObject& object = popup->gameObject();
        like = &rt.CreateGameObject("Like", &object.transform());
        rate = &rt.CreateGameObject("Rate", &object.transform());
        engine::GameObject& stars = rt.CreateGameObject("Stars", &rate->transform());
        // The five images share a name but sit on separate objects; their creation order is the
        // index the tests use, with 0 for the first star and 4 for the last.
        for (int i = 0; i < 5; ++i) starImages.push_back(&Screen<engine::Image>(stars, "Star"));
        yesLike = &Button(*like, "YesLike");
        noLike = &Button(*like, "NoLike");
        yesRate = &Button(*rate, "YesRate");
        noRate = &Button(*rate, "NoRate");
        using Values = Tolvane::EditorValues<RatingPopup>;
        Values::m_likeLayout(*popup) = like;
        Values::m_rateLayout(*popup) = rate;
        Values::m_topLayout(*popup) = &stars;
        Values::m_yesLikeButton(*popup) = yesLike;
        Values::m_noLikeButton(*popup) = noLike;
        Values::m_yesRateButton(*popup) = yesRate;
        Values::m_noRateButton(*popup) = noRate;
        // In this order the manager gets its own child object, made after the popup and its
        // window, instead of being a component of the root. The lines below use `manager`, so both
        // branches must have run by here.
        if (windowFirst) manager = &Screen<TestUIManager>(root, "Manager");
        home = &Screen<HomePanel>(root, "Home");
        Tolvane::EditorValues<AUIManager>::m_panels(*manager) = {home};
        Tolvane::EditorValues<AUIManager>::m_popups(*manager) = {popup};
        scene = &Screen<TestSceneManager>(root, "SceneManager");
        Tolvane::EditorValues<ASceneManager>::m_UIManager(*scene) = manager;
        root.SetActive(true);
        StepFrames(1);
        // With home open as the root panel, a back press that reaches the manager with no popup
        // shown ends in OnQuit, which the last test counts.
        manager->OpenPanel<HomePanel>();
        platform->ratingPrompt.SetAlertWindow(window, window->LifeToken());
        ASSERT_TRUE(platform->ratingPrompt.ShowNow());
        StepFrames(1);
    }

    RatingPopup* popup = nullptr;
    RatingAlertWindow* window = nullptr;
    engine::GameObject* like = nullptr;
    engine::GameObject* rate = nullptr;
    std::vector<engine::Image*> starImages;
    PushButton *yesLike = nullptr, *noLike = nullptr, *yesRate = nullptr, *noRate = nullptr;
};

TEST_F(RatingPopupTest, ShowingOpensTheFirstPageAndYesMovesToTheStars) {
    Build();
    EXPECT_TRUE(popup->isShown());
    EXPECT_EQ(manager->activePopup(), popup);
    EXPECT_TRUE(like->activeSelf());
    EXPECT_FALSE(rate->activeSelf());

    yesLike->Press();
    EXPECT_TRUE(popup->onRatePage());
    EXPECT_FALSE(like->activeSelf());
    EXPECT_TRUE(popup->starSequence().IsActive());
    // Three frames are enough for the first star to start shrinking and too few for the fifth to
    // begin, so a change to the animation's timing may need another count here.
    StepFrames(3);
    EXPECT_LT(starImages[0]->transform().localScale().x, 1.0f) << "the first star shrinks first";
    EXPECT_FLOAT_EQ(starImages[4]->transform().localScale().x, 1.0f) << "the last one waits its turn";

    const int before = datas().ratePromptShown();
    yesRate->Press();
    EXPECT_EQ(datas().ratePromptShown(), before + 1);
    EXPECT_FALSE(popup->isShown()) << "rating closes the window";
    EXPECT_FALSE(popup->starSequence().IsActive());
    // The first star was below 1 when the button was pressed, so this proves that closing restores
    // the scale and does not merely stop the sequence halfway.
    for (engine::Image* star : starImages) EXPECT_FLOAT_EQ(star->transform().localScale().x, 1.0f);
}

TEST_F(RatingPopupTest, BackOnEachPagePressesTheWindowsNegativeOrNeutralButton) {
    Build();
    PressBackKey();
    EXPECT_EQ(window->lastAnswer(), RatingAlertWindow::Answer::Negative);
    EXPECT_FALSE(popup->isShown());

    ASSERT_TRUE(platform->ratingPrompt.ShowNow());
    EXPECT_TRUE(like->activeSelf()) << "each showing starts on the first page";
    yesLike->Press();
    PressBackKey();
    EXPECT_EQ(window->lastAnswer(), RatingAlertWindow::Answer::Neutral);
    EXPECT_FALSE(popup->isShown());
}

// The window answers the back key and the manager leaves the root panel on it; one press must do only the
// first, whichever of the two hears it first.
TEST_F(RatingPopupTest, OneBackPressIsOneAnswerWhicheverHearsItFirst) {
    for (const bool windowFirst : {false, true}) {
        SCOPED_TRACE(windowFirst ? "the window updates first" : "the manager updates first");
        Stop();
        // Build appends to this vector, so without the clear the second pass would hold ten
        // pointers, the first five of them from the scene before.
        starImages.clear();
        Build(windowFirst);
        PressBackKey();
        EXPECT_EQ(window->lastAnswer(), RatingAlertWindow::Answer::Negative);
        EXPECT_FALSE(popup->isShown());
        EXPECT_EQ(scene->quits, 0) << "the same press also left the root panel";
        EXPECT_TRUE(Shown(*home));
        // The popup is closed by now, so this press goes to the manager and the count moves from 0
        // to 1.
        PressBackKey();
        EXPECT_EQ(scene->quits, 1) << "the next press leaves it";
    }
}

}  // namespace
}  // namespace ui_test
