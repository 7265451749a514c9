/*
 * Plays generated sine clips through AudioSource components, takes the mixed samples from
 * AudioSystem::Mix and compares them with the wave that should be heard. Most tests install a
 * backend that does nothing, so playback moves only when the test calls Mix, while Frames runs the
 * world step that passes changed settings on to the voices. Other backends mix one frame's worth
 * of audio per step, or mix continuously on a thread of their own. Output is interleaved stereo,
 * and checks on steady sound or silence skip the first AudioMixer::kRampFrames frames, where
 * voices are still fading.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/core/Random.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::Channel;
using testing::Peak;
using testing::Rms;
using testing::SineClip;

constexpr float kTwoPi = 6.2831853f;
// The largest step between neighbouring samples of the 441 Hz tone at 0.5 (2 pi 441 / 44100 * 0.5), with a
// little room: a fade that starts from where the sound was steps no further than the sound itself.
constexpr float kSmoothStep = 0.035f;

// A device the test drives by hand: it calls Mix itself, and the frame clock moves nothing.
class ManualDevice : public AudioBackend {
public:
    // Left empty so that Frames can run without consuming audio; a test can then place a change at
    // an exact sample.
    void Advance(AudioSystem&, double) override {}
};

// A device that plays exactly the frame's real time at each frame's audio step.
class FrameDevice : public AudioBackend {
public:
    void Advance(AudioSystem& system, double dt) override {
        // A step of 1/60 s becomes 735 frames. Rounding matters because the product may land just
        // under a whole number, and a plain cast would then lose a frame.
        const auto frames = static_cast<int>(std::lround(dt * 44100));
        buffer.resize(2 * static_cast<size_t>(frames));
        system.Mix(buffer.data(), frames, 44100);
    }
    std::vector<float> buffer;
};

class AudioMixTest : public testing::WorldTest {
protected:
    // Installed before each test body. Tests that need another device replace it through
    // SetBackend.
    AudioMixTest() { audio().SetBackend(std::make_unique<ManualDevice>()); }
    AudioSystem& audio() { return world.Get<AudioSystem>(); }
    // Returns a source that stays quiet until the test starts it, since playOnAwake is off. The
    // world keeps the object; the pointer must not be used once the object has been destroyed.
    AudioSource* Make(std::shared_ptr<const AudioClip> clip, bool loop = false) {
        auto* s = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
    // Gone, and its fade-out mixed away.
    void Finish(AudioSource* s) {
        world.Destroy(s->gameObject());
        // The step comes before the mix so that the destroyed source's voice is already fading
        // when the ramp is mixed. Without both, the tail would leak into the next case's samples.
        Frames(1);
        Mix(AudioMixer::kRampFrames);
    }
    std::vector<float> Mix(int frames, int rate = 44100) {
        // Filled with 99, far outside the range of audio, so a sample that Mix failed to write
        // stands out. Frame i has its left sample at 2 * i and its right at 2 * i + 1.
        std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
        audio().Mix(out.data(), frames, rate);
        return out;
    }
};

// Holds the world while `hold` is set, as a full-screen ad does.
class WorldHolder : public WorldSystem {
public:
    explicit WorldHolder(World&) {}
    bool PausesWorld() const override { return hold; }
    bool hold = false;
};

// heardHz is the clip's 441 Hz times the pitch. The two rates must not change it: a 22050 Hz clip
// on a 44100 Hz device has to advance half a clip sample per output frame to keep its tone.
struct ToneCase {
    const char* label;
    int clipRate;
    int deviceRate;
    float pitch;
    float volume;
    float master;
    float heardHz;
};

TEST_F(AudioMixTest, KnownToneComesOutAtItsVolumeAndPitch) {
    const ToneCase cases[] = {
        {"as recorded", 44100, 44100, 1, 0.5f, 1, 441},
        {"under the master volume", 44100, 44100, 1, 1, 0.25f, 441},
        {"clip at half the device rate", 22050, 44100, 1, 0.5f, 1, 441},
        {"device at half the clip rate", 44100, 22050, 1, 0.5f, 1, 441},
        {"an octave up", 44100, 44100, 2, 0.8f, 1, 882},
    };
    for (const ToneCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The listener's volume is not tied to one source, so every case sets it, or the 0.25 of
        // one row would carry into the next.
        AudioListener::SetVolume(c.master);
        AudioSource* s = Make(SineClip("Tone", 1, 441, 0.5f, c.clipRate), true);
        s->volume = c.volume;
        s->pitch = c.pitch;
        s->Play();
        // The three gains multiply: 0.5 * 1 * 0.25 gives 0.125 under the master volume, and 0.5 *
        // 0.8 * 1 gives 0.4 for the octave.
        const float amplitude = 0.5f * c.volume * c.master;
        // The phase counts from the first mixed frame, so the fade-in may lower the start of the
        // sound but not delay it.
        auto expected = [&](int frame) {
            return amplitude * std::sin(kTwoPi * c.heardHz * static_cast<float>(frame) /
                                        static_cast<float>(c.deviceRate));
        };
        const std::vector<float> out = Mix(1024, c.deviceRate);
        EXPECT_EQ(out[0], 0.0f);  // voices fade in
        for (int i = AudioMixer::kRampFrames; i < 1024; ++i) {
            ASSERT_NEAR(out[2 * i], expected(i), 0.004f) << "frame " << i;
            ASSERT_EQ(out[2 * i + 1], out[2 * i]) << "frame " << i;
        }
        std::vector<int16_t> pcm(2 * 512);
        // The 16-bit form of Mix carries on with the same voice, hence the expected wave at 1024 +
        // i. The tolerance is the same as before, scaled to 16-bit units.
        audio().Mix(pcm.data(), 512, c.deviceRate);
        for (int i = 0; i < 512; ++i)
            ASSERT_NEAR(pcm[2 * i], 32767 * expected(1024 + i), 0.004f * 32767) << "frame " << 1024 + i;
        Finish(s);
    }
}

// timeMoves says whether the playback position goes on while nothing is heard. The actions capture
// nothing, which is what lets the lambdas convert to plain function pointers.
struct SilenceCase {
    const char* label;
    void (*silence)(AudioSource&);
    bool timeMoves;
};

TEST_F(AudioMixTest, MuteAndPausesFadeToSilenceAndOnlyMuteKeepsTime) {
    const SilenceCase cases[] = {
        {"mute", [](AudioSource& s) { s.mute = true; }, true},
        {"master volume 0", [](AudioSource&) { AudioListener::SetVolume(0); }, true},
        {"source paused", [](AudioSource& s) { s.Pause(); }, false},
        {"listener paused", [](AudioSource&) { AudioListener::SetPause(true); }, false},
    };
    for (const SilenceCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Undoes what an earlier row did to the listener; otherwise the tone would already be
        // silent before the action under test.
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
        AudioSource* s = Make(SineClip("Tone", 1), true);
        s->Play();
        // The last sample of the buffer is a right one and is compared with the next left one,
        // which works because this source plays equally on both sides.
        const float before = Mix(1000).back();
        c.silence(*s);
        Frames(1);  // the audio step hands the change to the voices
        const std::vector<float> out = Mix(4410);
        EXPECT_LT(std::fabs(out[0] - before), kSmoothStep);
        // The offset is doubled because the span counts samples, two to a frame. After the ramp
        // the output must be exactly zero, not merely quiet.
        EXPECT_EQ(Peak(std::span(out).subspan(2 * AudioMixer::kRampFrames)), 0.0f);
        // 4410 frames are 0.1 s, so a muted source ends near 0.1227 s and a paused one stays near
        // 0.0227 s. The tolerance of one ramp allows for frames used up by the fade itself.
        const double played = 1000.0 / 44100 + (c.timeMoves ? 0.1 : 0.0);
        EXPECT_NEAR(s->time(), played, AudioMixer::kRampFrames / 44100.0);
        Finish(s);
    }
}

TEST_F(AudioMixTest, AHeldWorldIsSilentUntilItRunsAgain) {
    AudioSource* s = Make(SineClip("Tone", 1), true);
    s->Play();
    Frames(1);
    Mix(1000);
    // The flag alone changes nothing in the mix; the Frames call after it lets the audio step see
    // that the world is held. The same order applies on release.
    world.Get<WorldHolder>().hold = true;
    Frames(1);
    std::vector<float> out = Mix(4410);
    EXPECT_EQ(Peak(std::span(out).subspan(2 * AudioMixer::kRampFrames)), 0.0f);
    EXPECT_FALSE(audio().paused()) << "the game's own listener pause is untouched";
    world.Get<WorldHolder>().hold = false;
    Frames(1);
    out = Mix(4410);
    // The source was never restarted, so the hold must have kept its voice, ready to fade back in.
    EXPECT_GT(Peak(std::span(out).subspan(2 * AudioMixer::kRampFrames)), 0.3f);
    Finish(s);
}

TEST_F(AudioMixTest, StopFadesOutAtOnceWithoutAClick) {
    AudioSource* s = Make(SineClip("Tone", 1), true);
    s->Play();
    const float before = Mix(1000).back();
    // No Frames call follows: unlike the settings changed in the tests above, Stop has to reach
    // the voice by the very next Mix.
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    const std::vector<float> out = Mix(512);
    EXPECT_LT(std::fabs(out[0] - before), kSmoothStep);
    // Frame 10, left side. The 1000 frames before were ten whole periods of 100 frames, so the
    // tone is well away from a zero crossing here and a zero would mean a hard cut.
    EXPECT_GT(std::fabs(out[2 * 10]), 0.0f);  // still fading
    EXPECT_EQ(Peak(std::span(out).subspan(2 * AudioMixer::kRampFrames)), 0.0f);
    // A faded voice must also be released, not kept on playing silence.
    EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(AudioMixTest, OneShotsAddUpOverTheMainClip) {
    AudioSource* s = Make(SineClip("Music", 1, 441, 0.3f), true);
    const auto blip = SineClip("Blip", 0.05f, 882, 0.3f);
    s->PlayOneShot(blip);
    // The main clip is set but not started, so this measures the one-shot alone. The blip lasts
    // 2205 frames, so all 2048 measured frames fall inside it.
    const float one = Rms(Channel(Mix(2048), 0));
    Mix(1024);  // its end
    Frames(1);
    s->PlayOneShot(blip);
    s->PlayOneShot(blip);
    const float two = Rms(Channel(Mix(2048), 0));
    EXPECT_GT(one, 0.05f);
    // Two blips of 0.3 peak at 0.6 together. The limiter must leave that level alone, or the sum
    // would come out at less than double.
    EXPECT_NEAR(two, 2 * one, 0.01f);  // same clip, same start, under the limiter's knee: twice as loud

    Frames(1);
    s->Play();
    s->PlayOneShot(blip);
    // 8820 frames are 0.2 s. The one-shot is over after 2205 of them, so the comparison from 4410
    // on sees only the main clip.
    const std::vector<float> out = Channel(Mix(8820), 0);
    // After the one-shot: the main clip alone, where it would be had it played by itself.
    for (int i = 4410; i < 8820; ++i)
        ASSERT_NEAR(out[i], 0.3f * std::sin(kTwoPi * 441 * static_cast<float>(i) / 44100), 0.002f) << i;
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2, 1e-6);
}

TEST_F(AudioMixTest, LimiterKeepsAnySumUnderFullScale) {
    // One-shots bring their own clip, so the source needs no main one.
    AudioSource* s = Make(nullptr);
    const auto loud = SineClip("Loud", 0.1f, 441, 0.9f);
    // Eight copies in step would reach 8 * 0.9 = 7.2 times full scale if they were simply added.
    for (int i = 0; i < 8; ++i)
        s->PlayOneShot(loud);
    std::vector<int16_t> pcm(2 * 2048);
    audio().Mix(pcm.data(), 2048, 44100);
    int peak = 0;
    for (int i = 0; i < 2048; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(pcm[2 * i])));
        // A wrapped sample would have the wrong sign.
        const float wave = std::sin(kTwoPi * 441 * static_cast<float>(i) / 44100);
        // Close to a zero crossing the sign can flip through rounding alone, so only clear parts
        // of the wave are compared, and only after the fade-in.
        if (std::fabs(wave) > 0.1f && i > AudioMixer::kRampFrames) {
            ASSERT_EQ(pcm[2 * i] > 0, wave > 0) << i;
        }
    }
    EXPECT_GT(peak, static_cast<int>(0.9f * 32767));  // louder than one alone
}

TEST_F(AudioMixTest, DeviceMovesPlaybackByWhatItConsumed) {
    AudioSource* s = Make(SineClip("Short", 0.1f));
    s->Play();
    // Ten frames of game time pass, more than the 0.1 s the clip lasts, yet the position must stay
    // at 0.
    Frames(10);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);  // the device has asked for nothing yet
    Mix(4000);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 4000.0 / 44100, 1e-6);
    // The clip has 4410 frames. 4000 leave it playing and 512 more make 4512, which passes the
    // end, with no Frames call needed for isPlaying to turn false.
    Mix(512);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioMixTest, HeadlessAndDeviceAgreeOnTheEndWithinABuffer) {
    // Counts the world steps until the source reports its end. The limit of 1000 turns a sound
    // that never ends into a failed check instead of a hang. The source is destroyed before
    // returning, so the second run starts without it.
    auto framesUntilSilent = [this](std::unique_ptr<AudioBackend> backend) {
        audio().SetBackend(std::move(backend));
        AudioSource* s = Make(SineClip("Jingle", 0.74f));
        s->Play();
        int frames = 0;
        while (s->isPlaying() && frames < 1000) {
            Frames(1);
            ++frames;
        }
        world.Destroy(s->gameObject());
        Frames(1);
        return frames;
    };
    // Without a backend the system itself has to move playback by the frame time.
    const int headless = framesUntilSilent(nullptr);
    const int device = framesUntilSilent(std::make_unique<FrameDevice>());
    EXPECT_EQ(headless, 45);  // 0.74 s at 60 frames a second ends in the 45th
    EXPECT_LE(std::abs(headless - device), 1);
}

// The desktop's kind of device: its own thread mixes small buffers as fast as it can until closed.
class ThreadDevice : public AudioBackend {
public:
    // Kept outside the device and held by reference, so the test can read the totals after the
    // device is gone. Atomic because the mixing thread writes while the test's loop reads.
    struct Counts {
        std::atomic<int> mixes{0};
        std::atomic<int> badSamples{0};
    };
    explicit ThreadDevice(Counts& counts) : counts_(counts) {}
    // The thread uses the system by reference, so the system must stay alive until Close has
    // joined the thread.
    void Open(AudioSystem& system) override {
        thread_ = std::thread([this, &system] {
            std::vector<float> buffer(2 * 256);
            while (!stop_) {
                system.Mix(buffer.data(), 256, 48000);
                // The finite check comes first because a NaN compares false with everything and
                // would pass the range test.
                for (float x : buffer)
                    if (!std::isfinite(x) || std::fabs(x) > 1.0f) ++counts_.badSamples;
                ++counts_.mixes;
                // A device asks again when its buffer has drained; short here, so the test overlaps a lot.
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
    }
    // The flag must be set before the join, or the loop never ends. Close has to run before the
    // device is destroyed, since destroying a std::thread that is still joinable terminates the
    // program.
    void Close() override {
        stop_ = true;
        thread_.join();
    }
    void Advance(AudioSystem&, double) override {}

private:
    Counts& counts_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

TEST_F(AudioMixTest, MixingOnAnotherThreadIsSafeWhileTheGameChangesSources) {
    ThreadDevice::Counts d;
    audio().SetBackend(std::make_unique<ThreadDevice>(d));
    std::vector<AudioSource*> sources;
    // Runs for at least 300 frames, and longer on a slow machine until the other thread has mixed
    // 100 times, so the two are sure to have overlapped.
    for (int frame = 0; frame < 300 || d.mixes < 100; ++frame) {
        if (frame % 3 == 0) {
            AudioSource* s =
                Make(SineClip("Clip", Random::Range(0.02f, 0.3f), Random::Range(100.0f, 2000.0f), 0.9f),
                     Random::Range(0, 2) == 0);
            s->Play();
            sources.push_back(s);
        }
        // Frame 0 adds a source and the default case below never shrinks the list under five, so
        // there is always one to pick. Using the size as the upper bound relies on the integer
        // Range leaving it out.
        AudioSource* s = sources[static_cast<size_t>(Random::Range(0, static_cast<int>(sources.size())))];
        switch (Random::Range(0, 9)) {
            case 0:
                s->PlayOneShot(SineClip("Shot", 0.05f, 900, 0.9f), 0.8f);
                break;
            case 1:
                s->volume = Random::value();
                s->pitch = Random::Range(0.5f, 2.0f);
                s->mute = !s->mute;
                break;
            case 2:
                s->Pause();
                break;
            case 3:
                s->UnPause();
                break;
            case 4:
                s->Stop();
                break;
            case 5:
                // Sources may stay inactive for a while, which is why the clip change below asks
                // isActiveAndEnabled before playing.
                s->gameObject()->SetActive(!s->gameObject()->activeSelf());
                break;
            case 6:
                s->clip = SineClip("Other", 0.1f);  // the playing clip's last reference is now its voice
                if (s->isActiveAndEnabled()) s->Play();
                break;
            case 7:
                AudioListener::SetVolume(Random::value());
                // Pauses only when drawn in the first 5 of every 50 frames, so the listener runs
                // for most of the test and there is sound to mix.
                AudioListener::SetPause(frame % 50 < 5);
                break;
            default:
                if (sources.size() > 5) {
                    world.Destroy(s->gameObject());
                    // Erased in the same step as the destroy, so no later frame can pick a pointer
                    // to a dead source.
                    std::erase(sources, s);
                }
        }
        Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // The device goes before the totals are checked and before d leaves scope, as its thread
    // writes to them.
    audio().SetBackend(nullptr);
    EXPECT_GE(d.mixes, 100);
    // Many clips at 0.9 overlap here, so this also checks that the limiter holds the sum within
    // 1.0 while voices come and go.
    EXPECT_EQ(d.badSamples, 0);
}

}  // namespace
}  // namespace engine
