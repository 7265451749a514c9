// The settings' kill durability run: a child process writes numbered settings as fast as it can and
// reports each write on a pipe once Set has returned; the parent kills it with SIGKILL at a random moment
// (or as soon as the child reports the worker copying the write-ahead log), reopens the store and checks
// that every reported write is there with its value and that the file opens without damage. Shared by
// the settings tests (a short run) and bench_prefs_kill (the full one); free of the test framework.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace engine::test {

struct KillRunResult {
    int kills = 0;
    // Kills sent just after the child reported the worker copying the log.
    int killsInCheckpoint = 0;
    // Writes the children reported committed, and those of them missing or wrong after reopening.
    long long reported = 0;
    long long lost = 0;
    // Reopenings that found the file damaged or could not use it.
    int damagedOpens = 0;
    // What went wrong, a line each (the first few).
    std::vector<std::string> problems;

    bool Clean() const { return lost == 0 && damagedOpens == 0 && problems.empty(); }
};

namespace kill_run {

// Settings written in turn: even slots hold a text, odd ones an int; a later round overwrites them.
constexpr long long kSlots = 400;
// Each round numbers its writes from round * kRoundSpan, so that a later write has a larger number.
constexpr long long kRoundSpan = 4'000'000;
// A round whose child never shows a checkpoint is killed after this long all the same.
constexpr auto kLongestRound = std::chrono::seconds(10);

inline std::string Key(long long index) {
    const long long slot = index % kSlots;
    return (slot % 2 == 0 ? "s" : "n") + std::to_string(slot);
}

// A text of some 600 bytes that names its write: "<index>:" and letters drawn from the index.
inline std::string Text(long long index) {
    std::string text = std::to_string(index) + ":";
    for (int i = 0; text.size() < 600; ++i)
        text += static_cast<char>('a' + (index * 31 + i * 7) % 26);
    return text;
}

// The child: writes until killed; a report is the write's number shifted left, with bit 0 set while the
// worker copies the log. Ends with its own status only when something fails.
[[noreturn]] inline void WriteUntilKilled(const std::filesystem::path& folder, long long first, int report) {
    PrefsStore store = PrefsStore::Open(folder);
    if (store.IsInMemory() || !store.DamagedCopy().empty()) _exit(10);
    for (long long index = first; index < first + kRoundSpan; ++index) {
        const bool written = index % kSlots % 2 == 0 ? store.SetString(Key(index), Text(index))
                                                     : store.SetInt(Key(index), static_cast<int>(index));
        if (!written) _exit(11);
        const std::uint64_t word =
            (static_cast<std::uint64_t>(index) << 1) | (store.CheckpointRunning() ? 1u : 0u);
        if (write(report, &word, sizeof word) != static_cast<ssize_t>(sizeof word)) _exit(12);
    }
    _exit(13);
}

// Every reported write against the reopened store: a slot holds its last reported write or, for the one
// write that may have committed unreported, that write, which later rounds then expect in its place.
inline void Check(const std::filesystem::path& folder, std::map<std::string, long long>& reported,
                  long long newest, KillRunResult& result) {
    const PrefsStore store = PrefsStore::Open(folder);
    if (store.IsInMemory() || !store.DamagedCopy().empty()) {
        ++result.damagedOpens;
        result.problems.push_back("the store reopened damaged or in memory");
        return;
    }
    for (auto& [key, index] : reported) {
        long long found = -1;
        if (key[0] == 's') {
            const std::string text = store.GetString(key);
            const long long named = std::atoll(text.c_str());
            if (text == Text(named)) found = named;
        } else {
            found = store.GetInt(key, -1);
        }
        if (found == index) continue;
        if (found == newest + 1 && Key(found) == key) {
            index = found;
            continue;
        }
        ++result.lost;
        if (result.problems.size() < 5)
            result.problems.push_back(key + " holds write " + std::to_string(found) + ", reported " +
                                      std::to_string(index));
    }
}

}  // namespace kill_run

// Runs `kills` rounds in folder, the odd ones killed during a checkpoint, the others after a random time
// drawn from seed. The same seed draws the same kill times; where they fall still varies with the machine.
inline KillRunResult RunKills(const std::filesystem::path& folder, unsigned seed, int kills) {
    using Clock = std::chrono::steady_clock;
    KillRunResult result;
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 60);
    std::map<std::string, long long> reported;
    for (int round = 0; round < kills; ++round) {
        const bool atCheckpoint = round % 2 == 1;
        const auto delay = std::chrono::milliseconds(delayMs(random));
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            result.problems.push_back(std::string("pipe: ") + std::strerror(errno));
            return result;
        }
        const pid_t child = fork();
        if (child == -1) {
            result.problems.push_back(std::string("fork: ") + std::strerror(errno));
            return result;
        }
        if (child == 0) {
            close(pipeEnds[0]);
            kill_run::WriteUntilKilled(folder, round * kill_run::kRoundSpan, pipeEnds[1]);
        }
        close(pipeEnds[1]);

        // Reads every report until the dead child's end of the pipe closes; kills once the moment comes.
        long long newest = -1;
        bool killed = false;
        Clock::time_point deadline = Clock::now() + kill_run::kLongestRound;
        std::string pending;
        const auto killNow = [&] {
            kill(child, SIGKILL);
            killed = true;
        };
        for (;;) {
            int timeout = -1;
            if (!killed) {
                const auto left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                timeout = static_cast<int>(std::max<long long>(0, left.count()));
            }
            pollfd waiting{pipeEnds[0], POLLIN, 0};
            poll(&waiting, 1, timeout);
            if (!killed && Clock::now() >= deadline) killNow();
            char buffer[4096];
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got == 0) break;
            if (got < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                result.problems.push_back(std::string("read: ") + std::strerror(errno));
                if (!killed) killNow();
                break;
            }
            pending.append(buffer, static_cast<std::size_t>(got));
            std::size_t used = 0;
            for (; pending.size() - used >= sizeof(std::uint64_t); used += sizeof(std::uint64_t)) {
                std::uint64_t word = 0;
                std::memcpy(&word, pending.data() + used, sizeof word);
                if (newest < 0 && !atCheckpoint) deadline = Clock::now() + delay;
                newest = static_cast<long long>(word >> 1);
                reported[kill_run::Key(newest)] = newest;
                ++result.reported;
                if (!killed && atCheckpoint && (word & 1u)) {
                    killNow();
                    ++result.killsInCheckpoint;
                }
            }
            pending.erase(0, used);
        }
        close(pipeEnds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
            result.problems.push_back("round " + std::to_string(round) +
                                      ": the writer ended by itself (status " + std::to_string(status) + ")");
            continue;
        }
        ++result.kills;
        kill_run::Check(folder, reported, newest, result);
    }
    return result;
}

}  // namespace engine::test
