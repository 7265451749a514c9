/*
 * Runs fill tweens on an image frame by frame and checks the fill on the way, at the end, past the
 * edge of its range and after the image is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/UiTweens.h"

namespace engine {
namespace {

class UiTweensTest : public testing::UiTest {};

TEST_F(UiTweensTest, FillAmountTweensWithinRangeAndEndsWithTheImage) {
    Image* bar = MakeImage("Bar", canvas);
    bar->SetFillAmount(0);
    TweenHandle fill = UiTweens::FillAmount(*bar, 1, 1).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.02f);
    Frames(31);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_FALSE(fill.IsActive());

    // An end past the range: the fill stops at the edge.
    UiTweens::FillAmount(*bar, -3, 0.5f).SetEase(Ease::Linear);
    // Six frames are about 0.1 of the 0.5 seconds, so the fill has gone a fifth of the way from 1
    // to -3, to about 0.2. It reaches 0 long before the tween ends and must stay there.
    Frames(6);
    EXPECT_GT(bar->fillAmount(), 0.0f);
    Frames(30);
    EXPECT_EQ(bar->fillAmount(), 0.0f);

    TweenHandle drain = UiTweens::FillAmount(*bar, 1, 5);
    Destroy(bar->gameObject());
    Frames(2);
    EXPECT_FALSE(drain.IsActive());
}

}  // namespace
}  // namespace engine
