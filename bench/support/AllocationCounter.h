// Counts heap allocations of the whole program, for benchmarks that must show a steady state allocates
// nothing. Include in exactly one file of a benchmark program: it replaces the global operator new.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> g_allocations{0};
// Of the thread that asks: a window's main thread apart from its sound and driver threads.
inline thread_local long long t_allocations = 0;
inline long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
inline long long ThreadAllocations() {
    return t_allocations;
}
// Called on each allocation while set: a benchmark that looks for where they come from.
inline void (*g_onAllocation)(std::size_t size) = nullptr;
}  // namespace bench

// The operator delete frees what operator new took from malloc; inlined into a caller, GCC 12 may take
// the pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++bench::t_allocations;
    if (bench::g_onAllocation) bench::g_onAllocation(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
