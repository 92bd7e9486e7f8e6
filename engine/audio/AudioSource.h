// A component that plays clips through the runtime's AudioSystem on a mixer channel ("Sfx" or "Music").
// Disabling or destroying it silences every voice it started, as the host's audio sources do.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    std::string outputAudioMixerGroup = "Sfx";

    // Plays clip from its start, replacing what Play started before (one-shots go on).
    void Play();
    void Stop();
    // Plays another clip over whatever sounds, once.
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.0f, float pitch = 1.0f);
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t m_voice = 0;
};

}  // namespace engine
