// The click sound.
#include "game/ui/UISounds.h"

#include "engine/audio/AudioSource.h"

namespace Tolvane::UI {

// Keeps an assigned audio source or falls back to one on the same object, so PlayClickSound needs
// no instance from callers.
void UISounds::Awake() {
    engine::Singleton<UISounds>::Awake();
    if (!m_audioSource) m_audioSource = GetComponent<engine::AudioSource>();
}

void UISounds::PlayClickSound() {
    UISounds* sounds = instance();
    if (sounds && sounds->m_audioSource) sounds->m_audioSource->Play();
}

}  // namespace Tolvane::UI
