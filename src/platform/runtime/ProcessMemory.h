#pragma once
// ProcessMemory: the resident memory of this process, as the system counts it.
//
// On Linux (Android included) it reads /proc/self/status: VmRSS (resident now) and VmHWM
// (the most resident so far). Other systems give no figures: both fields are unset, so a
// check that needs them can say that it could not measure instead of passing on a zero.

#include <optional>
#include <string_view>

namespace platform {

struct ProcessMemoryUse {
  std::optional<long long> rssKb;   // resident set size now, in kB (1,024 bytes)
  std::optional<long long> peakKb;  // the largest resident set size so far, in kB
};

class ProcessMemory {
 public:
  static ProcessMemoryUse Read();
  // The figures in the text of a /proc/PID/status file; unset where a line is missing or
  // does not read as "Name: NUMBER kB".
  static ProcessMemoryUse ParseStatus(std::string_view status);
};

}  // namespace platform
