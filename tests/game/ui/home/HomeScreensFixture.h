// A small main scene for the home screens' tests: the core fixture's runtime and application manager, a
// screen canvas with a main-scene UI manager holding just the home screens (main panel, game panel, the
// two coin displays) and a main-scene manager for the advert flow. The parts the tests look at are kept
// in `screens`.
#pragma once

#include <array>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/FakeAdvertKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CoreFixture.h"
#include "game/core/MathHelper.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIEditorValues.h"
#include "game/ui/home/GamePanel.h"
#include "game/ui/home/HomeEditorValues.h"
#include "game/ui/home/LevelMoneyCanvas.h"
#include "game/ui/home/MainPanel.h"
#include "game/ui/home/MoneyTopCanvas.h"
#include "game/ui/home/UpgradeButton.h"

namespace home_test {

// Holds non-owning pointers into the object tree that BuildScreens creates, next to the fixture
// that builds and drives it. A test launches the application, sets its saved data, calls
// BuildScreens and then opens a panel; the pointers are null before the build and invalid once the
// runtime is stopped. Objects are made inactive, wired through EditorValues and woken together, so
// a component finds its references when it wakes. The scene manager opens the main panel, and
// OpenGamePanel goes on from there to the game panel.
struct HomeScreens {
    Tolvane::UI::MainSceneUIManager* ui = nullptr;
    Tolvane::UI::MainSceneManager* scene = nullptr;
    Tolvane::UI::MainPanel* mainPanel = nullptr;
    Tolvane::UI::GamePanel* gamePanel = nullptr;
    Tolvane::UI::MoneyTopCanvas* moneyTop = nullptr;
    Tolvane::UI::LevelMoneyCanvas* levelMoney = nullptr;
    // Home screen.
    engine::Text* levelText = nullptr;
    engine::GameObject* upgrades = nullptr;
    // Indexed by the numeric value of UpgradeType, which therefore has to stay below 2 for the
    // kinds used here.
    std::array<std::array<Tolvane::UI::UpgradeButton*, 2>, 2> offers{};   // [kind][advert version]
    // Belongs to the coin versions; an advert offer has no price text.
    std::array<engine::Text*, 2> costTexts{};
    Tolvane::UI::PushButton* shopButton = nullptr;
    // Game panel.
    std::vector<engine::Image*> gauges;
    // Sits on the level money display's own object, not below the game panel, although the panel
    // is what fades it.
    engine::CanvasGroup* moneyGroup = nullptr;
    engine::CanvasGroup* healthBars = nullptr;
    engine::Image* playerFast = nullptr;
    engine::Image* playerLate = nullptr;
    engine::GameObject* tapHint = nullptr;
    engine::GameObject* fx = nullptr;

    // Dereferences without a check, so BuildScreens has to come first.
    Tolvane::UI::UpgradeButton& Offer(Tolvane::UpgradeType kind, bool ads) const {
        return *offers[static_cast<size_t>(kind)][ads ? 1 : 0];
    }
    engine::Text* costText(Tolvane::UpgradeType kind) const { return costTexts[static_cast<size_t>(kind)]; }
};

class HomeScreensTest : public core_test::CoreTest {
protected:
    // Counts 60 frames to the second. The added half rounds to the nearest frame before the cast
    // truncates: 0.875 s is 52.5 frames and becomes 53. It also keeps a product a hair under a
    // whole number from losing a frame.
    void StepSeconds(double seconds) { StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Builds the screens inactive, sets their values, then wakes them; the scene manager opens the main
    // panel on the next frame.
    void BuildScreens() {
        engine::Runtime& rt = *runtime;
        engine::GameObject& root = rt.CreateGameObject("ScreenCanvas");
        // Inactive before anything is added, so neither the components here nor those on its
        // children wake before their values are set.
        root.SetActive(false);
        root.AddComponent<engine::Canvas>();
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Gives the canvas a layout of 1080 by 1920 units, in which the middle is 540, 960. The
        // size text test takes its screen point from that.
        scaler.setReferenceResolution(engine::Vector2(1080.0f, 1920.0f));
        Stretch(engine::RectTransform::Require(root));

        screens.mainPanel = &BuildMainPanel(rt, root);
        screens.moneyTop = &Child(rt, root, "MoneyTopCanvas").AddComponent<Tolvane::UI::MoneyTopCanvas>();
        screens.levelMoney = &Child(rt, root, "LevelMoneyCanvas").AddComponent<Tolvane::UI::LevelMoneyCanvas>();
        // Has to come after the level money display, which BuildGamePanel reads from screens to
        // link it and to add a canvas group to it.
        screens.gamePanel = &BuildGamePanel(rt, root);

        auto& ui = root.AddComponent<Tolvane::UI::MainSceneUIManager>();
        using Manager = Tolvane::EditorValues<Tolvane::UI::AUIManager>;
        // The manager finds panels and top displays through these lists, so OpenPanel can only
        // reach a panel that is listed here.
        Manager::m_panels(ui) = {screens.mainPanel, screens.gamePanel};
        Manager::m_topCanvases(ui) = {screens.moneyTop, screens.levelMoney};
        screens.ui = &ui;

        // A root object of its own, so it can be woken separately from the canvas.
        engine::GameObject& sceneObject = rt.CreateGameObject("MainSceneManager");
        sceneObject.SetActive(false);
        screens.scene = &sceneObject.AddComponent<Tolvane::UI::MainSceneManager>();
        Tolvane::EditorValues<Tolvane::UI::ASceneManager>::m_UIManager(*screens.scene) = ui;
        // The canvas goes first: its panels and UI manager are awake by the time the scene
        // manager, which uses them, wakes.
        root.SetActive(true);
        sceneObject.SetActive(true);
    }

    // The root panel the scene manager opened on its first frame.
    Tolvane::UI::MainPanel& OpenMainPanel() {
        // The main panel is opened during a frame, not on waking, so currentPanel is meaningful
        // only after this step.
        StepFrames(1);
        EXPECT_EQ(screens.ui->currentPanel(), screens.mainPanel);
        return *screens.mainPanel;
    }
    // Shown again, as after a run.
    void ReopenMainPanel() {
        // Switching the object off and on runs the panel's hide and show steps again on the same
        // instance, so it picks up saved data changed in between.
        screens.mainPanel->gameObject().SetActive(false);
        screens.mainPanel->gameObject().SetActive(true);
    }
    // What the main panel does once the run starts (the run itself needs a level, which this scene lacks).
    Tolvane::UI::GamePanel& OpenGamePanel() {
        // The main panel has to be open first, as the game panel replaces it; this is also how the
        // home coin display comes to be hidden during a run.
        OpenMainPanel();
        // Init follows at once, before a frame passes, so the panel's first update already finds
        // it set up for the run.
        screens.ui->OpenPanel<Tolvane::UI::GamePanel>(true, false).Init(0);
        StepFrames(1);
        return *screens.gamePanel;
    }
    // The advert on screen ends as the kit's mode says, and the frame that reports it runs.
    void FinishAdvert() {
        // The cast gives null when the platform carries another kind of kit, which the next line
        // reports instead of crashing.
        auto* kit = dynamic_cast<engine::FakeAdvertKit*>(platform->adverts.get());
        ASSERT_NE(kit, nullptr);
        // A fatal assertion leaves only this helper, not the test that called it, so a test goes
        // on with its own checks after a failure here. Such assertions also need a function
        // returning void.
        ASSERT_TRUE(kit->FinishPending(true));
        StepFrames(1);
    }

    HomeScreens screens;

private:
    // Anchors at the parent's opposite corners with no extra size make the rectangle exactly as
    // large as its parent, so a whole chain of such children shares the canvas size.
    static engine::RectTransform& Stretch(engine::RectTransform& rect) {
        rect.setAnchorMin(engine::Vector2(0.0f));
        rect.setAnchorMax(engine::Vector2(1.0f));
        rect.setSizeDelta(engine::Vector2(0.0f));
        return rect;
    }
    static engine::GameObject& Child(engine::Runtime& rt, engine::GameObject& parent, const char* name) {
        engine::GameObject& object = rt.CreateGameObject(name, &parent.transform());
        Stretch(engine::RectTransform::Require(object));
        return object;
    }
    static Tolvane::UI::PushButton& Button(engine::Runtime& rt, engine::GameObject& parent, const std::string& name,
                                           bool advert) {
        engine::GameObject& object = rt.CreateGameObject(name, &parent.transform());
        // Buttons keep a fixed size instead of filling the parent as the objects from Child do.
        engine::RectTransform::Require(object).setSizeDelta(engine::Vector2(300.0f, 120.0f));
        auto& button = object.AddComponent<Tolvane::UI::PushButton>();
        auto& label = rt.CreateGameObject("Label", &object.transform()).AddComponent<engine::Text>();
        using Values = Tolvane::EditorValues<Tolvane::UI::PushButton>;
        // The label is registered with the button, which is what lets a test read the caption
        // through the button's text().
        Values::m_texts(button) = {&label};
        Values::m_adButton(button) = advert;
        return button;
    }

    Tolvane::UI::MainPanel& BuildMainPanel(engine::Runtime& rt, engine::GameObject& root) {
        engine::GameObject& object = Child(rt, root, "MainPanel");
        auto& panel = object.AddComponent<Tolvane::UI::MainPanel>();
        using Values = Tolvane::EditorValues<Tolvane::UI::MainPanel>;
        // Each widget a test looks at is stored in screens and handed to the panel, so both refer
        // to the same object.
        screens.levelText = &Child(rt, object, "LevelText").AddComponent<engine::Text>();
        Values::m_levelText(panel) = screens.levelText;
        screens.shopButton = &Button(rt, object, "ShopButton", false);
        Values::m_shopBtn(panel) = screens.shopButton;
        screens.upgrades = &Child(rt, object, "UpgradeButtons");
        Values::m_upgradeButtonsParent(panel) = screens.upgrades;
        // Two kinds in two versions make four offers. The parent in screens.upgrades is set above
        // because the loop dereferences it.
        for (const Tolvane::UpgradeType kind : {Tolvane::UpgradeType::END_PUNCH, Tolvane::UpgradeType::EARNINGS_MULTIPLIER})
            for (const bool ads : {false, true}) {
                // Every offer gets its own holder, so that one of a pair can be hidden without
                // touching the other.
                engine::GameObject& holder = Child(rt, *screens.upgrades, ads ? "AdsOffer" : "CoinOffer");
                auto& offer = holder.AddComponent<Tolvane::UI::UpgradeButton>();
                using Offer = Tolvane::EditorValues<Tolvane::UI::UpgradeButton>;
                Offer::m_button(offer) = Button(rt, holder, ads ? "UpgradeAdsButton" : "UpgradeButton", ads);
                Offer::m_upgradeType(offer) = kind;
                Offer::m_adsVersion(offer) = ads;
                // m_costText stays unset on an advert offer, so the offer has to cope without one.
                if (!ads) {
                    auto& cost = Child(rt, holder, "Cost").AddComponent<engine::Text>();
                    Offer::m_costText(offer) = cost;
                    screens.costTexts[static_cast<size_t>(kind)] = &cost;
                }
                screens.offers[static_cast<size_t>(kind)][ads ? 1 : 0] = &offer;
            }
        return panel;
    }

    Tolvane::UI::GamePanel& BuildGamePanel(engine::Runtime& rt, engine::GameObject& root) {
        engine::GameObject& object = Child(rt, root, "GamePanel");
        auto& panel = object.AddComponent<Tolvane::UI::GamePanel>();
        using Values = Tolvane::EditorValues<Tolvane::UI::GamePanel>;
        Values::m_topContainer(panel) = engine::RectTransform::Require(Child(rt, object, "Top"));
        Values::m_bottomContainer(panel) = engine::RectTransform::Require(Child(rt, object, "Bottom"));
        screens.fx = &Child(rt, object, "SizeTexts");
        Values::m_fxContainer(panel) = engine::RectTransform::Require(*screens.fx);
        Values::m_levelMoneyDisplay(panel) = screens.levelMoney;
        // Added while the canvas is still inactive, on an object that was built before this panel.
        screens.moneyGroup = &screens.levelMoney->gameObject().AddComponent<engine::CanvasGroup>();
        Values::m_moneyCG(panel) = screens.moneyGroup;
        engine::GameObject& bars = Child(rt, object, "HealthBars");
        screens.healthBars = &bars.AddComponent<engine::CanvasGroup>();
        Values::m_healthBarsCG(panel) = screens.healthBars;
        screens.playerFast = &Child(rt, bars, "PlayerFast").AddComponent<engine::Image>();
        screens.playerLate = &Child(rt, bars, "PlayerLate").AddComponent<engine::Image>();
        Values::m_playerFillHealthBar(panel) = screens.playerFast;
        Values::m_playerFillHealthBarLate(panel) = screens.playerLate;
        // The boss bars are wired like the player's but not kept in screens, since no test here
        // reads them.
        Values::m_bossFillHealthBar(panel) = Child(rt, bars, "BossFast").AddComponent<engine::Image>();
        Values::m_bossFillHealthBarLate(panel) = Child(rt, bars, "BossLate").AddComponent<engine::Image>();
        for (const char* name : {"PlusSize", "MinusSize"}) {
            // The panel keeps the shared pointer, so the template outlives this loop. Its build
            // function runs later, on the root of a newly made text, and captures nothing from
            // here.
            auto label = std::make_shared<engine::Template>();
            label->name = name;
            label->build = [](engine::GameObject& r) {
                engine::RectTransform::Require(r).setSizeDelta(engine::Vector2(200.0f, 100.0f));
                // Both templates write the same sign, so tests tell rising and sinking texts apart
                // by their order in the container and not by their content.
                r.AddComponent<engine::Text>().setText("+");
            };
            (std::string(name) == "PlusSize" ? Values::m_plusSizeTemplate(panel) : Values::m_minusSizeTemplate(panel)) = label;
        }
        screens.tapHint = &Child(rt, object, "TapHint");
        Values::m_tapTuto(panel) = screens.tapHint;
        Values::m_tapTutoCG(panel) = screens.tapHint->AddComponent<engine::CanvasGroup>();
        // One gauge for each level of the cycle of four. The panel's list and screens.gauges are
        // filled in the same order, so an index means the same gauge in both.
        for (int i = 0; i < 4; ++i) {
            auto& gauge = Child(rt, object, "Gauge").AddComponent<engine::Image>();
            screens.gauges.push_back(&gauge);
            Values::m_levelProgressionGauges(panel).emplace_back(&gauge);
        }
        return panel;
    }
};

}  // namespace home_test
