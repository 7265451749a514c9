#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "sdk/review/ReviewService.h"
#include "support/WorldFixture.h"

namespace sdk {
namespace {

constexpr double kStep = 0.125;  // exact in binary, so clock sums hit the delay exactly

// Runs `ask` in its first Update, as a game's button handler would.
class Asker : public engine::Component {
public:
    std::function<void()> ask;
    void Update() override {
        if (auto once = std::exchange(ask, nullptr)) once();
    }
};

class ReviewServiceTest : public engine::testing::WorldTest {
protected:
    ReviewService& review = world.Get<ReviewService>();
    std::optional<bool> answer;
    int answers = 0;
    void Ask() {
        review.RequestReview([this](bool ran) {
            answer = ran;
            ++answers;
        });
    }
};

TEST_F(ReviewServiceTest, AnswersOnceAfterTheDelayNeverInsideTheCall) {
    for (const bool fail : {false, true}) {
        answer.reset();
        answers = 0;
        review.SetSettings({.delay = 0.5, .fail = fail});
        Ask();
        EXPECT_FALSE(answer) << "answered inside the call";
        Frames(3, kStep);  // 0.375 s
        EXPECT_FALSE(answer);
        Frames(1, kStep);  // 0.5 s
        EXPECT_EQ(answer, std::optional<bool>(!fail));
        Frames(8, kStep);
        EXPECT_EQ(answers, 1);
    }
}

TEST_F(ReviewServiceTest, WithNoDelayStillAnswersInALaterFrame) {
    review.SetSettings({.delay = 0, .fail = false});
    // Asked during a frame's updates: that frame's step 8 must not answer it.
    world.CreateGameObject("asker")->AddComponent<Asker>()->ask = [this] { Ask(); };
    Frames(1, kStep);
    EXPECT_FALSE(answer);
    Frames(1, kStep);
    EXPECT_EQ(answer, std::optional<bool>(true));

    // An answer that asks again is answered in a later frame, not in the same pass.
    answers = 0;
    review.RequestReview([this](bool) {
        ++answers;
        Ask();
    });
    Frames(1, kStep);
    EXPECT_EQ(answers, 1);
    Frames(1, kStep);
    EXPECT_EQ(answers, 2);
}

TEST(ReviewSettingsTest, BadValuesAreLoggedAndKeepTheirDefaults) {
    engine::testing::LogCapture log;
    const auto path = std::filesystem::path(::testing::TempDir()) / "review-settings.json";
    const auto load = [&](const char* text) {
        std::ofstream(path) << text;
        return ReviewSettings::Load(path.string());
    };
    const ReviewSettings defaults;

    ReviewSettings s = load(R"({"delay": 0.25, "fail": true})");
    EXPECT_EQ(s.delay, 0.25);
    EXPECT_TRUE(s.fail);
    EXPECT_TRUE(log.lines.empty());

    s = load(R"({"delay": -1, "fail": "yes"})");
    EXPECT_EQ(s.delay, defaults.delay);
    EXPECT_EQ(s.fail, defaults.fail);
    EXPECT_TRUE(log.Contains("\"delay\""));
    EXPECT_TRUE(log.Contains("\"fail\""));

    s = load(R"({"delay": "2"})");
    EXPECT_EQ(s.delay, defaults.delay);
}

}  // namespace
}  // namespace sdk
