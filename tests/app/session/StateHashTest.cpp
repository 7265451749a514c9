// The state hash: the same state gives the same hash, and what it covers (the score, every stored setting,
// by its kind) changes it, floats only beyond their grid of 1/4096.
#include <gtest/gtest.h>

#include "app/session/StateHash.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/runner/Playermove.h"
#include "support/GameFixture.h"

namespace session {
namespace {

// Each test changes one piece of state, the score or a stored setting, and compares HashGameState
// of the fixture's world before and after. The settings are closed around each test and never
// opened on a folder here.
class StateHashTest : public game::testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::PlayerPrefs::Close();
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        GameTest::TearDown();
    }
    std::uint64_t Hash() const { return HashGameState(world); }
};

// Deleting the key must bring back the hash from before it was set, so the hash depends on the
// present state and not on how it was reached.
TEST_F(StateHashTest, TheScoreAndEveryStoredSettingCount) {
    const std::uint64_t empty = Hash();
    EXPECT_EQ(Hash(), empty);
    Playermove::coinplayer = 1;
    const std::uint64_t coin = Hash();
    EXPECT_NE(coin, empty);
    engine::PlayerPrefs::SetInt("SOUND", 0);
    const std::uint64_t intZero = Hash();
    EXPECT_NE(intZero, coin);
    engine::PlayerPrefs::SetFloat("SOUND", 0);
    EXPECT_NE(Hash(), intZero) << "a float 0 is not the int 0";
    engine::PlayerPrefs::SetString("SOUND", "");
    EXPECT_NE(Hash(), intZero);
    engine::PlayerPrefs::DeleteKey("SOUND");
    EXPECT_EQ(Hash(), coin);
}

// On the grid 0.5 is step 2048. Adding 0.00001 gives 2048.04, the same step, while 0.5003 gives
// 2049.2, the next one. Zero and minus zero differ in their bits but share step 0.
TEST_F(StateHashTest, FloatsCountByTheirGrid) {
    struct Case {
        float a, b;
        bool same;
    };
    for (const Case& c : {Case{0.5f, 0.5f + 1e-5f, true}, Case{0.0f, -0.0f, true}, Case{0.5f, 0.5003f, false},
                          Case{1000.25f, 1000.25f, true}, Case{-3, 3, false}}) {
        engine::PlayerPrefs::SetFloat("VOLUME", c.a);
        const std::uint64_t a = Hash();
        engine::PlayerPrefs::SetFloat("VOLUME", c.b);
        EXPECT_EQ(Hash() == a, c.same) << c.a << " and " << c.b;
    }
}

// Small values are padded with leading zeros, so the texts all have the same width.
TEST(StateHashText, IsSixteenLowercaseHexDigits) {
    EXPECT_EQ(HashText(0), "0000000000000000");
    EXPECT_EQ(HashText(0xAF63DC4C8601EC8Cull), "af63dc4c8601ec8c");
}

}  // namespace
}  // namespace session
