// The runtime's sounding voices and their mix. Sources start and stop voices from the game thread; the
// front end's audio device pulls the mix from its own thread (Mix), so every voice operation is locked.
// Channel gains come from the platform's AudioMixer ("Master" × "Music" or "Sfx"), read once per frame.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/RuntimeSystem.h"

namespace engine {

class AudioSystem : public RuntimeSystem {
public:
    // Starts a voice; owner groups the voices of one source (0: none). `pitch` scales the playback rate (and
    // so shortens or lengthens the sound). Returns the voice id (0 for no clip).
    uint64_t Play(AudioClipRef clip, float volume, bool loop, const std::string& channel, uint64_t owner, float pitch = 1.0f);
    // Moves a voice's volume to `volume` over `seconds` of the mix; with `stopAtEnd` the voice then ends.
    void Fade(uint64_t voice, float volume, float seconds, bool stopAtEnd);
    void Stop(uint64_t voice);
    void StopOwner(uint64_t owner);
    bool IsPlaying(uint64_t voice) const;
    bool IsOwnerPlaying(uint64_t owner) const;
    size_t voiceCount() const;
    // The clip names of the sounding voices, oldest first, with their channel: "Sfx:gem".
    std::vector<std::string> VoiceNames() const;

    // Writes the mix of every voice into interleaved stereo (frames × 2 floats, cleared first) at the device's
    // sample rate; finished voices are dropped. Many loud voices at once are rounded off softly towards ±1
    // rather than cut flat.
    void Mix(float* stereo, int frames, int sampleRate);

    // Linear gain per channel name; a name without a gain plays at the master gain.
    void SetGains(float master, float music, float sfx);
    void LateUpdate(Runtime& runtime) override;

private:
    struct Voice {
        uint64_t id;
        uint64_t owner;
        AudioClipRef clip;
        float volume;
        bool loop;
        bool music;
        float pitch = 1.0f;
        double position = 0.0;  // in clip samples
        float fadeTarget = 0.0f;
        float fadePerSecond = 0.0f;   // 0: no fade
        bool stopAtFadeEnd = false;
        bool ended = false;
    };
    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    uint64_t m_nextId = 1;
    float m_master = 1.0f, m_music = 1.0f, m_sfx = 1.0f;
};

}  // namespace engine
