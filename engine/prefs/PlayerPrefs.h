// The game's settings as static calls, PlayerPrefs::GetInt("GOLD", 0), over one process-wide PrefsStore.
// Until Open (and after Close) the settings live in memory, so tests and tools need no folder.
// Every call is safe from any thread; each one runs on its own, in the order the calls take the lock.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsStore.h"

namespace engine {

class PlayerPrefs {
public:
    using WriteObserver = std::function<void(std::string_view key, const PrefsValue& value)>;

    // Closes the current store and opens <folder>/settings.db (see PrefsStore::Open). True when the file
    // is in use, false when the settings fell back to memory (the error is already logged).
    static bool Open(const std::filesystem::path& folder);
    // Where the last Open moved a damaged settings file, so that the player can be told; empty when it
    // found none. Answered once: later calls return empty until another Open sets a file aside.
    static std::filesystem::path TakeDamagedCopy();
    // Closes the current store; the settings are then a fresh, empty in-memory store.
    static void Close();

    // The stored value, or defaultValue when the key is missing or holds another kind.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // Stores and commits the value, replacing any value of any kind; then tells the write observer.
    // False (error logged, observer not called) when the write failed.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Every stored setting with its value, by key.
    static std::vector<std::pair<std::string, PrefsValue>> Entries();

    // Does nothing: every Set is already committed when it returns. Kept so game code that saves at
    // checkpoints reads naturally.
    static void Save() {}

    // Called after each successful Set with the key and the value written, outside the settings lock
    // (it may call PlayerPrefs itself). An empty function removes it. Kept across Open and Close.
    static void SetWriteObserver(WriteObserver observer);
};

}  // namespace engine
