#include "engine/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/WalCheckpointer.h"

namespace engine {
namespace {

// Stored in the kind column; never renumber, files on players' machines hold these values.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindText = 2 };

constexpr const char* kFileName = "settings.db";
// Long enough to ride out a tool holding the write lock for a moment, short enough not to freeze a frame
// for long when something holds it for good.
constexpr int kBusyTimeoutMs = 200;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";

// Resets a kept statement and drops its bindings when the call using it ends, so no read snapshot or lock
// outlives the call and no binding points at the caller's memory.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        if (!statement_) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer binds SQL NULL; an empty view must stay an empty text. The text lives until the
    // statement is stepped and reset within the same call, so SQLite need not copy it.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ErrorText(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

// SQLite's verdict that the bytes are not a sound database, as opposed to a file it cannot reach (locked,
// unreadable, a full disk): only a damaged file is set aside.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// "20260307-140509", for the names of set-aside files.
std::string Stamp(const DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

// What SQLite keeps beside a database file, each named by the database's path and this suffix.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// The companions of file that are on disk now.
std::vector<std::string> CompanionsOf(const std::filesystem::path& file) {
    std::vector<std::string> found;
    std::error_code error;
    for (const char* suffix : kCompanions) {
        if (std::filesystem::exists(file.string() + suffix, error)) found.emplace_back(suffix);
    }
    return found;
}

bool AnyExists(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::exists(file, error) || error) return true;
    for (const char* suffix : kCompanions) {
        if (std::filesystem::exists(file.string() + suffix, error) || error) return true;
    }
    return false;
}

}  // namespace

// close_v2 waits for statements still alive: a move-assignment replaces db_ before the statements.
void PrefsStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void PrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

PrefsStore::~PrefsStore() {
    checkpointer_.reset();
}

bool PrefsStore::CheckpointRunning() const {
    return checkpointer_ && checkpointer_->Running();
}

PrefsStore PrefsStore::Open(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const std::string fallback = "; settings are kept in memory for this session";
    if (!DataFolder::EnsureExists(folder)) {
        Log::Error("PrefsStore: cannot use " + file.string() + fallback);
        return OpenInMemory();
    }

    // Opening a file in write-ahead mode makes its -wal and -shm even when the file then proves damaged:
    // only the companions found here belong to the damaged copy.
    const std::vector<std::string> found = CompanionsOf(file);
    PrefsStore store;
    bool damaged = false;
    std::string problem = store.OpenFile(file, damaged);
    if (damaged) {
        // Closed first: the connection must neither checkpoint into the file nor hold it while it moves.
        store = PrefsStore();
        const std::filesystem::path kept = SetAside(file, found);
        if (kept.empty()) {
            Log::Error("PrefsStore: the settings file " + file.string() + " is damaged (" + problem +
                       ") and cannot be moved aside" + fallback + " and the file is left as it is");
            return OpenInMemory();
        }
        Log::Error("PrefsStore: the settings file " + file.string() + " is damaged (" + problem +
                   "); it is kept as " + kept.string() + " and a fresh settings file is started");
        problem = store.OpenFile(file, damaged);
        store.damagedCopy_ = kept;
    }
    if (!problem.empty()) {
        Log::Error("PrefsStore: cannot open the settings file " + file.string() + " (" + problem + ")" +
                   fallback + " and the file is left as it is");
        PrefsStore memory = OpenInMemory();
        memory.damagedCopy_ = store.damagedCopy_;
        return memory;
    }
    return store;
}

std::string PrefsStore::OpenFile(const std::filesystem::path& file, bool& damaged) {
    damaged = false;
    path_ = file;
    sqlite3* raw = nullptr;
    // The store is used from one thread at a time, so SQLite's own per-connection mutex is not needed.
    const int opened = sqlite3_open_v2(
        file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    if (opened != SQLITE_OK) {
        damaged = IsDamage(opened);
        return ErrorText(raw);
    }
    // Until the file has proved sound, closing must not checkpoint its write-ahead log into it: a damaged
    // file is set aside with its log exactly as they were found.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    const auto failed = [&](int rc) {
        damaged = IsDamage(rc);
        return ErrorText(raw);
    };

    // The first statement that reads the file, before anything writes to it: bytes that are not a
    // database fail here, and a truncated or scrambled one shows its first fault.
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(raw, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string text = verdict ? verdict : "";
        sqlite3_finalize(check);
        if (text != "ok") {
            damaged = true;
            return text;
        }
    } else {
        sqlite3_finalize(check);
        return failed(rc);
    }

    // Durability: in WAL mode with synchronous=NORMAL a commit is complete once its frames are written to
    // settings.db-wal; the file is not synced on each commit, only at checkpoints. The written frames sit
    // in the operating system's cache, so a crashed or killed game loses nothing: only a power loss (or a
    // kernel crash) can lose the last writes, and the database stays consistent even then.
    // A checkpoint syncs both files and takes milliseconds: it runs on a worker (see WalCheckpointer).
    sqlite3_stmt* journal = nullptr;
    bool logged = false;
    rc = sqlite3_prepare_v2(raw, "PRAGMA journal_mode=WAL", -1, &journal, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(journal);
    if (rc == SQLITE_ROW) {
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
        logged = mode && std::string_view(mode) == "wal";
        if (!logged) {
            Log::Warning("PrefsStore: " + file.string() + " could not switch to write-ahead logging (mode '" +
                         (mode ? mode : "") + "'); writes are still committed one by one");
        }
    }
    sqlite3_finalize(journal);
    if (rc != SQLITE_ROW) return failed(rc);
    if ((rc = sqlite3_exec(raw, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return failed(rc);
    }
    if (std::string problem = Prepare(); !problem.empty()) {
        damaged = IsDamage(sqlite3_errcode(raw));
        return problem;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (logged) {
        std::string why;
        checkpointer_ = WalCheckpointer::Start(raw, file, why);
        if (!checkpointer_) {
            Log::Warning("PrefsStore: no worker can copy the write-ahead log of " + file.string() + " (" +
                         why + "); a write now and then copies it and takes longer");
        }
    }
    return {};
}

std::filesystem::path PrefsStore::SetAside(const std::filesystem::path& file,
                                           const std::vector<std::string>& companions) {
    const std::string stem = (file.parent_path() / file.stem()).string() + "-damaged-" + Stamp(Clock::Now());
    std::filesystem::path kept = stem + file.extension().string();
    for (int copy = 2; AnyExists(kept); ++copy)
        kept = stem + "-" + std::to_string(copy) + file.extension().string();

    // The companions move first: a fresh settings file must never meet an old write-ahead log, which
    // SQLite would replay into it.
    std::error_code error;
    for (const char* suffix : kCompanions) {
        const std::filesystem::path companion = file.string() + suffix;
        if (std::ranges::find(companions, suffix) == companions.end()) {
            // Made by the failed open just now; it holds nothing of the player's.
            std::filesystem::remove(companion, error);
        } else {
            std::filesystem::rename(companion, kept.string() + suffix, error);
        }
        if (error) {
            Log::Error("PrefsStore: cannot move " + companion.string() + " aside: " + error.message());
            return {};
        }
    }
    std::filesystem::rename(file, kept, error);
    if (error) {
        Log::Error("PrefsStore: cannot move " + file.string() + " aside: " + error.message());
        return {};
    }
    return kept;
}

PrefsStore PrefsStore::OpenInMemory() {
    PrefsStore store;
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    store.db_.reset(raw);
    const std::string problem = opened == SQLITE_OK ? store.Prepare() : ErrorText(raw);
    if (!problem.empty()) {
        Log::Error("PrefsStore: cannot open in-memory settings (" + problem +
                   "); reads give defaults and writes fail");
    }
    return store;
}

std::string PrefsStore::Prepare() {
    sqlite3* db = db_.get();
    auto prepare = [&](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK;
    };
    const bool ready = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
                       prepare(get_, "SELECT kind, value FROM prefs WHERE key = ?1") &&
                       prepare(set_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)") &&
                       prepare(has_, "SELECT 1 FROM prefs WHERE key = ?1") &&
                       prepare(delete_, "DELETE FROM prefs WHERE key = ?1") &&
                       prepare(deleteAll_, "DELETE FROM prefs");
    if (ready) return {};
    std::string problem = ErrorText(db);
    // Half-prepared statements would let some operations run; none should.
    get_.reset();
    set_.reset();
    has_.reset();
    delete_.reset();
    deleteAll_.reset();
    return problem;
}

std::string PrefsStore::Where() const {
    return path_.empty() ? "the in-memory settings" : path_.string();
}

void PrefsStore::ReportDamaged(std::string_view key, std::string_view problem) const {
    Log::Error("PrefsStore: the stored value of '" + std::string(key) + "' in " + Where() + " is damaged (" +
               std::string(problem) + "); the default is used");
}

std::optional<int> PrefsStore::Find(std::string_view key) const {
    sqlite3_stmt* statement = get_.get();
    if (!statement) return std::nullopt;
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) {
        Log::Error("PrefsStore: could not read '" + std::string(key) + "' from " + Where() + " (" +
                   ErrorText(db_.get()) + "); the default is used");
        return std::nullopt;
    }
    const sqlite3_int64 kind = sqlite3_column_int64(statement, 0);
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER || kind < kKindInt || kind > kKindText) {
        ReportDamaged(key, "unknown kind");
        return std::nullopt;
    }
    return static_cast<int>(kind);
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    StatementUse use(get_.get());
    if (Find(key) != kKindInt) return defaultValue;
    if (sqlite3_column_type(get_.get(), 1) != SQLITE_INTEGER) {
        ReportDamaged(key, "an int that is not an integer");
        return defaultValue;
    }
    // Stored as 64 bits so a wider API later reads old files; today only int's range is valid.
    const sqlite3_int64 value = sqlite3_column_int64(get_.get(), 1);
    if (value < INT_MIN || value > INT_MAX) {
        ReportDamaged(key, "an int outside int's range");
        return defaultValue;
    }
    return static_cast<int>(value);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    StatementUse use(get_.get());
    if (Find(key) != kKindFloat) return defaultValue;
    switch (sqlite3_column_type(get_.get(), 1)) {
        case SQLITE_NULL:
            // SQLite stores a NaN as NULL.
            return std::numeric_limits<float>::quiet_NaN();
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(get_.get(), 1);
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
                ReportDamaged(key, "a float outside float's range");
                return defaultValue;
            }
            return static_cast<float>(value);
        }
        default:
            ReportDamaged(key, "a float that is not a number");
            return defaultValue;
    }
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    StatementUse use(get_.get());
    if (Find(key) != kKindText) return std::string(defaultValue);
    if (sqlite3_column_type(get_.get(), 1) != SQLITE_TEXT) {
        ReportDamaged(key, "a text that is not text");
        return std::string(defaultValue);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_.get(), 1));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(get_.get(), 1)));
}

bool PrefsStore::Commit(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key,
                        int bound) {
    int rc = bound;
    if (rc == SQLITE_OK && key) rc = BindText(statement, 1, *key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    Log::Error("PrefsStore: could not " + std::string(action) + (key ? " '" + std::string(*key) + "'" : "") +
               " in " + Where() + " (" + (statement ? sqlite3_errstr(rc) : "the store is not usable") + ")");
    return false;
}

bool PrefsStore::SetInt(std::string_view key, int value) {
    sqlite3_stmt* statement = set_.get();
    StatementUse use(statement);
    int bound = SQLITE_MISUSE;
    if (statement && (bound = sqlite3_bind_int(statement, 2, kKindInt)) == SQLITE_OK) {
        bound = sqlite3_bind_int64(statement, 3, value);
    }
    return Commit(statement, "write", key, bound);
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    sqlite3_stmt* statement = set_.get();
    StatementUse use(statement);
    int bound = SQLITE_MISUSE;
    if (statement && (bound = sqlite3_bind_int(statement, 2, kKindFloat)) == SQLITE_OK) {
        bound = sqlite3_bind_double(statement, 3, static_cast<double>(value));
    }
    return Commit(statement, "write", key, bound);
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = set_.get();
    StatementUse use(statement);
    int bound = SQLITE_MISUSE;
    // A text too long to bind must fail the write, not store the NULL the parameter would keep.
    if (statement && (bound = sqlite3_bind_int(statement, 2, kKindText)) == SQLITE_OK) {
        bound = BindText(statement, 3, value);
    }
    return Commit(statement, "write", key, bound);
}

bool PrefsStore::HasKey(std::string_view key) const {
    sqlite3_stmt* statement = has_.get();
    if (!statement) return false;
    StatementUse use(statement);
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error("PrefsStore: could not look up '" + std::string(key) + "' in " + Where() + " (" +
                   ErrorText(db_.get()) + ")");
    }
    return false;
}

std::vector<std::pair<std::string, PrefsValue>> PrefsStore::Entries() const {
    std::vector<std::pair<std::string, PrefsValue>> entries;
    sqlite3_stmt* raw = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_.get(), "SELECT key, kind FROM prefs ORDER BY key", -1, &raw,
                                   nullptr) != SQLITE_OK) {
        Log::Error("PrefsStore: could not list the settings of " + Where() + " (" + ErrorText(db_.get()) +
                   ")");
        return entries;
    }
    const Statement list(raw);
    std::vector<std::pair<std::string, sqlite3_int64>> keys;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        keys.emplace_back(std::string(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(raw, 0))),
                          sqlite3_column_int64(raw, 1));
    }
    for (auto& [key, kind] : keys) {
        PrefsValue value;
        if (kind == kKindFloat)
            value = GetFloat(key);
        else if (kind == kKindText)
            value = GetString(key);
        else
            value = GetInt(key);
        entries.emplace_back(std::move(key), std::move(value));
    }
    return entries;
}

bool PrefsStore::DeleteKey(std::string_view key) {
    StatementUse use(delete_.get());
    return Commit(delete_.get(), "delete", key, delete_ ? SQLITE_OK : SQLITE_MISUSE);
}

bool PrefsStore::DeleteAll() {
    StatementUse use(deleteAll_.get());
    return Commit(deleteAll_.get(), "delete every key", std::nullopt, deleteAll_ ? SQLITE_OK : SQLITE_MISUSE);
}

}  // namespace engine
