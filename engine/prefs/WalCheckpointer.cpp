#include "engine/prefs/WalCheckpointer.h"

#include <sqlite3.h>

#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A log that grew past its limit in one outsized transaction (a DeleteAll of many keys) is cut back to
// this when it starts over, so the file on disk does not keep that size for good. Twice the limit (in
// pages of SQLite's default 4 KB), so that cutting (milliseconds in a commit) follows only such a
// transaction.
std::string LogSizeLimit() {
    return "PRAGMA journal_size_limit=" + std::to_string(2LL * WalCheckpointer::kLogLimitPages * 4096);
}

}  // namespace

std::unique_ptr<WalCheckpointer> WalCheckpointer::Start(sqlite3* writer, const std::filesystem::path& file,
                                                        std::string& problem) {
    sqlite3* own = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &own, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        // The writer's close makes the last checkpoint; this connection closes first and must not.
        sqlite3_db_config(own, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_wal_autocheckpoint(own, 0);
        // Reading the header opens the log, which the checkpoint works on.
        rc = sqlite3_exec(own, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    // Its one kind of commit (see StartOver) need not sync: the log's header is synced all the same.
    if (rc == SQLITE_OK) rc = sqlite3_exec(own, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    const std::string limit = LogSizeLimit();
    if (rc == SQLITE_OK) rc = sqlite3_exec(own, limit.c_str(), nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(writer, limit.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errstr(rc);
        sqlite3_close(own);
        return nullptr;
    }
    std::unique_ptr<WalCheckpointer> checkpointer(new WalCheckpointer(writer, own, file));
    try {
        checkpointer->thread_ = std::thread([self = checkpointer.get()] { self->Work(); });
    } catch (const std::system_error& error) {
        problem = error.what();
        return nullptr;
    }
    // Replaces SQLite's own checkpoint, which is the writer's commit hook too.
    sqlite3_wal_hook(writer, &WalCheckpointer::OnCommit, checkpointer.get());
    return checkpointer;
}

WalCheckpointer::WalCheckpointer(sqlite3* writer, sqlite3* own, std::filesystem::path file)
    : writer_(writer), own_(own), file_(std::move(file)) {}

WalCheckpointer::~WalCheckpointer() {
    // SQLite's checkpoint again, so the hook never points at this object once it is gone.
    sqlite3_wal_autocheckpoint(writer_, kCheckpointPages);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // A checkpoint under way ends on its own (it is a few milliseconds at most): stopping it halfway would
    // be safe but leaves the copying to the close.
    if (thread_.joinable()) thread_.join();
    sqlite3_close(own_);
}

int WalCheckpointer::OnCommit(void* self, sqlite3* /*db*/, const char* /*name*/, int pages) {
    if (pages < kCheckpointPages) return SQLITE_OK;
    auto& checkpointer = *static_cast<WalCheckpointer*>(self);
    const bool itself = pages >= kLogLimitPages;
    std::string failure;
    {
        std::unique_lock lock(checkpointer.mutex_);
        failure.swap(checkpointer.failure_);
        if (itself) {
            // Two checkpoints at once would make this one give up at once.
            checkpointer.held_ = true;
            checkpointer.idle_.wait(lock, [&] { return !checkpointer.Running(); });
        } else {
            checkpointer.requested_ = true;
        }
    }
    if (!itself) checkpointer.wake_.notify_one();
    if (itself) {
        // Nothing else writes meanwhile, so this copies the whole log and the next commit starts it over.
        const int rc = sqlite3_wal_checkpoint_v2(checkpointer.writer_, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                 nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) failure = sqlite3_errstr(rc);
        std::lock_guard lock(checkpointer.mutex_);
        checkpointer.held_ = false;
    }
    if (!failure.empty()) {
        Log::Error("PrefsStore: could not copy the write-ahead log of " + checkpointer.file_.string() +
                   " into it (" + failure + "); it is tried again after a later write");
    }
    return SQLITE_OK;
}

void WalCheckpointer::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return (requested_ && !held_) || stopping_; });
        if (stopping_) return;
        requested_ = false;
        running_.store(true, std::memory_order_release);
        lock.unlock();
        // Passive: copies what no reader still needs and never waits for the writer, so a commit on the
        // game's thread goes on appending to the log meanwhile. Frames it leaves are copied next time.
        int logPages = 0;
        int copied = 0;
        int rc = sqlite3_wal_checkpoint_v2(own_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copied);
        if (rc == SQLITE_OK && logPages > 0 && copied == logPages) rc = StartOver();
        lock.lock();
        running_.store(false, std::memory_order_release);
        // Busy: another process is checkpointing the same file, which does the work as well, or a commit
        // on the writer came first and starts the log over itself.
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) failure_ = sqlite3_errstr(rc);
        idle_.notify_all();
    }
}

int WalCheckpointer::StartOver() {
    sqlite3_stmt* read = nullptr;
    int rc = sqlite3_prepare_v2(own_, "PRAGMA user_version", -1, &read, nullptr);
    int version = 0;
    if (rc == SQLITE_OK && (rc = sqlite3_step(read)) == SQLITE_ROW) {
        version = sqlite3_column_int(read, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(read);
    if (rc != SQLITE_OK) return rc;
    const std::string rewrite = "PRAGMA user_version=" + std::to_string(version);
    return sqlite3_exec(own_, rewrite.c_str(), nullptr, nullptr, nullptr);
}

}  // namespace engine
