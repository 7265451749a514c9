// The stored settings in the browser, where no SQLite is built: the settings live in memory and every
// change writes the whole set as one JSON file, {"KEY": ["int"|"float"|"text", value], ...}, into a
// folder of the browser's persistent file system (IDBFS, which the page mounts and loads before the game
// starts), then asks the browser to flush that folder to IndexedDB. A write replaces the file by renaming
// a complete new one over it, so the file is always one whole commit; a tab closed before the flush ends
// loses at most that last commit. A file that does not read as such a set is moved aside, as the desktop
// store moves a damaged database.
#include <emscripten.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"

namespace engine {
namespace {

constexpr const char* kFileName = "settings.json";

// Flushes the persistent file systems to IndexedDB on the page's thread, which owns them (a write on a
// worker asks for it from there); a flush asked for while one runs follows it, so the last commit always
// reaches the browser's storage.
void FlushToBrowser() {
    // clang-format off
    MAIN_THREAD_ASYNC_EM_ASM({
        const flush = () => {
            Module.prefsFlush = 'running';
            FS.syncfs(false, (error) => {
                if (error) console.error('PrefsStore: the settings could not be flushed to IndexedDB: ' + error);
                const again = Module.prefsFlush === 'again';
                Module.prefsFlush = undefined;
                if (again) flush();
            });
        };
        if (Module.prefsFlush) Module.prefsFlush = 'again';
        else flush();
    });
    // clang-format on
}

// "20260307-140509", for the names of set-aside files.
std::string Stamp(const DateTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second());
    return text;
}

// The file under a name no earlier copy has; empty (logged) when it cannot be moved.
std::filesystem::path SetAside(const std::filesystem::path& file) {
    const std::string stem = (file.parent_path() / file.stem()).string() + "-damaged-" + Stamp(Clock::Now());
    std::filesystem::path kept = stem + file.extension().string();
    std::error_code error;
    for (int copy = 2; std::filesystem::exists(kept, error); ++copy)
        kept = stem + "-" + std::to_string(copy) + file.extension().string();
    std::filesystem::rename(file, kept, error);
    if (!error) return kept;
    Log::Error("PrefsStore: cannot move " + file.string() + " aside: " + error.message());
    return {};
}

nlohmann::json ToJson(const PrefsValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) return {"int", v};
            if constexpr (std::is_same_v<T, float>) return {"float", v};
            if constexpr (std::is_same_v<T, std::string>) return {"text", v};
        },
        value);
}

// The value of one entry, or nothing when it is not [kind, value] of a known kind.
std::optional<PrefsValue> FromJson(const nlohmann::json& entry) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return std::nullopt;
    const std::string& kind = entry[0].get_ref<const std::string&>();
    const nlohmann::json& v = entry[1];
    if (kind == "int" && v.is_number_integer() && v >= INT_MIN && v <= INT_MAX) return v.get<int>();
    if (kind == "float" && v.is_number()) return v.get<float>();
    if (kind == "text" && v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

template <class T>
T Read(const std::map<std::string, PrefsValue, std::less<>>& values, std::string_view key, T defaultValue) {
    const auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

}  // namespace

PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;
PrefsStore::~PrefsStore() = default;

// The browser's store has no log to copy.
bool PrefsStore::CheckpointRunning() const {
    return false;
}

PrefsStore PrefsStore::OpenInMemory() {
    return PrefsStore();
}

PrefsStore PrefsStore::Open(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const std::string fallback = "; settings are kept in memory for this session";
    if (!DataFolder::EnsureExists(folder)) {
        Log::Error("PrefsStore: cannot use " + file.string() + fallback);
        return OpenInMemory();
    }
    PrefsStore store;
    store.path_ = file;
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return store;

    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json set = nlohmann::json::parse(text.str(), nullptr, false);
    if (!set.is_object()) {
        const std::filesystem::path kept = SetAside(file);
        if (kept.empty()) {
            Log::Error("PrefsStore: the settings file " + file.string() +
                       " is damaged and cannot be moved aside" + fallback + " and the file is left as it is");
            return OpenInMemory();
        }
        Log::Error("PrefsStore: the settings file " + file.string() +
                   " is damaged (not a set of settings); it is kept as " + kept.string() +
                   " and a fresh settings file is started");
        store.damagedCopy_ = kept;
        return store;
    }
    for (const auto& [key, entry] : set.items()) {
        if (std::optional<PrefsValue> value = FromJson(entry))
            store.values_.emplace(key, std::move(*value));
        else
            Log::Error("PrefsStore: the stored value of '" + key + "' in " + file.string() +
                       " is damaged; the default is used");
    }
    return store;
}

std::string PrefsStore::Where() const {
    return path_.empty() ? "the in-memory settings" : path_.string();
}

bool PrefsStore::Write(std::string_view action, std::string_view key) {
    if (path_.empty()) return true;
    nlohmann::json set = nlohmann::json::object();
    for (const auto& [name, value] : values_)
        set[name] = ToJson(value);
    const std::filesystem::path next = path_.string() + ".next";
    {
        std::ofstream out(next, std::ios::binary | std::ios::trunc);
        out << set.dump();
        out.flush();
        if (!out) {
            Log::Error("PrefsStore: could not " + std::string(action) + " '" + std::string(key) + "' in " +
                       Where() + " (the file cannot be written)");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(next, path_, error);
    if (error) {
        Log::Error("PrefsStore: could not " + std::string(action) + " '" + std::string(key) + "' in " +
                   Where() + " (" + error.message() + ")");
        return false;
    }
    FlushToBrowser();
    return true;
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    return Read(values_, key, defaultValue);
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read(values_, key, defaultValue);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Read(values_, key, std::string(defaultValue));
}

namespace {

using Values = std::map<std::string, PrefsValue, std::less<>>;

// Puts back what a failed write changed: the old value, or no key when there was none.
void Restore(Values& values, std::string_view key, std::optional<PrefsValue> old) {
    const auto it = values.find(key);
    if (old)
        it->second = std::move(*old);
    else
        values.erase(it);
}

// Sets key to value, returning what was there before (nothing when it was missing).
std::optional<PrefsValue> Replace(Values& values, std::string_view key, PrefsValue value) {
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::move(value));
        return std::nullopt;
    }
    return std::exchange(it->second, std::move(value));
}

}  // namespace

bool PrefsStore::SetInt(std::string_view key, int value) {
    std::optional<PrefsValue> old = Replace(values_, key, value);
    if (Write("store", key)) return true;
    Restore(values_, key, std::move(old));
    return false;
}

bool PrefsStore::SetFloat(std::string_view key, float value) {
    std::optional<PrefsValue> old = Replace(values_, key, value);
    if (Write("store", key)) return true;
    Restore(values_, key, std::move(old));
    return false;
}

bool PrefsStore::SetString(std::string_view key, std::string_view value) {
    std::optional<PrefsValue> old = Replace(values_, key, std::string(value));
    if (Write("store", key)) return true;
    Restore(values_, key, std::move(old));
    return false;
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return true;
    PrefsValue old = std::move(it->second);
    values_.erase(it);
    if (Write("delete", key)) return true;
    values_.emplace(std::string(key), std::move(old));
    return false;
}

bool PrefsStore::DeleteAll() {
    Values old = std::exchange(values_, {});
    if (Write("delete", "every key")) return true;
    values_ = std::move(old);
    return false;
}

std::vector<std::pair<std::string, PrefsValue>> PrefsStore::Entries() const {
    return {values_.begin(), values_.end()};
}

}  // namespace engine
