#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

std::optional<NetworkReachability> g_forced;

bool InterfaceIsUp(std::string_view name) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next)
        if (a->ifa_name && name == a->ifa_name && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING))
            up = true;
    freeifaddrs(list);
    return up;
}

}  // namespace

NetworkReachability Reachability::internetReachability() {
    if (g_forced) return *g_forced;
    std::ifstream in("/proc/net/route");
    std::stringstream text;
    text << in.rdbuf();
    return HasRoutedInterface(text.str(), InterfaceIsUp) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : NetworkReachability::NotReachable;
}

void Reachability::SetForced(std::optional<NetworkReachability> reachability) {
    g_forced = reachability;
}
std::optional<NetworkReachability> Reachability::forced() {
    return g_forced;
}

}  // namespace engine
