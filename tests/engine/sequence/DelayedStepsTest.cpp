// Steps served by one sequence run at the frames, and in the order, that a sequence started for each
// would have run them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/sequence/DelayedSteps.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::WorldTest;

using Trace = std::vector<std::string>;

constexpr float kHold = 0.5f;

// What both kinds of script do: every frame that `scheduling` holds, a step numbered by the frame.
struct Script : Component {
    bool scheduling = true;
    Trace* trace = nullptr;
    void Record(int64_t scheduled) {
        trace->push_back(std::to_string(gameObject()->world()->time().frameCount) + ":" +
                         std::to_string(scheduled));
    }
};

// The old way: a new sequence a frame.
struct SequenceEachFrame : Script {
    void Update() override {
        if (scheduling) StartCoroutine(Later(gameObject()->world()->time().frameCount));
    }
    Coroutine Later(int64_t scheduled) {
        co_await WaitForSeconds{kHold};
        Record(scheduled);
    }
};

struct Served : Script {
    void OnEnable() override {
        if (!steps.serving())
            StartCoroutine(
                steps.Serve(*this, gameObject()->world()->time(), [this](int64_t s) { Record(s); }));
    }
    void Update() override {
        const TimeState& time = gameObject()->world()->time();
        if (scheduling) steps.Schedule(time, kHold, time.frameCount);
    }
    DelayedSteps<int64_t> steps;
};

class DelayedStepsTest : public WorldTest {
protected:
    template <class T>
    T* Make(Trace& into) {
        T* s = world.CreateGameObject("Script")->AddComponent<T>();
        s->trace = &into;
        return s;
    }
    Trace old, served;
    SequenceEachFrame* a = Make<SequenceEachFrame>(old);
    Served* b = Make<Served>(served);

    void SetScheduling(bool on) { a->scheduling = b->scheduling = on; }
    void SetActive(bool on) {
        a->gameObject()->SetActive(on);
        b->gameObject()->SetActive(on);
    }
};

TEST_F(DelayedStepsTest, RunAtTheFramesOfASequenceEach) {
    // Uneven frames, a pause in which steps pile up on one due time, a gap in the scheduling and a
    // rounding edge: 0.1 s frames meet the half second only up to rounding.
    Frames(20);
    world.SetTimeScale(0);
    Frames(5);
    world.SetTimeScale(1);
    Frames(7, 0.1);
    SetScheduling(false);
    Frames(10, 0.03);
    SetScheduling(true);
    Frames(3, 0.25);
    Frames(40, 1.0 / 144);
    SetScheduling(false);
    Frames(60);
    ASSERT_GT(old.size(), 60u);
    EXPECT_EQ(served, old);
    EXPECT_TRUE(b->steps.empty());
}

TEST_F(DelayedStepsTest, PendingStepsEndWithTheObjectsActivityAndServingStartsAgain) {
    Frames(20);
    SetActive(false);
    Frames(40);
    EXPECT_TRUE(b->steps.empty()) << "deactivating ends every pending step";
    SetActive(true);
    Frames(60);
    EXPECT_TRUE(b->steps.serving());
    EXPECT_EQ(served, old);
    // None from before: the steps of the reactivated frames 61 to 90, each half a second later.
    ASSERT_EQ(old.size(), 30u);
    EXPECT_EQ(old.front(), "91:61");
}

}  // namespace
}  // namespace engine
