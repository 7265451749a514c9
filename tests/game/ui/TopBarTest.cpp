// The top bar's coin counter: it follows the wallet, counting from the value on screen to the new total
// in 0.3 s, pulses the coin icon and ignores keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/UiTop.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

// A step that adds up exactly, so that the 0.3 s count ends on a frame.
constexpr double kStep = 0.05;

// The fixture builds a wallet and a bar by hand, without a scene. Tests change gold through the
// manager's profile and read the results from the bar's text and the coin's scale.
class TopBarTest : public UiTest {
protected:
    TopBarTest() {
        // The stored total has to be in place before the wallet component is made, so that the bar
        // opens on 50.
        engine::PlayerPrefs::SetInt("GOLD", 50);
        // The wallet of a game manager that does not run the game.
        engine::GameObject* game = world.CreateGameObject("GameManager");
        // The object stays inactive while its parts are joined, so nothing wakes before the wallet
        // is assigned and the manager is disabled. The bar below is built the same way, with its
        // text and coin set first.
        game->SetActive(false);
        manager = game->AddComponent<GameManager>();
        manager->playerDataManager = store = game->AddComponent<PlayerDataManager>();
        manager->SetEnabled(false);
        game->SetActive(true);
        engine::Log::SetEnabled(true);

        engine::GameObject* bar = world.CreateGameObject("Top");
        bar->SetActive(false);
        top = bar->AddComponent<UiTop>();
        top->txtGold = world.CreateGameObject("Gold")->AddComponent<engine::Text>();
        engine::GameObject* coin = world.CreateGameObject("Coin");
        coin->transform()->SetParent(bar->transform());
        top->transCoin = coin->transform();
        bar->SetActive(true);
        Frames(1, kStep);
    }
    std::string Shown() const { return top->txtGold->text; }
    // The text must be a plain number: std::stoi throws when it finds no digits to start with.
    int ShownNumber() const { return std::stoi(Shown()); }
    float CoinScale() const { return top->transCoin->localScale().x; }

    GameManager* manager = nullptr;
    PlayerDataManager* store = nullptr;
    UiTop* top = nullptr;
};

TEST_F(TopBarTest, CountsUpAndDownToTheNewTotalAndPulsesTheCoin) {
    EXPECT_EQ(Shown(), "50") << "the total at once on the first frame";
    EXPECT_EQ(top->tmpCoin, 0);

    manager->profile->AddGold(100, "test");
    EXPECT_EQ(Shown(), "50");
    Frames(1, kStep);
    EXPECT_GT(ShownNumber(), 0) << "the first count starts from 0, not from the total shown";
    EXPECT_LT(ShownNumber(), 150);
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(CoinScale(), 1.4f) << "the pulse peaks after 0.1 s";
    // Two frames have passed, so these four complete the six that make up 0.3 s.
    Frames(4, kStep);
    EXPECT_EQ(Shown(), "150");
    EXPECT_FLOAT_EQ(CoinScale(), 1.0f) << "and is back 0.05 s later";

    manager->profile->AddGold(-120, "test");
    Frames(2, kStep);
    EXPECT_LT(ShownNumber(), 150);
    EXPECT_GT(ShownNumber(), 30);
    Frames(4, kStep);
    EXPECT_EQ(Shown(), "30");
    // The finished count leaves its total here, which is where the next one starts.
    EXPECT_EQ(top->tmpCoin, 30);
}

TEST_F(TopBarTest, ASecondChangeCountsOnFromTheValueShownAndTheEndShowsTheStoredTotal) {
    manager->profile->AddGold(950, "test");  // 1000
    Frames(6, kStep);
    ASSERT_EQ(Shown(), "1000");
    manager->profile->AddGold(1000, "test");  // 2000
    Frames(2, kStep);
    const int midway = ShownNumber();
    ASSERT_GT(midway, 1000);
    ASSERT_LT(midway, 2000);
    // This arrives 0.1 s into the count from 1000 to 2000, so the new count has to take over a
    // number still in motion.
    manager->profile->AddGold(1000, "test");  // 3000
    Frames(1, kStep);
    EXPECT_GE(ShownNumber(), midway) << "from the value on screen, not from 1000 or 0";
    EXPECT_LT(ShownNumber(), 3000);
    // The running count is heading for 3000. Showing 3333 at the end proves that the last step
    // reads the wallet rather than the count's own target.
    store->SetGold(3333);  // changed without telling the bar
    Frames(6, kStep);
    EXPECT_EQ(Shown(), "3333") << "the count's end shows the stored total";
}

TEST_F(TopBarTest, EveryPulseRisesAndFallsAlikeAndOneUnderWayRisesAgainFromWhereItIs) {
    // The four samples fall at 0.05, 0.1, 0.15 and 0.2 s: index 1 is the peak and index 3 is after
    // the pulse has ended.
    const auto pulse = [&] {
        manager->profile->AddGold(10, "test");
        std::vector<float> scales;
        for (int i = 0; i < 4; ++i) {
            Frames(1, kStep);
            scales.push_back(CoinScale());
        }
        return scales;
    };
    const std::vector<float> first = pulse();
    EXPECT_FLOAT_EQ(first[1], 1.4f);
    EXPECT_FLOAT_EQ(first[3], 1.0f);
    // The comparison is exact, so even a small leftover in the scale from the first pulse would
    // fail it.
    EXPECT_EQ(pulse(), first) << "a later pulse plays the same curve";

    manager->profile->AddGold(10, "test");
    Frames(1, kStep);
    const float rising = CoinScale();
    manager->profile->AddGold(10, "test");
    Frames(1, kStep);
    // Had the first pulse simply run on, the scale would be 1.4 by now. Staying below it shows
    // that the second pulse started afresh from the scale reached.
    EXPECT_GT(CoinScale(), rising);
    EXPECT_LT(CoinScale(), 1.4f) << "the new pulse takes its 0.1 s from the scale reached";
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(CoinScale(), 1.4f);
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(CoinScale(), 1.0f);
}

TEST_F(TopBarTest, KeysChangeNothingAndADestroyedBarStopsListening) {
    manager->profile->AddKey(1, "test");
    // Six frames are a full 0.3 s, long enough for a count to show had one begun.
    Frames(6, kStep);
    EXPECT_EQ(Shown(), "50");
    EXPECT_FLOAT_EQ(CoinScale(), 1.0f);
    EXPECT_FALSE(top->tweenCoin.IsActive()) << "no count was started";

    // The bar is the wallet's only listener, so the count of 0 after its destruction shows that it
    // removed itself.
    ASSERT_EQ(store->actionUITop.Count(), 1u);
    engine::Destroy(top->gameObject());
    Frames(1, kStep);
    EXPECT_EQ(store->actionUITop.Count(), 0u);
    manager->profile->AddGold(10, "test");  // nothing left to hear it
}

}  // namespace
}  // namespace game::testing
