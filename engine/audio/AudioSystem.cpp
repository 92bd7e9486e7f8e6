// Voice bookkeeping and the software mix.
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"

namespace engine {

uint64_t AudioSystem::Play(AudioClipRef clip, float volume, bool loop, const std::string& channel, uint64_t owner) {
    if (!clip || clip->samples.empty()) return 0;
    std::lock_guard lock(m_mutex);
    const uint64_t id = m_nextId++;
    m_voices.push_back({id, owner, std::move(clip), volume, loop, channel == "Music"});
    return id;
}

void AudioSystem::Stop(uint64_t voice) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_voices, [&](const Voice& v) { return v.id == voice; });
}

void AudioSystem::StopOwner(uint64_t owner) {
    std::lock_guard lock(m_mutex);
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
    SetGains(mixer.LinearGain("Master"), mixer.LinearGain("Music"), mixer.LinearGain("Sfx"));
}

void AudioSystem::Mix(float* stereo, int frames, int sampleRate) {
    std::fill(stereo, stereo + static_cast<size_t>(frames) * 2, 0.0f);
    if (sampleRate <= 0) return;
    std::lock_guard lock(m_mutex);
    for (Voice& v : m_voices) {
        const std::vector<float>& s = v.clip->samples;
        const double step = static_cast<double>(v.clip->sampleRate) / sampleRate;
        const float gain = v.volume * m_master * (v.music ? m_music : m_sfx);
        for (int f = 0; f < frames; ++f) {
            auto index = static_cast<size_t>(v.position);
            if (index >= s.size()) {
                if (!v.loop) break;
                v.position -= static_cast<double>(s.size());
                index = static_cast<size_t>(v.position);
            }
            const float sample = s[index] * gain;
            stereo[2 * f] += sample;
            stereo[2 * f + 1] += sample;
            v.position += step;
        }
    }
    std::erase_if(m_voices, [](const Voice& v) { return !v.loop && v.position >= static_cast<double>(v.clip->samples.size()); });
    for (int i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace engine
