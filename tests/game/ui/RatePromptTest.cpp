// The rate prompt as the game's own template makes it: stars chosen any number of times (the last choice
// counts), a confirm that needs a star and sends five stars to the store page, and the in-app review
// flow's two endings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/PopupRateGame.h"
#include "sdk/links/LinkOpener.h"
#include "sdk/review/ReviewService.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

class RatePromptTest : public UiTest {
protected:
    RatePromptTest() {
        sdk::LinkOpener::Current().linkOpened.Add(
            [this](const std::string& url, bool) { links.push_back(url); });
        prompt = PopupRateGame::Instance();
        prompt->Show();
        Frames(1);  // the prompt wires its stars at its first activation
    }
    // The stars as shown, "*" full and "." empty.
    std::string Stars() const {
        std::string shown;
        for (const auto& image : prompt->listImgStar)
            shown += image->sprite == prompt->listSprStar[1] ? '*' : '.';
        return shown;
    }
    bool Click(const engine::Ref<engine::Button>& button) {
        return button && world.Get<engine::UiSystem>().Click(*button);
    }
    bool Open() const { return prompt->gameObject()->activeSelf(); }

    PopupRateGame* prompt = nullptr;
    std::vector<std::string> links;
};

TEST_F(RatePromptTest, OpensWithFiveEmptyStarsAndReportsItself) {
    ASSERT_EQ(prompt->listBtnStar.size(), 5u);
    EXPECT_TRUE(prompt->IsShow());
    EXPECT_EQ(Stars(), ".....");
    EXPECT_EQ(prompt->star, 0);
    EXPECT_EQ(shownEvents, (std::vector<std::pair<std::string, bool>>{{"PopupRateGame", true}}));
}

TEST_F(RatePromptTest, TheLastStarTappedCounts) {
    ASSERT_TRUE(Click(prompt->listBtnStar[2]));
    EXPECT_EQ(Stars(), "***..");
    EXPECT_EQ(prompt->star, 3);
    EXPECT_TRUE(EffectPlaying());
    ASSERT_TRUE(Click(prompt->listBtnStar[0]));
    EXPECT_EQ(Stars(), "*....");
    EXPECT_EQ(prompt->star, 1);
    ASSERT_TRUE(Click(prompt->listBtnStar[4]));
    EXPECT_EQ(Stars(), "*****");
}

TEST_F(RatePromptTest, ConfirmingWithoutAStarKeepsThePromptOpen) {
    LetEffectsEnd();
    ASSERT_TRUE(Click(prompt->btnConfirm));
    EXPECT_TRUE(Open());
    EXPECT_FALSE(EffectPlaying());
    EXPECT_EQ(shownEvents.size(), 1u);
    EXPECT_TRUE(links.empty());
}

// Fewer than five stars close the prompt; five open the game's page in the store first.
TEST_F(RatePromptTest, ConfirmingClosesThePromptAndFiveStarsOpenTheStore) {
    struct Case {
        int stars;
        std::vector<std::string> links;
    };
    for (const Case& c : {Case{4, {}}, Case{5, {"market://details?id=com.zorvik.threelanerunner"}}}) {
        SCOPED_TRACE(c.stars);
        prompt->Show();
        ASSERT_TRUE(Click(prompt->listBtnStar[c.stars - 1]));
        LetEffectsEnd();
        links.clear();
        shownEvents.clear();
        ASSERT_TRUE(Click(prompt->btnConfirm));
        EXPECT_FALSE(Open());
        EXPECT_TRUE(EffectPlaying());
        EXPECT_EQ(links, c.links);
        EXPECT_EQ(shownEvents, (std::vector<std::pair<std::string, bool>>{{"PopupRateGame", false}}));
    }
}

// The review service answers a later frame; only a failure calls the error action.
TEST_F(RatePromptTest, AFailedReviewCallsTheErrorActionOnce) {
    for (const bool fail : {false, true}) {
        SCOPED_TRACE(fail);
        sdk::ReviewService::Current().SetSettings({.delay = 0, .fail = fail});
        int errors = 0;
        prompt->ShowReview([&errors] { ++errors; });
        ASSERT_NE(prompt->review.playReviewInfoAsyncOperation, nullptr);
        EXPECT_EQ(prompt->review._reviewManager, &sdk::ReviewService::Current());
        EXPECT_FALSE(prompt->review.playReviewInfoAsyncOperation->isDone);
        Frames(2);
        EXPECT_TRUE(prompt->review.playReviewInfoAsyncOperation->isDone);
        EXPECT_EQ(prompt->review.playReviewInfoAsyncOperation->isSuccessful, !fail);
        EXPECT_EQ(errors, fail ? 1 : 0);
    }
}

}  // namespace
}  // namespace game::testing
