// Base of every scene's manager: the scene list, the class-level "scene is ready" signal and the link to the
// scene's UI manager. ApplicationManager keeps the current one; MainSceneManager is the main scene's.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"

namespace Tolvane::UI {

class AUIManager;

class ASceneManager : public engine::Component {
public:
    // Scene names are the enumerators' names.
    enum class Scene : int32_t { InitScene = 0, MainScene = 1 };
    static constexpr std::string_view SceneName(Scene scene) {
        return scene == Scene::MainScene ? "MainScene" : "InitScene";
    }

    static inline engine::Event<> onSceneReady;
    static void SetSceneReady() { onSceneReady.Invoke(); }

    // The scene's UI manager, or null when the scene has none.
    virtual AUIManager* UI() const;
    // The back key on the root panel of a scene without its own rule ends the application.
    virtual void OnQuit() {}

protected:
    // Registers with ApplicationManager and introduces itself to the UI manager; without an application
    // manager (the scene was started on its own) it loads "InitScene" instead.
    void Awake() override;
    void Start() override {}

private:
    friend struct Tolvane::EditorValues<ASceneManager>;
    engine::Ref<AUIManager> m_UIManager;
};

}  // namespace Tolvane::UI
