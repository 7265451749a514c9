/*
 * Coroutines are started on a component, the world is ticked by hand, and counters or traces show
 * which frame and which place in it resumed them. Most sequences are lambdas that take the test's
 * locals by reference, so a local must outlive the sequence that writes to it. The checks cover
 * time, frame and condition waits, nesting, and the ways a sequence ends: by finishing, by an
 * exception, by being stopped, or with its component or object. A handle of 0 stands for a
 * sequence that is not running after the start call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::WorldTest;

// Runs whatever sequence a test hands it, and logs what the frame does around it.
class Host : public Component {
public:
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
    std::vector<std::string> trace;
};

// A local of this type inside a coroutine lives in the coroutine's frame, so its destructor
// reports that the frame was really freed, not merely left unresumed. The bool must still exist at
// that moment.
struct Flag {
    bool* set;
    ~Flag() { *set = true; }
};

class CoroutineTest : public WorldTest {
protected:
    Host* host = world.CreateGameObject("Host")->AddComponent<Host>();
    int steps = 0;
};

TEST_F(CoroutineTest, RunsAtOnceUpToTheFirstWait) {
    // The counter is a parameter and not a capture: a coroutine keeps its parameters in its own
    // frame, while captures stay in the lambda object and would dangle if that went first.
    auto seq = [](int& n) -> Coroutine {
        ++n;
        co_await nullptr;
        ++n;
    };
    EXPECT_NE(host->StartCoroutine(seq(steps)), 0u);
    EXPECT_EQ(steps, 1);
    Frames(1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
    // This one ends before any wait, within the start call itself, so there is nothing left to
    // stop and the handle is 0.
    EXPECT_EQ(host->StartCoroutine([]() -> Coroutine { co_return; }()), 0u);
}

TEST_F(CoroutineTest, GameTimeWaitFinishesAfterItsTimeAndStandsStillAtTimeScaleZero) {
    auto seq = [](int& n) -> Coroutine {
        co_await WaitForSeconds{0.5f};
        ++n;
    };
    host->StartCoroutine(seq(steps));
    // Steps of 0.125 s are exact in binary, so three of them give 0.375 s and the fourth meets 0.5
    // s without a rounding error. The hundred frames at scale 0 must add nothing to that sum.
    Frames(3, 0.125);
    EXPECT_EQ(steps, 0);  // 0.375 s
    world.SetTimeScale(0);
    Frames(100, 0.125);
    EXPECT_EQ(steps, 0);  // no game time passes
    world.SetTimeScale(1);
    Frames(1, 0.125);
    EXPECT_EQ(steps, 1);  // 0.5 s
}

TEST_F(CoroutineTest, RealTimeWaitIgnoresTheTimeScale) {
    auto seq = [](int& n) -> Coroutine {
        co_await WaitForSecondsRealtime{0.25f};
        ++n;
    };
    world.SetTimeScale(0);
    host->StartCoroutine(seq(steps));
    Frames(1, 0.125);
    EXPECT_EQ(steps, 0);
    Frames(1, 0.125);
    EXPECT_EQ(steps, 1);
}

TEST_F(CoroutineTest, WaitsResumeAtTheirPlaceInTheFrame) {
    auto seq = [](Host& h) -> Coroutine {
        co_await nullptr;
        h.trace.push_back("next frame");
        co_await WaitForEndOfFrame{};
        h.trace.push_back("end of frame");
        // Awaited while the end of a frame is being served, this must not finish in that same
        // pass. It holds until the next frame's end, so a whole Update and LateUpdate come between
        // the two entries.
        co_await WaitForEndOfFrame{};
        h.trace.push_back("end of next frame");
    };
    // The host goes through a first frame before the trace is cleared, which leaves just the two
    // frames under test in it.
    Frames(1);
    host->trace.clear();
    host->StartCoroutine(seq(*host));
    Frames(2);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"Update", "next frame", "LateUpdate", "end of frame",
                                                     "Update", "LateUpdate", "end of next frame"}));
}

TEST_F(CoroutineTest, ConditionsAreCheckedOncePerLaterFrame) {
    bool open = true;
    int checks = 0;
    auto seq = [](bool& o, int& c, int& n) -> Coroutine {
        // Starting the sequence does not ask the condition, even though it already holds: the
        // count is 0 until the next frame, which asks once and goes on.
        co_await WaitUntil{[&] { return ++c, o; }};
        ++n;
        co_await WaitWhile{[&] { return o; }};
        ++n;
    };
    host->StartCoroutine(seq(open, checks, steps));
    EXPECT_EQ(checks, 0);
    Frames(1);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(steps, 1);
    Frames(2);
    EXPECT_EQ(steps, 1);
    open = false;
    Frames(1);
    EXPECT_EQ(steps, 2);
}

TEST_F(CoroutineTest, NestedSequenceRunsToItsEndFirst) {
    auto inner = [](std::vector<std::string>& t) -> Coroutine {
        t.push_back("inner start");
        co_await nullptr;
        t.push_back("inner end");
    };
    auto outer = [inner](std::vector<std::string>& t) -> Coroutine {
        // The inner sequence starts within the outer one's start call, and its end passes control
        // back in the same frame. Nesting therefore costs no extra frame: one tick yields both
        // "inner end" and "outer after".
        co_await inner(t);
        t.push_back("outer after");
    };
    std::vector<std::string> t;
    host->StartCoroutine(outer(t));
    EXPECT_EQ(t, (std::vector<std::string>{"inner start"}));
    Frames(1);
    EXPECT_EQ(t, (std::vector<std::string>{"inner start", "inner end", "outer after"}));
}

TEST_F(CoroutineTest, OneCachedWaitServesManySequences) {
    // Shared and const, so the time a sequence has waited cannot be kept in it. The second
    // sequence needs 0.25 + 0.5 = 0.75 s, which is frame 6: after five frames only the first has
    // counted, after seven both have.
    static const WaitForSeconds halfSecond{0.5f};
    auto seq = [](int& n, float extra) -> Coroutine {
        co_await WaitForSeconds{extra};
        co_await halfSecond;
        ++n;
    };
    host->StartCoroutine(seq(steps, 0.0f));
    host->StartCoroutine(seq(steps, 0.25f));
    Frames(5, 0.125);  // 0.625 s: the first is through
    EXPECT_EQ(steps, 1);
    Frames(2, 0.125);
    EXPECT_EQ(steps, 2);
}

TEST_F(CoroutineTest, EndsWithItsComponentOrItsObjectsDeactivation) {
    auto forever = [](int& n, bool& freed) -> Coroutine {
        // The loop has no exit, so this flag is set only when the coroutine's frame is destroyed
        // from outside.
        Flag f{&freed};
        for (;;) {
            co_await nullptr;
            ++n;
        }
    };
    bool freedByDestroy = false, freedByDeactivate = false, freedByStop = false;
    int destroyedSteps = 0, deactivatedSteps = 0, disabledSteps = 0;
    host->StartCoroutine(forever(destroyedSteps, freedByDestroy));
    Host* other = world.CreateGameObject("Other")->AddComponent<Host>();
    other->StartCoroutine(forever(deactivatedSteps, freedByDeactivate));
    Host* third = world.CreateGameObject("Third")->AddComponent<Host>();
    const SequenceHandle h = third->StartCoroutine(forever(disabledSteps, freedByStop));
    Frames(2);
    world.Destroy(host->gameObject());
    // Unlike the destroyed host, which gets one more step in its last frame, a deactivated object
    // gets none: its count stays at the 2 of the frames before.
    other->gameObject()->SetActive(false);
    third->SetEnabled(false);  // disabling a component does not stop its sequences
    Frames(3);
    EXPECT_TRUE(freedByDestroy);
    EXPECT_TRUE(freedByDeactivate);
    EXPECT_EQ(destroyedSteps, 3);  // the frame of the destroy call still ran it
    EXPECT_EQ(deactivatedSteps, 2);
    EXPECT_EQ(disabledSteps, 5);
    EXPECT_FALSE(freedByStop);
    // Stopping frees the frame within the call; no tick is needed before the flag is checked.
    third->StopCoroutine(h);
    EXPECT_TRUE(freedByStop);
    EXPECT_EQ(third->StartCoroutine(forever(disabledSteps, freedByStop)) != 0, true);
    // Reactivation does not revive the sequence that deactivation ended, so the one running is the
    // sequence just started on the third host.
    other->gameObject()->SetActive(true);
    EXPECT_EQ(world.sequences().RunningCount(), 1u);
    third->StopAllCoroutines();  // it refers to this test's locals
}

TEST_F(CoroutineTest, InactiveObjectCannotStartAndExceptionsEndTheSequence) {
    auto throwing = [](int& n) -> Coroutine {
        co_await nullptr;
        ++n;
        throw std::runtime_error("boom");
    };
    host->StartCoroutine(throwing(steps));
    Frames(2);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(log.Contains("Exception in a timed sequence of 'Host': boom"));
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
    host->gameObject()->SetActive(false);
    // Refused with 0 and a log entry, not an exception, so a caller that needs the sequence has to
    // look at the handle.
    EXPECT_EQ(host->StartCoroutine(throwing(steps)), 0u);
    EXPECT_TRUE(log.Contains("Coroutine couldn't be started because the game object 'Host' is inactive!"));
}

TEST_F(CoroutineTest, AThrowingWaitConditionEndsItsSequenceAndNamesTheOwner) {
    auto waiting = [](int& n) -> Coroutine {
        // The exception comes from the condition and not from the sequence's body, which is never
        // resumed: the step stays uncounted, and the log has its own wording for this case.
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("no answer"); }};
        ++n;
    };
    host->StartCoroutine(waiting(steps));
    Frames(2);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(log.Contains("Exception in the wait condition of a timed sequence of 'Host': no answer"));
    EXPECT_EQ(world.sequences().RunningCount(), 0u);
}

}  // namespace
}  // namespace engine
