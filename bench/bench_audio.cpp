// Cost of the audio layer: synthesising a 30-second music loop and a set of effects from their recipes
// at load, and mixing on the device thread (time per buffer against the buffer's own duration, and heap
// allocations in the mix path). Prints its figures.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The counter's operator delete frees what its operator new took from malloc; inlined into this file GCC
// 12 takes the pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Samples.h"
#pragma GCC diagnostic pop
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

// 120 bpm, sixteenth steps, 240 steps: 30 s. Bass, lead, pad and three drums, every track sounding.
const char* kMusic = R"({"name": "Bench", "music": {"tempo": 120, "stepsPerBeat": 4, "steps": 240, "tracks": [
  {"wave": "saw", "volume": 0.5, "lowpass": 900, "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.6, "release": 0.08},
   "pattern": "C2 - C2 . C2 - G1 . A#1 - A#1 . G1 - G1 ."},
  {"wave": "square", "volume": 0.3, "lowpass": 3000, "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.5, "release": 0.15},
   "pattern": "G4 - E4 - C5 - - - D5 - C5 - A#4 - G4 - E4 - - - F4 - G4 - - - . . . ."},
  {"wave": "triangle", "volume": 0.3, "envelope": {"attack": 0.2, "decay": 0.3, "sustain": 0.7, "release": 0.5},
   "pattern": "C4 - - - - - - - - - - - - - - - A#3 - - - - - - - - - - - - - - -"},
  {"drum": "kick", "volume": 0.9, "pattern": "x . . . x . . . x . . . x . x ."},
  {"drum": "snare", "volume": 0.6, "pattern": ". . . . x . . . . . . . x . . ."},
  {"drum": "hat", "volume": 0.4, "pattern": "x . x . x . x . x . x . x . x x"}]}})";

const char* kEffects = R"({"sounds": [
  {"name": "Coin", "parts": [{"wave": "square", "frequency": "B5", "length": 0.08},
                             {"wave": "square", "frequency": "E6", "start": 0.08, "length": 0.25}]},
  {"name": "Jump", "parts": [{"wave": "triangle", "frequency": 300, "to": 900, "length": 0.3}]},
  {"name": "Hit", "lowpass": 2000, "parts": [{"wave": "brown", "length": 0.4}, {"drum": "kick"}]},
  {"name": "Swipe", "parts": [{"wave": "noise", "length": 0.25, "highpass": 2000, "lowpass": 6000}]},
  {"name": "Win", "parts": [{"wave": "saw", "frequency": "C5", "length": 0.2, "lowpass": 4000},
                            {"wave": "saw", "frequency": "E5", "start": 0.15, "length": 0.2, "lowpass": 4000},
                            {"wave": "saw", "frequency": "G5", "start": 0.3, "length": 0.6, "lowpass": 4000}]}]})";

double MedianMilliseconds(int runs, const std::function<void()>& work) {
    return bench::Summarise(bench::TimeEach(runs, bench::kMilli, [&](int) { work(); })).median;
}

}  // namespace

int main() {
    engine::Log::SetEnabled(false);

    const engine::SoundRecipe music = engine::ParseSoundRecipe(nlohmann::json::parse(kMusic));
    float seconds = 0;
    const double musicMs =
        MedianMilliseconds(9, [&] { seconds = engine::SoundSynth::Render(music).length(); });
    std::printf("synthesising a %.1f s music loop (6 tracks): median %.1f ms (%.0fx faster than it plays)\n",
                seconds, musicMs, seconds * 1000 / musicMs);
    const double effectsMs =
        MedianMilliseconds(9, [] { engine::AudioLibrary::LoadRecipesText(kEffects, "bench"); });
    std::printf("reading and synthesising 5 effects: median %.2f ms\n", effectsMs);

    // Sixteen voices of 44.1 kHz clips mixed for a 48 kHz device (so every voice is resampled).
    engine::World world;
    auto& audio = world.Get<engine::AudioSystem>();
    const auto clip = std::make_shared<const engine::AudioClip>(engine::SoundSynth::Render(music));
    for (int i = 0; i < 16; ++i) {
        auto* source = world.CreateGameObject("Speaker")->AddComponent<engine::AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->volume = 0.1f;
        source->pitch = 1 + 0.01f * static_cast<float>(i);
        source->Play();
    }
    world.Tick(1.0 / 60);
    constexpr int kFrames = 512, kRate = 48000, kBuffers = 2000;
    std::vector<float> buffer(2 * kFrames);
    for (int i = 0; i < 50; ++i)
        audio.Mix(buffer.data(), kFrames, kRate);
    const double mixMs = MedianMilliseconds(kBuffers, [&] { audio.Mix(buffer.data(), kFrames, kRate); });
    const long long before = bench::Allocations();
    for (int i = 0; i < kBuffers; ++i)
        audio.Mix(buffer.data(), kFrames, kRate);
    const long long allocations = bench::Allocations() - before;
    const double bufferMs = 1000.0 * kFrames / kRate;
    std::printf("mixing 16 voices, %d frames at %d Hz: median %.1f us per buffer (%.2f%% of its %.1f ms)\n",
                kFrames, kRate, mixMs * 1000, 100 * mixMs / bufferMs, bufferMs);
    std::printf("heap allocations in %d mixes: %lld (goal 0)\n", kBuffers, allocations);
    return 0;
}
