// The UI's click sound: one audio source in the main scene that every PushButton plays through the
// class-level PlayClickSound (nothing when the scene has none).
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/levels/EditorValues.h"

namespace engine {
class AudioSource;
}

namespace Tolvane::UI {

class UISounds : public engine::Singleton<UISounds> {
public:
    static void PlayClickSound();

protected:
    void Awake() override;

private:
    friend struct Tolvane::EditorValues<UISounds>;
    engine::Ref<engine::AudioSource> m_audioSource;
};

}  // namespace Tolvane::UI
