/*
 * Checks how the engine decides whether the machine is online: first the reading of a route table
 * given as text, then the background worker that probes and keeps the last answer. The worker is
 * handed a probe over FakeNetwork, so these tests don't depend on the real network. Reachability
 * is driven through static calls, so its state would carry over between tests if the fixture
 * didn't reset it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "engine/net/Reachability.h"

namespace engine {
namespace {

constexpr const char* kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(Reachability, OnlineOnlyWithARoutedInterfaceOtherThanLoopbackThatIsUp) {
    struct Case {
        std::string routes;
        std::set<std::string> up;
        bool online;
    };
    // A route counts only if its interface is also in `up`, and loopback doesn't count even then.
    // The wlan0 row has no closing newline, so the end of the text must end a row too.
    const Case cases[] = {
        {std::string(kHeader), {"eth0"}, false},
        {std::string(kHeader) + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n", {"lo"}, false},
        {std::string(kHeader) + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         {"eth0"},
         true},
        {std::string(kHeader) + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", {}, false},
        {std::string(kHeader) + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n" +
             "wlan0\t0000A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0",
         {"wlan0"},
         true},
        {"", {"eth0"}, false},
    };
    for (const Case& c : cases) {
        // The set holds std::string and its default ordering can't look up a string_view, hence
        // the conversion.
        auto isUp = [&](std::string_view name) { return c.up.contains(std::string(name)); };
        EXPECT_EQ(Reachability::HasRoutedInterface(c.routes, isUp), c.online) << c.routes;
    }
}

// A network the test switches, and the probes that looked at it.
struct FakeNetwork {
    // The test thread writes this while the worker reads it, so it has to be atomic.
    std::atomic<bool> online = false;
    std::atomic<int> probes = 0;
    // The returned probe keeps a pointer to this object, which must therefore outlive the probing.
    Reachability::Probe probe() {
        return [this] {
            ++probes;
            return online.load();
        };
    }
};

class ReachabilityProbing : public ::testing::Test {
protected:
    // This body runs before the member `network` is destroyed, so probing ends while the probe's
    // pointer is still valid. Clearing the forced answer keeps it out of the next test.
    ~ReachabilityProbing() override {
        Reachability::StopProbing();
        Reachability::SetForced(std::nullopt);
    }
    // Waits (a generous while) until the answer is `wanted`; the worker probes every millisecond.
    static bool Becomes(NetworkReachability wanted) {
        for (int i = 0; i < 5000 && Reachability::internetReachability() != wanted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Reachability::internetReachability() == wanted;
    }
    FakeNetwork network;
};

TEST_F(ReachabilityProbing, AForcedAnswerHoldsWhateverTheMachineHasAndNothingProbes) {
    network.online = true;
    Reachability::StartProbing(network.probe(), std::chrono::milliseconds(1));
    for (const NetworkReachability r :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Reachability::SetForced(r);
        // The count is taken after forcing; twenty probe intervals then pass, enough for a worker
        // still running to change it.
        const int probes = network.probes;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(Reachability::internetReachability(), r);
        EXPECT_EQ(network.probes, probes) << "a forced answer stops the worker";
    }
}

TEST_F(ReachabilityProbing, TheGameReadsTheWorkersLastAnswer) {
    network.online = true;
    Reachability::StartProbing(network.probe(), std::chrono::milliseconds(1));
    // The first question waits for the first answer: never a made-up one.
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    network.online = false;
    // The old answer may still stand until the next probe, so this polls instead of asking once.
    EXPECT_TRUE(Becomes(NetworkReachability::NotReachable));
    network.online = true;
    EXPECT_TRUE(Becomes(NetworkReachability::ReachableViaLocalAreaNetwork));
}

TEST_F(ReachabilityProbing, QuestionsBetweenProbesDoNotProbe) {
    Reachability::StartProbing(network.probe(), std::chrono::hours(1));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    // The first question waits for the first probe, so the count is already 1 here.
    EXPECT_EQ(network.probes, 1) << "only the worker's first probe, an hour before its next";
    Reachability::StopProbing();  // wakes the waiting worker at once
}

}  // namespace
}  // namespace engine
