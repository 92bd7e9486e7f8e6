// The main scene's user interface: the screen canvas (1080 x 1920 portrait reference) with the UI root, the
// MainSceneManager and MainSceneUIManager, the processing, rating and information popups, the cheat button
// and the click sound, and every screen group's screens, registered with the UI manager.
//
// Screen groups join when their builders exist: content/screens/HomeScreens.h (BuildHomeScreens),
// ResultScreens.h (BuildResultScreens), ShopScreens.h (BuildShopScreens), CheatScreens.h (BuildCheatScreens).
#pragma once

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace Tolvane {

class GameManager;

namespace UI {
class MainSceneManager;
class MainSceneUIManager;
}  // namespace UI

struct MainSceneUI {
    UI::MainSceneManager& sceneManager;
    UI::MainSceneUIManager& uiManager;
    engine::GameObject& root;
};

// Called by BuildMainScene, while the scene is built (waking suspended).
MainSceneUI BuildMainSceneUI(engine::Runtime& runtime, GameManager& gameManager);

}  // namespace Tolvane
