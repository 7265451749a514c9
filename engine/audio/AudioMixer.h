// The voices that are sounding and the mix of them. A voice is one clip playing for one owner (an audio
// source): its main clip or one of its one-shots. The main thread starts, stops and updates voices; an
// audio device's thread calls Mix. Every operation holds one mutex for its short duration; Mix neither
// allocates nor logs, and a clip is only ever released on the main thread (in Sync), never by Mix.
//
// Mixing: every voice is resampled (linear interpolation) from its clip's rate times its pitch to the
// output rate, mono clips go equally to both channels, and the sum is soft-limited: linear up to 0.8,
// then bent smoothly towards full scale, never past it. A voice's gain moves towards its target by at most
// 1/128 per output frame, so starts, stops, pauses and volume changes never click (a stopped voice fades
// out over about 3 ms after isPlaying has gone false).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer {
public:
    using Owner = uint64_t;
    static constexpr int kMaxVoices = 64;
    static constexpr int kRampFrames = 128;

    // What a voice takes from its source; re-read every frame.
    struct SourceParams {
        float volume = 1;  // 0 to 1
        bool mute = false;
        bool loop = false;  // main clips only: one-shots never loop
        float pitch = 1;    // 0.01 to 3
    };
    // The owner's state at a frame's sync: `alive` false ends its voices; `sounding` is set on return.
    struct SourceState {
        Owner owner = 0;
        SourceParams params;
        bool alive = true;
        bool sounding = false;
    };
    struct Status {
        bool playing = false;  // some voice of the owner is playing and not paused
        double time = 0;       // the main clip's position, s: held while paused, 0 once stopped or ended
    };

    AudioMixer();

    // Starts a clip for an owner. A main clip replaces the owner's main clip (which fades out); one-shots
    // overlap (`volumeScale` times the source volume). `frame` is the frame number it starts in. False
    // when kMaxVoices are sounding already (the clip is not played); an empty clip is over at once.
    bool Start(Owner owner, const std::shared_ptr<const AudioClip>& clip, bool oneShot, float volumeScale,
               const SourceParams& params, int64_t frame);
    // Stops every voice of the owner, main clip and one-shots.
    void Stop(Owner owner);
    // Pauses or resumes every voice of the owner, keeping their positions.
    void SetPaused(Owner owner, bool paused);
    Status StatusOf(Owner owner) const;

    // Per-frame upkeep on the main thread: applies each owner's parameters, stops the voices of owners
    // that are gone or not listed, forgets finished voices and releases their clips (after the lock).
    void Sync(std::span<SourceState> sources);
    // The headless clock: every playing voice moves on by `seconds` (times its pitch), except those that
    // started in `frame`, the frame being advanced. Stopping voices finish at once.
    void Advance(double seconds, int64_t frame);

    // Listener controls: a master volume (0 to 1) over everything, and a pause that holds every voice
    // where it is (isPlaying stays true; sources are not told).
    void SetMasterVolume(float volume);
    float masterVolume() const;
    void SetListenerPaused(bool paused);
    bool listenerPaused() const;
    // The app's own hold (the world paused behind a full-screen ad): voices stand still, as with the
    // listener's pause, but neither changes the other.
    void SetHeld(bool held);

    // Fills `frames` stereo frames (interleaved left, right) at `sampleRate`, and moves the voices on by
    // what it produced. Safe to call from a device thread at any time; nothing happens for bad arguments.
    // A deferred clip whose samples are not made yet plays silently (keeping time) until they are.
    void Mix(float* stereo, int frames, int sampleRate);
    void Mix(int16_t* stereo, int frames, int sampleRate);
    // The headless clock made audible: mixes as Mix does, except that voices started in `frame` (the frame
    // being advanced) wait for the next one, as Advance has them, so a recorded run plays as a silent one;
    // and deferred clips are made on the spot, so that the recording holds every sound.
    void MixFrame(float* stereo, int frames, int sampleRate, int64_t frame);

    // Voices playing or fading out (for tests and diagnostics).
    int voiceCount() const;

private:
    enum class State : uint8_t { Playing, Stopping, Ended };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // owned here; released on the main thread only
        const int16_t* pcm = nullptr;           // null until the clip's samples are made
        int frames = 0;
        int channels = 1;
        double rate = 0;
        Owner owner = 0;
        bool oneShot = false;
        bool paused = false;
        State state = State::Playing;
        double position = 0;  // in clip frames
        float volumeScale = 1;
        SourceParams params;
        float gain = 0;  // as applied, ramping towards the target
        int64_t startFrame = 0;
    };

    // Moves a voice on, wrapping a looped main clip and ending anything else at its clip's end.
    static void Move(Voice& v, double clipFrames);
    // Ends a voice that has not been heard yet at once; one that has fades out in Mix.
    static void Release(Voice& v);
    // `make`: a deferred clip not made yet is made now (the main thread's mix) rather than left silent.
    void Render(Voice& v, float* stereo, int frames, int sampleRate, bool make) const;
    // Mix, leaving out voices started in `heldFrame`.
    void MixHolding(float* stereo, int frames, int sampleRate, int64_t heldFrame, bool make);
    float TargetGain(const Voice& v) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    // Sync's clips of ended voices, let go outside the lock; main thread only, kept for its room.
    std::vector<std::shared_ptr<const AudioClip>> released_;
    float masterVolume_ = 1;
    bool listenerPaused_ = false;
    bool held_ = false;
};

}  // namespace engine
