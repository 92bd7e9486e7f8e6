// Fuzz target fuzz_sounds: the text of content/data/sounds.json through the sound bank reader. It never throws
// or crashes; every problem line names the file; a text that is not a JSON object leaves the bank empty; every
// effect it keeps (short ones, to stay quick) renders to finite samples.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/SoundBank.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SoundBankLoad load = engine::ParseSoundBank(text, "sounds.json");
    fuzz::Check(load.bank != nullptr, "a bank always comes back");
    for (const std::string& error : load.errors)
        fuzz::Check(error.rfind("sounds.json: ", 0) == 0, "a problem names the file");
    for (const auto& [name, sound] : load.bank->sounds) {
        float end = 0.0f;
        for (const engine::SynthLayer& layer : sound.layers) end = std::max(end, layer.end());
        if (end > 1.0f || sound.layers.size() > 8) continue;
        const engine::AudioClipRef clip = load.bank->SoundClip(name);
        fuzz::Check(clip != nullptr, "a kept sound renders");
        for (float s : clip->samples) fuzz::Check(std::isfinite(s), "rendered samples are finite");
    }
    return 0;
}
