// Recording what the listener hears: frame by frame on the frame clock, as a tap of a device's own mix,
// and into a WAV file.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/audio/WavWriter.h"
#include "support/ContentFolder.h"
#include "support/WavFile.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::Peak;
using testing::Rms;
using testing::SineClip;

// A device the test drives by hand: it calls Mix itself, and the frame clock moves nothing.
class ManualDevice : public AudioBackend {
public:
    void Advance(AudioSystem&, double) override {}
};

// Plays its source in its first Update, as a game script does.
class Starter : public Component {
public:
    AudioSource* source = nullptr;
    void Update() override {
        if (source) source->Play();
        source = nullptr;
    }
};

class AudioRecordTest : public testing::WorldTest {
protected:
    AudioSystem& audio() { return world.Get<AudioSystem>(); }
    void Record() {
        audio().SetRecorder([this](std::span<const float> s) {
            recorded.insert(recorded.end(), s.begin(), s.end());
            ++calls;
        });
    }
    AudioSource* Tone(float seconds) {
        auto* s = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = SineClip("Tone", seconds);
        return s;
    }
    // Frames until a clip started now is no longer playing, and its time after 10 frames.
    std::pair<int, float> Play(float seconds) {
        AudioSource* s = Tone(seconds);
        s->Play();
        int frames = 0;
        float timeAt10 = 0;
        while (s->isPlaying() && frames < 1000) {
            Frames(1);
            if (++frames == 10) timeAt10 = s->time();
        }
        world.Destroy(s->gameObject());
        Frames(1);
        return {frames, timeAt10};
    }

    std::vector<float> recorded;
    int calls = 0;
};

TEST_F(AudioRecordTest, FrameClockMixesEachFramesTimeAndPlaysAsWithoutRecording) {
    const auto silent = Play(0.74f);
    Record();
    const auto recordedRun = Play(0.74f);
    EXPECT_EQ(recordedRun, silent) << "the game hears the same isPlaying and time";
    EXPECT_EQ(silent.first, 45);

    // 46 frames of exactly 735 stereo frames; the tone, started before the first, sounds from its start.
    ASSERT_EQ(calls, 46);
    ASSERT_EQ(recorded.size(), 2u * 735 * 46);
    const std::span<const float> all(recorded);
    const size_t toneFrames = static_cast<size_t>(std::lround(0.74 * 44100));
    EXPECT_NEAR(Rms(all.subspan(0, 2 * toneFrames)), 0.5f / std::sqrt(2.0f), 0.01f);
    EXPECT_EQ(Peak(all.subspan(2 * toneFrames)), 0.0f) << "and nothing after its end";

    // Started during a frame (by a script's Update), a sound waits for the next one, as unrecorded.
    recorded.clear();
    AudioSource* late = Tone(0.1f);
    world.CreateGameObject("Starter")->AddComponent<Starter>()->source = late;
    Frames(2);
    ASSERT_EQ(recorded.size(), 2u * 735 * 2);
    EXPECT_EQ(Peak(std::span<const float>(recorded).first(2 * 735)), 0.0f) << "the frame it was started in";
    EXPECT_GT(Rms(std::span<const float>(recorded).subspan(2 * 735)), 0.3f);

    // Frame times that are not a whole number of samples add up without drift.
    recorded.clear();
    Record();
    Frames(7, 1.0 / 144);
    EXPECT_EQ(recorded.size(), 2u * static_cast<size_t>(std::lround(7.0 / 144 * 44100)));
}

TEST_F(AudioRecordTest, DeviceMixIsTappedAsTheDeviceHadIt) {
    audio().SetBackend(std::make_unique<ManualDevice>());
    Record();
    AudioSource* s = Tone(1);
    s->Play();
    Frames(1);
    std::vector<float> device(2 * 1000);
    audio().Mix(device.data(), 600, 44100);
    audio().Mix(device.data() + 2 * 600, 400, 44100);
    EXPECT_TRUE(recorded.empty()) << "passed on at the frame's audio step, on the main thread";
    Frames(1);
    EXPECT_EQ(recorded, device);
    EXPECT_GT(Rms(recorded), 0.3f);

    // A device at another rate is not the recording's: left out and told.
    audio().Mix(device.data(), 512, 48000);
    Frames(1);
    EXPECT_EQ(recorded.size(), device.size());
    EXPECT_TRUE(log.Contains("512 frames of the device's mix are missing from the recording"));

    // What the device mixed before it went is still passed on; after the recorder is gone, nothing.
    audio().Mix(device.data(), 100, 44100);
    audio().SetBackend(nullptr);
    EXPECT_EQ(recorded.size(), device.size() + 200);
    audio().SetRecorder(nullptr);
    Frames(2);
    EXPECT_EQ(recorded.size(), device.size() + 200);
}

TEST(WavWriter, FileReadsBackAndItsHeaderIsCurrentAfterEveryWrite) {
    testing::ContentFolder folder;
    const std::string path = folder.path() + "/out.wav";
    WavWriter wav(path, 44100);
    ASSERT_TRUE(wav.ok());
    const std::vector<float> first{0.0f, 0.5f, -0.5f, 1.0f, 2.0f, -2.0f};
    wav.Write(first);
    // Still open, as a killed run leaves it.
    testing::WavFile read = testing::ReadWav(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.channels, 2);
    EXPECT_EQ(read.sampleRate, 44100);
    EXPECT_EQ(read.dataSize, 3u * 4);
    EXPECT_EQ(read.riffSize, 36u + 3 * 4);
    ASSERT_EQ(read.samples.size(), 6u);
    EXPECT_EQ(read.samples[0], 0.0f);
    EXPECT_NEAR(read.samples[1], 0.5f, 1e-4f);
    EXPECT_NEAR(read.samples[2], -0.5f, 1e-4f);
    EXPECT_EQ(read.samples[3], 1.0f);
    EXPECT_EQ(read.samples[4], 1.0f) << "clamped";
    EXPECT_EQ(read.samples[5], -1.0f);
    wav.Write(first);
    EXPECT_EQ(wav.frames(), 6);
    EXPECT_EQ(testing::ReadWav(path).dataSize, 6u * 4);

    EXPECT_FALSE(WavWriter(folder.path() + "/no/such/folder/out.wav", 44100).ok());
}

}  // namespace
}  // namespace engine
