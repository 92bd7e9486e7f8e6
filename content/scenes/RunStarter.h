// Stands in for the home screen in "MainScene": loads the level of the saved index when the scene starts and
// starts the run (GameManager::StartGame) on the player's first slide once the level's road is built. With
// no level in the catalogue it logs that and loads none.
#pragma once

#include "engine/core/Component.h"

namespace Tolvane {

class Level;

class RunStarter final : public engine::Component {
public:
    bool runStarted() const { return m_started; }

protected:
    void Start() override;
    void Update() override;

private:
    const Level* m_startedLevel = nullptr;   // identity only: a new level waits for a new slide
    bool m_started = false;
};

}  // namespace Tolvane
