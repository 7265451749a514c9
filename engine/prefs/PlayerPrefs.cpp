/*
 * Guards one process-wide PrefsStore with a mutex and forwards the settings calls to it. Reads and
 * deletes run inside Locked; the setters go through SetAndNotify, which also reports a successful
 * write to the observer once the lock is released. Open and Close swap the store under the same
 * mutex, so no call meets the moment without one.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct Shared {
    std::mutex mutex;
    // Engaged at all times except inside Open, between closing the old store and opening the new one.
    std::optional<PrefsStore> store{PrefsStore::OpenInMemory()};
    // Shared so a Set can call it after unlocking while another thread replaces it.
    std::shared_ptr<const PlayerPrefs::WriteObserver> observer;
    std::filesystem::path damagedCopy;
};

// Built on the first call, which the language makes thread-safe, so settings also work during
// static initialization.
Shared& State() {
    static Shared shared;
    return shared;
}

// Stored names the type PrefsValue keeps, since a string arrives as a view. The observer runs
// after the unlock because the mutex is not recursive: calling PlayerPrefs from it under the lock
// would deadlock. A Set that has already copied the pointer can still call an observer that was
// just replaced.
template <typename Stored, typename Value, typename Write>
bool SetAndNotify(std::string_view key, const Value& value, Write write) {
    Shared& shared = State();
    std::shared_ptr<const PlayerPrefs::WriteObserver> observer;
    {
        std::lock_guard lock(shared.mutex);
        if (!write(*shared.store)) return false;
        observer = shared.observer;
    }
    if (observer) (*observer)(key, PrefsValue(std::in_place_type<Stored>, value));
    return true;
}

template <typename Read>
auto Locked(Read read) {
    Shared& shared = State();
    std::lock_guard lock(shared.mutex);
    return read(*shared.store);
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& folder) {
    Shared& shared = State();
    std::lock_guard lock(shared.mutex);
    // The old store closes before the new one opens, so reopening the same folder does not put two
    // connections on one file.
    shared.store.reset();
    shared.store.emplace(PrefsStore::Open(folder));
    // Each Open replaces this, so a path not yet taken gives way to the new result, even an empty
    // one.
    shared.damagedCopy = shared.store->DamagedCopy();
    return !shared.store->IsInMemory();
}

std::filesystem::path PlayerPrefs::TakeDamagedCopy() {
    Shared& shared = State();
    std::lock_guard lock(shared.mutex);
    return std::exchange(shared.damagedCopy, {});
}

// Leaves the observer and an untaken damaged-copy path in place.
void PlayerPrefs::Close() {
    Shared& shared = State();
    std::lock_guard lock(shared.mutex);
    shared.store.reset();
    shared.store.emplace(PrefsStore::OpenInMemory());
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Locked([&](const PrefsStore& store) { return store.GetInt(key, defaultValue); });
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Locked([&](const PrefsStore& store) { return store.GetFloat(key, defaultValue); });
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Locked([&](const PrefsStore& store) { return store.GetString(key, defaultValue); });
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return SetAndNotify<int>(key, value, [&](PrefsStore& store) { return store.SetInt(key, value); });
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return SetAndNotify<float>(key, value, [&](PrefsStore& store) { return store.SetFloat(key, value); });
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return SetAndNotify<std::string>(key, value,
                                     [&](PrefsStore& store) { return store.SetString(key, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Locked([&](const PrefsStore& store) { return store.HasKey(key); });
}

// Deletes do not reach the write observer.
bool PlayerPrefs::DeleteKey(std::string_view key) {
    return Locked([&](PrefsStore& store) { return store.DeleteKey(key); });
}

std::vector<std::pair<std::string, PrefsValue>> PlayerPrefs::Entries() {
    return Locked([](const PrefsStore& store) { return store.Entries(); });
}

bool PlayerPrefs::DeleteAll() {
    return Locked([](PrefsStore& store) { return store.DeleteAll(); });
}

void PlayerPrefs::SetWriteObserver(WriteObserver observer) {
    // An empty function becomes a null pointer, which is what SetAndNotify tests before calling.
    auto shared = observer ? std::make_shared<const WriteObserver>(std::move(observer)) : nullptr;
    Shared& state = State();
    std::lock_guard lock(state.mutex);
    state.observer = std::move(shared);
}

}  // namespace engine
