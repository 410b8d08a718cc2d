// The soaks' one measure: this process's resident memory, as the kernel counts it.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace tessarin::bench {

inline double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

}  // namespace tessarin::bench
