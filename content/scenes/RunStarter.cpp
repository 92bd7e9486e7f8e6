// The stand-in home screen's two rules: the saved level is loaded at once, the run starts on a slide.
#include "content/scenes/RunStarter.h"

#include "engine/core/Log.h"
#include "game/core/ApplicationManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/Level.h"
#include "game/player/InputManager.h"

namespace Tolvane {

void RunStarter::Start() {
    // A refused catalogue was reported as the content loaded; the scene then stays open without a level
    // instead of failing on the level's first frame.
    if (ApplicationManager::assets().levelInfos.empty()) {
        engine::Debug::LogError("RunStarter - the level catalogue holds no level, so MainScene loads none");
        return;
    }
    if (GameManager* manager = GameManager::instance()) manager->LoadLevel(ApplicationManager::datas().level());
}

void RunStarter::Update() {
    const Level* level = GameManager::level();
    if (level != m_startedLevel) m_started = false;
    // The road (and with it the arena) is built on the level's first frame; before that there is no run.
    if (m_started || !level || !level->bossZone()) return;
    if (InputControllers::InputManager::moveDelta() == engine::Vector2(0.0f)) return;
    m_started = true;
    m_startedLevel = level;
    GameManager::instance()->StartGame();
}

}  // namespace Tolvane
