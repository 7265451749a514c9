#include <gtest/gtest.h>

#include <set>
#include <string>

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
        auto isUp = [&](std::string_view name) { return c.up.contains(std::string(name)); };
        EXPECT_EQ(Reachability::HasRoutedInterface(c.routes, isUp), c.online) << c.routes;
    }
}

TEST(Reachability, AForcedAnswerHoldsWhateverTheMachineHas) {
    for (const NetworkReachability r :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaLocalAreaNetwork}) {
        Reachability::SetForced(r);
        EXPECT_EQ(Reachability::internetReachability(), r);
    }
    Reachability::SetForced(std::nullopt);
}

}  // namespace
}  // namespace engine
