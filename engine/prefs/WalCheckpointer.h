// Copies a settings file's write-ahead log back into the file on a worker thread, so that a commit on the
// game's thread only appends to the log. SQLite's own checkpoint runs inside the commit that passes the
// log's size and stalls that frame for the two file syncs it makes (milliseconds); this one is started by
// that commit and runs beside the following frames.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class WalCheckpointer {
public:
    // The log's size, in pages, past which a commit wakes the worker: SQLite's own default.
    static constexpr int kCheckpointPages = 1000;
    // Under a steady stream of writes the worker never catches up, so the log never starts over: past this
    // size the commit copies the log itself, as SQLite would (a stall, but only after thousands of writes
    // with no pause, which play never makes).
    static constexpr int kLogLimitPages = 4 * kCheckpointPages;

    // Takes the checkpoint off writer (a connection to file in write-ahead mode, used from one thread) and
    // starts the worker with a connection of its own. Null, with the reason in problem, when the worker
    // cannot run; writer then keeps SQLite's own checkpoint.
    static std::unique_ptr<WalCheckpointer> Start(sqlite3* writer, const std::filesystem::path& file,
                                                  std::string& problem);
    // On the writer's thread: gives the checkpoint back to SQLite's own, waits for a running checkpoint
    // to end and closes the worker's connection, so that the writer's close makes the last one.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // True while the worker is copying the log into the file (written under mutex_, read anywhere).
    bool Running() const { return running_.load(std::memory_order_acquire); }

private:
    WalCheckpointer(sqlite3* writer, sqlite3* own, std::filesystem::path file);
    // SQLite's hook after each commit on the writer, with the log's size in pages.
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
    void Work();
    // A log copied whole starts over at the next write, which first syncs the log's new header (a
    // millisecond or more). The worker makes that write, rewriting a header field with the value it has,
    // so that the game's next commit only appends.
    int StartOver();

    sqlite3* writer_;
    sqlite3* own_;
    const std::filesystem::path file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Told when the worker ends a checkpoint, for a commit waiting to copy the log itself.
    std::condition_variable idle_;
    bool requested_ = false;
    // Set while a commit copies the log itself: the worker starts none meanwhile.
    bool held_ = false;
    bool stopping_ = false;
    // A failed checkpoint's reason, logged by the writer's thread on its next commit: the log is not
    // thread safe.
    std::string failure_;
    std::atomic<bool> running_{false};
    std::thread thread_;
};

}  // namespace engine
