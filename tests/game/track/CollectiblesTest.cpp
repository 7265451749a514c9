#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/flow/GameManager.h"
#include "game/track/Collectibles.h"
#include "game/track/Starplayer.h"
#include "game/track/TrackTestSupport.h"
#include "game/track/volumesouce.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class CollectiblesTest : public game::testing::TrackTest {
protected:
    CollectiblesTest() { MakeRunner(); }

    static bool Shown(GameObject* pickup) {
        return pickup->transform()->Find("Mesh")->gameObject()->activeSelf();
    }
    static bool Sparkling(GameObject* coin) {
        return coin->transform()->Find("Sparkle")->gameObject()->activeInHierarchy();
    }
    static bool Sounding(GameObject* pickup) {
        return pickup->GetComponent<engine::AudioSource>()->isPlaying();
    }
};

TEST_F(CollectiblesTest, CoinCountsOncePerEntryAndHidesButStays) {
    GameObject* coin = Spawn("Track/Coin", {0, 0, 40});
    Frames(2);
    const Vector3 at = coin->transform()->position();
    EXPECT_TRUE(at.x == 0 || at.x == 2.5f || at.x == -2.5f) << at.x;
    EXPECT_EQ(coin->GetComponent<engine::Rigidbody>()->angularVelocity, (Vector3{0, 45, 0}));

    RunnerTo(at);
    EXPECT_EQ(Playermove::coinplayer, 1);
    EXPECT_FALSE(Shown(coin));
    EXPECT_TRUE(Sparkling(coin));
    EXPECT_TRUE(Sounding(coin));
    RunnerTo(at + Vector3{0, 0, 0.1f});  // still inside: no new entry
    EXPECT_EQ(Playermove::coinplayer, 1);
    RunnerAway();
    RunnerTo(at);  // hidden, not gone: a new entry counts again
    EXPECT_EQ(Playermove::coinplayer, 2);
}

TEST_F(CollectiblesTest, EachPickedCoinCreditsTheWalletOnceInItsNextFrameStep) {
    auto* store = world.CreateGameObject("Data")->AddComponent<PlayerDataManager>();
    GameObject* managerObject = world.CreateGameObject("GameManager");
    managerObject->SetActive(false);
    managerObject->AddComponent<GameManager>()->playerDataManager = store;
    managerObject->SetActive(true);
    Profile& wallet = *GameManager::Instance()->profile;
    GameObject* coin = Spawn("Track/SpinningCoin", {0, 0, 40});
    Frames(2);
    const int balance = wallet.GetGold();
    // Contacts come in the physics step, before the frame's per-frame work: the coin counts at the
    // contact and credits the wallet in the per-frame step that follows it, once.
    PutRunner({0, 0, 40});
    while (Playermove::coinplayer == 0 && Now() < 1)
        Frames(1);
    EXPECT_EQ(Playermove::coinplayer, 1);
    EXPECT_EQ(wallet.GetGold(), balance + 1);
    Frames(5);
    EXPECT_EQ(wallet.GetGold(), balance + 1);
    RunnerAway();
    RunnerTo({0, 0, 40});
    EXPECT_EQ(Playermove::coinplayer, 2);
    EXPECT_EQ(wallet.GetGold(), balance + 2);
    EXPECT_FALSE(Shown(coin));
}

TEST_F(CollectiblesTest, CoinWithTheSoundSwitchOffCountsAndSparklesSilently) {
    volumesouce::volumesound = -1;
    GameObject* coin = Spawn("Track/SpinningCoin", {0, 0, 40});
    Frames(2);
    RunnerTo({0, 0, 40});
    EXPECT_EQ(Playermove::coinplayer, 1);
    EXPECT_TRUE(Sparkling(coin));
    EXPECT_FALSE(Sounding(coin));
}

TEST_F(CollectiblesTest, HazardHidesTheCoinWithoutCountingAndTheRunnerStillTakesIt) {
    GameObject* coin = Spawn("Track/Coin", {0, 0, 40});
    GameObject* spinning = Spawn("Track/SpinningCoin", {-2.5f, 0, 60});
    Frames(2);
    const Vector3 at = coin->transform()->position();
    Body("Hammer", "Trap", at + Vector3{0, 1, 0});
    Body("Hammer", "Trap", {-2.5f, 1, 60});
    Frames(3);
    EXPECT_FALSE(Shown(coin));
    EXPECT_TRUE(Shown(spinning));  // the spinning coin does not hide behind hazards
    EXPECT_EQ(Playermove::coinplayer, 0);
    EXPECT_EQ(spinning->transform()->position().x, -2.5f);  // and keeps its place
    RunnerTo(at);
    EXPECT_EQ(Playermove::coinplayer, 1);
}

TEST_F(CollectiblesTest, SideLaneSnapKeepsTheMiddle) {
    for (const auto& [x, snapped] : {std::pair{-0.3f, -2.5f}, {0.0f, 0.0f}, {0.1f, 2.5f}, {4.0f, 2.5f}}) {
        GameObject* o = world.CreateGameObject("Snapped");
        o->transform()->SetPosition({x, 1, 20});
        o->AddComponent<resetcoin>();
        Frames(1);
        EXPECT_EQ(o->transform()->position(), (Vector3{snapped, 1, 20})) << x;
    }
}

TEST_F(CollectiblesTest, StarRaisesTheFlagLeavesTheTrackAndGoesASecondLater) {
    engine::Ref<GameObject> star = Spawn("Track/Star", {0, 0, 30});
    Body("Hazard", "Trap", {0, 1.2f, 30});
    Frames(3);
    EXPECT_EQ(Starplayer::starcheck, 0);
    const double touched = Now();
    RunnerTo({0, 0, 30});
    EXPECT_EQ(Starplayer::starcheck, 1);
    EXPECT_EQ(star->transform()->position(), Vector3::zero());
    EXPECT_TRUE(Sounding(star.get()));
    FramesUntil(touched + 0.95);
    EXPECT_TRUE(star);
    FramesUntil(touched + 1.1);
    EXPECT_FALSE(star);

    // With the sound switch off a star is taken silently, as a coin is.
    volumesouce::volumesound = -1;
    Starplayer::starcheck = 0;
    GameObject* quiet = Spawn("Track/Star", {0, 0, 60});
    Frames(2);
    RunnerTo({0, 0, 60});
    EXPECT_EQ(Starplayer::starcheck, 1);
    EXPECT_FALSE(Sounding(quiet));
}

TEST_F(CollectiblesTest, CoinLabelIsRightAlignedOverZerosAndStarLabelEndsInTheCount) {
    auto* coins = world.CreateGameObject("Coins")->AddComponent<ScorePlayer>();
    auto* stars = world.CreateGameObject("Stars")->AddComponent<Starcoreplayer>();
    Frames(1);
    // Without a text mesh the count is kept but cannot be shown.
    EXPECT_TRUE(log.Contains("ScorePlayer on 'Coins' has no TextMesh"));
    EXPECT_TRUE(log.Contains("Starcoreplayer on 'Stars' has no TextMesh"));
    EXPECT_EQ(coins->text(), "0000");
    EXPECT_EQ(stars->text(), "Star x0");
    // The counters only grow; each step is one frame of the labels.
    for (const auto& [count, shown] :
         {std::pair{7, "0007"}, {9, "0009"}, {10, "0010"}, {123, "0123"}, {9999, "9999"}, {12345, "12345"}}) {
        Playermove::coinplayer = count;
        Frames(1);
        EXPECT_EQ(coins->text(), shown);
        EXPECT_EQ(coins->scorecoin, std::to_string(count));
    }
    for (int count = 1; count <= 3; ++count) {
        Playermove::starplayer = count;
        Frames(1);
        EXPECT_EQ(stars->text(), "Star x" + std::to_string(count));
    }
}

// The labels of the level template: picking things up changes what their text meshes show, the text is
// measured without a renderer, and the labels travel with the runner at its height of old.
TEST_F(CollectiblesTest, TheScoreLabelsShowWhatIsPickedUpAndRideAlongWithTheRunner) {
    RunnerTo({0, 0, 0});
    GameObject* labels = Spawn("Track/ScoreLabels", {0, 3, 0});
    GameObject* coin = Spawn("Track/SpinningCoin", {0, 0, 30});
    Frames(1);
    auto* coinText = labels->transform()->Find("Coins")->gameObject()->GetComponent<engine::TextMesh>();
    auto* starText = labels->transform()->Find("Stars")->gameObject()->GetComponent<engine::TextMesh>();
    ASSERT_NE(coinText, nullptr);
    ASSERT_NE(starText, nullptr);
    EXPECT_EQ(coinText->text, "0000");
    EXPECT_EQ(starText->text, "Star x0");
    const engine::Rect box = coinText->Bounds();
    EXPECT_GT(box.width, 4 * 0.5f * coinText->characterSize);  // four bold digits
    EXPECT_NEAR(box.height, coinText->characterSize, 1e-4f);
    const Vector3 start = coinText->transform()->position();

    RunnerTo(coin->transform()->position());
    EXPECT_EQ(coinText->text, "0001");
    // The runner counts a star it touched on its next move step (starcheck); the label follows the count.
    Playermove::starplayer = 1;
    Frames(1);
    EXPECT_EQ(starText->text, "Star x1");

    // A lane to the right, 40 on and in the air: the labels keep their place from the runner, not its jump.
    RunnerTo({2.5f, 1.5f, 40});
    const Vector3 moved = coinText->transform()->position() - start;
    EXPECT_NEAR(moved.x, 2.5f, 1e-4f);
    EXPECT_NEAR(moved.y, 0, 1e-4f);
    EXPECT_NEAR(moved.z, 40, 1e-4f);
}

}  // namespace
