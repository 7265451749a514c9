// The audio device: SDL plays the engine's mix (engine::AudioSystem::Mix) in stereo floats from its own
// thread. Without a device (none on the machine, or it fails to open) the frame clock plays the voices,
// as the headless backend does, so the game hears the same isPlaying either way.
#pragma once

#include <SDL.h>

#include "engine/audio/AudioSystem.h"

namespace desktop {

class SdlAudioBackend final : public engine::AudioBackend {
public:
    ~SdlAudioBackend() override { Close(); }

    void Open(engine::AudioSystem& system) override;
    void Close() override;
    void Advance(engine::AudioSystem& system, double realDeltaTime) override;

    bool hasDevice() const { return device_ != 0; }

private:
    static void Callback(void* self, Uint8* stream, int bytes);

    engine::AudioSystem* system_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    int sampleRate_ = 0;
};

}  // namespace desktop
