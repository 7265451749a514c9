// What a level's scripts make while it runs (the enemy row's enemies, the coin row's coins) belongs to the
// level and goes with it: a level reloaded twice has one row of enemies, and a level played after
// another picks up only its own coins.
#include <gtest/gtest.h>

#include <string>

#include "game/scenario/ScenarioFixture.h"
#include "game/track/Collectibles.h"
#include "game/track/HazardContact.h"

namespace game::testing {
namespace {

class LevelOwnership : public ScenarioTest {
protected:
    // That level, as a retry or the next level loads it; waits for its lobby.
    void LoadLevel(int level, LevelType type = LevelType::NormalLevel) {
        GameManager::Instance()->dataLevel->SetLevelType(type);
        GameManager::Instance()->dataLevel->SetLevel(level);
        GameManager::Instance()->LoadLevel();
        states.clear();
        ASSERT_TRUE(FramesUntil([&] { return InState(GameState::LOBBY); }, 60));
        Frame();
    }
    size_t Enemies() const {
        return world.FindObjectsOfType<touchandjump>(true).size() +
               world.FindObjectsOfType<jumpshell>(true).size();
    }
    // Coins outside the loaded level scene.
    int StrayCoins() {
        const engine::SceneId level = world.scenes().GetSceneAt(1).id;
        int stray = 0;
        for (const SpinningCoin* coin : world.FindObjectsOfType<SpinningCoin>(true))
            stray += coin->gameObject()->scene() != level;
        return stray;
    }
    // Play with no input until the runner's end; the coins it put in the wallet.
    int PlayPassively() {
        const int before = GameManager::Instance()->profile->GetGold();
        TapPlay();
        EXPECT_TRUE(FramesUntil([&] { return InState(GameState::END_GAME); }, 60 * 60));
        return GameManager::Instance()->profile->GetGold() - before;
    }
};

TEST_F(LevelOwnership, ALevelReloadedTwiceHasOneEnemyRow) {
    OpenLobby(5);
    const size_t enemies = Enemies();
    EXPECT_EQ(enemies, 4u) << "the row's three and one placed by hand";
    LoadLevel(5);
    LoadLevel(5);
    EXPECT_EQ(Enemies(), enemies);
}

TEST_F(LevelOwnership, ALevelAfterAnotherPaysOnlyItsOwnCoins) {
    // The first bonus level's runner runs to its finish down the middle lane, where level 7's coin row
    // places coins too.
    OpenLobby(7);
    LoadLevel(1, LevelType::Bonus);
    const int alone = PlayPassively();
    LoadLevel(7);
    LoadLevel(1, LevelType::Bonus);
    EXPECT_EQ(StrayCoins(), 0);
    EXPECT_EQ(PlayPassively(), alone);
}

}  // namespace
}  // namespace game::testing
