// Every level of the build list tried three times in one run by the same inputs: play, then nothing, so
// that the runner runs into whatever comes first or to the finish, then the level again (the lose
// screen's retry, or the record put back after a win). A retry is the same run as the first try: the
// same events at the same frames counted from the load, the same coins, as many objects in the lobby.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "game/scenario/ScenarioFixture.h"

namespace game::testing {
namespace {

// The build indices of every scene after the main one.
std::vector<int> LevelIndices() {
    std::ifstream in(RUNNER_SOURCE_DIR "/content/build.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<int> indices;
    if (doc.is_object() && doc["scenes"].is_array())
        for (int i = 1; i < static_cast<int>(doc["scenes"].size()); ++i)
            indices.push_back(i);
    return indices;
}

// The stored record that makes the game load the scene at `buildIndex`, with the main scene's indices:
// bonus levels from 1, the tutorial at 3, normal levels from 4.
std::string RecordFor(int buildIndex) {
    const auto record = [](int type, int level) {
        return R"({"level":)" + std::to_string(level) + R"(,"levelType":)" + std::to_string(type) +
               R"(,"displayLevel":1})";
    };
    if (buildIndex < 3) return record(0, buildIndex);
    if (buildIndex == 3) return record(1, 1);
    return record(2, buildIndex - 3);
}

std::string Round(float value) {
    return std::to_string(static_cast<int>(std::lround(value * 10))) + "/10";
}

// The same inputs, to a game whose physics steps every 0.02 s of game time and whose frames come every
// 1/60 s, are the same taps at the same frames counted from the level's load, with the load at the same
// point of that cycle as on the first try.
class RetriedLevel : public ScenarioTest, public ::testing::WithParamInterface<int> {
protected:
    RetriedLevel() {
        world.scenes().OnSceneLoaded([this](const engine::Scene& scene, engine::LoadSceneMode) {
            if (scene.buildIndex == 0) return;
            loadedAt_ = world.time().frameCount;
            loadTime_ = world.time().time;
        });
    }

    // Play kPlayAfterLoad frames after the load, no input, until the end-game state; what happened, by
    // frames from the load.
    std::vector<std::string> Try() {
        GameManager& manager = *GameManager::Instance();
        const int goldBefore = manager.profile->GetGold();
        const auto at = [&] { return std::to_string(world.time().frameCount - loadedAt_) + ": "; };
        EXPECT_LT(world.time().frameCount - loadedAt_, kPlayAfterLoad) << "the lobby came late";
        FramesUntil([&] { return world.time().frameCount - loadedAt_ == kPlayAfterLoad - 1; },
                    kPlayAfterLoad);
        std::vector<std::string> happened{"lobby: " + std::to_string(world.objects().size()) +
                                          " objects, runner at z " + Round(Playermove::getz)};
        const engine::EventHandle outcomes =
            Playermove::onOutcome.Add([&](RunnerOutcome outcome, std::string_view reason, std::string_view) {
                const char* what = outcome == RunnerOutcome::Death    ? "death"
                                   : outcome == RunnerOutcome::Finish ? "finish"
                                                                      : "revive";
                happened.push_back(at() + what + " '" + std::string(reason) + "' at z " +
                                   Round(Playermove::getz) + " x " + Round(Playermove::getx));
            });
        TapPlay();
        size_t seen = states.size();
        const bool ended = FramesUntil(
            [&] {
                for (; seen < states.size(); ++seen)
                    happened.push_back(at() + "state " + std::to_string(states[seen]));
                return InState(GameState::END_GAME);
            },
            90 * 60);
        Playermove::onOutcome.Remove(outcomes);
        if (!ended) happened.push_back("still playing at z " + Round(Playermove::getz));
        // The coins of the level are in the wallet by the end-game state.
        happened.push_back("coins " + std::to_string(manager.profile->GetGold() - goldBefore));
        return happened;
    }

    // The same level again from the screen the try ended on, asked for so that the load falls where the
    // first one did in the cycle of physics steps; true once its lobby is open.
    bool Again(const DataLevel& record) {
        GameManager& manager = *GameManager::Instance();
        UiController& ui = *manager.uiController;
        if (!FramesUntil([&] { return ui.uiLose->IsShow() || ui.uiWin->IsShow(); }, 60)) return false;
        Frame();  // the screen's first frame binds its buttons
        // A win's reward offer opens a second later over whatever comes next: a replaying player closes it.
        FramesUntil([&] { return !ui.IsPopupRewardPending(); }, 120);
        if (ui.popupRewardEndGame && ui.popupRewardEndGame->IsShow())
            ui.popupRewardEndGame->Show(false, false);
        FramesUntil([&] { return PhaseOfNextFrame() == loadPhase_; }, 6);
        if (ui.uiLose->IsShow()) {
            EXPECT_TRUE(world.Get<engine::UiSystem>().Click(*ui.uiLose->btnRetry));
        } else {
            // A win moves the record on; put it back, as a player replaying the level would find it.
            *manager.dataLevel = record;
            ui.uiWin->Show(false, false);
            manager.LoadLevel();
        }
        states.clear();
        if (!FramesUntil([&] { return InState(GameState::LOBBY); }, 30 * 60)) return false;
        EXPECT_EQ(Phase(loadTime_), loadPhase_) << "the load did not come in the next frame";
        return true;
    }

    // Where a moment falls in the cycle of 6 frames that the physics steps repeat in.
    static int Phase(double time) { return static_cast<int>(std::lround(time * 60)) % 6; }
    int PhaseOfNextFrame() const { return Phase(world.time().time + 1.0 / 60.0); }

    static constexpr int64_t kPlayAfterLoad = 30;
    int64_t loadedAt_ = 0;
    double loadTime_ = 0;
    int loadPhase_ = 0;
};

TEST_P(RetriedLevel, EachTryIsTheSameRun) {
    engine::PlayerPrefs::SetString("DataLevel", RecordFor(GetParam()));
    OpenLobby();
    ASSERT_EQ(world.scenes().GetSceneAt(1).buildIndex, GetParam());
    SCOPED_TRACE(world.scenes().GetSceneAt(1).name);
    const DataLevel record = *GameManager::Instance()->dataLevel;
    loadPhase_ = Phase(loadTime_);

    const std::vector<std::string> first = Try();
    for (int retry = 1; retry <= 2; ++retry) {
        ASSERT_TRUE(Again(record)) << "retry " << retry << " did not bring the level's lobby back";
        ASSERT_EQ(world.scenes().GetSceneAt(1).buildIndex, GetParam());
        EXPECT_EQ(Try(), first) << "try " << retry + 1 << " against the first";
    }
}

INSTANTIATE_TEST_SUITE_P(Content, RetriedLevel, ::testing::ValuesIn(LevelIndices()),
                         [](const auto& param) { return "BuildIndex" + std::to_string(param.param); });

}  // namespace
}  // namespace game::testing
