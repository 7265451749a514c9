#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr double kRate = SoundSynth::kSampleRate;
constexpr float kTwoPi = 6.2831853f;
constexpr double kEdgeFadeIn = 0.002;
constexpr double kEdgeFadeOut = 0.005;

size_t FrameCount(double seconds) {
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * kRate));
}

// xorshift32: the process's Random belongs to the game (drawing from it while loading would change the
// game's sequence), and a recipe must give the same clip every time.
class NoiseStream {
public:
    explicit NoiseStream(uint32_t seed) : state_(seed ? seed : 0x6D2B79F5u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// The correction that takes the step out of a naive saw or square where its phase wraps (polyBLEP), so
// high notes do not alias into harsh, inharmonic whistles.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

class OnePole {
public:
    explicit OnePole(float cutoff)
        : a_(cutoff > 0 ? 1.0f - std::exp(-kTwoPi * std::min(cutoff, 20000.0f) / static_cast<float>(kRate))
                        : 1) {}
    float Low(float x) { return z_ += a_ * (x - z_); }
    float High(float x) { return x - Low(x); }

private:
    float a_;
    float z_ = 0;
};

// The ADSR level frame by frame, for a part of `length` seconds: attack and release are fitted into it.
class EnvelopeCursor {
public:
    EnvelopeCursor(const Envelope& e, float length) : sustain_(e.sustain) {
        const float attack = std::min(e.attack, length / 2);
        const float release = std::min(e.release, length - attack);
        const auto rate = static_cast<float>(kRate);
        attack_ = std::max(attack * rate, 1.0f);
        decay_ = std::max(e.decay * rate, 1.0f);
        hold_ = (length - release) * rate;
        inverseRelease_ = 1.0f / std::max(release * rate, 1.0f);
        releaseFrom_ = Held(hold_);
    }
    float Next() {
        const auto t = static_cast<float>(frame_++);
        if (t < hold_) return Held(t);
        // A squared fade reaches zero with zero slope: the tail has no corner to hear.
        const float u = 1.0f - std::min((t - hold_) * inverseRelease_, 1.0f);
        return releaseFrom_ * u * u;
    }

private:
    float Held(float t) const {
        if (t < attack_) return t / attack_;
        if (t < attack_ + decay_) return 1.0f - (1.0f - sustain_) * (t - attack_) / decay_;
        return sustain_;
    }

    float sustain_, attack_, decay_, hold_, inverseRelease_, releaseFrom_;
    size_t frame_ = 0;
};

// A part's source of sound, filled a block at a time so that the wave is chosen once per block.
class Oscillator {
public:
    Oscillator(const SoundPart& part, size_t frames, uint32_t seed)
        : wave_(part.instrument.wave),
          dt_(std::max(part.frequency, 1.0f) / static_cast<float>(kRate)),
          sweep_(part.sweepTo > 0 ? std::pow(part.sweepTo / std::max(part.frequency, 1.0f),
                                             1.0f / static_cast<float>(frames))
                                  : 1.0f),
          noise_(seed) {}

    void Fill(float* x, size_t n) {
        switch (wave_) {
            case Wave::Sine:
                for (size_t i = 0; i < n; ++i, Step())
                    x[i] = std::sin(kTwoPi * phase_);
                break;
            case Wave::Square:
                for (size_t i = 0; i < n; ++i, Step())
                    x[i] = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, dt_) -
                           PolyBlep(phase_ < 0.5f ? phase_ + 0.5f : phase_ - 0.5f, dt_);
                break;
            case Wave::Triangle:
                for (size_t i = 0; i < n; ++i, Step())
                    x[i] = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                for (size_t i = 0; i < n; ++i, Step())
                    x[i] = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt_);
                break;
            case Wave::Noise:
                for (size_t i = 0; i < n; ++i)
                    x[i] = noise_.Next();
                break;
            case Wave::BrownNoise:
                // Leaky integration of white noise: -6 dB per octave, scaled back to about full range.
                for (size_t i = 0; i < n; ++i) {
                    brown_ = (brown_ + 0.02f * noise_.Next()) / 1.02f;
                    x[i] = 3.5f * brown_;
                }
                break;
        }
    }

private:
    void Step() {
        phase_ += dt_;
        if (phase_ >= 1.0f) phase_ -= 1.0f;
        dt_ *= sweep_;
    }

    Wave wave_;
    float phase_ = 0;
    float dt_;
    float sweep_;
    float brown_ = 0;
    NoiseStream noise_;
};

// Adds one part into `out` at its start; with `wrap` what runs past the end comes round to the start.
void RenderPart(const SoundPart& part, std::vector<float>& out, bool wrap, uint32_t seed) {
    const size_t n = out.size();
    const size_t start = FrameCount(part.start);
    if (n == 0 || (!wrap && start >= n)) return;
    const size_t frames = std::max<size_t>(FrameCount(part.length), 1);
    const size_t heard = wrap ? frames : std::min(frames, n - start);

    Oscillator oscillator(part, frames, seed);
    EnvelopeCursor envelope(part.instrument.envelope, part.length);
    OnePole low1(part.instrument.lowpass), low2(part.instrument.lowpass), high(part.instrument.highpass);
    const bool lowpass = part.instrument.lowpass > 0, highpass = part.instrument.highpass > 0;
    const float volume = part.instrument.volume;

    constexpr size_t kBlock = 256;
    float block[kBlock];
    size_t at = start % n;
    for (size_t done = 0; done < heard; done += kBlock) {
        const size_t count = std::min(kBlock, heard - done);
        oscillator.Fill(block, count);
        if (highpass)
            for (size_t i = 0; i < count; ++i)
                block[i] = high.High(block[i]);
        if (lowpass)
            for (size_t i = 0; i < count; ++i)
                block[i] = low2.Low(low1.Low(block[i]));
        for (size_t i = 0; i < count; ++i) {
            out[at] += block[i] * volume * envelope.Next();
            if (++at == n) at = 0;
        }
    }
}

void LowPass(std::vector<float>& samples, float cutoff, bool wrap) {
    OnePole a(cutoff), b(cutoff);
    // On a loop the filter first runs once round so that its state at the start is the loop's end.
    if (wrap)
        for (float x : samples)
            b.Low(a.Low(x));
    for (float& x : samples)
        x = b.Low(a.Low(x));
}

void FadeEdges(std::vector<float>& samples) {
    const size_t n = samples.size();
    const size_t in = std::min(FrameCount(kEdgeFadeIn), n), out = std::min(FrameCount(kEdgeFadeOut), n);
    for (size_t i = 0; i < in; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// Places every note and hit of the sequence into the loop.
void RenderSequence(const MusicSequence& music, std::vector<float>& out) {
    const double step = 60.0 / (static_cast<double>(music.tempo) * music.stepsPerBeat);
    uint32_t seed = 1;
    for (const MusicTrack& track : music.tracks) {
        const size_t size = track.pattern.size();
        for (int s = 0; s < music.steps; ++s) {
            const int value = track.pattern[static_cast<size_t>(s) % size];
            if (value < 0) continue;
            const float start = static_cast<float>(s * step);
            if (track.drum) {
                for (const SoundPart& p : DrumParts(*track.drum, start, track.instrument.volume))
                    RenderPart(p, out, true, ++seed);
                continue;
            }
            int held = 1;
            while (s + held < music.steps &&
                   track.pattern[static_cast<size_t>(s + held) % size] == MusicTrack::kHold)
                ++held;
            SoundPart note;
            note.instrument = track.instrument;
            note.frequency = NoteFrequency(value);
            note.start = start;
            note.length = static_cast<float>(held * step) + track.instrument.envelope.release;
            RenderPart(note, out, true, ++seed);
        }
    }
}

std::atomic<int64_t> g_renders = 0;

// The recipe's length in seconds, before rounding to frames.
double Seconds(const SoundRecipe& recipe) {
    if (recipe.music) return recipe.music->loopLength();
    double length = recipe.length;
    if (length <= 0)
        for (const SoundPart& p : recipe.parts)
            length = std::max(length, static_cast<double>(p.start) + p.length);
    return length;
}

std::vector<float> RenderFloats(const SoundRecipe& recipe) {
    g_renders.fetch_add(1, std::memory_order_relaxed);
    std::vector<float> samples(static_cast<size_t>(SoundSynth::Frames(recipe)), 0.0f);
    if (recipe.music) {
        RenderSequence(*recipe.music, samples);
        if (recipe.lowpass > 0) LowPass(samples, recipe.lowpass, true);
    } else {
        uint32_t seed = 1;
        for (const SoundPart& p : recipe.parts)
            RenderPart(p, samples, false, ++seed);
        if (recipe.lowpass > 0) LowPass(samples, recipe.lowpass, false);
        FadeEdges(samples);
    }
    float peak = 0;
    for (float x : samples)
        peak = std::max(peak, std::fabs(x));
    if (peak > 1e-9f) {
        const float gain = recipe.peak / peak;
        for (float& x : samples)
            x *= gain;
    }
    return samples;
}

}  // namespace

int SoundSynth::Frames(const SoundRecipe& recipe) {
    const size_t frames = FrameCount(Seconds(recipe));
    // An effect always has a frame, so that it can be heard as a click at worst; an empty loop has none.
    return static_cast<int>(recipe.music ? frames : std::max<size_t>(frames, 1));
}

AudioClip SoundSynth::Render(const SoundRecipe& recipe) {
    return AudioClip::FromFloats(recipe.name, RenderFloats(recipe), 1, kSampleRate);
}

AudioClip SoundSynth::Deferred(SoundRecipe recipe) {
    std::string name = recipe.name;
    const int frames = Frames(recipe);
    return AudioClip(
        std::move(name), frames,
        [recipe = std::move(recipe)] { return AudioClip::ToPcm(RenderFloats(recipe)); }, 1, kSampleRate);
}

int64_t SoundSynth::renderCount() {
    return g_renders.load(std::memory_order_relaxed);
}

}  // namespace engine
