#pragma once
// Trace: JSON lines of what happened in a run, for tests, CI and automation.
//
// Every line is one compact JSON object with `frame`, `time` (game seconds) and `event`,
// then the event's own members. A line is written and flushed as soon as it is complete,
// so a killed run leaves a readable trace. Nothing is built when no one listens.
//
//   TraceEvent("hit").String("type", "Fire").Float("amount", 15).Null("combo");
//
// The line is emitted when the TraceEvent goes out of scope.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"

namespace platform {

class Trace {
 public:
  Trace() = default;
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  // Writes lines to a file (truncated). False, with an error in the log, if it cannot.
  bool Open(const std::string& path);
  void Close();

  using Listener = std::function<void(std::string_view event, const std::string& line)>;
  // Hears every line as it is written; returns an id for RemoveListener.
  std::size_t AddListener(Listener listener);
  void RemoveListener(std::size_t id);

  bool enabled() const { return file_ != nullptr || !listeners_.empty(); }
  // Whether any trace at all is enabled now: a test cheap enough for every dispatch.
  static bool AnyEnabled() { return enabledTraces_ > 0; }
  void Write(std::string_view event, const std::string& line);

  // A `log` line with `level` and `message` for the current runtime: the log's trace hook.
  static void LogLine(LogLevel level, const std::string& message);

 private:
  std::FILE* file_ = nullptr;
  std::vector<std::pair<std::size_t, Listener>> listeners_;
  std::size_t nextId_ = 1;

  // Keeps enabledTraces_ in step after a change of the file or the listeners.
  void CountEnabled();
  bool counted_ = false;  // whether this trace is in enabledTraces_
  static inline int enabledTraces_ = 0;
};

// Builds one line for the current engine's trace; see Trace.
class TraceEvent {
 public:
  explicit TraceEvent(std::string_view event);
  ~TraceEvent();
  TraceEvent(const TraceEvent&) = delete;
  TraceEvent& operator=(const TraceEvent&) = delete;

  // Whether this line is being built (someone listens); skip costly members when not.
  bool active() const { return trace_ != nullptr; }
  // Whether a line made now would be written: a cheap test before building one.
  static bool Wanted() { return Trace::AnyEnabled() && WantedHere(); }

  TraceEvent& Int(std::string_view key, long long value);
  TraceEvent& Float(std::string_view key, float value);
  TraceEvent& String(std::string_view key, std::string_view value);
  TraceEvent& Bool(std::string_view key, bool value);
  TraceEvent& Null(std::string_view key);
  // A value that is already compact JSON text.
  TraceEvent& Raw(std::string_view key, std::string_view json);

 private:
  // Whether the current runtime's own trace is enabled.
  static bool WantedHere();
  TraceEvent& Key(std::string_view key);

  Trace* trace_ = nullptr;  // null: nobody listens, nothing is built
  std::string event_;
  std::string line_;
};

}  // namespace platform
