// Voice bookkeeping and the software mix.
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

namespace {

// Unity below 0.8; above, a knee as steep at its start that levels off towards 0.98, short of full scale.
float SoftLimit(float x) {
    const float a = std::fabs(x);
    if (a <= 0.8f) return x;
    // The slope of tanh is 1 at zero, so the curve joins the straight part without a corner. An
    // input of 1.0 comes out near 0.945, and copysign gives -1.0 the mirrored result.
    return std::copysign(0.8f + 0.18f * std::tanh((a - 0.8f) / 0.18f), x);
}

}  // namespace

uint64_t AudioSystem::Play(AudioClipRef clip, float volume, bool loop, const std::string& channel, uint64_t owner,
                           float pitch) {
    // Mix takes positions modulo the clip size and reads the sample at the index, so a voice needs
    // at least one sample.
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(m_mutex);
    // Ids start at 1, which leaves 0 free to mean no voice.
    const uint64_t id = m_nextId++;
    // Any channel name other than exactly "Music" takes the sfx gain. The voice holds its own
    // share of the clip, so the samples live on if the source changes its clip.
    Voice voice{id, owner, std::move(clip), volume, loop, channel == "Music"};
    // A positive rate keeps the position moving forward, which is what lets a voice that does not
    // loop reach its end.
    voice.pitch = std::clamp(pitch, 0.125f, 8.0f);
    m_voices.push_back(std::move(voice));
    return id;
}

void AudioSystem::Fade(uint64_t voice, float volume, float seconds, bool stopAtEnd) {
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices) {
        if (v.id != voice) continue;
        v.fadeTarget = std::max(0.0f, volume);
        v.stopAtFadeEnd = stopAtEnd;
        // Measured from the current volume, so a fade begun during another continues from the
        // level reached.
        const float distance = v.fadeTarget - v.volume;
        if (seconds <= 0.0f || distance == 0.0f) {
            v.volume = v.fadeTarget;
            v.fadePerSecond = 0.0f;
            // The voice is only marked here; the next Mix skips it and removes it from the list.
            v.ended = stopAtEnd;
        } else {
            // The sign gives the direction: from 1.0 to 0.25 over 3 seconds is -0.25 per second.
            v.fadePerSecond = distance / seconds;
        }
    }
}

std::vector<std::string> AudioSystem::VoiceNames() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    for (const Voice& v : m_voices)
        if (!v.ended) names.push_back((v.music ? "Music:" : "Sfx:") + v.clip->name);
    return names;
}

void AudioSystem::Stop(uint64_t voice) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [&](const Voice& v) { return v.id == voice; });
}

void AudioSystem::StopOwner(uint64_t owner) {
    std::lock_guard lock(m_mutex);
    // Voices started without an owner share the value 0, so passing 0 removes all of those.
    std::erase_if(m_voices, [&](const Voice& v) { return v.owner == owner; });
}

bool AudioSystem::IsPlaying(uint64_t voice) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.id == voice; });
}

bool AudioSystem::IsOwnerPlaying(uint64_t owner) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_voices.begin(), m_voices.end(), [&](const Voice& v) { return v.owner == owner; });
}

size_t AudioSystem::voiceCount() const {
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

void AudioSystem::SetGains(float master, float music, float sfx) {
    std::lock_guard lock(m_mutex);
    m_master = master;
    m_music = music;
    m_sfx = sfx;
}

void AudioSystem::LateUpdate(Runtime& runtime) {
    if (!runtime.hasPlatform()) return;
    const AudioMixer& mixer = runtime.platform().audioMixer;
    // Copying the gains here means Mix never reads the mixer from the audio thread. SetGains takes
    // the lock itself, and the mutex is not recursive, so this method must not hold it.
    SetGains(mixer.LinearGain("Master"), mixer.LinearGain("Music"), mixer.LinearGain("Sfx"));
}

void AudioSystem::Mix(float* stereo, int frames, int sampleRate) {
    // Clearing comes before the rate check, so the caller gets silence rather than old buffer
    // contents when the rate is not positive.
    std::fill(stereo, stereo + static_cast<size_t>(frames) * 2, 0.0f);
    if (sampleRate <= 0) return;
    std::lock_guard lock(m_mutex);
    const float perFrame = 1.0f / static_cast<float>(sampleRate);
    for (Voice& v : m_voices) {
        const std::vector<float>& s = v.clip->samples;
        const double size = static_cast<double>(s.size());
        // Clip samples to advance per output frame: a 22050 Hz clip on a 44100 Hz device at pitch
        // 2 gives 0.5 * 2 = 1.
        const double step = static_cast<double>(v.clip->sampleRate) / sampleRate * v.pitch;
        const float channel = m_master * (v.music ? m_music : m_sfx);
        for (int f = 0; f < frames && !v.ended; ++f) {
            if (v.position >= size) {
                if (!v.loop) break;
                // Keeps the overshoot so the loop stays in time: position 100.5 in a clip of 100
                // samples becomes 0.5.
                v.position = std::fmod(v.position, size);
            }
            // Linear interpolation between neighbours: a pitched voice reads between samples, and a loop
            // reads its first sample after its last.
            const auto index = static_cast<size_t>(v.position);
            const auto frac = static_cast<float>(v.position - static_cast<double>(index));
            const size_t next = index + 1 < s.size() ? index + 1 : (v.loop ? 0 : index);
            const float sample = (s[index] + (s[next] - s[index]) * frac) * v.volume * channel;
            stereo[2 * f] += sample;
            stereo[2 * f + 1] += sample;
            v.position += step;
            if (v.fadePerSecond != 0.0f) {
                v.volume += v.fadePerSecond * perFrame;
                // A rising fade is over once the volume reaches the target, a falling one once it
                // drops below it. The volume is then set to the target before another sample uses
                // it, so a fade to 0 never plays a negative volume.
                if ((v.fadePerSecond > 0.0f) == (v.volume >= v.fadeTarget)) {
                    v.volume = v.fadeTarget;
                    v.fadePerSecond = 0.0f;
                    v.ended = v.stopAtFadeEnd;
                }
            }
        }
    }
    // Removal waits until the loop is done because erasing would invalidate the references it
    // walks with. A looping voice goes only when marked ended.
    std::erase_if(m_voices, [](const Voice& v) {
        return v.ended || (!v.loop && v.position >= static_cast<double>(v.clip->samples.size()));
    });
    // Limits the sum rather than each voice, so a quiet mix passes unchanged.
    for (int i = 0; i < frames * 2; ++i) stereo[i] = SoftLimit(stereo[i]);
}

}  // namespace engine
