/*
 * Converts the kernel's page count to bytes: 300 resident pages of 4096 bytes give 1228800.
 */
#include "resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace soak {

uint64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  const long page = sysconf(_SC_PAGESIZE);
  return resident * uint64_t(page > 0 ? page : 4096);
}

}  // namespace soak
