// SDL2 audio output: float stereo pulled from the audio system on SDL's thread.
#include "apps/desktop/SdlAudio.h"

namespace Tolvane::Desktop {

// Opens the default output device with a callback that passes SDL's buffer to the audio system's
// Mix; a failed step leaves m_device at zero and SDL's message in m_error.
SdlAudio::SdlAudio(engine::AudioSystem& system) : m_system(system) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_error = SDL_GetError();
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // Allowing no changes makes SDL convert for the hardware, so the callback can count on float
    // stereo.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!m_device) {
        m_error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_rate = have.freq;
    SDL_PauseAudioDevice(m_device, 0);
}

SdlAudio::~SdlAudio() {
    if (m_device) {
        SDL_CloseAudioDevice(m_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::Callback(void* self, Uint8* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    // A stereo frame is 8 bytes, so 8192 bytes ask for 1024 frames.
    audio.m_system.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), audio.m_rate);
}

}  // namespace Tolvane::Desktop
