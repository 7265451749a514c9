// What a player hears through the first level: the whole mix of music and effects, taken as a sound
// device takes it, from the lobby to the win screen. The sounds are made from recipes whose levels are
// set one by one; this is where they are heard together.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipPreparer.h"
#include "game/scenario/ScenarioFixture.h"

namespace game::testing {
namespace {

using engine::KeyCode;

constexpr int kRate = 44100;

// A sound device that keeps what it is given.
class RecordingBackend final : public engine::AudioBackend {
public:
    explicit RecordingBackend(std::vector<float>& stereo) : stereo_(stereo) {}
    void Advance(engine::AudioSystem& system, double realDeltaTime) override {
        owed_ += realDeltaTime * kRate;
        const auto frames = static_cast<int>(owed_);
        owed_ -= frames;
        const size_t start = stereo_.size();
        stereo_.resize(start + 2 * static_cast<size_t>(frames));
        system.Mix(stereo_.data() + start, frames, kRate);
    }

private:
    std::vector<float>& stereo_;
    double owed_ = 0;
};

// The loudness of each tenth of a second.
std::vector<float> TenthRms(const std::vector<float>& stereo) {
    const size_t window = 2 * kRate / 10;
    std::vector<float> rms;
    for (size_t start = 0; start + window <= stereo.size(); start += window) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i)
            sum += static_cast<double>(stereo[i]) * stereo[i];
        rms.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    return rms;
}

TEST_F(ScenarioTest, TheFirstLevelSoundsClearFromTheLobbyToTheWin) {
    // A device's mix never waits for the synthesiser: every sound made first, as the window starts making
    // them before its first frame (this device mixes at once, where the window's has a moment).
    engine::ClipPreparer(engine::Assets::All<engine::AudioClip>(), 4).Wait();
    std::vector<float> mix;
    world.Get<engine::AudioSystem>().SetBackend(std::make_unique<RecordingBackend>(mix));
    OpenLobby();
    TapPlay();
    const size_t runStart = mix.size();
    FollowRoute({{44, KeyCode::LeftArrow}, {90, KeyCode::RightArrow}});
    ASSERT_TRUE(InState(GameState::END_GAME));
    const size_t runEnd = mix.size();
    for (int i = 0; i < 3 * 60; ++i)
        Frame();
    world.Get<engine::AudioSystem>().SetBackend(nullptr);

    float peak = 0;
    size_t overKnee = 0;
    for (const float s : mix) {
        peak = std::max(peak, std::fabs(s));
        // Past this the device's limiter bends the wave: loud enough to distort.
        if (std::fabs(s) > 0.8f) ++overKnee;
    }
    EXPECT_LT(peak, 1.0f);
    EXPECT_LT(static_cast<double>(overKnee) / static_cast<double>(mix.size()), 1e-3)
        << overKnee << " samples in the limiter; peak " << peak;

    // Music under the whole run: no tenth of a second falls silent, none is crushingly loud.
    const std::vector<float> run(mix.begin() + static_cast<std::ptrdiff_t>(runStart),
                                 mix.begin() + static_cast<std::ptrdiff_t>(runEnd));
    const std::vector<float> rms = TenthRms(run);
    ASSERT_GT(rms.size(), 100u) << "the run lasts over ten seconds";
    const auto [quietest, loudest] = std::minmax_element(rms.begin(), rms.end());
    EXPECT_GT(*quietest, 0.01f) << "a silent stretch in the run";
    EXPECT_LT(*loudest, 0.4f) << "a tenth of a second as loud as a square wave at 0.4";
}

}  // namespace
}  // namespace game::testing
