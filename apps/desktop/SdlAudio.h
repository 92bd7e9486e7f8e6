// The SDL2 audio device that plays the runtime's AudioSystem mix. Opening can fail (no device, a virtual
// display): the game then runs silent. The device closes, and its callback stops, before this goes.
#pragma once

#include <SDL.h>

#include <string>

#include "engine/audio/AudioSystem.h"

namespace Tolvane::Desktop {

class SdlAudio {
public:
    // system must outlive this object.
    explicit SdlAudio(engine::AudioSystem& system);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    bool open() const { return m_device != 0; }
    const std::string& error() const { return m_error; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);
    engine::AudioSystem& m_system;
    SDL_AudioDeviceID m_device = 0;
    int m_rate = 44100;
    std::string m_error;
};

}  // namespace Tolvane::Desktop
