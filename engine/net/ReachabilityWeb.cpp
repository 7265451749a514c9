// In the browser the machine's interfaces are out of reach: the page is online as the browser says
// (navigator.onLine). Asking costs nothing, so the probe is asked on the caller's thread each time and no
// worker keeps an answer.
#include <emscripten.h>

#include <optional>

#include "engine/net/Reachability.h"

namespace engine {
namespace {

EM_JS(int, BrowserIsOnline, (), { return navigator.onLine ? 1 : 0; });

std::optional<NetworkReachability> g_forced;
Reachability::Probe g_probe;

}  // namespace

bool Reachability::MachineIsOnline() {
    return BrowserIsOnline() != 0;
}

NetworkReachability Reachability::internetReachability() {
    if (g_forced) return *g_forced;
    const bool online = g_probe ? g_probe() : MachineIsOnline();
    return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Reachability::SetForced(std::optional<NetworkReachability> reachability) {
    g_forced = reachability;
    if (g_forced) StopProbing();
}

std::optional<NetworkReachability> Reachability::forced() {
    return g_forced;
}

void Reachability::StartProbing(Probe probe, std::chrono::milliseconds) {
    g_probe = std::move(probe);
}

void Reachability::StopProbing() {
    g_probe = {};
}

}  // namespace engine
