/*
 * Turns calls on a source into requests to its world's audio system, where the voices live; the
 * component itself holds only settings. Play and PlayOneShot both end in StartVoice, which checks
 * for a world and for an active, enabled source, while Stop, Pause and UnPause go straight to the
 * system. The queries ask the system afresh on each call. Without a world the controls have no
 * effect and the queries answer false or 0.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistration.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void AudioSource::BindFields(Fields<AudioSource>& f) {
    f.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

// Looked up on every call instead of being kept, so no stored pointer can outlast the world.
AudioSystem* AudioSource::System() const {
    World* world = gameObject() ? gameObject()->world() : nullptr;
    return world ? &world->Get<AudioSystem>() : nullptr;
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on '" + name() + "': Play with no clip");
        return;
    }
    StartVoice(clip, false, 1);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on '" + name() + "': PlayOneShot with no clip");
        return;
    }
    // Only the scale is bounded here, so 1.5 plays as 1; the source's own volume is bounded in
    // AudioSystem::ParamsOf.
    StartVoice(oneShot, true, std::clamp(volumeScale, 0.0f, 1.0f));
}

// Expects a clip that is not null, since the warning reads its name; both callers have checked
// that.
void AudioSource::StartVoice(const std::shared_ptr<const AudioClip>& sound, bool oneShot, float volumeScale) {
    AudioSystem* system = System();
    if (!system || !isActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + name() + "': cannot play '" + sound->name() +
                     "' while inactive or disabled");
        return;
    }
    system->Start(*this, sound, oneShot, volumeScale);
}

void AudioSource::Stop() {
    if (AudioSystem* system = System()) system->Stop(*this);
}

void AudioSource::Pause() {
    if (AudioSystem* system = System()) system->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* system = System()) system->SetPaused(*this, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = System();
    return system && system->StatusOf(*this).playing;
}

float AudioSource::time() const {
    AudioSystem* system = System();
    return system ? static_cast<float>(system->StatusOf(*this).time) : 0.0f;
}

Vector3 AudioSource::position() const {
    return transform()->position();
}

void AudioSource::OnEnable() {
    // Testing the clip here keeps a source without one from logging Play's warning each time it is
    // enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void RegisterAudioComponents() {
    ComponentType::Register<AudioSource>("AudioSource");
}

}  // namespace engine
