// Run-time tuning state (camera, environment, boss size, model swap) and the events that announce a change.
// Gameplay reads it when it sets itself up. The cheat panel extends this class and is the only writer;
// without it the values keep their start values for the whole run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace Tolvane {

class CheatCanvas : public engine::Component {
public:
    static float bossSizeFactor() { return m_bossSizeFactor; }
    static int enviroIndex() { return m_enviroIndex; }
    static int cameraIndex() { return m_cameraIndex; }
    // The alternative character model: the remote switch "SwapModel" (GameConfig) equal to 1.
    static bool modelSwapActive();

    static inline engine::Event<int> onCameraSelection;
    static inline engine::Event<bool> onCameraSmoothToggle;
    static inline engine::Event<int> onEnviroChange;
    static inline engine::Event<bool> onWaterColorToggle;
    static inline engine::Event<engine::Color> onWaterColorChange;
    static inline engine::Event<> onModelSwaped;
    static inline engine::Event<> onSpecificLevelLoaded;

    // Back to the start values; the application calls it when it ends, so a new run starts clean.
    static void ResetTuningState() {
        m_bossSizeFactor = 1.0f;
        m_enviroIndex = 0;
        m_cameraIndex = 3;
    }

protected:
    static inline float m_bossSizeFactor = 1.0f;
    static inline int m_enviroIndex = 0;
    static inline int m_cameraIndex = 3;
};

}  // namespace Tolvane
