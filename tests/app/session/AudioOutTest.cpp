// The first level as it is heard: the run written with --audio-out, with music and effects, with the
// effects switched off, and with both off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"
#include "engine/audio/AudioTestSupport.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/Helper.h"
#include "game/track/volumesouce.h"
#include "support/WavFile.h"

namespace session {
namespace {

using engine::testing::Peak;
using engine::testing::Rms;
using engine::testing::WavFile;

// Level 1's way round (play at 1 s, the finish at 15.5 s), and the win music after it (from 17 s).
constexpr const char* kWinLevel1 =
    "1 click UiMainLobby.btnHide\n"
    "5.4 key left\n"
    "10 key right\n";
constexpr double kSeconds = 22;
constexpr size_t kFramesPerFrame = 44100 / 60;

class AudioOut : public HeadlessRun {
protected:
    struct Switches {
        bool sound = true;
        bool music = true;
    };

    // Plays the level with the switches as the settings leave them: the stored sound and music settings
    // that the sound manager applies at start, and the level's own sound switch.
    WavFile Play(const std::string& name, Switches on) {
        Options options = OptionsFor(kSeconds, kWinLevel1);
        options.dataDir = folder.path() + "/" + name;
        options.audioOut = folder.path() + "/" + name + ".wav";
        std::filesystem::create_directories(options.dataDir);
        engine::PlayerPrefs::Open(options.dataDir);
        engine::PlayerPrefs::SetInt(Helper::SoundSetting, on.sound ? 1 : 0);
        engine::PlayerPrefs::SetInt(Helper::MusicSetting, on.music ? 1 : 0);
        engine::PlayerPrefs::Close();
        game::testing::FreshGameStatics fresh;
        volumesouce::volumesound = on.sound ? 1 : -1;
        const RunResult result = session::Run(options);
        EXPECT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
        EXPECT_EQ(result.summary.lastResult, "win");
        WavFile wav = engine::testing::ReadWav(options.audioOut);
        EXPECT_TRUE(wav.ok());
        EXPECT_EQ(wav.channels, 2);
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.frames(), static_cast<size_t>(kSeconds * 60) * kFramesPerFrame)
            << "exactly each frame's time";
        return wav;
    }

    // Seconds `from` to `to` of a recording, both channels.
    static std::span<const float> Between(const WavFile& wav, double from, double to) {
        const auto at = [&](double s) {
            return std::min(2 * static_cast<size_t>(s * 44100), wav.samples.size());
        };
        return std::span<const float>(wav.samples).subspan(at(from), at(to) - at(from));
    }
};

TEST_F(AudioOut, MusicAndEffectsAreBothHeardAndNothingIsBentByTheLimiter) {
    const WavFile all = Play("all", {});
    const WavFile music = Play("music", {.sound = false});
    ASSERT_EQ(all.samples.size(), music.samples.size());

    // The mixer bends anything past 0.8 towards full scale: a pleasant mix never gets there.
    EXPECT_LT(Peak(all.samples), 0.8f);
    // Both runs play the same frames: what the effects add is the difference.
    std::vector<float> effects(all.samples.size());
    for (size_t i = 0; i < effects.size(); ++i)
        effects[i] = all.samples[i] - music.samples[i];
    const WavFile effectsOnly{2, 44100, 0, 0, effects};
    // In the level, between the tap on play and the finish.
    const float musicRms = Rms(Between(music, 2, 15));
    const float effectsRms = Rms(Between(effectsOnly, 2, 15));
    EXPECT_GT(musicRms, 0.04f) << "music plays under the level";
    EXPECT_GT(effectsRms, 0.02f) << "the run, the coins and the lane changes are heard";
    // Neither drowns the other.
    EXPECT_LT(effectsRms, 2 * musicRms);
    EXPECT_LT(musicRms, 4 * effectsRms);
    EXPECT_GT(Rms(Between(music, 17.5, 20)), 0.03f) << "the win music";
}

TEST_F(AudioOut, BothSwitchesOffIsSilence) {
    const WavFile none = Play("none", {.sound = false, .music = false});
    EXPECT_EQ(Peak(none.samples), 0.0f);
}

}  // namespace
}  // namespace session
