/*
 * Tests the store's random draws of names, skin ids and roles, each of which works like a bag:
 * everything comes out once before anything starts over. Since the order is random, the tests draw
 * a whole pass and compare sorted values or counts. A draw count that differs from the bag's size
 * would mix two passes and break these comparisons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/data/NameGenerator.h"
#include "game/data/PlayerDataManager.h"
#include "support/GameFixture.h"

namespace {

class DrawBagsTest : public game::testing::GameTest {
protected:
    PlayerDataManager& store = *world.CreateGameObject("Data")->AddComponent<PlayerDataManager>();
};

// Tallies how often each value occurs, so two lists can be compared whatever their order.
template <class T>
std::map<T, int> Counts(const std::vector<T>& values) {
    std::map<T, int> counts;
    for (const T& v : values)
        ++counts[v];
    return counts;
}

template <class T, class Draw>
std::vector<T> DrawMany(int count, Draw draw) {
    std::vector<T> drawn;
    for (int i = 0; i < count; ++i)
        drawn.push_back(draw());
    return drawn;
}

std::vector<int> Range(int first, int last) {
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

TEST_F(DrawBagsTest, TheNameTableHoldsUberTwiceAndEveryOtherEntryOnce) {
    const std::vector<std::string> table(NameGenerator::Names.begin(), NameGenerator::Names.end());
    EXPECT_EQ(table.front(), "AnarchyAct");
    EXPECT_EQ(table[119], "Ms Game");
    for (const auto& [name, count] : Counts(table)) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(count, name == "Uber" ? 2 : 1) << name;
    }
}

TEST_F(DrawBagsTest, EveryNameComesOutAsOftenAsTheTableHoldsItBeforeANewPass) {
    const std::vector<std::string> table(NameGenerator::Names.begin(), NameGenerator::Names.end());
    // A pass is 154 draws, the size of the table. Equal counts mean that Uber came out twice and
    // the other names once.
    const auto first = DrawMany<std::string>(154, [&] { return store.GetName(); });
    EXPECT_EQ(Counts(first), Counts(table));
    // A random order could in principle equal the table's, but with this many names the chance is
    // negligible.
    EXPECT_NE(first, table);  // drawn at random, not in table order
    const auto second = DrawMany<std::string>(154, [&] { return store.GetName(); });
    EXPECT_EQ(Counts(second), Counts(table));
}

TEST_F(DrawBagsTest, SkinsForOtherPlayersAreOneToTwentyOncePerPassAndClearingStartsANewPass) {
    auto drawn = DrawMany<int>(20, [&] { return store.GetIdSkinOtherPlayer(); });
    EXPECT_NE(drawn, Range(1, 20));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, Range(1, 20));

    // Five draws leave 15 ids in the current pass. Without the clearing, the next 20 draws would
    // take those 15 and then five from a new pass, so ids could repeat.
    for (int i = 0; i < 5; ++i)
        store.GetIdSkinOtherPlayer();
    store.ClearListIdSkin();
    auto after = DrawMany<int>(20, [&] { return store.GetIdSkinOtherPlayer(); });
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, Range(1, 20));
}

TEST_F(DrawBagsTest, RolesAreZeroToSixOncePerPass) {
    // Three passes in a row show that the bag refills by itself after the seventh draw.
    for (int pass = 0; pass < 3; ++pass) {
        auto drawn = DrawMany<int>(7, [&] { return store.GetRoleRandom(); });
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, Range(0, 6)) << "pass " << pass;
    }
}

}  // namespace
