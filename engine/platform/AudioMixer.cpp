// The audio mixer's exposed parameters.
#include "engine/platform/AudioMixer.h"

#include <cmath>

namespace engine {

// Keeps decibel levels by name and turns them into linear gains. Expose must come first, because
// SetFloat refuses an unknown name instead of adding it; LinearGain reads through GetFloat and
// converts with DecibelsToLinear.
void AudioMixer::Expose(std::string name, float defaultDecibels) { m_parameters.try_emplace(std::move(name), defaultDecibels); }

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const auto it = m_parameters.find(name);
    if (it == m_parameters.end()) return false;
    it->second = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const auto it = m_parameters.find(name);
    if (it == m_parameters.end()) return false;
    decibels = it->second;
    return true;
}

bool AudioMixer::IsExposed(std::string_view name) const { return m_parameters.find(name) != m_parameters.end(); }

float AudioMixer::LinearGain(std::string_view name) const {
    float dB = 0.0f;
    return GetFloat(name, dB) ? DecibelsToLinear(dB) : 1.0f;
}

float AudioMixer::DecibelsToLinear(float dB) {
    if (!(dB > kSilenceDecibels)) return 0.0f;  // also NaN
    // Twenty decibels are a factor of ten in amplitude: -20 gives 0.1, 0 gives 1.
    return std::pow(10.0f, dB / 20.0f);
}

}  // namespace engine
