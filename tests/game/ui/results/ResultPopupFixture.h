// Fixture for the result popups: the application core on the fake platform, a game manager holding a
// level whose gems and multiplier the test sets through the gameplay events, the fade manager, and a
// main-scene UI manager with only the popups under test (and the processing popup). Popups are built
// inactive, as the scene keeps them, and come to life when the manager opens them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/platform/FakeAdvertKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boss/Boss.h"
#include "game/boss/FXManager.h"
#include "game/core/CoreFixture.h"
#include "game/levels/gameplay/LevelEditorValues.h"
#include "game/objects/Gem.h"
#include "game/ui/MainSceneManager.h"
#include "game/ui/MainSceneUIManager.h"
#include "game/ui/ProcessingPopup.h"
#include "game/ui/PushButton.h"
#include "game/ui/UIEditorValues.h"
#include "game/ui/results/ResultEditorValues.h"

// The popups end on the home screen and show its coin display, so the manager gets those two as well
// (bare, as the popups need nothing more of them).
#include "game/ui/home/MainPanel.h"
#include "game/ui/home/MoneyTopCanvas.h"

namespace Tolvane {
template <>
struct EditorValues<FXManager> {
    static void Set(FXManager& fx, engine::Image& fade) {
        fx.m_fadeImg = fade;
        fx.m_fadeColors = {engine::Color(0, 0, 0, 0), engine::Color(0, 0, 0, 1)};
    }
};
}  // namespace Tolvane

namespace results_test {

using namespace Tolvane;
using Tolvane::UI::PushButton;

class ResultPopupTest : public core_test::CoreTest {
protected:
    // Launches the core, then builds the scene; `addPopups` adds the popups under test to the manager's
    // list (each with ResultPopupTest::AddPopup) inside the scene's template, before anything wakes.
    void Start(const std::function<void(engine::GameObject& uiRoot)>& addPopups) {
        config.game.fadeTransitionDuration = 0.25f;
        config.application.enableAds = true;
        auto handMade = std::make_shared<LevelInfo>();
        handMade->name = "first";
        assets.levelInfos = {handMade};
        assets.baseLevel = std::make_shared<engine::Template>(engine::Template{"Level", [](engine::GameObject& root) {
            // The level's own first frame needs a whole road; these tests only need its counters.
            root.AddComponent<Level>().setEnabled(false);
        }});
        LaunchAndStart();
        engine::Template scene{"Scene", [&](engine::GameObject& root) {
                                   engine::Runtime& rt = root.runtime();
                                   BuildFx(rt, root);
                                   BuildGame(rt, root);
                                   BuildUi(rt, root, addPopups);
                               }};
        runtime->Instantiate(scene);
        levelLoads = GameManager::onLevelLoaded.Subscribe([this] { ++levelsLoaded; });
        StepFrames(1);
    }

    // The level's gem count (base coins) and the finisher wall's multiplier, as the gameplay reports them.
    void SetLevelResult(int gems, float multiplier) {
        ApplicationManager::config().game.baseGemValue = 1;
        if (gems > 0) Gem::onGemCollected.Invoke(static_cast<float>(gems));
        Boss::onClimaxReached.Invoke(multiplier, engine::Color(1, 1, 1, 1), 0.0f);
    }

    // Ends this launch and forgets its saved data, for the next case of a table to start from scratch.
    void StopAndForget() {
        Stop();
        std::filesystem::remove(SavePath());
        levelsLoaded = 0;
    }

    engine::FakeAdvertKit& adverts() { return static_cast<engine::FakeAdvertKit&>(*platform->adverts); }
    UI::MainSceneUIManager& ui() { return *uiManager; }
    uint64_t coins() { return datas().softCurrency(); }
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A push button named after its analytics identifier, with one label; an advert button when `ad`.
    PushButton& MakeButton(engine::GameObject& parent, const std::string& name, bool ad = false) {
        engine::GameObject& object = parent.runtime().CreateGameObject(name, &parent.transform());
        engine::RectTransform::Require(object);
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<PushButton>();
        engine::GameObject& label = parent.runtime().CreateGameObject(name + "Label", &object.transform());
        EditorValues<PushButton>::m_texts(button) = {label.AddComponent<engine::Text>()};
        EditorValues<PushButton>::m_adButton(button) = ad;
        return button;
    }
    engine::GameObject& MakeChild(engine::GameObject& parent, const std::string& name) {
        engine::GameObject& object = parent.runtime().CreateGameObject(name, &parent.transform());
        engine::RectTransform::Require(object);
        return object;
    }
    // A popup object under the UI root, kept inactive until the manager opens it, in the manager's list.
    template <typename T>
    T& AddPopup(engine::GameObject& uiRoot, const std::string& name) {
        engine::GameObject& object = MakeChild(uiRoot, name);
        object.SetActive(false);
        auto& popup = object.AddComponent<T>();
        EditorValues<UI::AUIManager>::m_popups(*uiManager).push_back(popup);
        return popup;
    }

    Level* level = nullptr;
    UI::MainSceneUIManager* uiManager = nullptr;
    engine::Image* fadeImage = nullptr;
    int levelsLoaded = 0;
    engine::Subscription levelLoads;

private:
    void BuildFx(engine::Runtime& rt, engine::GameObject& root) {
        engine::GameObject& object = rt.CreateGameObject("FX", &root.transform());
        engine::RectTransform::Require(object);
        fadeImage = &object.AddComponent<engine::Image>();
        EditorValues<FXManager>::Set(object.AddComponent<FXManager>(), *fadeImage);
    }
    void BuildGame(engine::Runtime& rt, engine::GameObject& root) {
        engine::GameObject& levelObject = rt.CreateGameObject("Level", &root.transform());
        level = &levelObject.AddComponent<Level>();
        level->setEnabled(false);
        auto& game = rt.CreateGameObject("GameManager", &root.transform()).AddComponent<GameManager>();
        EditorValues<GameManager>::SetLevel(game, *level);
    }
    void BuildUi(engine::Runtime& rt, engine::GameObject& root,
                 const std::function<void(engine::GameObject&)>& addPopups) {
        engine::GameObject& uiRoot = rt.CreateGameObject("UI", &root.transform());
        engine::RectTransform::Require(uiRoot);
        uiRoot.AddComponent<engine::Canvas>();
        uiManager = &uiRoot.AddComponent<UI::MainSceneUIManager>();
        engine::GameObject& processing = MakeChild(uiRoot, "Processing");
        auto& processingPopup = processing.AddComponent<UI::ProcessingPopup>();
        EditorValues<UI::ProcessingPopup>::m_message(processingPopup) = MakeChild(processing, "Message").AddComponent<engine::Text>();
        EditorValues<UI::AUIManager>::m_processingPopup(*uiManager) = processingPopup;
        addPopups(uiRoot);
        EditorValues<UI::AUIManager>::m_panels(*uiManager).push_back(MakeChild(uiRoot, "MainPanel").AddComponent<UI::MainPanel>());
        EditorValues<UI::AUIManager>::m_topCanvases(*uiManager).push_back(MakeChild(uiRoot, "Money").AddComponent<UI::MoneyTopCanvas>());
        // The scene manager's first frame opens the home screen, which these tests do not build.
        auto& scene = rt.CreateGameObject("SceneManager", &root.transform()).AddComponent<UI::MainSceneManager>();
        scene.setEnabled(false);
        EditorValues<UI::ASceneManager>::m_UIManager(scene) = *uiManager;
    }
};

}  // namespace results_test
