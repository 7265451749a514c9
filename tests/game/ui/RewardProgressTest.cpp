#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/services/ZorvikRemoteConfig.h"
#include "tests/game/ui/RewardScreensFixture.h"

namespace {

using game::testing::RewardScreensTest;

// The end-of-level reward cycle as the win screen and the reward popup run it, on a table whose first
// reward (hat 1) takes 2 wins and whose second (pet 3) takes 4.
class RewardProgressTest : public RewardScreensTest {
protected:
    // One won level as the end-game state shows it; the screen closes again before the next one.
    void Win() {
        if (win().IsShow()) win().OnBackPressed();
        ui().OpenUiWin(100);
    }
    int Percent() const { return std::stoi(win().txtProcessReward->text); }
    int Index() const { return store().GetCurrentIndexRewardEndGame(); }
    int Count() const { return store().GetProcessReceiveRewardEndGame(); }
};

TEST_F(RewardProgressTest, TwoWinsFillTheBarAndOfferTheRewardASecondLater) {
    StartGame();
    Win();
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(win().iconReward->sprite, "Hat1");
    EXPECT_EQ(win().iconRewardBg->sprite, "Hat1");
    EXPECT_EQ(win().iconReward->GetComponent<engine::RectTransform>()->sizeDelta, engine::Vector2(64, 48));
    EXPECT_FALSE(Shown(win().txtCoinReward.get()));
    EXPECT_FLOAT_EQ(win().imgProcessReward->fillAmount(), 0);
    Frames(8, kStep);
    EXPECT_EQ(win().txtProcessReward->text, "50%");
    EXPECT_FLOAT_EQ(win().imgProcessReward->fillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(win().iconReward->fillAmount(), 0.5f);
    Frames(8, kStep);
    EXPECT_FALSE(popup().IsShow());

    Win();
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(Index(), 0);
    Frames(1, kStep);
    // The number counts on from the percentage shown last, while the bar starts again from empty.
    EXPECT_GT(Percent(), 50);
    EXPECT_LT(win().imgProcessReward->fillAmount(), 0.5f);
    Frames(6, kStep);
    EXPECT_FALSE(popup().IsShow());
    Frames(1, kStep);
    EXPECT_EQ(win().txtProcessReward->text, "100%");
    ASSERT_TRUE(popup().IsShow());
    EXPECT_EQ(popup()._reward.Type, TypeEquipment::HAT);
    EXPECT_EQ(popup()._reward.Id, 1);
    EXPECT_EQ(popup().imgIcon->sprite, "Hat1");
    EXPECT_TRUE(Shown(popup().btnVideo.get()));
    EXPECT_TRUE(Shown(popup().btnClose.get()));
    EXPECT_FALSE(Shown(popup().btnClaim.get()));
    EXPECT_FALSE(Shown(popup().txtCoinReplace.get()));

    // Refused: the next win counts toward pet 3, and the number counts down from 100.
    popup().OnClickBtnClose();
    EXPECT_FALSE(popup().IsShow());
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Count(), 0);
    Win();
    Frames(1, kStep);
    EXPECT_LT(Percent(), 100);
    EXPECT_GT(Percent(), 25);
    Frames(7, kStep);
    EXPECT_EQ(win().txtProcessReward->text, "25%");
    EXPECT_EQ(win().iconReward->sprite, "Pet3");
}

TEST_F(RewardProgressTest, PercentagesTruncateTowardZero) {
    UseRewards({{{TypeEquipment::HAT, 2, 3, 50}}});
    StartGame();
    for (const char* expected : {"33%", "66%", "100%"}) {
        Win();
        Frames(8, kStep);
        EXPECT_EQ(win().txtProcessReward->text, expected);
    }
}

TEST_F(RewardProgressTest, AnOwnedItemIsOfferedAsItsReplacementCoins) {
    StartGame();
    store().SetUnlockSkin(TypeEquipment::HAT, 1);
    store().SetProcessReceiveRewardEndGame(1);
    const int gold = gm().profile->GetGold();
    Win();
    EXPECT_EQ(win().iconReward->sprite, "Coin");
    EXPECT_EQ(win().iconRewardBg->sprite, "Coin");
    EXPECT_TRUE(Shown(win().txtCoinReward.get()));
    EXPECT_EQ(win().txtCoinReward->text, "+100");
    Frames(8, kStep);
    ASSERT_TRUE(popup().IsShow());
    EXPECT_EQ(popup().imgIcon->sprite, "Coin");
    EXPECT_TRUE(Shown(popup().txtCoinReplace.get()));
    EXPECT_EQ(popup().txtCoinReplace->text, "+100");

    popup().OnRewardedVideo(1);
    EXPECT_EQ(gm().profile->GetGold(), gold + 100);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Count(), 0);
    EXPECT_FALSE(popup().IsShow());
    EXPECT_FALSE(gm().isShowInter);  // the next interstitial request is skipped once
}

TEST_F(RewardProgressTest, AWatchedVideoGrantsAndEquipsTheItem) {
    StartGame();
    ui().OpenPopupReward(rewards.Datas[1], TypeDialogReward::END_GAME);
    popup().OnRewardedVideo(1);
    EXPECT_TRUE(store().GetUnlockSkin(TypeEquipment::PET, 3));
    EXPECT_EQ(store().GetIdEquipSkin(TypeEquipment::PET), 3);
    EXPECT_EQ(Index(), 1);
    EXPECT_FALSE(popup().IsShow());
}

// The reward taken for a watched video; the next interstitial request (the win screen's return to the
// lobby) is then skipped once.
TEST_F(RewardProgressTest, TheRewardVideoGrantsTheItemAndSkipsTheNextInterstitial) {
    StartGame();
    WinLevel();
    Frames(8, kStep);
    ui().OpenPopupReward(rewards.Datas[0], TypeDialogReward::END_GAME);
    Frames(1, kStep);  // the popup binds its buttons at its first activation
    ASSERT_TRUE(Click(popup().btnVideo));
    EXPECT_EQ(ShowingAd(), "video_reward_end_game");
    WatchAd();
    EXPECT_TRUE(store().GetUnlockSkin(TypeEquipment::HAT, 1));
    EXPECT_EQ(store().GetIdEquipSkin(TypeEquipment::HAT), 1);
    EXPECT_EQ(Index(), 1);
    EXPECT_FALSE(popup().IsShow());

    win().OnClickBtnNoThank();
    Frames(4, kStep);
    EXPECT_FALSE(win().IsShow());
    EXPECT_EQ(ShowingAd(), "");
    EXPECT_TRUE(gm().isShowInter);  // re-armed for the next request
}

TEST_F(RewardProgressTest, WithoutAVideoNothingIsGranted) {
    ads().SetSettings({.fill = 0});
    StartGame();
    Frames(8, kStep);
    ui().OpenPopupReward(rewards.Datas[0], TypeDialogReward::END_GAME);
    popup().OnClickBtnVideo();
    EXPECT_EQ(messages, std::vector<std::string>{"No Video!"});
    EXPECT_TRUE(popup().IsShow());
    EXPECT_FALSE(store().GetUnlockSkin(TypeEquipment::HAT, 1));
    EXPECT_EQ(Index(), 0);
}

// Refusing the reward passes the interstitial gate ("no_receive_gift") only above displayed level 5.
TEST_F(RewardProgressTest, RefusingFromLevelSixShowsAnInterstitial) {
    StartGame();
    Frames(8, kStep);
    for (const auto& [level, ad] : {std::pair{5, ""}, std::pair{6, "no_receive_gift"}}) {
        store().GetDataLevel()->SetDisplayLevel(level);
        ui().OpenPopupReward(rewards.Datas[0], TypeDialogReward::END_GAME);
        Frames(1, kStep);
        ASSERT_TRUE(Click(popup().btnClose));
        EXPECT_FALSE(popup().IsShow());
        EXPECT_EQ(ShowingAd(), ad) << "level " << level;
    }
}

// Refusing moves on to the next reward while the remote flag says so (its default), and keeps the same
// reward, to be earned again from nothing, when the flag is off.
TEST_F(RewardProgressTest, RefusingMovesOnOnlyWhileTheRemoteFlagSaysSo) {
    StartGame();
    Frames(8, kStep);
    for (const auto& [flag, index] : {std::pair{"", 1}, std::pair{"true", 1}, std::pair{"false", 0}}) {
        if (*flag) ZorvikRemoteConfig::Activate({{ZorvikRemoteConfig::kNextRewardEndGameUserLoseIt, flag}});
        // One win counted toward the first reward; the next fills the bar and offers it a second later.
        store().SetCurrentIndexRewardEndGame(0);
        store().SetProcessReceiveRewardEndGame(1);
        Win();
        Frames(9, kStep);
        ASSERT_TRUE(popup().IsShow());
        ASSERT_TRUE(Click(popup().btnClose));
        EXPECT_EQ(Index(), index) << "flag '" << flag << "'";
        EXPECT_EQ(Count(), 0) << "flag '" << flag << "'";
    }
}

TEST_F(RewardProgressTest, AnIndexPastTheTableStartsItAgain) {
    StartGame();
    store().SetCurrentIndexRewardEndGame(2);
    Win();
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(win().iconReward->sprite, "Hat1");
}

// Stored counters anywhere in int's range: a count at the limit completes the reward without wrapping
// negative, a count below zero starts from nothing, and moving past an index at the limit stays there
// until the next win starts the table again.
TEST_F(RewardProgressTest, StoredCountersAtIntsLimitsStayInRange) {
    StartGame();
    store().SetCurrentIndexRewardEndGame(INT_MAX);
    store().SetProcessReceiveRewardEndGame(INT_MAX);
    Win();
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Count(), 0) << "the saturated count reached the goal";
    Frames(8, kStep);
    EXPECT_EQ(win().txtProcessReward->text, "100%") << "a full bar, not more";
    EXPECT_FLOAT_EQ(win().imgProcessReward->fillAmount(), 1);
    ASSERT_TRUE(popup().IsShow());

    store().SetCurrentIndexRewardEndGame(INT_MAX);
    popup().OnClickClaim();
    EXPECT_EQ(Index(), INT_MAX);

    store().SetProcessReceiveRewardEndGame(-7);
    log.lines.clear();
    Win();
    EXPECT_TRUE(log.Contains("stored \"ProcessReceiveEndGame\" is -7; counted from 0"));
    EXPECT_EQ(Index(), 0);
    EXPECT_EQ(Count(), 1);
    Frames(8, kStep);
    EXPECT_EQ(win().txtProcessReward->text, "50%");
}

TEST_F(RewardProgressTest, ASecondOpeningLeavesTheFirstRewardOnScreen) {
    StartGame();
    ui().OpenPopupReward(rewards.Datas[0], TypeDialogReward::END_GAME);
    ui().OpenPopupReward(rewards.Datas[1], TypeDialogReward::LUCKY_WHEEL);
    EXPECT_EQ(popup()._reward.Id, 1);
    EXPECT_EQ(popup().imgIcon->sprite, "Hat1");
    EXPECT_TRUE(Shown(popup().btnVideo.get()));
    EXPECT_FALSE(Shown(popup().btnClaim.get()));
}

TEST_F(RewardProgressTest, ThePopupSaysWhatTheRewardIs) {
    struct Case {
        RewardEndGame reward;
        bool owned;
        TypeDialogReward mode;
        const char* name;
    };
    const Case cases[] = {
        {{TypeEquipment::HAT, 1, 2, 100}, false, TypeDialogReward::END_GAME, "NEW HAT!"},
        {{TypeEquipment::PET, 3, 4, 200}, true, TypeDialogReward::END_GAME, "200 COINS"},
        {{TypeEquipment::SKIN, 2, 1, 50}, false, TypeDialogReward::LUCKY_WHEEL, "NEW SKIN!"},
        {{TypeEquipment::SKILL, 1, 1, 50}, false, TypeDialogReward::END_GAME, "NEW SKILL!"}};
    StartGame();
    for (const Case& c : cases) {
        if (c.owned) store().SetUnlockSkin(c.reward.Type, c.reward.Id);
        ui().OpenPopupReward(c.reward, c.mode);
        EXPECT_EQ(popup().txtRewardName->text, c.name);
        popup().OnBackPressed();
    }
}

TEST_F(RewardProgressTest, ThePlainDisplayOnlyClaims) {
    StartGame();
    store().SetUnlockSkin(TypeEquipment::PET, 3);
    ui().OpenPopupReward(rewards.Datas[1], TypeDialogReward::LUCKY_WHEEL);
    EXPECT_TRUE(Shown(popup().btnClaim.get()));
    EXPECT_FALSE(Shown(popup().btnVideo.get()));
    EXPECT_FALSE(Shown(popup().btnClose.get()));
    EXPECT_FALSE(Shown(popup().txtCoinReplace.get()));  // owned, but the display shows no coins
    EXPECT_EQ(popup().imgIcon->sprite, "Coin");
    EXPECT_FALSE(Shown(popup().objParentRewards.get()));
    popup().ActiveReward();
    EXPECT_TRUE(Shown(popup().objParentRewards.get()));

    store().SetProcessReceiveRewardEndGame(1);
    popup().OnClickClaim();
    EXPECT_FALSE(popup().IsShow());
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Count(), 0);
}

// The rate prompt's turn comes with the first win that does not complete a reward at or above the
// remote threshold (1000 by default), once per installation, and only the win screen shows the prompt.
struct RateCase {
    int displayLevel;
    int countBefore;
    bool winScreen;
    int showRate;
    bool prompt;
};

class RateTurnTest : public RewardProgressTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateTurnTest, OneTurnFromTheThreshold) {
    const RateCase c = GetParam();
    StartGame();
    store().GetDataLevel()->SetDisplayLevel(c.displayLevel);
    store().SetProcessReceiveRewardEndGame(c.countBefore);
    if (c.winScreen) {
        ui().OpenUiWin(100);
    } else {
        auto* show = world.FindObjectOfType<PopupShowRewards>(true);
        show->Show(true, true);
        EXPECT_TRUE(show->IsShow());
        EXPECT_EQ(Count(), 1);
    }
    Frames(3, kStep);
    EXPECT_FALSE(RatePromptShown());
    Frames(1, kStep);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), c.showRate);
    EXPECT_EQ(RatePromptShown(), c.prompt);
}

INSTANTIATE_TEST_SUITE_P(Levels, RateTurnTest,
                         ::testing::Values(RateCase{999, 0, true, 0, false},   // below the threshold
                                           RateCase{1000, 1, true, 0, false},  // the win completes a reward
                                           RateCase{1000, 0, true, 1, true},   // the turn, shown 0.5 s later
                                           RateCase{1200, 0, false, 1,
                                                    false}));  // the popup takes it silently

}  // namespace
