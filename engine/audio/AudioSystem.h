// The world's audio: the voices of every audio source, the listener's master volume and pause, and the
// backend that plays them. Reached as `World::Current().Get<AudioSystem>()`.
//
// Its moment in the frame is step 8 (WorldSystem::Advance), after Update and the timed sequences: what
// scripts asked for in the frame (Play, a new volume, a mute) reaches the voices in the same frame; what
// LateUpdate asks for, in the next one. There each source's volume, mute, loop and pitch are copied to its
// voices, finished voices are forgotten, and the backend advances playback.
//
// Backends. The headless one (the default) is the clock: every playing voice moves on by the frame's real
// time (the caller's dt, neither clamped nor scaled: sound goes on while the game is paused by a time
// scale of 0), except voices started in this frame, which start from 0 at the next. A device backend
// (the desktop program's) opens an audio device whose thread calls Mix; there voices move on by what the
// device consumed, so both agree on isPlaying within one device buffer. Sound is 2D: a source's position
// does not change its volume or balance.
//
// Recording. A recorder (the program's --audio-out) is given what the listener hears at every frame's
// audio step. Without a device the frame clock mixes exactly the frame's real time for it, holding back
// the voices started in the frame as the silent clock does, so a recorded run plays as an unrecorded one.
// With a device it gets a tap of the device's own mix, passed over from the device's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTap.h"
#include "engine/object/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class AudioSource;
class AudioSystem;
class World;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // The system has taken this backend: a device opens here and starts calling system.Mix.
    virtual void Open(AudioSystem& /*system*/) {}
    // The system lets go of it (or goes): once this returns no Mix call runs or will run.
    virtual void Close() {}
    // Step 8 of every frame with the frame's real time in seconds.
    virtual void Advance(AudioSystem& system, double realDeltaTime) = 0;
};

// No device: the frame clock plays the voices.
class HeadlessAudioBackend final : public AudioBackend {
public:
    void Advance(AudioSystem& system, double realDeltaTime) override;
};

class AudioSystem final : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    // Closes the backend first, so no device thread mixes while the voices go.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Closes the current backend and opens this one; nullptr goes back to the headless one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The device's call, from its own thread: `frames` interleaved stereo frames at `sampleRate`, every
    // voice moved on by what was produced. No allocation, no logging; safe against the main thread.
    void Mix(float* stereo, int frames, int sampleRate);
    void Mix(int16_t* stereo, int frames, int sampleRate);
    // The headless backend's step: every playing voice moves on by `seconds` (those started this frame wait);
    // while recording, by mixing those seconds for the recorder.
    void AdvanceVoices(double seconds);

    // What a recorder is given: interleaved stereo frames at kRecordRate, on the main thread.
    static constexpr int kRecordRate = AudioClip::kDefaultSampleRate;
    // How far a device's mix may run ahead of the frames before the tap drops it.
    static constexpr double kTapSeconds = 2;
    using Recorder = std::function<void(std::span<const float> stereo)>;
    // Starts recording into `recorder`, or stops with nullptr; what a device mixed until now is passed on
    // to the recorder that was set. A device at another rate than kRecordRate is not recorded (logged).
    void SetRecorder(Recorder recorder);

    // Master volume over every voice, 0 to 1 (clamped).
    void SetMasterVolume(float volume) { mixer_.SetMasterVolume(volume); }
    float masterVolume() const { return mixer_.masterVolume(); }
    // Holds every voice where it is; sources keep reporting isPlaying.
    void SetPaused(bool paused) { mixer_.SetListenerPaused(paused); }
    bool paused() const { return mixer_.listenerPaused(); }
    // Voices playing or fading out.
    int voiceCount() const { return mixer_.voiceCount(); }

    // For AudioSource: its voices. A source that plays is listed until its voices are done.
    void Start(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, bool oneShot,
               float volumeScale);
    void Stop(const AudioSource& source);
    void SetPaused(const AudioSource& source, bool paused);
    AudioMixer::Status StatusOf(const AudioSource& source) const;

    void Advance(const TimeState& time) override;
    // Behind a full-screen ad nothing of the game sounds: the device mixes silence until the world runs.
    void OnWorldHeld(bool held) override { mixer_.SetHeld(held); }

private:
    static AudioMixer::SourceParams ParamsOf(const AudioSource& source);
    // Hands what the device mixed since the last call to the recorder.
    void PassTapped();

    World& world_;
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    struct Listed {
        Ref<AudioSource> source;
        AudioMixer::Owner owner;
    };
    std::vector<Listed> sources_;
    std::vector<AudioMixer::SourceState> states_;  // reused every frame
    double lastRealtime_ = 0;
    int64_t frame_ = 0;

    Recorder recorder_;
    // Made with the first recorder and kept: the device thread may be reading it.
    std::unique_ptr<AudioTap> tap_;
    std::atomic<bool> tapping_{false};
    std::vector<float> recorded_;  // reused for every frame's mix or tap
    double recordedSeconds_ = 0;   // of frame clock since recording began
    int64_t recordedFrames_ = 0;
};

// The listener's global controls on the current world's audio.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
