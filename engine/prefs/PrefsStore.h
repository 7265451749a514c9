// The player's stored settings: typed key/value pairs (int, float, text) in one SQLite file,
// <folder>/settings.db. Every Set is committed before it returns, so a crash or a killed process loses
// nothing; only a power loss can lose the last writes (see the durability note in PrefsStore.cpp). A
// commit only appends to the file's write-ahead log: a worker thread copies the log back into the file
// once it passes a size (see WalCheckpointer), and closing the store copies the rest.
// A damaged file (not a database, truncated, scrambled) is moved aside, kept for a closer look, and a fresh
// file takes its place; a file that cannot be reached (a locked or unwritable one) is left untouched and
// the store runs in memory for the session. The browser's build keeps the same promises with a file of
// its own in the page's IndexedDB-backed folder (PrefsStoreWeb.cpp).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

// One stored value, as handed to write observers.
using PrefsValue = std::variant<int, float, std::string>;

// Not thread-safe: use one store from one thread at a time (PlayerPrefs serialises its own use).
// A moved-from store may only be destroyed or assigned to.
class PrefsStore {
public:
    // Opens <folder>/settings.db, creating the folder chain and the file when missing. A file that SQLite
    // finds damaged is renamed, with its -wal, -shm and -journal companions, to
    // settings-damaged-<yyyyMMdd-HHmmss>[-<n>].db (a name no earlier copy has, stamped by Clock::Now) and
    // a fresh file is started (see DamagedCopy); the error is logged. If the folder cannot be made or the
    // file cannot be used otherwise, logs an error naming the path and returns an in-memory store leaving
    // the file as it is. A settings file is never deleted or written over.
    static PrefsStore Open(const std::filesystem::path& folder);
    // An empty store that lives only as long as the object.
    static PrefsStore OpenInMemory();

    // Moving or destroying a store while its worker copies the log is safe: the worker is held by pointer,
    // and destroying or assigning over a store waits for the copy to end before its connection closes.
    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;
    ~PrefsStore();

    // The stored value, or defaultValue when the key is missing or holds another kind. A damaged stored
    // value (or a stored integer outside int's range) logs an error and reads as defaultValue.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Stores the value under key, replacing any value of any kind, as one committed transaction.
    // Returns false (and logs an error) when the write failed; the old value is then kept.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    // True when the key holds a value of any kind.
    bool HasKey(std::string_view key) const;
    // Removes the key if present. False (with a logged error) only when the delete failed.
    bool DeleteKey(std::string_view key);
    // Removes every key. False (with a logged error) only when the delete failed.
    bool DeleteAll();

    // Every stored setting with its value, by key in byte order (a damaged value reads as its default).
    std::vector<std::pair<std::string, PrefsValue>> Entries() const;

    // True when nothing is kept beyond this object (OpenInMemory, or Open fell back).
    bool IsInMemory() const { return path_.empty(); }
    // The database file in use; empty when in memory.
    const std::filesystem::path& Path() const { return path_; }
    // Where Open moved a damaged settings file; empty when it found none.
    const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }
    // True while the worker copies the write-ahead log into the file, for tests and tools that act at
    // that moment.
    bool CheckpointRunning() const;

private:
#ifdef __EMSCRIPTEN__
    // The browser's store (PrefsStoreWeb.cpp): every setting in memory, the whole set written to the file
    // and flushed to the browser's storage by each change.
    PrefsStore() = default;
    bool Write(std::string_view action, std::string_view key);
    std::string Where() const;

    std::filesystem::path path_;
    std::filesystem::path damagedCopy_;
    std::map<std::string, PrefsValue, std::less<>> values_;
#else
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    PrefsStore() = default;
    // Opens file as this store's database and checks it is sound; empty on success, otherwise the reason,
    // with damaged set when SQLite says the bytes themselves are bad.
    std::string OpenFile(const std::filesystem::path& file, bool& damaged);
    // Renames a damaged file and the companions (suffixes) it had before it was opened to a fresh name,
    // removing those the open made; that name, or empty (logged) on failure.
    static std::filesystem::path SetAside(const std::filesystem::path& file,
                                          const std::vector<std::string>& companions);
    // Creates the table and the kept statements on db_; empty on success, otherwise SQLite's reason.
    std::string Prepare();
    // Steps the lookup of key, leaving the row readable until get_ is reset; the stored kind when found.
    std::optional<int> Find(std::string_view key) const;
    // Binds key (when given) as parameter 1 and steps a write whose other parameters the caller bound
    // with result `bound` (a null statement passes SQLITE_MISUSE); logs and returns false on failure.
    bool Commit(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key,
                int bound);
    void ReportDamaged(std::string_view key, std::string_view problem) const;
    std::string Where() const;

    std::filesystem::path path_;
    std::filesystem::path damagedCopy_;
    // Stopped before the connection closes (the destructor resets it first; a move-assignment replaces it
    // before db_), so that the closing connection is the file's last and copies the whole log.
    std::unique_ptr<WalCheckpointer> checkpointer_;
    // Declared before the statements so they are finalised before the connection closes.
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    Statement get_;
    Statement set_;
    Statement has_;
    Statement delete_;
    Statement deleteAll_;
#endif
};

}  // namespace engine
