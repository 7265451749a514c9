// UIImageFill: a fill set at once or eased in and out over a time, a new value replacing a running one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Graphic.h"
#include "game/ui/UIImageFill.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

class ImageFillTest : public UiTest {
protected:
    ImageFillTest() {
        fill = Make<UIImageFill>("Fill", nullptr, true);
        fill->image = fill->gameObject()->AddComponent<engine::Image>();
        fill->image->type = engine::ImageType::Filled;
        fill->image->SetFillAmount(0);
    }
    float Amount() const { return fill->image->fillAmount(); }

    UIImageFill* fill = nullptr;
};

TEST_F(ImageFillTest, WithoutATimeTheFillIsSetAtOnceWithinZeroAndOne) {
    struct Case {
        float percent;
        float shown;
    };
    for (const Case c : {Case{0.3f, 0.3f}, Case{1.7f, 1}, Case{-2, 0}, Case{std::nanf(""), 0}}) {
        SCOPED_TRACE(c.percent);
        fill->SetValue(c.percent, 0);
        EXPECT_FLOAT_EQ(Amount(), c.shown);
    }
}

// In-out cubic from 0 to 0.8 over 1 s: an eighth of the way at a quarter, halfway at the half.
TEST_F(ImageFillTest, OverATimeTheFillEasesInAndOut) {
    fill->SetValue(0.8f, 1);
    Frames(1, 0.25);
    EXPECT_NEAR(Amount(), 0.8f * 0.0625f, 1e-4);
    Frames(1, 0.25);
    EXPECT_NEAR(Amount(), 0.4f, 1e-4);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(Amount(), 0.8f);
}

TEST_F(ImageFillTest, ANewValueStopsTheRunningFill) {
    fill->SetValue(1, 1);
    Frames(1, 0.25);
    fill->SetValue(0.2f, 0);
    EXPECT_FALSE(fill->tween.IsActive());
    Frames(4, 0.25);
    EXPECT_FLOAT_EQ(Amount(), 0.2f);
}

}  // namespace
}  // namespace game::testing
