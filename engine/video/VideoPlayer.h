// Plays a video (a file or an http(s) address) into a texture that a RawImage shows: muted, looping if
// asked. Opening and decoding run on a worker thread a few frames ahead of the picture; each frame the
// player only shows the decoded frame whose time has come, so a slow source never holds a frame up.
//
// Prepare opens the source and decodes its first frame; prepareCompleted then tells, in a later frame,
// and the texture shows that frame. Play prepares if needed and runs the picture on the unscaled clock.
// A source that cannot be played is logged once, naming the player and the address; the player then
// stays unprepared. Disabling the player stops it; enabling it plays again when playOnAwake is set.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/data/FieldsFwd.h"
#include "engine/scene/Component.h"
#include "engine/ui/Texture.h"

namespace engine {

class VideoPlayer : public Component {
public:
    VideoPlayer();
    // A copy (of a template) keeps the settings; listeners and playback stay with the original.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    // A file path, file:///path, or an http(s) address.
    std::string url;
    bool playOnAwake = true;
    bool isLooping = true;

    // Told once the first frame is in the texture.
    Event<VideoPlayer&> prepareCompleted;

    // Starts opening the source; nothing while it is being prepared or is prepared already.
    void Prepare();
    // Prepares if needed; the picture runs once prepared.
    void Play();
    // Ends playback and the worker; the texture keeps the frame it shows.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_ && prepared_; }
    // The picture; nullptr until the first preparation has completed.
    std::shared_ptr<Texture> texture() const { return texture_; }
    // Seconds of playback, counting every pass of a looping video.
    double time() const { return clock_; }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    static void BindFields(Fields<VideoPlayer>& f);

private:
    struct Worker;

    std::unique_ptr<Worker> worker_;
    std::shared_ptr<Texture> texture_;
    bool prepared_ = false;
    bool playing_ = false;
    double clock_ = 0;
};

void RegisterVideoComponents();

}  // namespace engine
