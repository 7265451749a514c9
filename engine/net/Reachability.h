// Whether the device can reach the internet, as a phone engine reports it: online when a network
// interface other than loopback is up and has a route. The machine is probed on a worker thread now and
// then, and the game reads its last answer, so no frame waits on the network. Tests and the headless
// runner can force either answer, so that what they see does not depend on the machine they run on.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    // Whether the machine is online now (reads /proc/net/route and the interfaces): the default probe.
    using Probe = std::function<bool()>;
    static constexpr std::chrono::milliseconds kProbeInterval{2000};

    // The forced answer, else the worker's last one. Without a worker one is started (with the machine's
    // probe); only until its first answer, which it gives at once, does the caller wait.
    static NetworkReachability internetReachability();
    // While forced, the device reports that whatever the machine has, and nothing probes; nullopt: the
    // machine's own.
    static void SetForced(std::optional<NetworkReachability> reachability);
    static std::optional<NetworkReachability> forced();

    // Starts the worker (replacing a running one): it probes at once, then every `interval`.
    static void StartProbing(Probe probe, std::chrono::milliseconds interval = kProbeInterval);
    // Stops and joins the worker; its answer is forgotten.
    static void StopProbing();
    static bool MachineIsOnline();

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
