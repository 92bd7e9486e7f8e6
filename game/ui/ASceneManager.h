// Base of every scene's manager: the scene list and the class-level "scene is ready" signal. This is the
// part ApplicationManager relies on; the screen framework completes it (UI manager, creation rules, OnQuit).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tolvane::UI {

class ASceneManager : public engine::Component {
public:
    // Scene names are the enumerators' names.
    enum class Scene : int32_t { InitScene = 0, MainScene = 1 };
    static constexpr std::string_view SceneName(Scene scene) {
        return scene == Scene::MainScene ? "MainScene" : "InitScene";
    }

    static inline engine::Event<> onSceneReady;
    static void SetSceneReady() { onSceneReady.Invoke(); }
};

}  // namespace Tolvane::UI
