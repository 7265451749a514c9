// The game's own content played headless: the main scene comes up, the first level reports, play starts
// from the lobby's button and the runner is steered round the first level's hazards to the finish with
// arrow keys. The states entered, the coins picked up and the stored level record are what a player would
// get. Every level scene loads quietly, and every normal level can be won.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "game/GameStatics.h"
#include "game/scenario/ScenarioFixture.h"
#include "game/track/Starplayer.h"
#include "game/track/touch.h"

namespace game::testing {
namespace {

using engine::KeyCode;

TEST_F(ScenarioTest, FirstLevelPlayedToTheFinishAdvancesTheRecord) {
    OpenLobby();
    EXPECT_EQ(world.scenes().GetSceneAt(1).buildIndex, 4) << "a fresh install starts at the first level";
    TapPlay();
    // Round the wall in the middle lane on the left, back to the middle before the spikes on the left.
    FollowRoute({{44, KeyCode::LeftArrow}, {90, KeyCode::RightArrow}});
    ASSERT_TRUE(InState(GameState::END_GAME))
        << "the runner did not reach the finish; it stopped at z " << Playermove::getz;

    EXPECT_EQ(states,
              (std::vector<int>{static_cast<int>(GameState::LOBBY), static_cast<int>(GameState::IN_GAME),
                                static_cast<int>(GameState::END_GAME)}));
    EXPECT_EQ(Playermove::gameflag, 1) << "the runner must not have been hit";
    EXPECT_EQ(Playermove::coinplayer, 13) << "every coin of the three rows";
    EXPECT_EQ(Playermove::starplayer, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DataMaxLevelReached", 0), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("DataLevel", ""),
              R"({"level":2,"levelType":2,"levelCountToBonus":-1,"bonusStepInterstitialIndex":-1,)"
              R"("bonusLevelIndex":0,"displayLevel":2,"isKeyCollected":false})");
}

// Runs the runner's move step once per frame, as the in-game state does through the level manager.
class LevelDriver : public engine::Component {
public:
    engine::Ref<LevelManager> level;
    void LateUpdate() override {
        if (level) level->UpdateMovePlayer();
    }
};

// Every level scene of the build list loads, and its runner runs into it for five seconds, without a
// log line other than the level manager missing its game manager (there is none here). Each level gets
// a fresh start of the program.
TEST(LevelScenes, EveryLevelSceneLoadsAndRunsQuietly) {
    int count = 0;
    for (int index = 1; index == 1 || index < count; ++index) {
        FreshGameStatics fresh;
        engine::testing::LogCapture log;
        RegisterGameTypes();
        LoadGameSounds(RUNNER_SOURCE_DIR "/content");
        LoadGameData(RUNNER_SOURCE_DIR "/content");
        engine::World world(RUNNER_SOURCE_DIR "/content");
        ASSERT_TRUE(world.scenes().LoadBuildList());
        count = world.scenes().sceneCountInBuildSettings();
        ASSERT_GE(count, 7) << "main, two bonus levels, the tutorial and three normal levels at least";
        SCOPED_TRACE(world.scenes().buildList()[static_cast<size_t>(index)].path);

        world.scenes().LoadScene(index);
        for (int i = 0; i < 2; ++i)
            world.Tick(1.0 / 60.0);
        const std::vector<LevelManager*> levels = world.FindObjectsOfType<LevelManager>();
        ASSERT_EQ(levels.size(), 1u);
        ASSERT_TRUE(levels[0]->Player) << "the level manager names its runner";
        world.CreateGameObject("Driver")->AddComponent<LevelDriver>()->level = levels[0];
        Playermove::daplay = 1;
        levels[0]->Player->RUNpose();
        for (int i = 0; i < 5 * 60; ++i)
            world.Tick(1.0 / 60.0);
        EXPECT_GT(Playermove::getz, 10) << "the runner ran";
        for (const auto& line : log.lines)
            if (line.text != "LevelManager: no GameManager to report to") ADD_FAILURE() << line.text;
    }
}

// A way through each normal level: the arrow keys a player presses and where. Each level is won on its
// route without a hit, so every level can be beaten.
struct LevelRoute {
    int level;
    std::vector<RouteStep> route;
};

void PrintTo(const LevelRoute& route, std::ostream* os) {
    *os << "level " << route.level;
}

class NormalLevels : public ScenarioTest, public ::testing::WithParamInterface<LevelRoute> {};

TEST_P(NormalLevels, CanBeWonOnItsRoute) {
    OpenLobby(GetParam().level);
    EXPECT_EQ(world.scenes().GetSceneAt(1).buildIndex, 3 + GetParam().level);
    TapPlay();
    FollowRoute(GetParam().route);
    EXPECT_TRUE(InState(GameState::END_GAME));
    EXPECT_EQ(Playermove::gameflag, 1)
        << "hit by " << touch::reason.value_or("an enemy") << " at z " << Playermove::getz;
    const int normalLevels = world.scenes().sceneCountInBuildSettings() - 4;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DataMaxLevelReached", 0),
              std::min(GetParam().level + 1, normalLevels));
}

constexpr KeyCode L = KeyCode::LeftArrow, R = KeyCode::RightArrow, U = KeyCode::UpArrow,
                  D = KeyCode::DownArrow;

INSTANTIATE_TEST_SUITE_P(
    Content, NormalLevels,
    ::testing::Values(  //
        LevelRoute{1, {{44, L}, {90, R}}}, LevelRoute{2, {{45, R}, {127.5f, D}, {140, L}, {171, U}}},
        LevelRoute{3, {{16, D}, {115, L}}},
        LevelRoute{4, {{57, U}, {117, U}, {122, L}, {147, D}, {192, R}, {242, U}}},
        LevelRoute{5, {{5, L}, {44, R}, {147, U}, {158, R}, {211, D}}},
        LevelRoute{6, {{45, L}, {87, U}, {110, R}, {113, R}, {150, L}, {153, L}, {240, R}, {266, U}}},
        LevelRoute{7,
                   {{8, R},
                    {70, L},
                    {107, D},
                    {152, U},
                    {185, R},
                    {210, L},
                    {213, L},
                    {261, U},
                    {300, R},
                    {303, R}}},
        LevelRoute{8,
                   {{48, L},
                    {117, U},
                    {187, D},
                    {200, R},
                    {217, D},
                    {271, U},
                    {285, R},
                    {312, L},
                    {315, L},
                    {352, U},
                    {398, R}}}),
    [](const auto& param) { return "Level" + std::to_string(param.param.level); });

}  // namespace
}  // namespace game::testing
