// A component that plays sound: its main clip (Play, Stop, Pause) and any number of overlapping
// one-shots. Scene data names it "AudioSource" (after RegisterAudioComponents) with the fields below and
// the operations Play, Stop, Pause and UnPause.
//
// As in the common engines: Play starts the clip from the start (a playing one restarts); Stop stops the
// main clip and the source's one-shots; isPlaying is true while the main clip or a one-shot plays and is
// not paused; a source that is disabled, deactivated or destroyed stops; with playOnAwake the clip plays
// each time the source becomes active and enabled. Changes to the fields reach the voices at the audio
// step of the frame (AudioSystem.h); a new clip is heard at the next Play. Sound is 2D: `position` is
// kept for later use and does not change what is heard.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/data/FieldsFwd.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;   // 0 to 1 (clamped when heard)
    float pitch = 1;    // playback speed and pitch, 0.01 to 3 (clamped when heard)
    bool mute = false;  // silent but still playing
    bool loop = false;
    bool playOnAwake = true;

    static void BindFields(Fields<AudioSource>& f);

    // Plays `clip` from its start; with no clip, or while inactive or disabled, logs a warning and does
    // nothing.
    void Play();
    // Stops the main clip and every one-shot of this source.
    void Stop();
    // Holds every voice of this source where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays a clip once, over whatever this source plays, at volume times volumeScale (0 to 1).
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);

    bool isPlaying() const;
    // The main clip's playback position in seconds: held while paused, 0 once stopped or ended.
    float time() const;
    Vector3 position() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The system of the source's world; nullptr for a template, which never plays.
    AudioSystem* System() const;
    void StartVoice(const std::shared_ptr<const AudioClip>& sound, bool oneShot, float volumeScale);
};

// Makes AudioSource known to scene data. Call once at start-up, before scenes load.
void RegisterAudioComponents();

}  // namespace engine
