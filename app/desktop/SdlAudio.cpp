// The SDL audio device.
#include "app/desktop/SdlAudio.h"

#include <string>

#include "engine/core/Log.h"

namespace desktop {

void SdlAudioBackend::Open(engine::AudioSystem& system) {
    system_ = &system;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() +
                             "); playing silently");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // SDL converts to whatever the device takes, so what we mix is always stereo floats at 44.1 kHz.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        engine::Log::Warning(std::string("Audio: cannot open the audio device (") + SDL_GetError() +
                             "); playing silently");
        return;
    }
    sampleRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioBackend::Close() {
    if (device_ != 0) {
        // Returns once the callback has finished: no Mix runs after this.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    system_ = nullptr;
}

void SdlAudioBackend::Advance(engine::AudioSystem& system, double realDeltaTime) {
    if (device_ == 0) system.AdvanceVoices(realDeltaTime);
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    backend->system_->Mix(reinterpret_cast<float*>(stream), frames, backend->sampleRate_);
}

}  // namespace desktop
