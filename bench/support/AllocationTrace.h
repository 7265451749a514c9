// Where allocations come from: with BENCH_ALLOC_TRACE=N in the environment, the first N allocations that
// a benchmark hands to TraceAllocation print their call stacks on stderr (resolve the offsets with
// addr2line -f -C -e PROGRAM).
#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace bench {

inline long g_traceLeft = 0;
inline bool g_tracing = false;

inline void ReadTraceRequest() {
    if (const char* trace = std::getenv("BENCH_ALLOC_TRACE")) g_traceLeft = std::atol(trace);
}

// The stack walk allocates the first time (it loads the unwinder): that one is not traced again.
inline void TraceAllocation(std::size_t size) {
    if (g_traceLeft <= 0 || g_tracing) return;
    g_tracing = true;
    --g_traceLeft;
    void* stack[24];
    const int depth = backtrace(stack, 24);
    char head[64];
    const int n = std::snprintf(head, sizeof head, "-- allocation of %zu bytes\n", size);
    if (write(STDERR_FILENO, head, static_cast<size_t>(n)) >= 0)
        backtrace_symbols_fd(stack + 1, depth - 1, STDERR_FILENO);
    g_tracing = false;
}

}  // namespace bench
