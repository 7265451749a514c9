/*
 * Reads the resident page count from the kernel's statm line and scales it by the page size to
 * kilobytes.
 */
#include "tools/autopilot/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace autopilot {

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0, residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) return 0;
    return residentPages * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace autopilot
