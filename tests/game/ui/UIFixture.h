// Test fixture for the screen framework: the application core fixture (a running ApplicationManager on the
// fakes) plus a small scene of test screens under a UI manager and a scene manager that records quits.
// Screens are built under an inactive root and woken together, as a scene load wakes them.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FakeAnalytics.h"
#include "game/core/CoreFixture.h"
#include "game/ui/AConfirmPopup.h"
#include "game/ui/ASceneManager.h"
#include "game/ui/AUIManager.h"
#include "game/ui/ProcessingPopup.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIEditorValues.h"

namespace ui_test {

using namespace Tolvane::UI;

// Supplies small concrete screens and a fixture that wires them into a working UI on a running
// application core. BuildScreens launches the core, makes the screens under one root, fills the
// manager's lists through EditorValues and activates the root last. A test can instead call
// LaunchAndStart and compose its own scene with Screen and Button, filling the pointers it needs.
// Those pointers own nothing and stay null until a scene is built.
class HomePanel : public AUIPanel {};
class ShopPanel : public AUIPanel {};
class SettingsPanel : public AUIPanel {};
// Refuses the back key, as the game panel does during a run.
class RunPanel : public AUIPanel {
public:
    bool OnBackAction() override { return false; }
};
// BuildScreens neither creates one nor puts one in the manager's lists, so a request for this type
// has nothing to find. The unregistered popup and canvas below are left out in the same way.
class UnregisteredPanel : public AUIPanel {};
class BlockingPopup : public AUIPopup {};
class NoticePopup : public AClosablePopup {};
class QuestionPopup : public AConfirmPopup {};
class UnregisteredPopup : public AUIPopup {};
class CoinCanvas : public AUITopCanvas {};
class UnregisteredCanvas : public AUITopCanvas {};

class TestUIManager : public AUIManager {};

class TestSceneManager : public ASceneManager {
public:
    // A count, unlike a flag, also shows when one press has quit twice.
    void OnQuit() override { ++quits; }
    int quits = 0;
};

class UITest : public core_test::CoreTest {
protected:
    // Set in the constructor, so the value is in place before a test launches the core; a derived
    // fixture or test can still change the config up to that call.
    UITest() { config.application.enableAds = true; }

    // Launches the application core, then builds and wakes the test screens.
    void BuildScreens() {
        LaunchAndStart();
        engine::Runtime& rt = *runtime;
        engine::GameObject& root = rt.CreateGameObject("UI");
        root.SetActive(false);
        using Manager = Tolvane::EditorValues<AUIManager>;
        manager = &root.AddComponent<TestUIManager>();
        home = &Screen<HomePanel>(root, "Home");
        shop = &Screen<ShopPanel>(root, "Shop");
        settings = &Screen<SettingsPanel>(root, "Settings");
        run = &Screen<RunPanel>(root, "Run");
        blocking = &Screen<BlockingPopup>(root, "Blocking");
        notice = &Screen<NoticePopup>(root, "Notice");
        question = &Screen<QuestionPopup>(root, "Question");
        accept = &Button(question->gameObject(), "AcceptButton");
        decline = &Button(question->gameObject(), "DeclineButton");
        Tolvane::EditorValues<AConfirmPopup>::m_acceptButton(*question) = accept;
        Tolvane::EditorValues<AConfirmPopup>::m_declineButton(*question) = decline;
        coins = &Screen<CoinCanvas>(root, "Coins");
        processing = &Screen<ProcessingPopup>(root, "Processing");
        // Its own flag is turned off here, so activating the root later wakes the other screens
        // and leaves this one hidden.
        processing->gameObject().SetActive(false);
        Manager::m_panels(*manager) = {home, shop, settings, run};
        Manager::m_popups(*manager) = {blocking, notice, question};
        Manager::m_topCanvases(*manager) = {coins};
        Manager::m_processingPopup(*manager) = processing;
        engine::GameObject& sceneObject = rt.CreateGameObject("SceneManager", &root.transform());
        scene = &sceneObject.AddComponent<TestSceneManager>();
        Tolvane::EditorValues<ASceneManager>::m_UIManager(*scene) = manager;
        root.SetActive(true);
        StepFrames(1);
    }

    // Each call makes a new child object, even for a repeated name, and returns the component on
    // it. If the parent is inactive, the component waits to be woken with it.
    template <typename T>
    T& Screen(engine::GameObject& parent, const char* name) {
        return runtime->CreateGameObject(name, &parent.transform()).AddComponent<T>();
    }
    PushButton& Button(engine::GameObject& parent, const char* name) {
        return runtime->CreateGameObject(name, &parent.transform()).AddComponent<PushButton>();
    }

    static bool Shown(const engine::Component& c) { return c.gameObject().activeSelf(); }

    // Key down and key up get a frame each, so a following call counts as a new press and not as a
    // held key. One call therefore advances the scene by two frames.
    void PressBackKey() {
        runtime->GetOrAddSystem<engine::InputSystem>().InjectKeyDown(engine::KeyCode::Escape);
        StepFrames(1);
        runtime->GetOrAddSystem<engine::InputSystem>().InjectKeyUp(engine::KeyCode::Escape);
        StepFrames(1);
    }

    // (event id, value) of every design event, read from the lines the kit writes.
    std::vector<std::pair<std::string, std::string>> DesignEvents() const {
        std::vector<std::pair<std::string, std::string>> out;
        // The cast is to a reference, so an analytics object of another type throws std::bad_cast
        // here instead of giving a null pointer.
        for (const auto& r : dynamic_cast<const engine::FakeAnalytics&>(*platform->analytics).Records()) {
            const nlohmann::json line = nlohmann::json::parse(r.line);
            // A missing key falls back to the empty string, so a design event without a value
            // still appears, as its id paired with "". A key that holds something other than a
            // string throws. The pairs keep the order of the records.
            if (line.value("type", "") == "design") out.emplace_back(line.value("event", ""), line.value("value", ""));
        }
        return out;
    }

    TestUIManager* manager = nullptr;
    TestSceneManager* scene = nullptr;
    HomePanel* home = nullptr;
    ShopPanel* shop = nullptr;
    SettingsPanel* settings = nullptr;
    RunPanel* run = nullptr;
    BlockingPopup* blocking = nullptr;
    NoticePopup* notice = nullptr;
    QuestionPopup* question = nullptr;
    PushButton* accept = nullptr;
    PushButton* decline = nullptr;
    CoinCanvas* coins = nullptr;
    ProcessingPopup* processing = nullptr;
};

}  // namespace ui_test
