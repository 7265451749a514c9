/*
 * Wraps anonymous shared mmap and munmap, turning MAP_FAILED into null so that callers test a
 * single failure value.
 */
#include "tools/solver/SharedArena.h"

#include <sys/mman.h>

namespace solver {

void* MapShared(size_t bytes) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void UnmapShared(void* memory, size_t bytes) {
    if (memory) munmap(memory, bytes);
}

}  // namespace solver
