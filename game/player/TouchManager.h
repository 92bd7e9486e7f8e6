// A one-instance scene component of the input layer, named by the screen framework among the users of its
// one-instance base. The game's input queries are InputManager's; this one carries no behaviour of its own.
#pragma once

#include "engine/core/Singleton.h"

namespace Tolvane::InputControllers {

// Left to the implementer: nothing describes a behaviour for it beyond being the scene's one instance.
class TouchManager : public engine::Singleton<TouchManager> {};

}  // namespace Tolvane::InputControllers
