// The lobby's countdown widget: the time it shows and the warning of its last five seconds.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/ui/UiRemainTimeToPlay.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

class CountdownTest : public UiTest {
protected:
    CountdownTest() {
        widget = Make<UiRemainTimeToPlay>("Countdown", nullptr, true);
        widget->txtTime = Make<engine::Text>("Time", widget->gameObject(), true);
        SoundManager::Instance();  // made (and its click at creation over) before the checks
        LetEffectsEnd();
    }
    // Whether this SetLayout warned: red text and the over-time sound.
    bool Warned(float time) {
        widget->txtTime->color = engine::Color::white();
        LetEffectsEnd();
        widget->SetLayout(time);
        return widget->txtTime->color == engine::Color::red() && EffectPlaying();
    }
    UiRemainTimeToPlay* widget = nullptr;
};

TEST_F(CountdownTest, ShowsMinutesAndSecondsAndWarnsOnEachChangeUnderFiveSeconds) {
    struct Step {
        float time;
        const char* shown;
        bool warned;
    };
    const Step steps[] = {
        {125.4f, "02:05", false}, {5.0f, "00:05", false}, {4.6f, "00:05", false},
        {4.4f, "00:04", true},    {4.2f, "00:04", false}, {-3.0f, "00:00", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.time);
        EXPECT_EQ(Warned(s.time), s.warned);
        EXPECT_EQ(widget->txtTime->text, s.shown);
    }
    EXPECT_EQ(widget->timeRemain, 0) << "a negative time is kept as 0";

    widget->ActiveUI(false);
    EXPECT_FALSE(widget->gameObject()->activeSelf());
    widget->ActiveUI(true);
    EXPECT_TRUE(widget->gameObject()->activeSelf());
    EXPECT_EQ(widget->txtTime->color, engine::Color::white());
}

}  // namespace
}  // namespace game::testing
