/*
 * Connects the audio sources of a world to the mixer that holds their voices, and drives playback
 * once a frame. Start lists a source under its instance id; Advance then copies the settings of
 * the listed sources to the mixer, drops those that have gone quiet, and lets the backend move
 * time on. Sound for a recorder comes either from AdvanceVoices, which mixes it on the frame
 * clock, or from the tap that Mix fills on the device's thread and PassTapped empties on the main
 * thread.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

void HeadlessAudioBackend::Advance(AudioSystem& system, double realDeltaTime) {
    system.AdvanceVoices(realDeltaTime);
}

// Starting from the world's present realtime keeps the first step from counting time that passed
// before the system existed.
AudioSystem::AudioSystem(World& world)
    : world_(world),
      backend_(std::make_unique<HeadlessAudioBackend>()),
      lastRealtime_(world.time().realtime) {
    backend_->Open(*this);
}

AudioSystem::~AudioSystem() {
    // Members are destroyed in reverse order, so tap_ would go before backend_; closing first
    // keeps a device thread from pushing into a tap that is gone.
    backend_->Close();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_->Close();
    // The last buffers of a device that is gone.
    PassTapped();
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    backend_->Open(*this);
}

void AudioSystem::Mix(float* stereo, int frames, int sampleRate) {
    mixer_.Mix(stereo, frames, sampleRate);
    if (tapping_.load(std::memory_order_acquire)) tap_->Push(stereo, frames, sampleRate);
}

void AudioSystem::Mix(int16_t* stereo, int frames, int sampleRate) {
    mixer_.Mix(stereo, frames, sampleRate);
    if (tapping_.load(std::memory_order_acquire)) tap_->Push(stereo, frames, sampleRate);
}

void AudioSystem::AdvanceVoices(double seconds) {
    if (!recorder_) {
        mixer_.Advance(seconds, frame_);
        return;
    }
    // Counted from the start of the recording, so that frames of 1/60 s give 735 frames each and
    // any other frame times add up without drift.
    recordedSeconds_ += seconds;
    // Rounding the running total carries fractions over. At 44100 Hz, steps of 1/32 s are 1378.125
    // frames each: the totals 1378, 2756, 4134 and 5513 give 1378, 1378, 1378 and then 1379
    // frames.
    const auto total = static_cast<int64_t>(std::llround(recordedSeconds_ * kRecordRate));
    const auto frames = static_cast<int>(total - recordedFrames_);
    recordedFrames_ = total;
    recorded_.resize(2 * static_cast<size_t>(std::max(frames, 0)));
    if (frames > 0) mixer_.MixFrame(recorded_.data(), frames, kRecordRate, frame_);
    // Called even when the step was too short for a single frame, then with an empty span.
    recorder_(recorded_);
}

void AudioSystem::SetRecorder(Recorder recorder) {
    // The flag goes down first, then the old recorder gets what is left in the tap, and only then
    // is it replaced. The tap must exist before the flag goes up again: the release store there
    // pairs with the acquire load in Mix, so the device thread sees a finished tap.
    tapping_.store(false, std::memory_order_release);
    PassTapped();
    recorder_ = std::move(recorder);
    recordedSeconds_ = 0;
    recordedFrames_ = 0;
    if (!recorder_) return;
    if (!tap_) tap_ = std::make_unique<AudioTap>(static_cast<int>(kTapSeconds * kRecordRate), kRecordRate);
    tapping_.store(true, std::memory_order_release);
}

void AudioSystem::PassTapped() {
    if (!tap_) return;
    recorded_.clear();
    tap_->Take(recorded_);
    // With no recorder set, the frames taken from the tap are discarded.
    if (recorder_ && !recorded_.empty()) recorder_(recorded_);
    if (const int64_t dropped = tap_->TakeDropped())
        Log::Warning("Audio: " + std::to_string(dropped) +
                     " frames of the device's mix are missing from the recording (another rate than " +
                     std::to_string(kRecordRate) + " Hz, or the frames fell behind)");
}

AudioMixer::SourceParams AudioSystem::ParamsOf(const AudioSource& source) {
    return {std::clamp(source.volume, 0.0f, 1.0f), source.mute, source.loop,
            std::clamp(source.pitch, 0.01f, 3.0f)};
}

void AudioSystem::Start(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, bool oneShot,
                        float volumeScale) {
    const AudioMixer::Owner owner = source.GetInstanceID();
    if (!mixer_.Start(owner, clip, oneShot, volumeScale, ParamsOf(source), world_.time().frameCount)) {
        Log::Warning("AudioSource on '" + source.name() + "': " + std::to_string(AudioMixer::kMaxVoices) +
                     " voices are sounding; '" + clip->name() + "' is not played");
        return;
    }
    // A source has one entry however many voices it starts. The id is stored beside the reference
    // because it is still needed to end the voices once the source is gone.
    if (std::none_of(sources_.begin(), sources_.end(), [owner](const Listed& l) { return l.owner == owner; }))
        sources_.push_back({&source, owner});
}

void AudioSystem::Stop(const AudioSource& source) {
    mixer_.Stop(source.GetInstanceID());
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
    mixer_.SetPaused(source.GetInstanceID(), paused);
}

AudioMixer::Status AudioSystem::StatusOf(const AudioSource& source) const {
    return mixer_.StatusOf(source.GetInstanceID());
}

void AudioSystem::Advance(const TimeState& time) {
    frame_ = time.frameCount;
    const double dt = time.realtime - lastRealtime_;
    lastRealtime_ = time.realtime;

    states_.clear();
    for (const Listed& l : sources_) {
        const AudioSource* source = l.source.get();
        states_.push_back(
            {l.owner, source ? ParamsOf(*source) : AudioMixer::SourceParams{}, source != nullptr});
    }
    mixer_.Sync(states_);
    // states_ and sources_ match index by index. Going backwards, an erase shifts only entries
    // that were already checked, so the remaining indices still match.
    for (size_t i = states_.size(); i-- > 0;)
        if (!states_[i].sounding) sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));

    // Comes after Sync, so the time advanced here already uses this frame's settings.
    backend_->Advance(*this, dt);
    PassTapped();
}

float AudioListener::volume() {
    return World::Current().Get<AudioSystem>().masterVolume();
}

void AudioListener::SetVolume(float volume) {
    World::Current().Get<AudioSystem>().SetMasterVolume(volume);
}

bool AudioListener::pause() {
    return World::Current().Get<AudioSystem>().paused();
}

void AudioListener::SetPause(bool paused) {
    World::Current().Get<AudioSystem>().SetPaused(paused);
}

}  // namespace engine
