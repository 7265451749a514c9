#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

bool g_forcedOffline = false;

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
    if (g_forcedOffline) return NetworkReachability::NotReachable;
    std::ifstream in("/proc/net/route");
    std::stringstream text;
    text << in.rdbuf();
    return HasRoutedInterface(text.str(), InterfaceIsUp) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : NetworkReachability::NotReachable;
}

void Reachability::SetForcedOffline(bool offline) {
    g_forcedOffline = offline;
}
bool Reachability::IsForcedOffline() {
    return g_forcedOffline;
}

}  // namespace engine
