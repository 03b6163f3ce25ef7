#pragma once
// The process's resident memory, as the system counts it.
#include <cstdio>

namespace sc {

struct ResidentMemory {
  long nowKb = -1;   ///< resident now; -1 where the system doesn't say
  long peakKb = -1;  ///< the most it has been
};

/// Read from /proc; both -1 where there is none (the browser, other systems).
inline ResidentMemory ReadResidentMemory() {
  ResidentMemory m;
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return m;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    if (std::sscanf(line, "VmRSS: %ld kB", &m.nowKb) == 1) continue;
    std::sscanf(line, "VmHWM: %ld kB", &m.peakKb);
  }
  std::fclose(f);
  return m;
}

}  // namespace sc
