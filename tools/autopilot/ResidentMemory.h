// The process's resident memory, as the kernel counts it: what a leak makes grow.
#pragma once

namespace autopilot {

// Resident set size in kilobytes, from /proc/self/statm; 0 when it cannot be read.
long ResidentKilobytes();

}  // namespace autopilot
