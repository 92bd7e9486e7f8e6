// CheatCanvas's reading of the model-swap switch.
#include "game/core/CheatCanvas.h"

#include "game/core/ApplicationManager.h"

namespace Tolvane {

bool CheatCanvas::modelSwapActive() {
    return ApplicationManager::isInitialized() && ApplicationManager::config().game.modelSwapActive == 1;
}

}  // namespace Tolvane
