/*
 * Passes each message to the console logger, then to the trace hook if it is a warning or error,
 * then to the sinks, all within the call to Write. The logger, hook and sinks live in one LogState
 * that is built on first use.
 */
#include "platform/base/Log.h"

#include <map>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace platform {

namespace {
struct LogState {
  std::shared_ptr<spdlog::logger> console;
  std::map<std::size_t, Log::Sink> sinks;
  std::size_t nextId = 1;
  Log::Hook traceHook = nullptr;
  LogState() : console(spdlog::stderr_color_st("tumblekin")) {
    console->set_pattern("[%^%l%$] %v");
    console->set_level(spdlog::level::info);
  }
};

LogState& State() {
  // Being local to the function, the state is built by the first call, so code that logs during
  // static initialisation finds it ready.
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
  }
  return spdlog::level::info;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, const std::string& message) {
  auto& state = State();
  state.console->log(ToSpd(level), message);
  // Relies on LogLevel being declared in rising order of severity.
  if (level >= LogLevel::Warning && state.traceHook) state.traceHook(level, message);
  // Copy: a sink may add or remove sinks.
  auto sinks = state.sinks;
  // Sinks run in the order of their ids. One removed during this loop still hears this message;
  // one added hears the next.
  for (auto& [id, sink] : sinks) sink(level, message);
}

std::size_t Log::AddSink(Sink sink) {
  auto& state = State();
  state.sinks.emplace(state.nextId, std::move(sink));
  // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
  // sink.
  return state.nextId++;
}

void Log::RemoveSink(std::size_t id) { State().sinks.erase(id); }

void Log::SetTraceHook(Hook hook) { State().traceHook = hook; }

void Log::SetConsoleLevel(LogLevel level) { State().console->set_level(ToSpd(level)); }

}  // namespace platform
