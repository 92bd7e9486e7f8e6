// Pauses a run: on the game panel's object, it opens the pause popup when the back key reaches the panel
// or the application loses focus, as long as the run is still being played (not once the level has ended
// or the finishing blow has landed, whose slow motion owns the time scale) and nothing else is in front.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/levels/EditorValues.h"

namespace Tolvane::UI {

class RunPause : public engine::Component {
public:
    // Opens the pause popup if the run may be paused now; whether it did.
    bool Pause();
    bool runOver() const { return m_runOver; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override { m_runOver = false; }
    void OnApplicationPause(bool paused) override;

private:
    bool m_runOver = false;
    engine::Subscription m_levelEnd, m_finisher, m_retry;
};

}  // namespace Tolvane::UI
