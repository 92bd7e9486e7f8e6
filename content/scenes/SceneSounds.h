// The main scene's sound objects: "UISounds", the buttons' click, and "GameSounds", everything else, both
// playing from the content's sound bank.
#pragma once

#include <memory>

namespace engine {
class Runtime;
class SoundBank;
}  // namespace engine

namespace Tolvane {

void BuildSceneSounds(engine::Runtime& rt, const std::shared_ptr<engine::SoundBank>& bank);

}  // namespace Tolvane
