/*
 * Checks which listeners an event calls and in what order, above all when listeners change the
 * event while it is running. Additions made during an Invoke wait until the outermost one has
 * ended, whereas removals take effect at once for listeners not yet reached. Most tests use a
 * Recorder, whose named listeners append their name and the argument to a list, so one comparison
 * covers order, arguments and the set called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

// An event whose listeners note their names in calls, so the order and the set called can be checked.
struct Recorder {
    Event<int> event;
    std::vector<std::string> calls;

    // The listener notes its name with the argument, so "a" invoked with 1 records "a1". It
    // captures this, so the Recorder must not be moved or copied while its event can still be
    // invoked.
    EventHandle AddNamed(std::string name) {
        return event.Add([this, name](int value) { calls.push_back(name + std::to_string(value)); });
    }
};

TEST(Event, CallsListenersInTheOrderAddedWithTheArguments) {
    Recorder r;
    r.AddNamed("a");
    const EventHandle b = r.AddNamed("b");
    r.AddNamed("c");
    r.event.Invoke(1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a1", "b1", "c1"}));

    // Removing from the middle leaves the order of the rest alone, and a later addition goes to
    // the end instead of filling the gap.
    EXPECT_TRUE(r.event.Remove(b));
    r.AddNamed("d");
    r.calls.clear();
    r.event.Invoke(2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a2", "c2", "d2"}));
    EXPECT_EQ(r.event.Count(), 3u);
}

TEST(Event, ReferenceArgumentsReachEveryListener) {
    // Both listeners write to the same string: the first appends "hi", the second "hi!". A copy
    // made on the way would leave out empty.
    Event<const std::string&, std::string&> event;
    event.Add([](const std::string& in, std::string& out) { out += in; });
    event.Add([](const std::string& in, std::string& out) { out += in + "!"; });
    std::string out;
    event.Invoke("hi", out);
    EXPECT_EQ(out, "hihi!");
}

TEST(Event, ListenerAddedDuringInvokeWaitsForTheNextOne) {
    Recorder r;
    r.event.Add([&](int) {
        // Enough adds to reallocate any storage the running listener lived in.
        for (int i = 0; i < 64; ++i)
            r.AddNamed("late");
        r.calls.push_back("adder");
    });
    r.event.Invoke(1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"adder"}));
    // Waiting listeners already count, the adder plus its 64, although none of them has been
    // called yet.
    EXPECT_EQ(r.event.Count(), 65u);
    r.calls.clear();
    r.event.Invoke(2);
    // The adder runs again first; the 64 it adds now wait in turn.
    ASSERT_EQ(r.calls.size(), 1u + 64u);
    EXPECT_EQ(r.calls[0], "adder");
    EXPECT_EQ(r.calls[1], "late2");
}

TEST(Event, ListenerRemovedDuringInvokeIsNotCalledAfterwards) {
    Recorder r;
    // Declared ahead of the listener, which captures them by reference; self and later get their
    // values only after the lambda exists, but before Invoke runs it.
    EventHandle self;
    EventHandle later;
    EventHandle earlier = r.AddNamed("earlier");
    const std::string tag = "self";
    self = r.event.Add([&, tag](int) {
        EXPECT_TRUE(r.event.Remove(self));
        EXPECT_TRUE(r.event.Remove(later));
        EXPECT_TRUE(r.event.Remove(earlier));
        // The running listener's captures must still be alive after it removed itself.
        r.calls.push_back(tag);
    });
    later = r.AddNamed("later");
    r.AddNamed("last");

    r.event.Invoke(1);
    // Earlier had already run when it was removed, so its call stays on record; later had not been
    // reached and is skipped, and last still gets its turn.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"earlier1", "self", "last1"}));
    EXPECT_EQ(r.event.Count(), 1u);
    r.calls.clear();
    r.event.Invoke(2);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"last2"}));
}

TEST(Event, ListenerAddedAndRemovedDuringTheSameInvokeIsNeverCalled) {
    Recorder r;
    // The handle is valid as soon as Add returns, so a listener that is still waiting can be
    // removed before its first call.
    r.event.Add([&](int) { r.event.Remove(r.AddNamed("ghost")); });
    r.event.Invoke(1);
    r.event.Invoke(2);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(r.event.Count(), 1u);
}

TEST(Event, ClearDuringInvokeStopsTheRest) {
    Recorder r;
    r.AddNamed("a");
    // Clear drops both kinds at once: b, which was still to be called, and the listener added just
    // before, which was waiting.
    r.event.Add([&](int) {
        r.AddNamed("added");
        r.event.Clear();
    });
    r.AddNamed("b");
    r.event.Invoke(1);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a1"}));
    EXPECT_TRUE(r.event.Empty());
    r.event.Invoke(2);
    EXPECT_EQ(r.calls.size(), 1u);
}

TEST(Event, ReentrantInvokeSettlesOnlyWhenTheOutermostEnds) {
    Recorder r;
    EventHandle tail;
    // Depth 0 marks the outer call, and the nested one passes 1 so that it does not nest again.
    // The end of the inner Invoke must not let "new" in while the outer one is still going through
    // its listeners.
    r.event.Add([&](int depth) {
        r.calls.push_back("head" + std::to_string(depth));
        if (depth == 0) {
            r.AddNamed("new");
            r.event.Invoke(1);
            r.event.Remove(tail);
        }
    });
    tail = r.AddNamed("tail");
    r.event.Invoke(0);
    // The inner Invoke sees the listeners of the outer one; tail, removed after it, is skipped by the outer.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"head0", "head1", "tail1"}));
    r.calls.clear();
    // Only now has "new" joined the listeners, while tail is gone for good.
    r.event.Invoke(5);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"head5", "new5"}));
}

TEST(Event, UnknownHandlesAndEmptyListenersAreHarmless) {
    Recorder r;
    Recorder other;
    const EventHandle mine = r.AddNamed("a");
    const EventHandle theirs = other.AddNamed("x");
    EXPECT_FALSE(r.event.Remove(EventHandle{}));
    // Both handles come from the first Add on their own event, so a handle has to tell events
    // apart and not just positions. The count below shows that the other event kept its listener.
    EXPECT_FALSE(r.event.Remove(theirs));
    EXPECT_TRUE(r.event.Remove(mine));
    EXPECT_FALSE(r.event.Remove(mine));
    EXPECT_EQ(other.event.Count(), 1u);

    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel, std::string_view m) { errors.emplace_back(m); });
    // An empty listener is refused when added, with an invalid handle and one log message, so
    // Invoke never meets it.
    EXPECT_FALSE(r.event.Add(Event<int>::Listener{}).IsValid());
    // Takes the sink out before errors, which it captures by reference, goes out of scope.
    Log::Reset();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(r.event.Empty());
    r.event.Invoke(1);
    EXPECT_TRUE(r.calls.empty());
}

}  // namespace
}  // namespace engine
