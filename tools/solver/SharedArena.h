// The memory that the solver's forked branches share: made with mmap(MAP_SHARED | MAP_ANONYMOUS) before
// the first fork, so that every process of the search reads and writes the same pages. Only one process
// of the search runs at a time (a parent waits for its child), so the fields need no locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace solver {

// `bytes` of zeroed memory shared with the processes forked later; null when it cannot be mapped.
void* MapShared(size_t bytes);
void UnmapShared(void* memory, size_t bytes);

// A `T` in shared memory, all zero bytes at first (the mapping's fresh pages, so a large table costs only
// the pages it comes to use); unmapped by the process that made it.
template <class T>
class SharedArena {
    // Plain data: zero bytes are its start, and a forked child, which never runs destructors, may hold it.
    static_assert(std::is_trivial_v<T> && std::is_standard_layout_v<T>);

public:
    SharedArena() : value_(static_cast<T*>(MapShared(sizeof(T)))) {}
    ~SharedArena() { UnmapShared(value_, sizeof(T)); }
    SharedArena(const SharedArena&) = delete;
    SharedArena& operator=(const SharedArena&) = delete;

    // Null when the memory could not be mapped.
    T* get() const { return value_; }
    T* operator->() const { return value_; }

private:
    T* value_;
};

// States already reached, each with the most coins it was reached with: an open-addressing table of
// 64-bit keys (0 is free) in a fixed number of slots. When it is full it stops taking keys; pruning then
// only finds less.
template <size_t Slots>
struct VisitedSet {
    static_assert((Slots & (Slots - 1)) == 0, "a power of two");

    // True when `key` was reached before with at least `coins`; otherwise notes it with `coins`.
    bool SeenWith(std::uint64_t key, int coins) {
        if (key == 0) key = 1;
        for (size_t probe = 0, at = key & (Slots - 1); probe < kMaxProbes;
             ++probe, at = (at + 1) & (Slots - 1)) {
            if (keys[at] == key) {
                if (best[at] >= coins) return true;
                best[at] = coins;
                return false;
            }
            if (keys[at] == 0) {
                if (used * 10 >= Slots * 7) return false;
                keys[at] = key;
                best[at] = coins;
                ++used;
                return false;
            }
        }
        return false;
    }

    static constexpr size_t kMaxProbes = 64;
    size_t used;
    std::uint64_t keys[Slots];
    int best[Slots];
};

}  // namespace solver
