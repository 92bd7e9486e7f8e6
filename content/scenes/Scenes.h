// The game's scenes: "InitScene" (the application manager and the loader that opens the main scene once
// the saved data is in) and "MainScene". Front ends register them and load "InitScene" first.
#pragma once

#include "content/GameContent.h"

namespace engine {
class Runtime;
}

namespace Tolvane {

// The scenes keep their own copy of `content`. The runtime needs platform services before "InitScene" loads.
void RegisterScenes(engine::Runtime& runtime, const GameContent& content);

}  // namespace Tolvane
