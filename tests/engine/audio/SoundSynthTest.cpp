/*
 * Turns JSON recipes into clips through AudioLibrary::Synthesize and measures the samples that
 * come back: length, peak, pitch, brightness, and where sound starts and stops. Make parses a
 * recipe and returns its samples as floats; Frequency and Roughness reduce them to a single
 * number. Most expected values are worked out from the recipe's own figures, such as its tempo or
 * note names, with tolerances for what the measurement can resolve. Single waves, drums and
 * filters come first, then the step sequencer and its loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/audio/SoundSynth.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::Peak;
using testing::Rms;
using testing::Samples;

constexpr float kRate = SoundSynth::kSampleRate;
// Full scale of a 16-bit sample, so a tolerance of 1.5f / kFull is one and a half steps of the
// stored samples.
constexpr float kFull = 32767;

class SoundSynthTest : public testing::WorldTest {
protected:
    std::vector<float> Make(const std::string& recipe) {
        auto clip = AudioLibrary::Synthesize(nlohmann::json::parse(recipe), "test");
        EXPECT_NE(clip, nullptr) << recipe;
        // A recipe that gives no clip has already failed the test above; the empty vector only
        // avoids reading through null.
        return clip ? Samples(*clip) : std::vector<float>{};
    }
};

// Pitch from zero crossings over a stretch of the clip.
float Frequency(const std::vector<float>& s, float from, float to) {
    // The stretch must lie inside the clip, as the indices are not checked against its size.
    const auto a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    int crossings = 0;
    for (size_t i = a + 1; i < b; ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    // A cycle crosses zero twice: 264 crossings in 0.3 s are 440 Hz. One crossing more or less
    // shifts the result by 1 / (2 * stretch), which is 5 Hz over 0.1 s.
    return static_cast<float>(crossings) / 2 / (to - from);
}

// Mean step between neighbours over the level: high for bright sounds, low for dark ones.
float Roughness(const std::vector<float>& s) {
    double steps = 0;
    for (size_t i = 1; i < s.size(); ++i)
        steps += std::fabs(s[i] - s[i - 1]);
    // Dividing by the level lets clips of different loudness be compared; the clip must not be
    // silent.
    return static_cast<float>(steps / static_cast<double>(s.size())) / Rms(s);
}

struct RecipeCase {
    const char* label;
    const char* recipe;
    float seconds;
    // The whole clip's peak after mixing: 0.9 unless the recipe names its own. A part's volume
    // does not lower it, as the cases with volume 0.5 show.
    float peak;
    float hz;  // 0: not a steady tone
};

TEST_F(SoundSynthTest, EveryKindHasItsLengthPeakAndSoftEdges) {
    // A#3 and Bb3 are the same pitch, a semitone above 220 Hz: 220 * 2^(1/12) = 233.08. Drums
    // bring their own lengths. The layered case ends with its latest part, 0.2 + 0.3 = 0.5 s.
    const RecipeCase cases[] = {
        {"sine by note", R"({"name":"a","parts":[{"wave":"sine","frequency":"A4","length":0.5}]})", 0.5f,
         0.9f, 440},
        {"square, sharp note",
         R"({"name":"a","parts":[{"wave":"square","frequency":"A#3","length":0.4,"volume":0.5}]})", 0.4f,
         0.9f, 233.08f},
        {"triangle in Hz",
         R"({"name":"a","peak":0.6,"parts":[{"wave":"triangle","frequency":220,"length":0.4}]})", 0.4f, 0.6f,
         220},
        {"saw, flat note", R"({"name":"a","parts":[{"wave":"saw","frequency":"Bb3","length":0.4}]})", 0.4f,
         0.9f, 233.08f},
        {"white noise", R"({"name":"a","parts":[{"wave":"noise","length":0.2}]})", 0.2f, 0.9f, 0},
        {"brown noise", R"({"name":"a","parts":[{"wave":"brown","length":0.3}]})", 0.3f, 0.9f, 0},
        {"sweep", R"({"name":"a","parts":[{"wave":"sine","frequency":200,"to":"C6","length":0.5}]})", 0.5f,
         0.9f, 0},
        {"kick", R"({"name":"a","parts":[{"drum":"kick"}]})", 0.35f, 0.9f, 0},
        {"snare", R"({"name":"a","parts":[{"drum":"snare","volume":0.5}]})", 0.2f, 0.9f, 0},
        {"hat", R"({"name":"a","parts":[{"drum":"hat"}]})", 0.06f, 0.9f, 0},
        {"layered, filtered, placed",
         R"({"name":"a","lowpass":3000,"parts":[
             {"wave":"square","frequency":"E5","length":0.2,"envelope":{"attack":0,"decay":0.05,"sustain":0.5,"release":0}},
             {"wave":"square","frequency":"B5","start":0.2,"length":0.3,"highpass":200},
             {"drum":"hat","start":0.1}]})",
         0.5f, 0.9f, 0},
        {"cut short by its length",
         R"({"name":"a","length":0.25,"parts":[{"wave":"saw","frequency":110,"length":1,"lowpass":2000}]})",
         0.25f, 0.9f, 0},
    };
    for (const RecipeCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<float> s = Make(c.recipe);
        // Fatal on failure, because the checks below index from both ends of the clip.
        ASSERT_EQ(s.size(), static_cast<size_t>(std::lround(c.seconds * kRate)));
        EXPECT_NEAR(Peak(s), c.peak, 1.5f / kFull);
        // No click: the first and last samples are within 1% of full scale, and so are their neighbours.
        for (size_t i = 0; i < 4; ++i) {
            // Holds even for the layered case, whose first part has an attack of 0, and for the
            // saw cut at 0.25 s in the middle of its sound.
            EXPECT_LT(std::fabs(s[i]), 0.01f) << "sample " << i;
            EXPECT_LT(std::fabs(s[s.size() - 1 - i]), 0.01f) << "sample " << i << " from the end";
        }
        if (c.hz > 0) {
            // A tenth of a second is left out at each end to keep clear of the fades. Over the 0.2
            // s left of a 0.4 s clip one crossing is 2.5 Hz, within the 2% allowed.
            EXPECT_NEAR(Frequency(s, 0.1f, c.seconds - 0.1f), c.hz, c.hz * 0.02f);
        }
    }
}

TEST_F(SoundSynthTest, SweepGlidesBetweenItsPitches) {
    const auto s = Make(R"({"name":"a","parts":[{"wave":"sine","frequency":200,"to":800,"length":1}]})");
    // Exponential: the pitch doubles every half second.
    EXPECT_NEAR(Frequency(s, 0.05f, 0.15f), 200 * std::exp2(0.2f), 20);
    // Half way in time is half way in octaves, so 400 Hz; a glide linear in Hz would be at 500
    // here.
    EXPECT_NEAR(Frequency(s, 0.45f, 0.55f), 400, 25);
    EXPECT_NEAR(Frequency(s, 0.85f, 0.95f), 800 * std::exp2(-0.2f), 40);
}

TEST_F(SoundSynthTest, SofterNoisesAndFiltersAreSmoother) {
    const float white = Roughness(Make(R"({"name":"a","parts":[{"wave":"noise","length":0.5}]})"));
    const float brown = Roughness(Make(R"({"name":"a","parts":[{"wave":"brown","length":0.5}]})"));
    const float lowpassed =
        Roughness(Make(R"({"name":"a","parts":[{"wave":"noise","length":0.5,"lowpass":1000}]})"));
    // The same filter set on the whole clip instead of on the part, which must darken the noise as
    // well.
    const float clipLowpassed =
        Roughness(Make(R"({"name":"a","lowpass":1000,"parts":[{"wave":"noise","length":0.5}]})"));
    // Makes sure the white noise really is bright, so that a quarter of its roughness is a
    // meaningful bound for the others.
    EXPECT_GT(white, 0.8f);
    EXPECT_LT(brown, white / 4);
    EXPECT_LT(lowpassed, white / 4);
    EXPECT_LT(clipLowpassed, white / 4);
}

TEST_F(SoundSynthTest, SameRecipeGivesTheSameClip) {
    const char* recipe = R"({"name":"a","parts":[{"wave":"noise","length":0.1},{"drum":"snare"}]})";
    // The samples must match exactly, so the noise in one render cannot depend on what was
    // rendered before it.
    EXPECT_EQ(Make(recipe), Make(recipe));
}

struct TempoCase {
    float tempo;
    int stepsPerBeat;
    const char* steps;  // the "steps" member, or empty for the longest pattern
    const char* pattern;
    float seconds;
};

TEST_F(SoundSynthTest, SequencerTempoGivesTheLoopLength) {
    // The length is steps * 60 / (tempo * stepsPerBeat): 32 * 60 / 480 = 4 s, 12 * 60 / 180 = 4 s,
    // 9 * 60 / 450 = 1.2 s and 3 * 60 / 60 = 3 s. A pattern shorter than the steps does not
    // shorten the loop.
    const TempoCase cases[] = {
        {120, 4, "32", "C4 . E4 .", 4.0f},               // 32 sixteenths at 120 bpm: two bars
        {90, 2, "12", "C4 - - .", 4.0f},                 // 12 eighths at 90 bpm
        {150, 3, "", "C4 . . | D4 . . | E4 . .", 1.2f},  // the pattern's 9 steps (bars ignored)
        {60, 1, "", "60 62 64", 3.0f},                   // MIDI numbers, one step a second
    };
    for (const TempoCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        // When there is no count the member is left out altogether, which is what makes the
        // pattern set the length.
        const std::string steps = *c.steps ? std::string(",\"steps\":") + c.steps : "";
        const auto s = Make(R"({"name":"m","music":{"tempo":)" + std::to_string(c.tempo) +
                            R"(,"stepsPerBeat":)" + std::to_string(c.stepsPerBeat) + steps +
                            R"(,"tracks":[{"wave":"triangle","pattern":")" + c.pattern + R"("}]}})");
        // Exact to the sample: a note's release must not lengthen the loop.
        EXPECT_EQ(s.size(), static_cast<size_t>(std::lround(c.seconds * kRate)));
        EXPECT_NEAR(Peak(s), SoundRecipe::kMusicPeak, 1.5f / kFull);
    }
}

TEST_F(SoundSynthTest, NotesAndHitsLandOnTheirSteps) {
    // 120 bpm, four steps a beat: a step is 0.125 s. The note is on step 4; the hat repeats every 4 steps.
    const auto note = Make(R"({"name":"m","music":{"tempo":120,"steps":8,"tracks":[
        {"wave":"sine","pattern":". . . . C4 . . ."}]}})");
    size_t first = 0;
    // The size check ends the search in a silent clip, and the upper bound below then fails.
    while (first < note.size() && std::fabs(note[first]) < 1e-3f)
        ++first;
    EXPECT_GE(first, static_cast<size_t>(0.5f * kRate));
    // Allows 3 ms for the attack to lift the note above the threshold.
    EXPECT_LT(first, static_cast<size_t>(0.503f * kRate));

    const auto hats = Make(R"({"name":"m","music":{"tempo":120,"steps":16,"tracks":[
        {"drum":"hat","pattern":"x . . ."}]}})");
    for (int hit = 0; hit < 4; ++hit) {
        SCOPED_TRACE(hit);
        // The hits fall at 0, 0.5, 1 and 1.5 s of a 2 s loop. A hat lasts 0.06 s, so the stretch
        // from 0.1 to 0.4 s after each is silent, and the last one ends at 1.9 s, inside the clip.
        const auto at = static_cast<size_t>(static_cast<float>(hit) * 0.5f * kRate);
        const std::span<const float> sounding(hats.data() + at, static_cast<size_t>(0.05f * kRate));
        const std::span<const float> silent(hats.data() + at + static_cast<size_t>(0.1f * kRate),
                                            static_cast<size_t>(0.3f * kRate));
        EXPECT_GT(Rms(sounding), 0.05f);
        EXPECT_LT(Peak(silent), 1e-3f);
    }
}

TEST_F(SoundSynthTest, LoopJoinsWithoutASeam) {
    // The last note is held to the loop's end and its release runs on past it: that tail belongs at the
    // start.
    const auto s = Make(R"({"name":"m","music":{"tempo":120,"stepsPerBeat":2,"tracks":[
        {"wave":"sine","envelope":{"attack":0.01,"release":0.3},"pattern":"C3 - . . A3 - - -"}]}})");
    const size_t n = s.size();
    float largestStep = 0;
    // Covers 64 samples on each side of the join. The modulo carries the index over the end, so at
    // i = n - 1 the last sample is compared with the first.
    for (size_t i = n - 64; i < n + 64; ++i)
        largestStep = std::max(largestStep, std::fabs(s[(i + 1) % n] - s[i % n]));
    // A sine of A3 at the music peak moves at most 2 pi 220 / 44100 * 0.5 = 0.016 a sample.
    EXPECT_LT(largestStep, 0.02f);
    const std::span<const float> head(s.data(), 64), tail(s.data() + n - 64, 64);
    // C3 alone would still be quiet here, as its attack takes 0.01 s and 64 samples are about 1.5
    // ms. A head this loud has to come from the release of A3 wrapped round to the start.
    EXPECT_GT(Rms(head), 0.5f * Rms(tail));
}

}  // namespace
}  // namespace engine
