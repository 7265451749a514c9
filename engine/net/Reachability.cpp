/*
 * Decides whether the machine is online from the kernel's route table and the state of the
 * interfaces it names, on a worker thread. A query returns the forced answer if one is set,
 * otherwise it starts a worker when there is none and reads its latest answer. The forced answer
 * and the worker pointer have no lock, so the calls that touch them must come from one thread.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace engine {
namespace {

// An interface can appear once per address, so the loop accepts any matching entry. A failed
// lookup counts as down.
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

// Probes on a thread of its own and keeps the last answer for the main thread to read.
class ProbeWorker {
public:
    ProbeWorker(Reachability::Probe probe, std::chrono::milliseconds interval)
        : thread_([this, probe = std::move(probe), interval](const std::stop_token& stop) {
              std::unique_lock lock(mutex_);
              while (!stop.stop_requested()) {
                  lock.unlock();
                  // The probe runs unlocked because it may be slow. The lock is held again for the
                  // store, so a caller in online() can't miss the notify between checking the
                  // answer and going to sleep.
                  const bool online = probe();
                  lock.lock();
                  answer_.store(online ? kOnline : kOffline, std::memory_order_release);
                  answered_.notify_all();
                  // The predicate is never true, so only the interval or a stop request ends this
                  // wait.
                  answered_.wait_for(lock, stop, interval, [] { return false; });
              }
          }) {}

    bool online() {
        int answer = answer_.load(std::memory_order_acquire);
        if (answer == kNone) {
            std::unique_lock lock(mutex_);
            answered_.wait(lock, [&] { return (answer = answer_.load(std::memory_order_acquire)) != kNone; });
        }
        return answer == kOnline;
    }

private:
    static constexpr int kNone = 0, kOffline = 1, kOnline = 2;
    std::mutex mutex_;
    std::condition_variable_any answered_;
    std::atomic<int> answer_ = kNone;
    std::jthread thread_;  // last: it stops and joins before what it uses goes
};

std::optional<NetworkReachability> g_forced;
std::unique_ptr<ProbeWorker> g_worker;

}  // namespace

bool Reachability::MachineIsOnline() {
    std::ifstream in("/proc/net/route");
    std::stringstream text;
    text << in.rdbuf();
    // If the route file can't be opened the text is empty, which reads as offline.
    return HasRoutedInterface(text.str(), InterfaceIsUp);
}

NetworkReachability Reachability::internetReachability() {
    if (g_forced) return *g_forced;
    if (!g_worker) StartProbing(MachineIsOnline);
    return g_worker->online() ? NetworkReachability::ReachableViaLocalAreaNetwork
                              : NetworkReachability::NotReachable;
}

void Reachability::SetForced(std::optional<NetworkReachability> reachability) {
    g_forced = reachability;
    if (g_forced) StopProbing();
}

std::optional<NetworkReachability> Reachability::forced() {
    return g_forced;
}

void Reachability::StartProbing(Probe probe, std::chrono::milliseconds interval) {
    // Joining the old worker first keeps two probes from overlapping.
    StopProbing();
    g_worker = std::make_unique<ProbeWorker>(std::move(probe), interval);
}

void Reachability::StopProbing() {
    g_worker.reset();
}

}  // namespace engine
