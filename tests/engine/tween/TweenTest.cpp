/*
 * Runs tweens through a test world frame by frame and checks the values, callbacks and handle
 * states that come out. Most tests make a tween over a local float with Linear, advance the world
 * with Tick or Frames, and compare exactly, which works because steps such as 0.25 s and their
 * sums have no rounding error in binary. Where something has to happen inside a frame, a Driver
 * runs the test's lambda in its Update, which comes before the tweens advance. Getters, setters
 * and callbacks capture locals by reference, so no tick may advance a tween after its locals are
 * gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::WorldTest;

// Has no behaviour of its own; it serves as a tween target that is a component other than a
// Transform and dies with its object.
class Idle : public Component {};

// Runs a test's code in its Update.
class Driver : public Component {
public:
    // Comes before the tweens advance in the same frame, so a tween starting in that frame reads
    // what is set here.
    void Update() override {
        if (onUpdate) onUpdate();
    }
    // Set after AddComponent has returned, hence the check for an empty function. It captures the
    // test's locals by reference, so they must outlive the last tick.
    std::function<void()> onUpdate;
};

class TweenTest : public WorldTest {
protected:
    // A linear tween of `value` to `end`.
    static TweenHandle Linear(float& value, float end, float duration) {
        // Both lambdas refer to the caller's variable, so it must outlive the tween. The ease has
        // to be set because the default one is not linear, and the tests count on even steps.
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Angle in degrees between the rotation and the one of these Euler angles.
    static float AngleTo(const Transform& t, const Vector3& euler) {
        // Compares rotations and not their Euler angles, since different angles can describe the
        // same rotation: 350 and -10 degrees about one axis are 0 degrees apart here.
        return Quaternion::Angle(t.rotation(), Quaternion::Euler(euler));
    }
};

TEST_F(TweenTest, LinearFloatHitsTheQuarterValuesAndEndsOnce) {
    float x = 0;
    int updates = 0, completes = 0;
    // From 0 to 4 in 1 s, each 0.25 s frame adds exactly 1.
    TweenHandle t = Linear(x, 4, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        world.Tick(0.25);
        seen.push_back(x);
    }
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completes, 1);
    // A tween kills itself by default in the frame that completes it, so its handle is already
    // dead here.
    EXPECT_FALSE(t.IsActive());
    // Frames after the end must neither write the value nor call back again.
    Frames(2, 0.25);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheLastFrameLandsExactlyOnTheEnd) {
    float x = 0.1f;
    TweenHandle t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 0.7f, 1.0f);
    Frames(25, 1.0 / 50);  // half the time: OutQuad has covered three quarters of the way
    // OutQuad at half the time gives 1 - 0.5 * 0.5 = 0.75, so x is near 0.1 + 0.45 = 0.55. The
    // tolerance takes up the rounding of 25 added frame times.
    EXPECT_NEAR(x, 0.1f + 0.6f * 0.75f, 1e-4f);
    Frames(24, 1.0 / 50);
    EXPECT_TRUE(t.IsActive());
    // One frame before the end the ease is at 1 - 0.02 * 0.02 = 0.9996, which is close to the end
    // but must not be rounded up to it.
    EXPECT_NE(x, 0.7f);
    // The 50th frame ends it, though 50 float frame times of 1/50 s add up to a little less than 1 s.
    Frames(1, 1.0 / 50);
    // Compared exactly on purpose: start plus difference, worked out in floats, could miss 0.7f by
    // a rounding step.
    EXPECT_EQ(x, 0.7f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
    float x = 0;
    TweenHandle t = Linear(x, 10, 1).SetDelay(0.5f);
    world.Tick(0.25);
    EXPECT_EQ(x, 0);
    // Waiting out a delay counts as playing.
    EXPECT_TRUE(t.IsPlaying());
    x = 6;  // changed while the tween waits
    world.Tick(0.25);
    // This frame uses up the 0.5 s delay with no time left over, so x has not moved yet.
    EXPECT_EQ(x, 6);
    world.Tick(0.25);
    // The start is 6, so a quarter of the way is 6 + 0.25 * (10 - 6) = 7. A start read when the
    // tween was made would give 2.5.
    EXPECT_EQ(x, 7);
    Frames(3, 0.25);
    EXPECT_EQ(x, 10);
}

TEST_F(TweenTest, TweenMadeDuringUpdateFirstMovesInTheNextFrameFromTheValueThen) {
    float x = 0;
    int updates = 0;
    int frame = 0;
    // The first frame makes the tween; each later one puts x back to 4 before the tweens advance.
    world.CreateGameObject("Driver")->AddComponent<Driver>()->onUpdate = [&] {
        if (++frame == 1)
            Linear(x, 8, 1).OnUpdate([&] { ++updates; });
        else
            x = 4;
    };
    world.Tick(0.25);
    // The advance of this same frame still follows the Update, but it must pass over a tween made
    // during the frame.
    EXPECT_EQ(x, 0);
    EXPECT_EQ(updates, 0);
    world.Tick(0.25);  // Update sets 4, then the tween starts from it
    // 4 + 0.25 * (8 - 4) = 5. Had the start been read when the tween was made, it would be 0 and
    // the result 2.
    EXPECT_EQ(x, 5);
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, GameTimeStandsStillAtTimeScaleZeroRealTimeRuns) {
    float game = 0, real = 0;
    Linear(game, 1, 1);
    // SetUpdate(true) puts the tween on real time, which the world's time scale does not touch.
    Linear(real, 1, 1).SetUpdate(true);
    world.SetTimeScale(0);
    Frames(2, 0.25);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 0.5f);
    world.SetTimeScale(2);
    world.Tick(0.25);
    // At scale 2 one frame of 0.25 s is 0.5 s of game time, while the real-time tween adds just
    // 0.25 to the 0.5 it had.
    EXPECT_EQ(game, 0.5f);
    EXPECT_EQ(real, 0.75f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> values;  // after each frame, half a loop
    };
    // A loop lasts two frames. With Restart the end of the first loop already counts as the start
    // of the second, so it shows 0, and only the last loop shows 1. Yoyo runs every second loop
    // backwards, so two loops end at 0 and three at 1.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.5f, 0, 0.5f, 1}},
        {LoopType::Yoyo, 2, {0.5f, 1, 0.5f, 0}},
        {LoopType::Yoyo, 3, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        float x = 0;
        int completes = 0;
        TweenHandle t = Linear(x, 1, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.values.size(); ++i) {
            // Checked before each tick, so a completion reported per loop and not once for the
            // whole tween would fail here.
            EXPECT_EQ(completes, 0);
            world.Tick(0.25);
            seen.push_back(x);
        }
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }

    // One frame may span several loops.
    float x = 0;
    TweenHandle t = Linear(x, 1, 0.1f).SetLoops(3, LoopType::Yoyo);
    world.Tick(0.25);  // two loops done, halfway through the third (a forward one)
    // 0.1 s has no exact binary form, so the leftover half loop is a little off and needs a
    // tolerance. The final value below is exact again.
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    world.Tick(0.25);
    EXPECT_EQ(x, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ReusableIntTweenCountsFromTheLastShownValueEachTime) {
    int shown = 0, completes = 0;
    std::vector<int> texts;
    // With an int getter and an int end the setter gets whole numbers, and each call is recorded
    // to show what a counter label would display.
    TweenHandle counter = Tweens::To([&] { return shown; },
                                     [&](int v) {
                                         shown = v;
                                         texts.push_back(v);
                                     },
                                     100, 1.0f)
                              .SetEase(Ease::Linear)
                              .SetAutoKill(false)
                              .OnComplete([&] { ++completes; });
    // Paused before its first frame, the tween must not call the setter even once.
    counter.Pause();
    Frames(2, 0.25);
    EXPECT_TRUE(texts.empty());

    counter.PlayForward();
    Frames(4, 0.25);
    EXPECT_EQ(texts, (std::vector<int>{25, 50, 75, 100}));
    EXPECT_EQ(completes, 1);
    // SetAutoKill(false) keeps the finished tween: it is still active but no longer playing, so it
    // can be used again.
    EXPECT_TRUE(counter.IsActive());
    EXPECT_FALSE(counter.IsPlaying());
    counter.PlayForward();  // at its end: nothing more to play
    Frames(2, 0.25);
    EXPECT_EQ(texts.size(), 4u);

    texts.clear();
    // A new start value also takes the finished tween back to its beginning, so PlayForward, which
    // had nothing to play a moment ago, now runs a full second from 100 to 150 in steps of 12.5.
    counter.ChangeStartValue(shown).ChangeEndValue(150).PlayForward();
    Frames(4, 0.25);
    // 112.5 and 137.5 round half to even.
    EXPECT_EQ(texts, (std::vector<int>{112, 125, 138, 150}));
    EXPECT_EQ(completes, 2);

    texts.clear();
    counter.ChangeStartValue(150).ChangeEndValue(50);
    // Restart plays from the beginning as well, here downwards from 150 by 25 a frame. The
    // OnComplete set at the start still applies, so the count goes on to 3.
    counter.Restart();
    Frames(4, 0.25);
    EXPECT_EQ(texts, (std::vector<int>{125, 100, 75, 50}));
    EXPECT_EQ(completes, 3);
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsKillWithCompleteSetsTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        float x = 0;
        int completes = 0;
        TweenHandle t = Linear(x, 1, 1).OnComplete([&] { ++completes; });
        Frames(2, 0.25);
        // The tween is halfway, at 0.5. A plain kill leaves that value and skips OnComplete; a
        // completing one writes 1 and calls OnComplete once.
        t.Kill(complete);
        EXPECT_EQ(x, complete ? 1.0f : 0.5f);
        EXPECT_EQ(completes, complete ? 1 : 0);
        EXPECT_FALSE(t.IsActive());
        // These frames would carry a living tween to its end, so an unchanged value and count show
        // that it is really gone.
        Frames(2, 0.25);
        EXPECT_EQ(x, complete ? 1.0f : 0.5f);
        EXPECT_EQ(completes, complete ? 1 : 0);
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndButNotForEndlessLoops) {
    float x = 0, y = 0;
    int completes = 0;
    TweenHandle once = Linear(x, 1, 1).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completes; });
    TweenHandle endless = Linear(y, 1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    world.Tick(0.25);
    once.Complete();
    EXPECT_EQ(x, 1);  // three yoyo loops end at the end
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(once.IsActive());

    // Endless loops have no end to jump to, so Complete must leave the tween playing and not call
    // OnComplete.
    endless.Complete();
    Frames(40, 0.25);
    EXPECT_TRUE(endless.IsPlaying());
    // Ten loops of 1 s are done. The next is number 10 counted from 0, an even one, so it runs
    // forward.
    EXPECT_EQ(y, 0.25f);  // 10.25 s in: back at a quarter of its way
    // Kill with completion still removes an endless tween, but without completing it: the count
    // stays at the 1 from the other tween.
    endless.Kill(true);
    EXPECT_FALSE(endless.IsActive());
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillByTargetEndsThatTargetsTweensOnly) {
    Transform& a = *world.CreateGameObject("A")->transform();
    Transform& b = *world.CreateGameObject("B")->transform();
    float fill = 0;
    Tweens::Move(a, {1, 0, 0}, 1);
    Tweens::Scale(a, 2.0f, 1);
    // The first argument names the target of a tween over a plain float, so killing by target
    // finds it along with the Move and the Scale.
    Tweens::To(
        a, [&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 1.0f);
    Tweens::Move(b, {1, 0, 0}, 1);
    world.Tick(0.25);
    const float bBefore = b.position().x;

    // Returns how many tweens were ended, and true takes each to its end value first.
    EXPECT_EQ(Tweens::Kill(a, true), 3);
    EXPECT_EQ(a.position().x, 1);
    EXPECT_EQ(a.localScale().y, 2);
    EXPECT_EQ(fill, 1);
    // The tweens are gone at once and not at the next frame, so a second kill finds none.
    EXPECT_EQ(Tweens::Kill(a), 0);
    world.Tick(0.25);
    EXPECT_GT(b.position().x, bBefore);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutCallbacks) {
    GameObject* o = world.CreateGameObject("O");
    auto* image = o->AddComponent<Idle>();
    float fill = 0;
    int sets = 0, calls = 0;
    TweenHandle f = Tweens::To(
                        *image, [&] { return fill; },
                        [&](float v) {
                            fill = v;
                            ++sets;
                        },
                        1.0f, 1.0f)
                        .OnComplete([&] { ++calls; });
    TweenHandle m = Tweens::Move(*o->transform(), {5, 0, 0}, 1).OnUpdate([&] { ++calls; });
    world.Tick(0.25);
    // Destruction takes effect at the end of the next frame, so the tweens advance once more
    // before they go.
    Destroy(o);
    EXPECT_TRUE(f.IsActive());
    world.Tick(0.25);  // the object lives until the end of this frame
    EXPECT_EQ(sets, 2);
    // Both calls are the OnUpdate of the move, one for each frame; the OnComplete of the fill must
    // not have run.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(f.IsActive());
    EXPECT_FALSE(m.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // Two more seconds, well past both durations, so a tween left behind would show itself.
    Frames(8, 0.25);
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, PunchScaleSwingsAroundTheStartAndReturnsExactlyToIt) {
    // With elasticity 1 the scale swings to both sides of the start; with 0 it must not go below
    // it.
    for (float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        Transform& t = *world.CreateGameObject("Coin")->transform();
        t.SetLocalScale({1, 2, 1});
        TweenHandle punch = Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f, 10, elasticity);
        float low = 1, high = 1;
        // The punch lasts 0.5 s, or 30 frames of 1/60 s. Stopping after 29 records the extremes
        // while it still runs.
        for (int i = 0; i < 29; ++i) {
            world.Tick(1.0 / 60);
            low = std::min(low, t.localScale().x);
            high = std::max(high, t.localScale().x);
        }
        EXPECT_TRUE(punch.IsActive());
        // Start 1 plus punch 0.5 gives 1.5 at most, and the early swings must come near it.
        EXPECT_GT(high, 1.4f);
        if (elasticity > 0)
            EXPECT_LT(low, 0.7f);
        else
            EXPECT_GE(low, 1.0f);
        world.Tick(1.0 / 60);
        EXPECT_FALSE(punch.IsActive());
        // Exact, because even a small remainder would add up when the same object is punched again
        // and again.
        EXPECT_EQ(t.localScale().x, 1.0f);
        EXPECT_EQ(t.localScale().y, 2.0f);
        EXPECT_EQ(t.localScale().z, 1.0f);
    }
}

TEST_F(TweenTest, TransformShortcutsMoveInWorldOrLocalSpaceAndScale) {
    Transform& parent = *world.CreateGameObject("Parent")->transform();
    parent.SetPosition({10, 0, 0});
    Transform& local = *world.CreateGameObject("Local")->transform();
    Transform& global = *world.CreateGameObject("Global")->transform();
    local.SetParent(&parent, false);
    global.SetParent(&parent, false);
    Tweens::LocalMove(local, {1, 0, 0}, 1);
    Tweens::Move(global, {1, 0, 0}, 1);
    // A single number sets all three axes.
    Tweens::Scale(local, 3.0f, 1);
    Tweens::Scale(global, {1, 2, 3}, 1);
    Frames(4, 0.25);
    // With the parent at x = 10, local 1 is world 11, and world 1 is local -9.
    EXPECT_EQ(local.position(), Vector3(11, 0, 0));
    EXPECT_EQ(global.localPosition(), Vector3(-9, 0, 0));
    EXPECT_EQ(local.localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(global.localScale(), Vector3(1, 2, 3));
}

TEST_F(TweenTest, RotateGoesTheShortWayByDefaultOrTheWholeWayRound) {
    // From 350 to 10 degrees the short way is 20 degrees through 360, so halfway is 0.
    // FastBeyond360 takes the numbers as they stand, 340 degrees downwards, so halfway is 180.
    const std::pair<RotateMode, float> cases[] = {{RotateMode::Fast, 0}, {RotateMode::FastBeyond360, 180}};
    for (const auto& [mode, halfway] : cases) {
        SCOPED_TRACE(halfway);
        Transform& t = *world.CreateGameObject("Turner")->transform();
        t.SetEulerAngles({0, 350, 0});
        Tweens::Rotate(t, {0, 10, 0}, 1, mode).SetEase(Ease::Linear);
        Frames(2, 0.25);
        EXPECT_LT(AngleTo(t, {0, halfway, 0}), 0.1f);
        Frames(2, 0.25);
        EXPECT_LT(AngleTo(t, {0, 10, 0}), 0.01f);
    }
}

TEST_F(TweenTest, DelayedCallRunsOnGameOrRealTimeAndCanBeKilled) {
    int game = 0, real = 0, killed = 0;
    Tweens::DelayedCall(0.5f, [&] { ++game; });
    Tweens::DelayedCall(
        0.5f, [&] { ++real; }, true);
    Tweens::DelayedCall(0.25f, [&] { ++killed; }).Kill();
    // At scale 0 the real-time call uses up its delay in two frames while the game-time call waits
    // without getting any nearer.
    world.SetTimeScale(0);
    world.Tick(0.25);
    EXPECT_EQ(real, 0);
    world.Tick(0.25);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    // The game-time call still has its whole 0.5 s to go, so it runs in the second frame from
    // here.
    world.SetTimeScale(1);
    world.Tick(0.25);
    EXPECT_EQ(game, 0);
    world.Tick(0.25);
    EXPECT_EQ(game, 1);
    Frames(4, 0.25);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(killed, 0);
}

TEST_F(TweenTest, CallbacksMayKillReplaceAndMakeTweensDuringTheAdvance) {
    float a = 0, b = 0, c = 0, d = 0;
    int bUpdates = 0, dUpdates = 0;
    std::string seen;
    // Declared before any tween is made, because the callbacks refer to handles that are assigned
    // later.
    TweenHandle ta, tb, tc, td;
    // Made first, so it steps first, and its 0.25 s are over in the first tick. Its callback then
    // changes the set of tweens in the middle of the advance.
    ta = Linear(a, 1, 0.25f).OnComplete([&, word = std::string("still here")] {
        tb.Kill();
        tc = Linear(c, 1, 0.25f);
        // The captured word lives in the function being replaced, so the tween must keep that
        // function alive until it returns.
        ta.OnComplete(nullptr);  // replaces the running callback
        seen = word;             // which must still be alive
    });
    tb = Linear(b, 1, 1).OnUpdate([&] { ++bUpdates; });
    td = Linear(d, 1, 1).OnUpdate([&] {
        ++dUpdates;
        // A tween that kills itself from its own update must not be stepped or called again.
        td.Kill();
    });
    world.Tick(0.25);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(seen, "still here");
    EXPECT_EQ(b, 0);  // killed before its turn in the same frame
    EXPECT_EQ(bUpdates, 0);
    EXPECT_EQ(c, 0);  // made during the advance: moves from the next frame
    EXPECT_TRUE(tc.IsActive());
    EXPECT_EQ(dUpdates, 1);
    EXPECT_FALSE(td.IsActive());
    world.Tick(0.25);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(dUpdates, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Made again in place, a call that has run waits its new delay from now and runs after calls made
// before it, as a new call would. One still waiting, another kind of tween and a renewal from inside
// the advance are refused and left as they are.
TEST_F(TweenTest, ACallThatRanIsMadeAgainInPlaceAsANewCall) {
    std::string order;
    // Without SetAutoKill(false) the call would be gone after running, with nothing left to renew.
    TweenHandle kept = Tweens::DelayedCall(0.25f, [&] { order += 'k'; }).SetAutoKill(false);
    world.Tick(0.25);
    EXPECT_EQ(order, "k");
    EXPECT_TRUE(kept.IsActive()) << "kept after it ran";
    Tweens::DelayedCall(0.5f, [&] { order += 'o'; });
    // Due 0.5 s from now, just like the 'o' call made right before, so only the order of making
    // decides which runs first.
    const TweenHandle again = Tweens::DelayedCallAgain(0.5f, kept);
    ASSERT_TRUE(again.IsActive());
    EXPECT_FALSE(kept.IsActive()) << "the old handle is spent";
    world.Tick(0.25);
    EXPECT_EQ(order, "k");
    world.Tick(0.25);
    EXPECT_EQ(order, "kok") << "due in the same frame, the renewed call runs as the newer one";

    const TweenHandle waiting = Tweens::DelayedCall(0.5f, [&] { order += 'w'; }).SetAutoKill(false);
    // A refusal shows as an inactive handle; the waiting call keeps its own 0.5 s.
    EXPECT_FALSE(Tweens::DelayedCallAgain(0.25f, waiting).IsActive());
    float x = 0;
    const TweenHandle value = Linear(x, 1, 0.25f).SetAutoKill(false);
    TweenHandle fromInside{};
    // By then the renewed call has run and could be made again, so the one ground for refusal is
    // that the request comes during the advance.
    Tweens::DelayedCall(0.25f, [&] { fromInside = Tweens::DelayedCallAgain(0.25f, again); });
    world.Tick(0.25);
    EXPECT_FALSE(fromInside.IsActive());
    // This tween has finished and been kept, as a renewable call would be, but it moves a value
    // and so does not qualify.
    EXPECT_FALSE(Tweens::DelayedCallAgain(0.25f, value).IsActive());
    Frames(4, 0.25);
    EXPECT_EQ(order, "kokw") << "the waiting call ran once at its time, the refused renewal not at all";
    EXPECT_TRUE(again.IsActive());
}

// A chase as the camera makes it: every frame the oldest of three moves gives way to a new one towards
// an aim that moves on, so the two newest moving ones overlap and their order decides where the object
// ends up. Replacing in place must step exactly as killing and adding anew, also when the replaced
// move has completed and gone, or is replaced from inside a tween callback.
TEST_F(TweenTest, AMoveReplacingAnotherStepsAsAKillAndANewMove) {
    // One object with its last three moves, oldest first. The handles start out empty, so the
    // first rounds replace nothing.
    struct Chase {
        Transform* transform;
        std::array<TweenHandle, 3> moves;
    };
    Chase killing{world.CreateGameObject("Killing")->transform(), {}};
    Chase replacing{world.CreateGameObject("Replacing")->transform(), {}};
    int frame = 0;
    // The aim changes with each frame, for instance (4, 1, 1) in frame 8, so moves stepped in the
    // wrong order lead to another position.
    const auto aim = [&] {
        return Vector3(0.5f * static_cast<float>(frame), 1, static_cast<float>(frame % 7));
    };
    // Short moves now and then, which complete before they are replaced.
    const auto seconds = [&] { return frame % 10 < 3 ? 0.02f : 1.0f; };
    const auto step = [&](bool inPlace) {
        Chase& c = inPlace ? replacing : killing;
        // Copied first, because the rotation takes this handle to the back, where the new move
        // overwrites it: a, b, c becomes b, c, a and then b, c, new.
        TweenHandle old = c.moves.front();
        std::rotate(c.moves.begin(), c.moves.begin() + 1, c.moves.end());
        if (inPlace) {
            c.moves.back() = Tweens::Move(*c.transform, aim(), seconds(), old);
        } else {
            old.Kill();
            c.moves.back() = Tweens::Move(*c.transform, aim(), seconds());
        }
        EXPECT_FALSE(old.IsActive());
    };
    auto* driver = world.CreateGameObject("Driver")->AddComponent<Driver>();
    driver->onUpdate = [&] {
        ++frame;
        // Both chases step under the same frame number and so get equal aims and durations; just
        // the way of replacing differs.
        step(false);
        step(true);
    };
    // From inside the advance too: a tween's every step replaces each chase's oldest move.
    float ticks = 0;
    TweenHandle calls = Linear(ticks, 1, 0.5f).SetLoops(-1).OnUpdate([&] {
        step(false);
        step(true);
    });
    for (int i = 0; i < 90; ++i) {
        world.Tick(1.0 / 60);
        // Exact, and an ASSERT, since every frame builds on the one before and one difference
        // would bring on many more.
        ASSERT_EQ(replacing.transform->position(), killing.transform->position()) << "frame " << frame;
    }
    // Two chases that never moved would have passed the comparison as well.
    EXPECT_NE(killing.transform->position(), Vector3::zero());
    // Replacing must also leave as many living moves behind as killing does.
    EXPECT_EQ(Tweens::Kill(*replacing.transform), Tweens::Kill(*killing.transform));
    // The loop is endless and its callback refers to locals of this test, so it is ended before
    // they go.
    calls.Kill();
}

TEST_F(TweenTest, HandlesOfGoneTweensAndWorldsDoNothing) {
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    // SetEase on an empty handle still returns a handle, so a chain of calls runs through without
    // effect.
    none.SetEase(Ease::InBack).Kill(true);
    none.Restart();

    float x = 0;
    TweenHandle orphan;
    {
        // While this world exists the new tween belongs to it and not to the fixture's world, so
        // it ends when the block does.
        World other;
        orphan = Linear(x, 1, 1);
        other.Tick(0.25);
        EXPECT_TRUE(orphan.IsPlaying());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
    orphan.ChangeEndValue(5).Restart();
    world.Tick(0.25);
    // Only the one tick of the inner world moved x; neither the completing kill nor the restart
    // wrote anything.
    EXPECT_EQ(x, 0.25f);
}

TEST_F(TweenTest, BadInputIsLoggedAndGetsItsDefault) {
    float x = 0, y = 0;
    TweenHandle t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 3.0f, -1.0f);
    EXPECT_TRUE(log.Contains("negative duration"));
    // The tween runs over a float, so the vector is ignored and the end stays 3.
    t.SetDelay(-2).ChangeEndValue(Vector3(1, 2, 3));
    EXPECT_TRUE(log.Contains("negative delay"));
    EXPECT_TRUE(log.Contains("ChangeEndValue with a vector does not fit this tween; ignored"));
    // An exception from a setter must not get out of Tick; it is logged and the tween that threw
    // is removed.
    Tweens::To([&] { return y; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 1.0f);
    world.Tick(0.25);
    EXPECT_EQ(x, 3);  // no duration, no delay: the end at once
    EXPECT_TRUE(log.Contains("setter broke"));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
