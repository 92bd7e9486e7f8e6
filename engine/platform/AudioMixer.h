// The audio mixer's exposed parameters, in decibels. Content exposes "Master", "Music" and "Sfx"; the game
// sets them from its sound settings and the front end's audio device reads them as linear gains.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
public:
    // Exposing a name again keeps its current value.
    void Expose(std::string name, float defaultDecibels = 0.0f);
    bool SetFloat(std::string_view name, float decibels);        // false if not exposed
    bool GetFloat(std::string_view name, float& decibels) const;  // false if not exposed
    bool IsExposed(std::string_view name) const;
    // The parameter's gain for the audio device; 1 for a name that is not exposed.
    float LinearGain(std::string_view name) const;

    // The mixer's floor: at -80 dB or below a channel is silent.
    static constexpr float kSilenceDecibels = -80.0f;
    static float DecibelsToLinear(float dB);  // gain for the audio device; -80 dB → 0

private:
    std::map<std::string, float, std::less<>> m_parameters;
};

}  // namespace engine
