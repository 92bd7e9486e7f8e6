// The run's pause: while it is shown the game's time stands still (time scale 0, restored when it hides,
// whatever hid it). It offers the settings switches, resume (its close button, and the back key) and the way
// back to the home screen, which gives the run up at once and loads the saved level again.
// Opened by RunPause on the back key or when the application loses focus during a run.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levels/EditorValues.h"
#include "game/ui/AClosablePopup.h"

namespace Tolvane::UI {

class PushButton;

class PausePopup : public AClosablePopup {
public:
    void OnHomeButtonPressed();
    bool frozen() const { return m_frozen; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct EditorValues<PausePopup>;

    engine::Ref<PushButton> m_homeButton;
    engine::Subscription m_homeClick;
    float m_frozenTimeScale = 1.0f;   // the time scale to give back
    bool m_frozen = false;
};

}  // namespace Tolvane::UI
