// PrefsStore: typed reads and writes, persistence across reopening and a killed process, and the
// fall-back to memory when the settings file cannot be used.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include "engine/core/Clock.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using test::ErrorCapture;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A second, plain SQLite connection to a settings file, standing in for another process or a tool.
class RawConnection {
public:
    // In the lock test this connection opens the folder before any store does, so SQLite itself
    // creates the settings file here.
    explicit RawConnection(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        // Waits up to two seconds for a lock held elsewhere, instead of failing at once with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 2000);
    }
    // SQLite needs a close even after a failed open and ignores a null handle, so no check is
    // needed. Closing also rolls back a transaction left open.
    ~RawConnection() { sqlite3_close(db_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // ASSERT_EQ leaves only this function when the SQL fails: the test is marked failed but
    // carries on after the call.
    void Exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    // Gives the first column of the first row as text, or an empty string when the statement does
    // not compile or yields no row. That column must not be NULL, because a std::string cannot be
    // built from a null pointer.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The copy has to be made here: SQLite's pointer dies with the statement that is
            // finalized below.
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        // Runs on both paths; finalizing the null statement left by a failed prepare does nothing.
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsStoreTest : public ::testing::Test {
protected:
    // The path at which a store opened on the fixture's folder keeps its data, so a test can lock,
    // spoil or inspect that file from outside.
    std::filesystem::path File() const { return folder.Path() / "settings.db"; }

    TempFolder folder;
    // Set up before each test body, so errors logged while a store is being opened are caught too.
    ErrorCapture log;
};

TEST_F(PrefsStoreTest, MissingKeysReadTheDefaults) {
    PrefsStore store = PrefsStore::Open(folder.Path());
    EXPECT_EQ(store.GetInt("GOLD", 7), 7);
    EXPECT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("DataLevel", "none"), "none");
    // With no default given, the getters fall back to 0, 0.0f and the empty string.
    EXPECT_EQ(store.GetInt("GOLD"), 0);
    EXPECT_EQ(store.GetFloat("Volume"), 0.0f);
    EXPECT_EQ(store.GetString("DataLevel"), "");
    EXPECT_FALSE(store.HasKey("GOLD"));
    // Asking for a key that was never set is ordinary use, so nothing may be logged.
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PrefsStoreTest, EachKindReadsOnlyAsItselfAndAnOverwriteMayChangeTheKind) {
    PrefsStore store = PrefsStore::Open(folder.Path());
    ASSERT_TRUE(store.SetInt("k", 42));
    EXPECT_EQ(store.GetInt("k", -1), 42);
    // The stored 42 is not converted to 42.0f: a getter of another kind answers with its own
    // default, here -1.
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    ASSERT_TRUE(store.SetFloat("k", 2.5f));
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k", -1.0f), 2.5f);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    ASSERT_TRUE(store.SetString("k", "42"));
    // Text that looks like a number is not parsed: "42" still gives the integer default.
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k", "d"), "42");

    // Back to the first kind: the new integer replaces the text altogether, so GetString no longer
    // finds "42".
    ASSERT_TRUE(store.SetInt("k", 3));
    EXPECT_EQ(store.GetInt("k", -1), 3);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_TRUE(store.HasKey("k"));
    EXPECT_TRUE(log.errors.empty()) << "a kind mismatch is not an error";
}

TEST_F(PrefsStoreTest, HasKeyDeleteKeyAndDeleteAllLastAcrossReopening) {
    PrefsStore store = PrefsStore::Open(folder.Path());
    ASSERT_TRUE(store.SetInt("a", 1));
    ASSERT_TRUE(store.SetFloat("b", 2.0f));
    ASSERT_TRUE(store.SetString("c", "3"));
    EXPECT_TRUE(store.HasKey("a") && store.HasKey("b") && store.HasKey("c"));

    EXPECT_TRUE(store.DeleteKey("b"));
    EXPECT_TRUE(store.DeleteKey("never-set")) << "deleting a missing key is not a failure";
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("b", -1.0f), -1.0f);
    EXPECT_TRUE(store.HasKey("a"));

    // Reopening by assignment also checks that replacing a store closes the old connection (no leak).
    store = PrefsStore::Open(folder.Path());
    // The deletion of "b" must have reached the file, not just the open connection, while its
    // neighbours stay.
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("a") && store.HasKey("c"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("a") || store.HasKey("c"));

    // A second reopening shows that DeleteAll was stored as well.
    store = PrefsStore::Open(folder.Path());
    EXPECT_FALSE(store.HasKey("a") || store.HasKey("c"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PrefsStoreTest, ValuesSurviveClosingAndReopening) {
    const std::filesystem::path nested = folder.Path() / "runner" / "profile";
    // The explicit length keeps all three characters; built from the literal alone, the string
    // would end at the NUL and be just "a".
    const std::string withNul("a\0b", 3);
    // Far larger than any SQLite page, so the value has to be spread over many pages and put
    // together again.
    const std::string large(200'000, 'x');
    const int ints[] = {0, -1, INT_MIN, INT_MAX};
    // SQLite keeps reals as doubles, which hold every float exactly, so even 0.1f must come back
    // bit for bit. NaN is the odd one: SQLite turns a bound NaN into NULL, so it cannot make the
    // round trip as a plain number.
    const float floats[] = {0.1f,
                            -0.0f,
                            FLT_MAX,
                            FLT_TRUE_MIN,
                            std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const std::string texts[] = {"", "{\"level\":3,\"lanes\":[0,1,2]}", "Größe ✓", withNul, large};
    {
        // This store lives in a block of its own so that it is closed before the next one opens,
        // and the values read later come from the file. The two nested folders do not exist yet,
        // so Open has to make them.
        PrefsStore store = PrefsStore::Open(nested);
        ASSERT_FALSE(store.IsInMemory());
        EXPECT_EQ(store.Path(), nested / "settings.db");
        for (std::size_t i = 0; i < std::size(ints); ++i)
            ASSERT_TRUE(store.SetInt("int" + std::to_string(i), ints[i]));
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            ASSERT_TRUE(store.SetFloat("float" + std::to_string(i), floats[i]));
        }
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            ASSERT_TRUE(store.SetString("text" + std::to_string(i), texts[i]));
        }
        // A default string_view has a null data pointer, which SQLite would bind as NULL rather
        // than as empty text. The key must still be stored as "", which is how it is read back
        // below.
        ASSERT_TRUE(store.SetString(std::string_view(), "empty key"));
        // The same null pointer as a value: stored as NULL it could not be told from no text at
        // all.
        ASSERT_TRUE(store.SetString("empty view", std::string_view()));
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(nested / "settings.db"));

    PrefsStore store = PrefsStore::Open(nested);
    // The default 5 is in neither number list, so a lost value cannot pass for a stored one.
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store.GetInt("int" + std::to_string(i), 5), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float read = store.GetFloat("float" + std::to_string(i), 5.0f);
        // NaN is unequal even to itself, so it needs a check of its own.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(read)) << i;
        } else {
            EXPECT_EQ(read, floats[i]) << i;
            // -0.0f == 0.0f holds, so equality alone would not notice a lost sign.
            EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
        }
    }
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(store.GetString("text" + std::to_string(i), "default"), texts[i]) << i;
    }
    EXPECT_EQ(store.GetString("", "default"), "empty key");
    EXPECT_EQ(store.GetString("empty view", "default"), "") << "an empty text is a value, not a missing one";
    EXPECT_TRUE(log.errors.empty());

    // Write-ahead logging is recorded in the database file itself, so a connection that never
    // asked for it reports the mode the store chose.
    RawConnection raw(nested / "settings.db");
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(PrefsStoreTest, AKilledWriterLosesNoCommittedWrite) {
    constexpr int kWrites = 300;
    // The fork comes before this test opens any store, because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Only write and die: no test machinery runs in the child.
        PrefsStore store = PrefsStore::Open(folder.Path());
        for (int i = 0; i < kWrites; ++i) {
            // Each write has to report success before the next begins, so the parent may count on
            // all 300. _exit ends the child without destructors or exit handlers.
            if (!store.SetInt("key" + std::to_string(i), i * 7)) _exit(1);
        }
        // SIGKILL cannot be caught, so the store's destructor never runs. An orderly close of the
        // last connection would move the log into the main file and delete it, leaving nothing to
        // recover.
        raise(SIGKILL);
        // Reached only if the signal fails; a plain exit status then fails the parent's check.
        _exit(2);
    }
    int status = 0;
    // The child must be gone, and its file locks with it, before the parent opens the same file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
    // The writes sit in the write-ahead log that nobody checkpointed; reopening must replay it.
    ASSERT_GT(std::filesystem::file_size(folder.Path() / "settings.db-wal"), 0u);

    PrefsStore store = PrefsStore::Open(folder.Path());
    // Counts matches so that a loss shows as one number instead of up to 300 failures. Key 0 holds
    // 0, and a missing key reads -1, so the two stay distinct.
    int found = 0;
    for (int i = 0; i < kWrites; ++i)
        found += store.GetInt("key" + std::to_string(i), -1) == i * 7 ? 1 : 0;
    EXPECT_EQ(found, kWrites);
    EXPECT_TRUE(log.errors.empty());
}

// The three ways a settings file is found damaged: cut short, overwritten, never a database. Each is kept,
// with its write-ahead log, under a name of its own, and a fresh file takes its place.
TEST_F(PrefsStoreTest, ADamagedFileIsKeptAsideWithItsLogAndAFreshOneTakesItsPlace) {
    // A real settings file of a few pages whose last writes are still in its write-ahead log.
    std::string real, realLog;
    {
        TempFolder maker;
        {
            // Closing this store at the end of the block moves its 200 values into the main file,
            // so that file is large before the log is made.
            PrefsStore store = PrefsStore::Open(maker.Path());
            for (int i = 0; i < 200; ++i)
                ASSERT_TRUE(store.SetString("key" + std::to_string(i),
                                            std::string(40, static_cast<char>('a' + i % 26))));
        }
        // The killed child leaves GOLD in the write-ahead log alone. The parent's store is already
        // closed, so no connection crosses the fork.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            PrefsStore store = PrefsStore::Open(maker.Path());
            if (!store.SetInt("GOLD", 9)) _exit(1);
            raise(SIGKILL);
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        // Both files are read as raw bytes before anything opens them again, since another open
        // and close would fold the log into the main file.
        real = ReadBytes(maker.Path() / "settings.db");
        realLog = ReadBytes(maker.Path() / "settings.db-wal");
    }
    // The 200 texts of 40 characters and their keys come to 9090 bytes, so the file exceeds 8192.
    // Half of it is still over 4096 bytes: the header is whole, but later pages are gone.
    ASSERT_GT(real.size(), 8192u);
    ASSERT_FALSE(realLog.empty());
    // The noise comes from a formula, not a random source, so each run tests the same bytes: index
    // 0 gives 0, index 1 gives 187.
    std::string noise(4096, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    // The right magic words in front of nonsense must not tempt SQLite into rewriting the header.
    const std::string fakeHeader = std::string("SQLite format 3", 16) + noise.substr(0, 2000);
    // An empty walBytes means that no log is laid beside the file. The cut at 60 bytes falls
    // inside SQLite's 100-byte header, while the cut at half the size leaves the header readable.
    const struct {
        const char* name;
        std::string bytes;
        std::string walBytes;
    } cases[] = {{"truncated, with its log", real.substr(0, real.size() / 2), realLog},
                 {"truncated inside the header", real.substr(0, 60), ""},
                 {"overwritten with noise, its log left", noise, realLog},
                 {"a forged header", fakeHeader, ""},
                 {"not a database", "not a database", ""}};

    // The kept file is named after the current time, so the clock is fixed to make the name
    // predictable: 7 March 2026, 14:05:09 gives 20260307-140509.
    Clock::SetNow(DateTime(2026, 3, 7, 14, 5, 9));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the plain name free, although the fixed clock gives
        // every case the same time.
        TempFolder here;
        const std::filesystem::path file = here.Path() / "settings.db";
        const std::filesystem::path kept = here.Path() / "settings-damaged-20260307-140509.db";
        WriteBytes(file, c.bytes);
        if (!c.walBytes.empty()) WriteBytes(file.string() + "-wal", c.walBytes);
        // The capture collects errors for the whole test, so it is emptied to let the count below
        // cover this case alone.
        log.errors.clear();
        {
            PrefsStore store = PrefsStore::Open(here.Path());
            EXPECT_FALSE(store.IsInMemory());
            EXPECT_EQ(store.DamagedCopy(), kept);
            // One message for the whole recovery, naming both the damaged file and the place it
            // was moved to.
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_TRUE(log.Mentions(file.string() + " is damaged") && log.Mentions(kept.string()))
                << log.errors[0];
            EXPECT_FALSE(store.HasKey("key0")) << "the fresh file starts empty";
            EXPECT_TRUE(store.SetInt("GOLD", 500));
        }
        // Compared after the store has closed, so a late write to the old file would show here
        // too.
        EXPECT_EQ(ReadBytes(kept), c.bytes) << "the damaged file is kept as it was";
        // Works both ways: a log that was there moves along with its file, and none appears where
        // there was none.
        EXPECT_EQ(std::filesystem::exists(kept.string() + "-wal"), !c.walBytes.empty());
        if (!c.walBytes.empty()) {
            EXPECT_EQ(ReadBytes(kept.string() + "-wal"), c.walBytes);
        }

        PrefsStore reopened = PrefsStore::Open(here.Path());
        EXPECT_EQ(reopened.GetInt("GOLD"), 500) << "the fresh file keeps what is written to it";
        // DamagedCopy speaks of this opening only; a store that finds a sound file reports an
        // empty path.
        EXPECT_TRUE(reopened.DamagedCopy().empty());
    }
    // The clock is shared by the whole process, so the fixed time must not reach later tests.
    Clock::UseSystemTime();
}

TEST_F(PrefsStoreTest, EachDamagedFileKeepsANameOfItsOwn) {
    Clock::SetNow(DateTime(2026, 3, 7, 14, 5, 9));
    const std::filesystem::path stem = folder.Path() / "settings-damaged-20260307-140509";
    // An earlier copy's log alone already claims the plain name.
    WriteBytes(stem.string() + ".db-wal", "an earlier copy's log");
    // In the first round the log claims the plain name, so the copy becomes -2; in the second,
    // -2.db exists as well, so it becomes -3.
    for (const std::string expected : {"-2.db", "-3.db"}) {
        // Overwrites the fresh file left by the previous round. The text differs each time, so the
        // checks at the end can tell which copy is which.
        WriteBytes(File(), "garbage " + expected);
        // The temporary store is destroyed at the end of this statement, so the file is closed
        // before the next round spoils it.
        EXPECT_EQ(PrefsStore::Open(folder.Path()).DamagedCopy(), stem.string() + expected);
    }
    Clock::UseSystemTime();
    EXPECT_EQ(ReadBytes(stem.string() + ".db-wal"), "an earlier copy's log");
    // Had the damaged file taken the plain name, it would have been paired with a log that belongs
    // to another database.
    EXPECT_FALSE(std::filesystem::exists(stem.string() + ".db"));
    EXPECT_EQ(ReadBytes(stem.string() + "-2.db"), "garbage -2.db");
    EXPECT_EQ(ReadBytes(stem.string() + "-3.db"), "garbage -3.db");
}

// A file that is sound but cannot be used now (another program holds it) is not damage: it stays where
// it is, and the session runs in memory.
TEST_F(PrefsStoreTest, AFileThatIsOnlyLockedIsLeftWhereItIs) {
    {
        RawConnection other(File());
        other.Exec(
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
            "WITHOUT ROWID");
        other.Exec("INSERT INTO prefs VALUES ('GOLD', 0, 7)");
        // This file was made by plain SQLite, so it uses a rollback journal, not a write-ahead
        // log. In that mode an exclusive transaction shuts out readers as well, and the store
        // cannot even read the table.
        other.Exec("BEGIN EXCLUSIVE");
        other.Exec("UPDATE prefs SET value = 8");
        PrefsStore store = PrefsStore::Open(folder.Path());
        EXPECT_TRUE(store.IsInMemory());
        EXPECT_TRUE(store.DamagedCopy().empty());
        EXPECT_TRUE(log.Mentions(File().string() + " (database is locked)"))
            << ::testing::PrintToString(log.errors);
        // Undoes the uncommitted 8, so the file holds 7 again.
        other.Exec("ROLLBACK");
    }
    // The one entry is settings.db itself: the rollback has removed SQLite's journal, and the
    // default-built iterator marks the end of the listing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1)
        << "nothing moved, nothing made";
    // Falling back to memory lasted for that one store; with the lock gone, a new one reads the
    // file and finds the committed 7.
    EXPECT_EQ(PrefsStore::Open(folder.Path()).GetInt("GOLD"), 7);
}

TEST_F(PrefsStoreTest, AFolderThatCannotBeMadeFallsBackToMemory) {
    // A regular file stands where a parent folder is needed, so the folder below it cannot be
    // created.
    const std::filesystem::path blocker = folder.Path() / "blocker";
    WriteBytes(blocker, "a file, not a folder");
    PrefsStore store = PrefsStore::Open(blocker / "runner");
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_TRUE(log.Mentions((blocker / "runner").string()));
    // In memory the store still takes writes and gives them back for as long as it lives.
    EXPECT_TRUE(store.SetFloat("Volume", 0.25f));
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(ReadBytes(blocker), "a file, not a folder");
}

TEST_F(PrefsStoreTest, AFailedWriteLogsAndKeepsTheOldValue) {
    PrefsStore store = PrefsStore::Open(folder.Path());
    ASSERT_TRUE(store.SetInt("GOLD", 10));
    {
        RawConnection other(File());
        // The store has put this file into write-ahead mode, where an exclusive transaction blocks
        // other writers but not readers. That is why the writes below fail while GetInt still
        // works, unlike in the test of a locked file above.
        other.Exec("BEGIN EXCLUSIVE");
        EXPECT_FALSE(store.SetInt("GOLD", 20));
        EXPECT_FALSE(store.SetString("GOLD", "twenty"));
        EXPECT_FALSE(store.DeleteKey("GOLD"));
        EXPECT_TRUE(log.Mentions("'GOLD'") && log.Mentions(File().string()))
            << ::testing::PrintToString(log.errors);
        // One error for each of the three refused calls; the read that follows adds none.
        EXPECT_EQ(log.errors.size(), 3u);
        EXPECT_EQ(store.GetInt("GOLD"), 10) << "readers still see the last committed value";
        other.Exec("ROLLBACK");
    }
    EXPECT_TRUE(store.SetInt("GOLD", 30)) << "the store recovers once the lock is gone";
    EXPECT_EQ(store.GetInt("GOLD"), 30);
}

TEST_F(PrefsStoreTest, DamagedStoredValuesLogAndReadAsTheDefault) {
    { PrefsStore created = PrefsStore::Open(folder.Path()); }
    {
        RawConnection raw(File());
        // Written past the store, which would not produce such rows. 1099511627776 is 2 to the
        // power 40, too wide for a 32-bit int, and 1e300 is far above the largest float, about
        // 3.4e38.
        raw.Exec(
            "INSERT INTO prefs (key, kind, value) VALUES "
            "('unknown kind', 9, 1), ('int as text', 0, 'ten'), ('int too wide', 0, 1099511627776), "
            "('float as blob', 1, x'00ff'), ('float too wide', 1, 1e300), ('text as int', 2, 5)");
    }
    PrefsStore store = PrefsStore::Open(folder.Path());
    // The kind picks the getter: 0 for int, 1 for float, 2 for text. Apart from the unknown kind
    // 9, it matches the kind stored in the row, so the value itself is at fault and not the choice
    // of getter.
    const struct {
        const char* key;
        int kind;
    } cases[] = {{"unknown kind", 0},  {"int as text", 0},    {"int too wide", 0},
                 {"float as blob", 1}, {"float too wide", 1}, {"text as int", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        log.errors.clear();
        switch (c.kind) {
            case 0:
                EXPECT_EQ(store.GetInt(c.key, -3), -3);
                break;
            case 1:
                EXPECT_EQ(store.GetFloat(c.key, -3.0f), -3.0f);
                break;
            default:
                EXPECT_EQ(store.GetString(c.key, "fallback"), "fallback");
                break;
        }
        // Unlike a mere mismatch of kinds, which stays silent, a damaged value is reported, once
        // per read.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(log.Mentions(c.key) && log.Mentions("damaged")) << log.errors[0];
    }
    EXPECT_TRUE(store.SetInt("int too wide", 4)) << "a damaged value can be overwritten";
    EXPECT_EQ(store.GetInt("int too wide"), 4);
}

}  // namespace
}  // namespace engine
