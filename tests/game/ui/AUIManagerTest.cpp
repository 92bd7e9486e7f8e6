// The UI manager: registration, the panel history, the back key's order of rules, popups replacing each
// other, the processing popup, top canvases, and the error texts for screens that are not registered.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <stdexcept>

#include "game/ui/ListenableProperty.h"
#include "game/ui/UIFixture.h"

namespace ui_test {
namespace {

// Drives a UI manager through a set of small screens and checks which panels and popups are shown,
// what the history holds, and what is logged or thrown. Most tests call BuildScreens, then open,
// close or go back through the manager, where the template argument picks the screen by its class.
// The manager keeps a root panel, a current panel, a stack of the classes of earlier panels and
// one active popup, with the processing popup handled apart. The last two tests need no screens:
// they cover that stack and the class names used in messages.
TEST_F(UITest, RegistrationHidesPanelsAndPopupsAndLeavesTopCanvasesAlone) {
    BuildScreens();
    for (engine::Component* c : std::initializer_list<engine::Component*>{home, shop, settings, run, blocking, notice, question})
        EXPECT_FALSE(Shown(*c)) << c->gameObject().name();
    EXPECT_TRUE(Shown(*coins));
    EXPECT_EQ(home->UIManager.get(), manager);
    EXPECT_EQ(notice->UIManager.get(), manager);
    EXPECT_EQ(coins->UIManager.get(), manager);
    EXPECT_EQ(manager->sceneManager(), scene) << "the scene manager introduces itself on creation";
    EXPECT_EQ(Tolvane::ApplicationManager::currentSceneManager.get(), scene);
}

TEST_F(UITest, PanelHistoryGrowsWithOpenPanelAndShrinksWithBack) {
    BuildScreens();
    manager->OpenPanel<HomePanel>();
    EXPECT_EQ(manager->rootPanel(), home);
    EXPECT_EQ(manager->previousPanels().Count(), 0) << "the first panel is the root; nothing is pushed";

    // The first argument pushes the panel being left onto the history, the second keeps it visible
    // beneath the new one.
    manager->OpenPanel<ShopPanel>(true, false);
    EXPECT_FALSE(Shown(*home));
    EXPECT_TRUE(Shown(*shop));
    ASSERT_EQ(manager->previousPanels().Count(), 1);
    EXPECT_EQ(manager->previousPanels()[0], TypeOf<HomePanel>());

    manager->OpenPanel<SettingsPanel>(true, true);
    EXPECT_TRUE(Shown(*shop)) << "additive keeps the previous panel visible";
    EXPECT_EQ(manager->previousPanels().Count(), 2);

    manager->Back(false);
    EXPECT_FALSE(Shown(*settings));
    EXPECT_EQ(manager->currentPanel(), shop);
    manager->Back(false);
    EXPECT_EQ(manager->currentPanel(), home);
    EXPECT_TRUE(Shown(*home));
    EXPECT_FALSE(Shown(*shop));
    EXPECT_EQ(scene->quits, 0);
    manager->Back(false);
    EXPECT_EQ(scene->quits, 1) << "back on the root with no history leaves the scene";
}

// Opening with history and going back, in any order, always leaves exactly one panel on screen, the
// current one: also when a panel is opened over itself, so that its own class tops the history.
TEST_F(UITest, AfterAnyOpensAndBacksExactlyTheCurrentPanelIsShown) {
    BuildScreens();
    const AUIPanel* const panels[] = {home, shop, settings, run};
    // Counts the shown panels instead of looking only at the current one, so a panel left visible
    // under another fails too. A failing ASSERT_NE returns from this lambda only, which is why the
    // walk below asks for failures itself.
    const auto check = [&](const std::string& step) {
        int shown = 0;
        for (const AUIPanel* p : panels) shown += Shown(*p) ? 1 : 0;
        EXPECT_EQ(shown, 1) << "after " << step;
        ASSERT_NE(manager->currentPanel(), nullptr) << "after " << step;
        EXPECT_TRUE(Shown(*manager->currentPanel())) << "after " << step;
    };
    manager->OpenPanel<HomePanel>();
    // Home over home puts HomePanel on the history while it is also current, so Back leaves and
    // reopens the same object. Hiding the panel being left after showing the one reopened would
    // leave the screen empty.
    manager->OpenPanel<HomePanel>();
    check("the root opened over itself");
    manager->Back(false);
    check("back from the root opened over itself");
    EXPECT_EQ(manager->currentPanel(), home);
    manager->OpenPanel<ShopPanel>();
    manager->OpenPanel<ShopPanel>();
    // The history is home, shop and the shop is current. Reopening has to pass over the shop
    // entry, which names the current panel itself, to reach home.
    manager->ReOpenPreviousPanel();
    check("reopening under a panel opened over itself");
    EXPECT_EQ(manager->currentPanel(), home) << "the panel before the two shops";

    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"open home", [&] { manager->OpenPanel<HomePanel>(); }},
        {"open shop", [&] { manager->OpenPanel<ShopPanel>(); }},
        {"open settings", [&] { manager->OpenPanel<SettingsPanel>(); }},
        {"open run", [&] { manager->OpenPanel<RunPanel>(); }},
        {"back", [&] { manager->Back(false); }},
        {"forced back", [&] { manager->Back(true); }},
        {"reopen previous", [&] { manager->ReOpenPreviousPanel(); }},
        {"make root", [&] { manager->SetCurrentPanelAsRoot(); }},
    };
    // The fixed start value makes the 600 steps the same on each run, so a failing walk can be
    // repeated.
    uint32_t seed = 12345;
    std::string walk;
    for (int i = 0; i < 600 && !HasFatalFailure(); ++i) {
        // A linear congruential generator whose unsigned arithmetic wraps at 2^32. The low bits of
        // such a generator repeat after short periods, so the step is taken from the upper half:
        // the first round gives 87628868, shifted 1337, and 1337 % 8 = 1 picks "open shop".
        seed = seed * 1664525u + 1013904223u;
        const Step& step = steps[(seed >> 16) % std::size(steps)];
        walk += std::string(walk.empty() ? "" : ", ") + step.name;
        step.run();
        // The walk grows with each step, so a message carries only its last 300 characters, the
        // steps nearest to the failure.
        check(walk.size() > 300 ? "..." + walk.substr(walk.size() - 300) : walk);
        // Later steps would start from a state that is already wrong and bury the first failure
        // under others.
        if (HasFailure()) break;
    }
}

TEST_F(UITest, OpeningWithoutHistoryKeepsThePreviousPanelAndTheHistory) {
    BuildScreens();
    manager->OpenPanel<HomePanel>();
    // Without history the home panel is neither pushed nor hidden, so two panels are on screen
    // while only the shop is current.
    manager->OpenPanel<ShopPanel>(false, false);
    EXPECT_TRUE(Shown(*home));
    EXPECT_EQ(manager->currentPanel(), shop);
    EXPECT_EQ(manager->previousPanels().Count(), 0);

    manager->OpenPanelAllTime<SettingsPanel>();
    EXPECT_TRUE(Shown(*settings));
    EXPECT_EQ(manager->currentPanel(), shop) << "OpenPanelAllTime never makes a panel current";
}

TEST_F(UITest, ClosingTheRootPanelByHandOnlyWarns) {
    BuildScreens();
    manager->OpenPanel<HomePanel>();
    manager->ClosePanel<HomePanel>();
    EXPECT_TRUE(Shown(*home));
    EXPECT_TRUE(LogContains("TestUIManager - You attempting to close manually the root panel"));

    manager->OpenPanel<ShopPanel>();
    manager->OpenPanel<SettingsPanel>();
    // The history is home, shop with settings current, so this closes a panel that is neither root
    // nor current. Its entry has to go as well, or a later Back would reopen a panel closed by
    // hand.
    manager->ClosePanel<ShopPanel>();
    EXPECT_EQ(manager->previousPanels().Count(), 1) << "the shop leaves the history from the middle";
    EXPECT_EQ(manager->previousPanels()[0], TypeOf<HomePanel>());
    // The current panel becomes the root and the history is emptied, so Back can no longer reach
    // home.
    manager->SetCurrentPanelAsRoot();
    EXPECT_EQ(manager->previousPanels().Count(), 0);
    EXPECT_EQ(manager->rootPanel(), settings);
}

TEST_F(UITest, BackKeyClosesTheProcessingPopupFirstThenTheActivePopupThenLeavesThePanel) {
    BuildScreens();
    manager->OpenPanel<HomePanel>();
    manager->OpenPanel<ShopPanel>();
    manager->OpenPopup<NoticePopup>();
    // Opened on top of the active popup without replacing it, unlike a second OpenPopup. Each of
    // the three key presses below therefore has one layer to take away: processing popup, notice,
    // shop.
    manager->OpenProcessingPopup("Loading ad");
    EXPECT_EQ(processing->shownMessage(), "Loading ad");

    PressBackKey();
    EXPECT_FALSE(manager->isProcessingPopupShown());
    EXPECT_TRUE(Shown(*notice)) << "only the processing popup closes";
    PressBackKey();
    EXPECT_FALSE(Shown(*notice));
    EXPECT_EQ(manager->activePopup(), nullptr);
    EXPECT_EQ(manager->currentPanel(), shop);
    PressBackKey();
    EXPECT_EQ(manager->currentPanel(), home);
}

TEST_F(UITest, BackLeavesANonClosablePopupOpenUnlessForced) {
    BuildScreens();
    manager->OpenPanel<HomePanel>();
    manager->OpenPopup<BlockingPopup>();
    manager->Back(false);
    EXPECT_TRUE(Shown(*blocking));
    EXPECT_EQ(manager->activePopup(), blocking);
    // Back(false) respects the popup's refusal; the true here overrides it, so the code can still
    // take down a popup that the player cannot dismiss.
    manager->CloseActivePopup(true);
    EXPECT_FALSE(Shown(*blocking));
    EXPECT_EQ(manager->activePopup(), nullptr);
}

TEST_F(UITest, APanelThatRefusesBackKeepsItUnlessForced) {
    BuildScreens();
    manager->OpenPanel<HomePanel>();
    manager->OpenPanel<RunPanel>();
    manager->Back(false);
    EXPECT_EQ(manager->currentPanel(), run);
    manager->Back(true);
    EXPECT_EQ(manager->currentPanel(), home);
}

TEST_F(UITest, OpeningAPopupClosesTheActiveOneAndClosingShowsTheCurrentPanelAgain) {
    BuildScreens();
    manager->OpenPanel<HomePanel>();
    int closed = 0;
    auto subscription = notice->onClosed.Subscribe([&] { ++closed; });
    manager->OpenPopup<NoticePopup>();
    EXPECT_EQ(manager->activePopup(), notice);

    manager->OpenPopup<BlockingPopup>();
    EXPECT_EQ(manager->activePopup(), blocking);
    EXPECT_FALSE(Shown(*notice));
    EXPECT_EQ(closed, 1) << "the replaced popup was closed, not just hidden";

    home->gameObject().SetActive(false);   // a screen hid the panel behind its popup
    // Closing a popup switches the current panel on again even if something else had switched it
    // off, so the player does not return to an empty screen.
    manager->ClosePopup<BlockingPopup>();
    EXPECT_EQ(manager->activePopup(), nullptr);
    EXPECT_TRUE(Shown(*home));
}

TEST_F(UITest, TopCanvasesFollowShowAndHide) {
    BuildScreens();
    // The first test finds the coin canvas's object active right after registration, yet it is not
    // Visible before ShowTopCanvas: the two states are separate.
    EXPECT_FALSE(coins->Visible());
    EXPECT_EQ(&manager->ShowTopCanvas<CoinCanvas>(), coins);
    EXPECT_TRUE(coins->Visible());
    manager->HideTopCanvas<CoinCanvas>();
    EXPECT_FALSE(coins->Visible());
    EXPECT_EQ(&manager->GetTopCanvas<CoinCanvas>(), coins);
}

TEST_F(UITest, UnregisteredScreensRaiseTheFixedTexts) {
    BuildScreens();
    const std::string panel = "TestUIManager - Do not have panel [UnregisteredPanel].";
    const std::string popup = "TestUIManager - Do not have popup [UnregisteredPopup].";
    const std::string top = "TestUIManager - Do not have topCanvas [UnregisteredCanvas].";
    // Each row pairs a call with the text it must raise, so every way of naming an unregistered
    // screen of one kind has to give the same message.
    const std::vector<std::pair<std::function<void()>, std::string>> rows{
        {[&] { manager->OpenPanel<UnregisteredPanel>(); }, panel},
        {[&] { manager->OpenPanelAllTime<UnregisteredPanel>(); }, panel},
        {[&] { manager->ClosePanel<UnregisteredPanel>(); }, panel},
        {[&] { manager->GetPanel<UnregisteredPanel>(); }, panel},
        {[&] { manager->OpenPopup<UnregisteredPopup>(); }, popup},
        {[&] { manager->ClosePopup<UnregisteredPopup>(); }, popup},
        {[&] { manager->GetPopup<UnregisteredPopup>(); }, popup},
        {[&] { manager->ShowTopCanvas<UnregisteredCanvas>(); }, top},
        {[&] { manager->HideTopCanvas<UnregisteredCanvas>(); }, top},
        {[&] { manager->GetTopCanvas<UnregisteredCanvas>(); }, top},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        try {
            rows[i].first();
            ADD_FAILURE() << "row " << i << " raised nothing";
        } catch (const std::runtime_error& e) {
            // what() returns a char pointer, but the other side is a std::string, so the texts are
            // compared and not the addresses.
            EXPECT_EQ(e.what(), rows[i].second) << "row " << i;
        }
    }
    EXPECT_EQ(manager->currentPanel(), nullptr) << "a refused call changes nothing";
}

TEST_F(UITest, ASecondScreenOfARegisteredClassIsNamedAndLeftOut) {
    LaunchAndStart();
    engine::GameObject& root = runtime->CreateGameObject("UI");
    // The root stays inactive while the screens are added and m_panels is filled, so the manager
    // wakes with its list complete.
    root.SetActive(false);
    auto& ui = root.AddComponent<TestUIManager>();
    HomePanel& first = Screen<HomePanel>(root, "Home");
    HomePanel& second = Screen<HomePanel>(root, "HomeCopy");
    Tolvane::EditorValues<AUIManager>::m_panels(ui) = {&first, &second};
    root.SetActive(true);
    // The prefix is the manager's class, since its object is called UI. The square brackets hold
    // the screen's class and the round ones the object's name, which tells the two copies apart.
    EXPECT_TRUE(LogContains("TestUIManager - a second screen of class [HomePanel] (HomeCopy) is left out"));
    EXPECT_EQ(&ui.GetPanel<HomePanel>(), &first);
    // The copy gets no UIManager but is hidden all the same; otherwise it would stay on screen
    // with no manager to close it.
    EXPECT_FALSE(Shown(second));
    EXPECT_EQ(second.UIManager.get(), nullptr);
}

TEST(StackTest, PopAndPeekOnEmptyYieldNoneAndRemoveTakesTheFirstEqualItem) {
    AUIManager::Stack<int> stack;
    EXPECT_FALSE(stack.Pop().has_value());
    EXPECT_FALSE(stack.Peek().has_value());
    for (int v : {1, 2, 1, 3}) stack.Push(v);
    // Index 0 is the oldest item, and Peek and Pop work at the other end. Removing 1 from 1, 2, 1,
    // 3 takes the oldest match and leaves 2, 1, 3.
    stack.Remove(1);
    ASSERT_EQ(stack.Count(), 3);
    EXPECT_EQ(stack[0], 2);
    EXPECT_EQ(stack[1], 1);
    EXPECT_EQ(stack.Peek(), 3);
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Count(), 2);
}

TEST(PlainClassNameTest, DropsNamespacesEverywhere) {
    EXPECT_EQ(PlainClassName(TypeOf<HomePanel>()), "HomePanel");
    EXPECT_EQ(PlainClassName(TypeOf<Tolvane::UI::AUIManager>()), "AUIManager");
    // The namespace inside the angle brackets goes too, not just the one in front.
    EXPECT_EQ(PlainClassName(TypeOf<Tolvane::UI::ListenableProperty<ui_test::HomePanel>>()),
              "ListenableProperty<HomePanel>");
}

}  // namespace
}  // namespace ui_test
