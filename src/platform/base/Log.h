#pragma once
// Log: the engine log (spdlog, to standard error). Warnings and errors also go to the trace
// hook (the running engine sets it: they become trace `log` lines). Sinks can be added to
// read what was logged (tests, the debug overlay).

#include <cstddef>
#include <functional>
#include <string>

#include <fmt/format.h>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
 public:
  Log() = delete;

  static void Write(LogLevel level, const std::string& message);

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  using Sink = std::function<void(LogLevel, const std::string&)>;
  // Returns an id for RemoveSink.
  static std::size_t AddSink(Sink sink);
  static void RemoveSink(std::size_t id);
  // Hears every warning and error before the sinks do; null for none. The trace lives in
  // a layer above this one, so the engine sets the hook while it runs.
  using Hook = void (*)(LogLevel level, const std::string& message);
  static void SetTraceHook(Hook hook);
  // Below this level nothing reaches standard error (sinks still hear everything).
  static void SetConsoleLevel(LogLevel level);
};

const char* LogLevelName(LogLevel level);

}  // namespace platform
