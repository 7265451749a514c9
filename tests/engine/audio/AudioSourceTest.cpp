/*
 * Runs AudioSource components through a world's frames and checks isPlaying, time and the audio
 * system's voice count along the way. A test makes a source with Make, starts it by Play,
 * PlayOneShot or activation, and moves playback on with Frames, since time passes for a clip at
 * each frame's audio step. Play, Stop, Pause and deactivation are expected to show at once, before
 * another frame runs. Frame counts near a clip's end stop just short of it or go just past it, so
 * rounding in the summed frame times cannot decide a result.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::SineClip;

class AudioSourceTest : public testing::WorldTest {
protected:
    // The fields are filled in after AddComponent, so a source meant to play on awake is made with
    // active = false and its object activated once clip, loop and playOnAwake are in place.
    AudioSource* Make(std::shared_ptr<const AudioClip> clip, bool loop = false, bool playOnAwake = false,
                      bool active = true) {
        GameObject* o = world.CreateGameObject("Speaker");
        o->SetActive(active);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        s->playOnAwake = playOnAwake;
        return s;
    }
    AudioSystem& audio() { return world.Get<AudioSystem>(); }

    std::shared_ptr<const AudioClip> halfSecond = SineClip("Half", 0.5f);
};

struct EndCase {
    const char* label;
    // Seconds per frame before the time scale; sound runs on this, so a timeScale of 0 leaves the
    // end where it was.
    double dt;
    float timeScale;
    int framesPlaying;  // still playing after this many frames
    int framesStopped;  // stopped after this many
};

TEST_F(AudioSourceTest, ClipThatDoesNotLoopStopsWhenItEnds) {
    // Half a second at 0.01 a frame is 50 frames: 49 leave the clip at 0.49 and 51 take it past
    // its end. With frames of 0.4, one leaves it at 0.4 and the second would reach 0.8, so it
    // stops.
    const EndCase cases[] = {
        {"either side of the end", 0.01, 1, 49, 51},
        {"game paused by the time scale: sound goes on", 0.01, 0, 49, 51},
        {"long frames count in full, as a device would play them", 0.4, 1, 1, 2},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.label);
        world.SetTimeScale(c.timeScale);
        AudioSource* s = Make(halfSecond);
        s->Play();
        Frames(c.framesPlaying, c.dt);
        EXPECT_TRUE(s->isPlaying());
        EXPECT_NEAR(s->time(), c.framesPlaying * c.dt, 1e-4);
        Frames(c.framesStopped - c.framesPlaying, c.dt);
        EXPECT_FALSE(s->isPlaying());
        // A finished clip reads 0, not its own length.
        EXPECT_EQ(s->time(), 0);
        EXPECT_EQ(audio().voiceCount(), 0);
        world.Destroy(s->gameObject());
        Frames(1);
    }
}

class PlaysInUpdate : public Component {
public:
    void Update() override {
        // Without the flag every Update would restart the clip and its time would stay at 0.
        if (!played) GetComponent<AudioSource>()->Play();
        played = true;
    }
    bool played = false;
};

TEST_F(AudioSourceTest, ClipStartedDuringAFrameCountsFromTheNext) {
    audio();  // made before the frame, as in a game that has played sound already
    AudioSource* s = Make(halfSecond);
    s->gameObject()->AddComponent<PlaysInUpdate>();
    Frames(1, 0.1);  // Update plays: the clip starts at this frame's moment
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    // Only this second frame counts; had the first been counted too, the time would read 0.2.
    Frames(1, 0.1);
    EXPECT_NEAR(s->time(), 0.1, 1e-4);
}

TEST_F(AudioSourceTest, LoopingClipKeepsPlayingAndWraps) {
    AudioSource* s = Make(halfSecond, true);
    s->Play();
    // 70 frames are 0.7 s: one pass of 0.5 and 0.2 into the next.
    Frames(70, 0.01);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2, 1e-4);
    s->loop = false;  // heard at the frame's audio step: this pass ends at the clip's end
    // From 0.2 into the pass, 29 frames reach 0.49 and two more go past 0.5, where the clip now
    // stops instead of wrapping.
    Frames(29, 0.01);
    EXPECT_TRUE(s->isPlaying());
    Frames(2, 0.01);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStart) {
    AudioSource* s = Make(halfSecond);
    s->Play();
    Frames(30, 0.01);
    s->Play();
    EXPECT_EQ(s->time(), 0);
    Frames(1, 0.01);
    EXPECT_NEAR(s->time(), 0.01, 1e-4);
    // The restart takes the place of the source's earlier main voice; it does not sound over it as
    // a one-shot would.
    EXPECT_EQ(audio().voiceCount(), 1);
    // With the frame above this makes 0.61 s, so the next Play starts from a clip that has ended,
    // not one still sounding.
    Frames(60, 0.01);  // finished
    s->Play();
    Frames(10, 0.01);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1, 1e-4);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEachActivationAndDeactivationStops) {
    AudioSource* quiet = Make(halfSecond, false, false, false);
    AudioSource* s = Make(halfSecond, true, true, false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    quiet->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    Frames(20, 0.01);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // The 0.2 s played before deactivation are not resumed: activation starts the clip over.
    EXPECT_EQ(s->time(), 0);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->SetEnabled(true);
    // Gives the source a one-shot voice as well, so that destroying the object has to end more
    // than the main clip.
    s->PlayOneShot(halfSecond);
    world.Destroy(s->gameObject());
    Frames(1);
    EXPECT_EQ(audio().voiceCount(), 0);
    Frames(1);                             // the next audio step forgets the voices and lets go of their clip
    EXPECT_EQ(halfSecond.use_count(), 2);  // this fixture's and the quiet source's
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndStopEndsThemAll) {
    AudioSource* s = Make(SineClip("Music", 1), true);
    const auto blip = SineClip("Blip", 0.2f);
    s->Play();
    s->PlayOneShot(blip);
    Frames(10, 0.01);
    // The first blip runs from 0 to 0.2 and this one from 0.1 to 0.3, so at 0.25 just this one and
    // the music are left, and at 0.35 the music alone.
    s->PlayOneShot(blip, 0.5f);
    EXPECT_EQ(audio().voiceCount(), 3);
    Frames(15, 0.01);  // the first one-shot is over, the second not yet
    EXPECT_EQ(audio().voiceCount(), 2);
    Frames(10, 0.01);
    EXPECT_EQ(audio().voiceCount(), 1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.35, 1e-4);
    s->PlayOneShot(blip);
    // Ends the main clip and the one-shot together, with no frame needed before the count drops.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(audio().voiceCount(), 0);

    // A one-shot alone counts as playing, and the main clip's time stays 0.
    s->PlayOneShot(blip);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndListenerPauseHoldsEverything) {
    AudioSource* s = Make(halfSecond);
    s->Play();
    Frames(10, 0.01);
    s->Pause();
    Frames(10, 0.01);
    // A paused source does not count as playing, yet it keeps its time, so UnPause goes on from
    // 0.1.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1, 1e-4);
    s->UnPause();
    Frames(10, 0.01);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2, 1e-4);

    AudioListener::SetPause(true);
    // These 0.4 s are more than the 0.3 the clip has left, so it would have ended had the
    // listener's pause not held it. Unlike the source's own Pause, this one leaves isPlaying true.
    Frames(40, 0.01);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2, 1e-4);
    AudioListener::SetPause(false);
    // 0.2 plus 0.31 goes past the end, which shows that playback resumed from the held place.
    Frames(31, 0.01);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, NothingToPlayOrNowhereToPlayItIsAWarning) {
    AudioSource* s = Make(nullptr);
    s->Play();
    EXPECT_TRUE(log.Contains("AudioSource on 'Speaker': Play with no clip"));
    s->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("AudioSource on 'Speaker': PlayOneShot with no clip"));
    s->clip = halfSecond;
    s->gameObject()->SetActive(false);
    s->Play();
    EXPECT_TRUE(log.Contains("AudioSource on 'Speaker': cannot play 'Half' while inactive or disabled"));
    EXPECT_EQ(audio().voiceCount(), 0);

    s->gameObject()->SetActive(true);
    // One more than the limit, with no frame between them in which a voice could end: the last is
    // refused and those already sounding are kept.
    for (int i = 0; i < AudioMixer::kMaxVoices + 1; ++i)
        s->PlayOneShot(halfSecond);
    EXPECT_EQ(audio().voiceCount(), AudioMixer::kMaxVoices);
    EXPECT_TRUE(log.Contains("AudioSource on 'Speaker': 64 voices are sounding; 'Half' is not played"));
}

TEST_F(AudioSourceTest, SceneDataNamesTheClip) {
    // The component type and the clip are both referred to by name in the scene text, so they are
    // registered before it is loaded.
    RegisterAudioComponents();
    Assets::Add<AudioClip>("Coin", halfSecond);
    LoadResult loaded = SceneLoader::LoadText(R"({"objects": [{"name": "Jukebox", "components": [
        {"type": "AudioSource", "fields": {"clip": "Coin", "volume": 0.4, "pitch": 1.5, "mute": true,
                                           "loop": true, "playOnAwake": true}}]}]})",
                                              "level.json", world.resources());
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    GameObject* o = world.Attach(std::move(loaded.tree), world.scenes().activeSceneId());
    auto* s = o->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip, halfSecond);
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_TRUE(s->mute && s->loop);
    // No frame has run yet: attaching the loaded tree is what sets off playOnAwake.
    EXPECT_TRUE(s->isPlaying());
    Frames(1, 0.1);
    // Time is counted in the clip's own seconds: 0.1 of frame time at pitch 1.5 is 0.15.
    EXPECT_NEAR(s->time(), 0.15, 1e-4);  // pitch 1.5

    // A clip name that matches no asset is an error of the load, not a source left silently
    // without a clip.
    const LoadResult missing = SceneLoader::LoadText(
        R"({"objects": [{"name": "J", "components": [{"type": "AudioSource", "fields": {"clip": "Nope"}}]}]})",
        "level.json", world.resources());
    EXPECT_NE(missing.error.find("no asset named 'Nope'"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace engine
