// A sound as plain PCM: mono float samples in -1..1 at a sample rate. Clips are shared (std::shared_ptr)
// between the sources that play them and the voices still sounding them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
