// Counts the C heap allocations of the whole program, every thread's (malloc, calloc, realloc and the
// aligned ones): what the libraries allocate (a GL driver, SDL, SQLite), for a benchmark that reports it
// apart from our code's operator new, each of which is one malloc among them. Include in exactly one
// file of a benchmark program: its functions take the C library's place in every library of the process
// and hand on to the C library's own (glibc).
#pragma once

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace bench {
inline std::atomic<long long> g_cAllocations{0};
inline long long CAllocations() {
    return g_cAllocations.load(std::memory_order_relaxed);
}
inline void CountCAllocation() {
    g_cAllocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace bench

extern "C" {
void* malloc(std::size_t size) noexcept {
    bench::CountCAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    bench::CountCAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    bench::CountCAllocation();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    bench::CountCAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    bench::CountCAllocation();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    bench::CountCAllocation();
    void* p = __libc_memalign(alignment, size);
    if (!p && size != 0) return ENOMEM;
    *out = p;
    return 0;
}
}
