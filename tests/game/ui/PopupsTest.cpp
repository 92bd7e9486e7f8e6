// Closable and confirm popups: their buttons, the one-shot events, closing counted as declining.
#include <gtest/gtest.h>

#include "game/ui/UIFixture.h"

namespace ui_test {
namespace {

// Subscribes to a popup's events, presses its buttons or closes it, and counts the answers.
// Accepting can repeat, while declining answers once, by the button or by closing. Hiding the
// question popup drops the listeners of its own events, so each opening needs new subscriptions;
// onPopupClosed is static and tells its listener which popup closed.
TEST_F(UITest, ConfirmPopupAcceptStaysOpenDeclineAndCloseAnswerOnce) {
    BuildScreens();
    manager->OpenPanel<HomePanel>();
    manager->OpenPopup<QuestionPopup>();
    int confirms = 0, declines = 0, closes = 0;
    auto c = question->onConfirm.Subscribe([&] { ++confirms; });
    auto d = question->onDecline.Subscribe([&] { ++declines; });
    auto x = question->onClosed.Subscribe([&] { ++closes; });

    accept->Press();
    accept->Press();
    EXPECT_EQ(confirms, 2);
    EXPECT_TRUE(Shown(*question)) << "accepting leaves the decision to the listener";

    manager->Back(false);   // a closable popup: the back key closes it, which declines
    EXPECT_FALSE(Shown(*question));
    EXPECT_EQ(declines, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(question->onConfirm.ListenerCount(), 0u) << "hiding drops the confirm listeners";
    EXPECT_EQ(question->onDecline.ListenerCount(), 0u);
    EXPECT_EQ(question->onClosed.ListenerCount(), 0u);
}

TEST_F(UITest, DeclineButtonAnswersOnceWithoutClosing) {
    BuildScreens();
    manager->OpenPopup<QuestionPopup>();
    int declines = 0;
    auto d = question->onDecline.Subscribe([&] { ++declines; });
    decline->Press();
    // The popup is still open, so only the one-shot rule can hold back this second answer.
    decline->Press();
    EXPECT_EQ(declines, 1);
    EXPECT_TRUE(Shown(*question));
}

TEST_F(UITest, PopupEventsAreNotRaisedWhenThePopupGoesWithItsScene) {
    BuildScreens();
    manager->OpenPanel<HomePanel>();
    manager->OpenPopup<NoticePopup>();
    int closedEvents = 0;
    auto s = AUIPopup::onPopupClosed.Subscribe([&](AUIPopup&) { ++closedEvents; });
    // The popup goes by destruction here, not through ClosePopup; the extra frame gives a late
    // event the chance to show up.
    runtime->Destroy(manager->gameObject());
    StepFrames(1);
    EXPECT_EQ(closedEvents, 0);
}

}  // namespace
}  // namespace ui_test
