// Builds "MainScene": the game manager, the user interface (its home screen loads the saved level), the main
// camera with its brain and shake, the key light following the character, the colour table, the effects
// overlay and the slide input.
#pragma once

namespace engine {
class Runtime;
}

namespace Tolvane {

void BuildMainScene(engine::Runtime& runtime);

}  // namespace Tolvane
