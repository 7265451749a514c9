#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

void HeadlessAudioBackend::Advance(AudioSystem& system, double realDeltaTime) {
    system.AdvanceVoices(realDeltaTime);
}

AudioSystem::AudioSystem(World& world)
    : world_(world),
      backend_(std::make_unique<HeadlessAudioBackend>()),
      lastRealtime_(world.time().realtime) {
    backend_->Open(*this);
}

AudioSystem::~AudioSystem() {
    backend_->Close();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    backend_->Close();
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    backend_->Open(*this);
}

void AudioSystem::AdvanceVoices(double seconds) {
    mixer_.Advance(seconds, frame_);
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
    for (size_t i = states_.size(); i-- > 0;)
        if (!states_[i].sounding) sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));

    backend_->Advance(*this, dt);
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
