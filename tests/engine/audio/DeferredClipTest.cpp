// Clips whose samples are synthesised when first needed: their lengths known at once, their samples
// made once whatever thread asks, and the mixer's two kinds of mix (the device's, which never waits, and
// the main thread's, which makes them).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/audio/SoundSynth.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::Peak;

class DeferredClipTest : public testing::WorldTest {};

TEST_F(DeferredClipTest, LibraryClipsKnowTheirLengthBeforeAnySampleIsMade) {
    // Each recipe gets its length by another rule. The first ends with its latest part, 0.25 + 0.3
    // = 0.55 s; the second is cut to 0.05 by its own length; the third has 12 steps of 60 / (150 *
    // 2) = 0.2 s, so 2.4 s.
    const char* recipes[] = {
        R"({"name": "Layers", "parts": [{"wave": "square", "length": 0.1},
                                        {"wave": "sine", "start": 0.25, "length": 0.3}]})",
        R"({"name": "Cut", "length": 0.05, "parts": [{"wave": "noise", "length": 0.4}]})",
        R"({"name": "Loop", "music": {"tempo": 150, "stepsPerBeat": 2, "steps": 12,
            "tracks": [{"drum": "kick", "pattern": "x . x"}]}})",
    };
    for (const char* text : recipes) {
        const nlohmann::json recipe = nlohmann::json::parse(text);
        const auto expected = AudioLibrary::Synthesize(recipe, "test");
        ASSERT_TRUE(expected);
        // Read after the reference clip is synthesised, so that render is not counted against the
        // loading below.
        const int64_t before = SoundSynth::renderCount();
        ASSERT_EQ(AudioLibrary::LoadRecipesText(R"({"sounds": [)" + recipe.dump() + "]}", "test"), 1);
        const auto clip = Assets::Find<AudioClip>(recipe["name"].get<std::string>());
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->ready()) << text;
        // The length checks must come before the first call of data(), which makes the samples and
        // would hide a render caused by loading.
        EXPECT_EQ(clip->samples(), expected->samples()) << text;
        EXPECT_FLOAT_EQ(clip->length(), expected->length()) << text;
        EXPECT_EQ(SoundSynth::renderCount(), before) << "loading synthesised " << text;

        EXPECT_EQ(clip->data(), expected->data()) << "first use makes the same samples: " << text;
        EXPECT_TRUE(clip->ready());
        EXPECT_EQ(SoundSynth::renderCount(), before + 1) << text;
    }
}

TEST_F(DeferredClipTest, SamplesAreMadeOnceWhicheverThreadsAskAtOnce) {
    std::atomic<int> made = 0;
    const AudioClip clip("Once", 4, [&] {
        ++made;
        return std::vector<int16_t>{1, 2, 3, 4, 5, 6};  // too long: cut to the frames it declared
    });
    // One slot for each thread, sized beforehand, so the threads write without a lock and no slot
    // moves.
    std::vector<const std::vector<int16_t>*> seen(8);
    {
        // The jthreads join at the end of this block, so every slot is filled before it is read.
        std::vector<std::jthread> threads;
        for (auto& s : seen)
            threads.emplace_back([&clip, &s] { s = &clip.data(); });
    }
    EXPECT_EQ(made.load(), 1);
    // Compares addresses, not contents: all threads must be given the one vector the clip keeps.
    for (const auto* s : seen)
        EXPECT_EQ(s, &clip.data());
    EXPECT_EQ(clip.data(), (std::vector<int16_t>{1, 2, 3, 4}));

    const AudioClip padded("Short", 3, [] { return std::vector<int16_t>{7}; });
    EXPECT_EQ(padded.data(), (std::vector<int16_t>{7, 0, 0})) << "padded with silence to its length";
}

// A clip of a steady level, deferred.
std::shared_ptr<const AudioClip> Steady(int frames, std::atomic<int>* made = nullptr) {
    // The counter is kept as a plain pointer, so it must outlive any call that makes the samples.
    // The level 16000 is about 0.49 of full scale, which is why the mixes below expect a peak
    // above 0.4.
    return std::make_shared<const AudioClip>("Steady", frames, [frames, made] {
        if (made) ++*made;
        return std::vector<int16_t>(static_cast<size_t>(frames), 16000);
    });
}

TEST_F(DeferredClipTest, TheDeviceMixKeepsAClipNotMadeSilentButOnTimeAndTheFrameMixMakesIt) {
    constexpr int kFrames = 4096;
    AudioMixer mixer;
    const auto clip = Steady(44100);
    ASSERT_TRUE(mixer.Start(1, clip, false, 1, {}, 0));
    std::vector<float> out(2 * kFrames);
    mixer.Mix(out.data(), kFrames, 44100);
    EXPECT_EQ(Peak(out), 0.0f);
    EXPECT_FALSE(clip->ready()) << "a device's thread must never synthesise";
    EXPECT_NEAR(mixer.StatusOf(1).time, kFrames / 44100.0, 1e-9) << "the silent voice kept time";

    // The voice is not started again: it goes on from frame 4096, well inside the clip's 44100.
    clip->Prepare();
    mixer.Mix(out.data(), kFrames, 44100);
    EXPECT_GT(Peak(out), 0.4f) << "heard once made";

    // A fresh mixer and clip are needed, as the first clip is already made and could not show that
    // MixFrame makes one.
    AudioMixer recording;
    const auto other = Steady(44100);
    ASSERT_TRUE(recording.Start(1, other, false, 1, {}, 0));
    recording.MixFrame(out.data(), kFrames, 44100, 1);
    EXPECT_TRUE(other->ready());
    EXPECT_GT(Peak(out), 0.4f) << "the main thread's mix makes what it plays";
}

TEST_F(DeferredClipTest, APreparerMakesEveryClipOnItsWorkersWhileADeviceMixes) {
    std::atomic<int> made = 0;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int i = 0; i < 12; ++i)
        clips.push_back(Steady(2000 + 500 * i, &made));
    AudioMixer mixer;
    // Owners are numbered from 1. The low volume keeps the twelve voices together at about 0.3 of
    // full scale.
    for (int i = 0; i < 12; ++i)
        mixer.Start(static_cast<AudioMixer::Owner>(i + 1), clips[static_cast<size_t>(i)], false, 0.05f, {},
                    0);
    // Declared before the thread, so it outlives it. It must be set before the scope ends, or
    // joining the device thread would wait for ever.
    std::atomic<bool> done = false;
    std::jthread device([&] {
        std::vector<float> out(2 * 256);
        while (!done)
            mixer.Mix(out.data(), 256, 44100);
    });
    ClipPreparer preparer(clips, 3);
    preparer.Wait();
    done = true;
    // Exactly one call for each clip: neither a second worker nor the mixing thread made any
    // again.
    EXPECT_EQ(made.load(), 12);
    for (const auto& clip : clips)
        EXPECT_TRUE(clip->ready());

    // Leaving before the workers are through is safe: what they did not make stays deferred.
    std::vector<std::shared_ptr<const AudioClip>> more;
    // Enough work for two workers that the preparer can be destroyed while clips are still
    // waiting.
    for (int i = 0; i < 50; ++i)
        more.push_back(Steady(44100));
    { const ClipPreparer early(more, 2); }
    // Asking for the data makes any clip still deferred, so the sizes agree however far the
    // workers got.
    for (const auto& clip : more)
        EXPECT_EQ(clip->data().size(), 44100u);
}

}  // namespace
}  // namespace engine
