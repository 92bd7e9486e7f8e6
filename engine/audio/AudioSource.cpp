// Audio sources: voices started on the runtime's audio system, owned by the source's instance id.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

// Tracks one main voice by its id, while one-shots run beside it untracked; both carry the
// component's instance id as owner. Play stops just the old main voice, but Stop, which OnDisable
// also calls, works by owner and so ends one-shots too.
void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    auto& system = runtime().GetOrAddSystem<AudioSystem>();
    if (m_voice) system.Stop(m_voice);
    m_voice = system.Play(clip, volume, loop, outputAudioMixerGroup, GetInstanceID());
}

void AudioSource::Stop() {
    if (auto* system = runtime().GetSystem<AudioSystem>()) system->StopOwner(GetInstanceID());
    m_voice = 0;
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale, float pitch) {
    if (!isActiveAndEnabled()) return;
    runtime().GetOrAddSystem<AudioSystem>().Play(std::move(oneShot), volume * volumeScale, false,
                                                 outputAudioMixerGroup, GetInstanceID(), pitch);
}

bool AudioSource::isPlaying() const {
    auto* system = runtime().GetSystem<AudioSystem>();
    // A clip that ends by itself leaves m_voice set, so the system is asked whether that id still
    // sounds.
    return m_voice && system && system->IsPlaying(m_voice);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
