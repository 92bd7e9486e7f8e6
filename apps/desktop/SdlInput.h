// SDL events to the engine's input queue: the left mouse button is the finger, keys by their engine key
// code, positions turned into pixels from the bottom-left corner.
#pragma once

#include <SDL.h>

#include "engine/input/InputSystem.h"

namespace Tolvane::Desktop {

// Queues what one SDL event means for input; window is the one the mouse positions refer to.
void FeedInput(const SDL_Event& event, SDL_Window* window, engine::InputSystem& input);

}  // namespace Tolvane::Desktop
