// The write-ahead log's checkpoint on the store's worker: a commit never copies the log itself, a store
// moved or closed while the worker copies keeps every write, and killed writers lose nothing.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/WalCheckpointer.h"
#include "tests/engine/prefs/PrefsKillRun.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using test::ErrorCapture;
using test::TempFolder;

// Counts the syncs of database files and their write-ahead logs, on the thread that made this and on any
// other, by standing in for SQLite's default file system while it lives.
class FileSyncs {
public:
    FileSyncs() : base_(sqlite3_vfs_find(nullptr)), vfs_(*base_) {
        vfs_.zName = "runner-sync-count";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FileSyncs() { sqlite3_vfs_unregister(&vfs_); }
    FileSyncs(const FileSyncs&) = delete;
    FileSyncs& operator=(const FileSyncs&) = delete;

    void Reset() { here = elsewhere = 0; }

    std::atomic<int> here{0};
    std::atomic<int> elsewhere{0};

private:
    // Ours first, the default file system's own file right behind it.
    struct File {
        sqlite3_file base;
        FileSyncs* owner;
        bool counted;
    };
    static sqlite3_file* Real(sqlite3_file* file) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1);
    }
    static const sqlite3_io_methods* RealMethods(sqlite3_file* file) { return Real(file)->pMethods; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* self = static_cast<FileSyncs*>(vfs->pAppData);
        auto* ours = reinterpret_cast<File*>(file);
        ours->owner = self;
        ours->counted = (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL)) != 0;
        const int rc = self->base_->xOpen(self->base_, name, Real(file), flags, outFlags);
        ours->base.pMethods = Real(file)->pMethods ? &kMethods : nullptr;
        return rc;
    }
    static int Sync(sqlite3_file* file, int flags) {
        auto* ours = reinterpret_cast<File*>(file);
        if (ours->counted) {
            ++(std::this_thread::get_id() == ours->owner->thread_ ? ours->owner->here
                                                                  : ours->owner->elsewhere);
        }
        return RealMethods(file)->xSync(Real(file), flags);
    }

    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return RealMethods(f)->xClose(Real(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return RealMethods(f)->xRead(Real(f), b, n, o);
        },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return RealMethods(f)->xWrite(Real(f), b, n, o);
        },
        [](sqlite3_file* f, sqlite3_int64 size) { return RealMethods(f)->xTruncate(Real(f), size); },
        &Sync,
        [](sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f)->xFileSize(Real(f), size); },
        [](sqlite3_file* f, int lock) { return RealMethods(f)->xLock(Real(f), lock); },
        [](sqlite3_file* f, int lock) { return RealMethods(f)->xUnlock(Real(f), lock); },
        [](sqlite3_file* f, int* out) { return RealMethods(f)->xCheckReservedLock(Real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return RealMethods(f)->xFileControl(Real(f), op, arg); },
        [](sqlite3_file* f) { return RealMethods(f)->xSectorSize(Real(f)); },
        [](sqlite3_file* f) { return RealMethods(f)->xDeviceCharacteristics(Real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return RealMethods(f)->xShmMap(Real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return RealMethods(f)->xShmLock(Real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { RealMethods(f)->xShmBarrier(Real(f)); },
        [](sqlite3_file* f, int remove) { return RealMethods(f)->xShmUnmap(Real(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return RealMethods(f)->xFetch(Real(f), o, n, out);
        },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return RealMethods(f)->xUnfetch(Real(f), o, p); },
    };

    sqlite3_vfs* base_;
    sqlite3_vfs vfs_;
    const std::thread::id thread_ = std::this_thread::get_id();
};

// A text of two pages (a row's first kilobyte or so, the rest on an overflow page), so the log passes its
// checkpoint size in a few hundred writes.
std::string Text(int i) {
    return std::to_string(i) + std::string(3000, static_cast<char>('a' + i % 26));
}

// Waits up to ten seconds for done(); its last answer.
template <typename Done>
bool WaitFor(Done done) {
    for (int i = 0; i < 1000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

class PrefsCheckpointTest : public ::testing::Test {
protected:
    std::filesystem::path LogFile() const { return folder.Path() / "settings.db-wal"; }

    // Writes until the worker is seen copying the log; false when it never was.
    bool WriteUntilCheckpoint(PrefsStore& store, std::map<std::string, std::string>& written) {
        for (int i = 0; i < 50'000; ++i) {
            const std::string key = "key" + std::to_string(next % 60);
            written[key] = Text(next++);
            if (!store.SetString(key, written[key])) return false;
            if (store.CheckpointRunning()) return true;
        }
        return false;
    }

    TempFolder folder;
    ErrorCapture log;
    int next = 0;
};

// Writes in bursts with pauses between, as the game saves at a level's end.
TEST_F(PrefsCheckpointTest, ACommitOnlyAppendsAndTheWorkerCopiesTheLogBack) {
    FileSyncs syncs;
    {
        PrefsStore store = PrefsStore::Open(folder.Path());
        ASSERT_FALSE(store.IsInMemory());
        syncs.Reset();
        // Two pages or more a write: the log passes its checkpoint size several times.
        for (int burst = 0, i = 0; burst < 20; ++burst) {
            for (int end = i + 100; i < end; ++i)
                ASSERT_TRUE(store.SetString("key" + std::to_string(i % 60), Text(i)));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ASSERT_TRUE(WaitFor([&] { return !store.CheckpointRunning(); }));
        }
        EXPECT_GT(syncs.elsewhere, 0) << "the worker never copied the log";
        EXPECT_EQ(syncs.here, 0) << "a commit synced the file or its log on the writing thread";
        // Copied logs start over: the file stays near the checkpoint size, not the pages written.
        EXPECT_LT(std::filesystem::file_size(LogFile()), 2u * WalCheckpointer::kCheckpointPages * 4096u);
    }
    EXPECT_FALSE(std::filesystem::exists(LogFile())) << "closing copies the rest of the log and removes it";
    EXPECT_TRUE(log.errors.empty());
}

// A stream with no pause outruns the worker; the log must still start over.
TEST_F(PrefsCheckpointTest, AStreamOfWritesStillBoundsTheLog) {
    PrefsStore store = PrefsStore::Open(folder.Path());
    for (int i = 0; i < 5 * WalCheckpointer::kLogLimitPages / 4; ++i)
        ASSERT_TRUE(store.SetString("key" + std::to_string(i % 60), Text(i)));
    EXPECT_LT(std::filesystem::file_size(LogFile()), 2u * WalCheckpointer::kLogLimitPages * 4096u)
        << "ten thousand pages and more were written";
    EXPECT_TRUE(log.errors.empty());
}

// Moving the store, assigning it or destroying it while the worker copies must neither lose a write nor
// leave the log uncopied at the close.
TEST_F(PrefsCheckpointTest, AStoreMovedAssignedOrClosedDuringACheckpointKeepsEveryWrite) {
    std::map<std::string, std::string> written;
    {
        PrefsStore first = PrefsStore::Open(folder.Path());
        ASSERT_TRUE(WriteUntilCheckpoint(first, written));
        PrefsStore moved(std::move(first));
        ASSERT_TRUE(WriteUntilCheckpoint(moved, written));
        PrefsStore assigned = PrefsStore::OpenInMemory();
        assigned = std::move(moved);
        ASSERT_TRUE(WriteUntilCheckpoint(assigned, written));
    }
    EXPECT_FALSE(std::filesystem::exists(LogFile())) << "the close ran while the worker still held the file";

    const PrefsStore store = PrefsStore::Open(folder.Path());
    for (const auto& [key, text] : written)
        EXPECT_EQ(store.GetString(key), text) << key;
    EXPECT_TRUE(log.errors.empty());
}

// The short run of the kill durability test (bench_prefs_kill makes the full one). RUNNER_PREFS_KILL_SEED
// repeats a run's kill times.
TEST_F(PrefsCheckpointTest, WritersKilledAtRandomAndDuringACheckpointLoseNoReportedWrite) {
    const char* given = std::getenv("RUNNER_PREFS_KILL_SEED");
    const unsigned seed =
        given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device()();
    std::printf("kill run seed %u (repeat with RUNNER_PREFS_KILL_SEED=%u)\n", seed, seed);
    constexpr int kKills = 10;
    const test::KillRunResult result = test::RunKills(folder.Path(), seed, kKills);
    EXPECT_EQ(result.kills, kKills) << "seed " << seed;
    EXPECT_GT(result.reported, 0) << "seed " << seed;
    EXPECT_EQ(result.lost, 0) << "seed " << seed;
    EXPECT_EQ(result.damagedOpens, 0) << "seed " << seed;
    for (const std::string& problem : result.problems)
        ADD_FAILURE() << problem << " (seed " << seed << ")";
    EXPECT_GT(result.killsInCheckpoint, 0) << "no kill came while the worker was copying";
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

}  // namespace
}  // namespace engine
