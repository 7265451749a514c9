/*
 * Works out a per-user folder from the environment or the account database, creates folders on
 * request, and holds one process-wide path for the run's own files. Default only computes a path,
 * so a caller that wants to write there calls EnsureExists next. The persistent path is
 * independent of both: it stays empty until SetPersistent stores one.
 */
#include "engine/core/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Unset and empty variables look the same to callers. The view points into the environment's own
// storage, so it is used at once and not kept.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

std::filesystem::path HomeFolder() {
    if (std::string_view home = Env("HOME"); !home.empty()) return std::filesystem::path(home);
    // A service or a stripped environment may have no HOME; the account still has one.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        // Copied into a path right away, since later user database calls may overwrite the entry.
        return std::filesystem::path(entry->pw_dir);
    }
    return {};
}

}  // namespace

std::filesystem::path DataFolder::Default(std::string_view appName) {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (std::filesystem::path xdg(Env("XDG_DATA_HOME")); xdg.is_absolute()) return xdg / appName;
    std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        Log::Error(
            "DataFolder: neither XDG_DATA_HOME nor a home folder is known; using the relative folder '" +
            std::string(appName) + "'");
        return std::filesystem::path(appName);
    }
    return home / ".local" / "share" / appName;
}

bool DataFolder::EnsureExists(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // is_directory clears the error when it succeeds in looking, so a plain file at the path is
    // reported as "not a folder".
    if (!error && std::filesystem::is_directory(path, error)) return true;
    Log::Error("DataFolder: cannot create the folder " + path.string() +
               (error ? ": " + error.message() : std::string(": not a folder")));
    return false;
}

namespace {
std::filesystem::path& PersistentFolder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void DataFolder::SetPersistent(std::filesystem::path folder) {
    PersistentFolder() = std::move(folder);
}

// Returns a reference to the stored path, so a later SetPersistent shows through it.
const std::filesystem::path& DataFolder::Persistent() {
    return PersistentFolder();
}

}  // namespace engine
