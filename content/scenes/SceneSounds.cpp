// Builds the main scene's sound objects.
#include "content/scenes/SceneSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Runtime.h"
#include "game/ui/GameSounds.h"
#include "game/ui/UIEditorValues.h"
#include "game/ui/UISounds.h"

namespace Tolvane {

void BuildSceneSounds(engine::Runtime& rt, const std::shared_ptr<engine::SoundBank>& bank) {
    engine::GameObject& ui = rt.CreateGameObject("UISounds");
    auto& click = ui.AddComponent<engine::AudioSource>();
    // Without a bank, or when the bank has no "click" sound, the source is still made and wired
    // but keeps its default clip and volume.
    if (const engine::SynthSound* sound = bank ? bank->Sound("click") : nullptr) {
        click.clip = bank->SoundClip("click");
        click.volume = sound->volume;
    }
    EditorValues<UI::UISounds>::m_audioSource(ui.AddComponent<UI::UISounds>()) = &click;

    // The bank is handed on unchecked, so a null bank reaches GameSounds as null.
    rt.CreateGameObject("GameSounds").AddComponent<UI::GameSounds>().bank = bank;
}

}  // namespace Tolvane
