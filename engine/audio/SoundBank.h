// A named set of synthesised effects and music loops read from a JSON text, rendered to clips on first use
// (a bank may hold more than a scene ever plays, and start-up stays quick).
//
// A text that is not a JSON object gives an empty bank; an entry with a bad field is left out and the rest
// stands. Every problem is one line naming the file, the entry and the field: "sounds.json: sounds.gem:
// layers[0].gain: 1.5 is outside 0 to 1". What is left out stays silent.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {

class SoundBank {
public:
    std::map<std::string, SynthSound, std::less<>> sounds;
    std::map<std::string, MusicLoop, std::less<>> music;
    int sampleRate = 44100;

    const SynthSound* Sound(std::string_view name) const;
    const MusicLoop* Music(std::string_view name) const;
    // The rendered clip (named after the entry); null for a name the bank does not hold. Main thread only.
    AudioClipRef SoundClip(std::string_view name);
    AudioClipRef MusicClip(std::string_view name);

private:
    std::map<std::string, AudioClipRef, std::less<>> m_rendered;   // "sound:<name>", "music:<name>"
};

struct SoundBankLoad {
    std::shared_ptr<SoundBank> bank = std::make_shared<SoundBank>();   // never null; empty when refused
    std::vector<std::string> errors;
};

SoundBankLoad ParseSoundBank(std::string_view text, const std::string& fileName);
SoundBankLoad LoadSoundBank(const std::filesystem::path& file);

}  // namespace engine
