/*
 * Sums playing clips into interleaved stereo, ramping each voice's gain toward its target so that
 * changes don't click. Start, Stop and SetPaused only mark voices; playback time then moves
 * through Render as samples are made, or through Advance when time passes without mixing. A voice
 * goes from Playing, often through Stopping while it fades, to Ended, and Sync removes the ended
 * ones. The voice list and the listener's settings are shared under one mutex, which Release,
 * Move, TargetGain and Render expect their caller to hold.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kPcmScale = 1.0f / 32767.0f;
constexpr float kLimitKnee = 0.8f;
// No frame: a device's mix holds no voice back.
constexpr int64_t kNoFrame = std::numeric_limits<int64_t>::min();

float SoftLimit(float x) {
    const float a = std::fabs(x);
    if (a <= kLimitKnee) return x;
    // tanh leaves the knee with slope 1, so the bend has no corner, and stays below 1.
    return std::copysign(kLimitKnee + (1.0f - kLimitKnee) * std::tanh((a - kLimitKnee) / (1.0f - kLimitKnee)),
                         x);
}

}  // namespace

AudioMixer::AudioMixer() {
    // Room for every voice and those fading out, so that starting one rarely reallocates.
    voices_.reserve(2 * kMaxVoices);
    released_.reserve(2 * kMaxVoices);
}

bool AudioMixer::Start(Owner owner, const std::shared_ptr<const AudioClip>& clip, bool oneShot,
                       float volumeScale, const SourceParams& params, int64_t frame) {
    assert(clip);
    std::lock_guard lock(mutex_);
    // An owner has at most one playing voice that is not a one-shot, so a new one displaces the
    // old; one-shots overlap freely.
    if (!oneShot)
        for (Voice& v : voices_)
            if (v.owner == owner && !v.oneShot && v.state == State::Playing) Release(v);
    // Voices still fading out count toward the limit too, since they are still mixed.
    const auto sounding =
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state != State::Ended; });
    if (sounding >= kMaxVoices) return false;
    // An empty clip counts as started but gets no voice, so the mixing code never meets a clip of
    // zero frames.
    if (clip->samples() == 0) return true;
    Voice v;
    // A deferred clip's samples are looked up when it is first mixed, so that starting it costs nothing.
    if (clip->ready()) v.pcm = clip->data().data();
    v.frames = clip->samples();
    v.channels = clip->channels();
    v.rate = clip->sampleRate();
    v.clip = clip;
    v.owner = owner;
    v.oneShot = oneShot;
    v.volumeScale = volumeScale;
    v.params = params;
    // Advance and MixFrame skip the voice while they are given this same frame number, so it
    // begins from its first sample on a later frame.
    v.startFrame = frame;
    voices_.push_back(std::move(v));
    return true;
}

// A voice with gain left must fade, so it is kept as Stopping; one that is already silent can end
// at once.
void AudioMixer::Release(Voice& v) {
    v.state = v.gain > 0 ? State::Stopping : State::Ended;
}

void AudioMixer::Stop(Owner owner) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.owner == owner && v.state == State::Playing) Release(v);
}

void AudioMixer::SetPaused(Owner owner, bool paused) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.owner == owner && v.state == State::Playing) v.paused = paused;
}

AudioMixer::Status AudioMixer::StatusOf(Owner owner) const {
    std::lock_guard lock(mutex_);
    Status s;
    for (const Voice& v : voices_) {
        if (v.owner != owner || v.state != State::Playing) continue;
        s.playing = s.playing || !v.paused;
        // The position counts clip frames, so dividing by the clip's own rate gives seconds
        // whatever the pitch. One-shots affect only the playing flag.
        if (!v.oneShot) s.time = v.position / v.rate;
    }
    return s;
}

void AudioMixer::Sync(std::span<SourceState> sources) {
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) {
            auto it = std::find_if(sources.begin(), sources.end(),
                                   [&v](const SourceState& s) { return s.owner == v.owner; });
            // A voice whose source is gone fades out with the last parameters it was given.
            if (it == sources.end() || !it->alive) {
                if (v.state == State::Playing) Release(v);
            } else {
                v.params = it->params;
            }
            if (it != sources.end() && v.state != State::Ended) it->sounding = true;
        }
        // Clips are moved out before the erase, which would otherwise drop their references while
        // the lock is held.
        for (Voice& v : voices_)
            if (v.state == State::Ended) released_.push_back(std::move(v.clip));
        std::erase_if(voices_, [](const Voice& v) { return v.state == State::Ended; });
    }
    // The last reference to a clip may go here: outside the lock, so the device thread never waits on it.
    released_.clear();
}

// Keeps the overshoot when looping: position 1050 in a clip of 1000 frames wraps to 50. A one-shot
// ends even if its source is set to loop.
void AudioMixer::Move(Voice& v, double clipFrames) {
    v.position += clipFrames;
    if (v.position < v.frames) return;
    if (v.params.loop && !v.oneShot)
        v.position = std::fmod(v.position, static_cast<double>(v.frames));
    else
        v.state = State::Ended;
}

void AudioMixer::Advance(double seconds, int64_t frame) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // No samples are made here to carry a fade, so a stopping voice ends directly.
        if (v.state == State::Stopping) v.state = State::Ended;
        if (v.state != State::Playing || v.paused || listenerPaused_ || held_ || v.startFrame == frame)
            continue;
        // For example, 0.02 seconds of a 44100 Hz clip at pitch 1.5 moves 1323 clip frames.
        Move(v, seconds * v.rate * v.params.pitch);
    }
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void AudioMixer::SetListenerPaused(bool paused) {
    std::lock_guard lock(mutex_);
    listenerPaused_ = paused;
}

void AudioMixer::SetHeld(bool held) {
    std::lock_guard lock(mutex_);
    held_ = held;
}

bool AudioMixer::listenerPaused() const {
    std::lock_guard lock(mutex_);
    return listenerPaused_;
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.state != State::Ended; }));
}

// Pausing, holding, stopping and muting all give a target of 0, so each is heard as the same fade.
float AudioMixer::TargetGain(const Voice& v) const {
    const bool moving = v.state == State::Playing && !v.paused && !listenerPaused_ && !held_;
    if (!moving || v.params.mute) return 0;
    return v.params.volume * v.volumeScale * masterVolume_;
}

// Adds to what is already in the buffer, so the caller must clear it first. With make set, a
// deferred clip is synthesised here, on the calling thread.
void AudioMixer::Render(Voice& v, float* out, int frames, int sampleRate, bool make) const {
    if (v.state == State::Ended) return;
    const bool moving = v.state == State::Playing && !v.paused && !listenerPaused_ && !held_;
    // The pointer can be kept because the voice holds the clip and its samples don't change once
    // made.
    if (!v.pcm && (make || v.clip->ready())) v.pcm = v.clip->data().data();
    if (!v.pcm) {
        // Not made yet, and a device's thread must not wait for the synthesiser: silent, but on time.
        if (v.state == State::Stopping) v.state = State::Ended;
        if (moving) Move(v, v.rate / sampleRate * v.params.pitch * frames);
        return;
    }
    const float target = TargetGain(v);
    const double step = v.rate / sampleRate * v.params.pitch;
    const bool loops = v.params.loop && !v.oneShot;
    constexpr float kRamp = 1.0f / kRampFrames;
    for (int i = 0; i < frames; ++i) {
        // One step per output frame; min and max land exactly on the target, which the comparison
        // with zero below relies on.
        v.gain = target > v.gain ? std::min(target, v.gain + kRamp) : std::max(target, v.gain - kRamp);
        if (v.gain == 0 && target == 0) {
            // Silent from here on: a stopped voice is done, a paused one holds, a muted one keeps time.
            if (v.state == State::Stopping) v.state = State::Ended;
            if (moving) Move(v, step * (frames - i));
            return;
        }
        const int index = static_cast<int>(v.position);
        const auto frac = static_cast<float>(v.position - index);
        // The last frame blends into the first when looping and into silence otherwise, marked by
        // -1.
        const int next = index + 1 < v.frames ? index + 1 : (loops ? 0 : -1);
        for (int c = 0; c < 2; ++c) {
            const int channel = v.channels == 2 ? c : 0;
            const float a = v.pcm[index * v.channels + channel];
            const float b = next >= 0 ? v.pcm[next * v.channels + channel] : 0.0f;
            // Linear interpolation: position 10.25 takes three quarters of frame 10 and one
            // quarter of frame 11.
            out[2 * i + c] += (a + (b - a) * frac) * kPcmScale * v.gain;
        }
        // Also while fading out after a stop or pause: a held sample would fade as a thump.
        Move(v, step);
        if (v.state == State::Ended) return;
    }
}

void AudioMixer::Mix(float* stereo, int frames, int sampleRate) {
    MixHolding(stereo, frames, sampleRate, kNoFrame, false);
}

// Makes deferred samples on the spot, so the result doesn't depend on whether a clip was prepared
// in time.
void AudioMixer::MixFrame(float* stereo, int frames, int sampleRate, int64_t frame) {
    MixHolding(stereo, frames, sampleRate, frame, true);
}

void AudioMixer::MixHolding(float* stereo, int frames, int sampleRate, int64_t heldFrame, bool make) {
    if (!stereo || frames <= 0) return;
    // Cleared before the rate is checked, so a bad rate yields silence rather than stale samples.
    std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
    if (sampleRate <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.startFrame != heldFrame) Render(v, stereo, frames, sampleRate, make);
    // Limits the sum, not each voice, since several moderate voices together can pass the knee.
    for (int i = 0; i < 2 * frames; ++i)
        stereo[i] = SoftLimit(stereo[i]);
}

void AudioMixer::Mix(int16_t* stereo, int frames, int sampleRate) {
    if (!stereo || frames <= 0) return;
    // Mixes through a small stack buffer, so no memory is allocated for it: 600 frames go as 256,
    // 256 and 88. The lock is taken anew for each chunk, so a change from another thread can take
    // effect between two of them.
    constexpr int kChunk = 256;
    float buffer[2 * kChunk];
    for (int done = 0; done < frames; done += kChunk) {
        const int n = std::min(kChunk, frames - done);
        Mix(buffer, n, sampleRate);
        // The limiter has kept the samples within -1 to 1, so the scaled value fits 16 bits.
        for (int i = 0; i < 2 * n; ++i)
            stereo[2 * done + i] = static_cast<int16_t>(std::lround(buffer[i] * 32767.0f));
    }
}

}  // namespace engine
