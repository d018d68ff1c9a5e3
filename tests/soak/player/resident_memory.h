#pragma once
// The process's resident set, read from /proc/self/statm.
#include <cstdint>

namespace soak {

// Resident memory in bytes; 0 when /proc/self/statm cannot be read.
uint64_t ResidentBytes();

}  // namespace soak
