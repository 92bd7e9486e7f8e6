// Scene builders. The mixer's parameters are exposed here because the audio set-up is content.
#include "content/scenes/Scenes.h"

#include <memory>

#include "content/scenes/InitSceneLoader.h"
#include "content/scenes/MainScene.h"
#include "content/scenes/SceneSounds.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/ApplicationManager.h"

namespace Tolvane {

void InitSceneLoader::Update() {
    if (m_requested || !ApplicationManager::isInitialized() || !ApplicationManager::utcInitialized) return;
    m_requested = true;
    ApplicationManager::LoadScene(UI::ASceneManager::Scene::MainScene);
}

void RegisterScenes(engine::Runtime& runtime, const GameContent& content) {
    auto shared = std::make_shared<const GameContent>(content);

    runtime.RegisterScene("InitScene", [shared](engine::Runtime& rt, engine::Scene&) {
        engine::AudioMixer& mixer = rt.platform().audioMixer;
        for (const char* parameter : {"Master", "Music", "Sfx"}) mixer.Expose(parameter, 0.0f);
        GameAssets assets = shared->assets;
        assets.audioMixer = &mixer;
        // Waking is held until the builder returns, so the manager wakes with its assets in place.
        rt.CreateGameObject("ApplicationManager").AddComponent<ApplicationManager>().SetAssets(shared->config, assets);
        rt.CreateGameObject("InitSceneLoader").AddComponent<InitSceneLoader>();
    });

    runtime.RegisterScene("MainScene", [shared](engine::Runtime& rt, engine::Scene&) {
        BuildMainScene(rt);
        BuildSceneSounds(rt, shared->sounds);
    });
}

}  // namespace Tolvane
