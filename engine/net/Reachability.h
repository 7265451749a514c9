// Whether the device can reach the internet, as a phone engine reports it: online when a network
// interface other than loopback is up and has a route. Tests and the headless runner can force either
// answer, so that what they see does not depend on the machine they run on.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    static NetworkReachability internetReachability();
    // While forced, the device reports that whatever the machine has; nullopt: the machine's own.
    static void SetForced(std::optional<NetworkReachability> reachability);
    static std::optional<NetworkReachability> forced();

    // The decision itself, on the text of /proc/net/route and a test of whether an interface is up
    // (separate so that it can be checked without the machine's network).
    template <class IsUp>
    static bool HasRoutedInterface(std::string_view routeTable, IsUp isUp);
};

template <class IsUp>
bool Reachability::HasRoutedInterface(std::string_view routeTable, IsUp isUp) {
    // Lines after the header: "Iface Destination Gateway Flags ...". Any route on an interface other
    // than loopback counts, as long as that interface is up.
    size_t lineStart = routeTable.find('\n');
    while (lineStart != std::string_view::npos && lineStart + 1 < routeTable.size()) {
        const size_t begin = lineStart + 1;
        lineStart = routeTable.find('\n', begin);
        const std::string_view line = routeTable.substr(
            begin, lineStart == std::string_view::npos ? std::string_view::npos : lineStart - begin);
        const size_t end = line.find_first_of(" \t");
        const std::string_view iface = line.substr(0, end);
        if (iface.empty() || iface == "lo") continue;
        if (isUp(iface)) return true;
    }
    return false;
}

}  // namespace engine
