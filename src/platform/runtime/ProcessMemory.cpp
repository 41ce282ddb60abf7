/*
 * Gets the process's memory figures by loading the status text from procfs and picking two named
 * lines out of it. Parsing is separate from reading, so it also works on text from elsewhere.
 */
#include "platform/runtime/ProcessMemory.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {
// The kB figure of the line "name:   NUMBER kB" in status, if there is one.
std::optional<long long> StatusField(std::string_view status, std::string_view name) {
  std::size_t at = 0;
  while (at < status.size()) {
    std::size_t end = status.find('\n', at);
    if (end == std::string_view::npos) end = status.size();
    std::string_view line = status.substr(at, end - at);
    at = end + 1;
    // The size test comes first so that line[name.size()] stays in range. The colon test keeps a
    // longer field name that starts with the same letters from matching.
    if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
    line.remove_prefix(name.size() + 1);
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    line.remove_prefix(first);
    long long value = 0;
    const auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
    // In "VmRSS: 5120 kB" the value is 5120 and the rest must be exactly " kB". A number too large
    // for long long sets ec.
    if (ec != std::errc() || value < 0 || std::string_view(rest, line.data() + line.size() - rest) != " kB") {
      return std::nullopt;
    }
    return value;
  }
  return std::nullopt;
}
}  // namespace

ProcessMemoryUse ProcessMemory::ParseStatus(std::string_view status) {
  return {StatusField(status, "VmRSS"), StatusField(status, "VmHWM")};
}

ProcessMemoryUse ProcessMemory::Read() {
#if defined(__linux__)
  std::ifstream in("/proc/self/status");
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseStatus(text.str());
#else
  return {};
#endif
}

}  // namespace platform
