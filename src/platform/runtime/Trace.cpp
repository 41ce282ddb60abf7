/*
 * Builds JSON lines and hands them to a file and to listeners. A TraceEvent opens its object in
 * the constructor if the current Runtime's trace is enabled, the chained calls append members, and
 * the destructor closes the object and passes it to Trace::Write. Changes to the file or the
 * listeners update a process-wide count of enabled traces, which lets events give up early.
 */
#include "platform/runtime/Trace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"

namespace platform {

// The listeners go before the last recount; otherwise enabled() could stay true and the static
// count would still include this trace after its end.
Trace::~Trace() {
  Close();
  listeners_.clear();
  CountEnabled();
}

// counted_ remembers this trace's share, so repeated calls add it once: a file plus two listeners
// still count as 1.
void Trace::CountEnabled() {
  const bool now = enabled();
  if (now == counted_) return;
  enabledTraces_ += now ? 1 : -1;
  counted_ = now;
}

bool Trace::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    Log::Error("cannot open the trace file {}: {}", path, std::strerror(errno));
    return false;
  }
  CountEnabled();
  return true;
}

void Trace::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  CountEnabled();
}

std::size_t Trace::AddListener(Listener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  CountEnabled();
  return nextId_++;
}

void Trace::RemoveListener(std::size_t id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
  CountEnabled();
}

void Trace::Write(std::string_view event, const std::string& line) {
  if (file_) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
  }
  // With the copy, a listener removed during this line can still hear it, and one added during it
  // first hears the next.
  auto listeners = listeners_;  // a listener may remove itself
  for (auto& [id, listener] : listeners) listener(event, line);
}

void Trace::LogLine(LogLevel level, const std::string& message) {
  TraceEvent("log").String("level", LogLevelName(level)).String("message", message);
}

bool TraceEvent::WantedHere() { return Runtime::HasCurrent() && Runtime::Current().trace().enabled(); }

TraceEvent::TraceEvent(std::string_view event) {
  // The static count is tested first, so the Runtime is not even looked up when no trace is
  // enabled.
  if (!Trace::AnyEnabled() || !Runtime::HasCurrent()) return;
  Runtime& runtime = Runtime::Current();
  if (!runtime.trace().enabled()) return;
  trace_ = &runtime.trace();
  event_ = event;
  line_.reserve(96);
  line_ += "{\"frame\":";
  line_ += std::to_string(runtime.time().frameCount);
  line_ += ",\"time\":";
  AppendJsonFloat(line_, static_cast<float>(runtime.time().time));
  line_ += ",\"event\":";
  AppendJsonString(line_, event);
}

TraceEvent::~TraceEvent() {
  if (!trace_) return;
  line_.push_back('}');
  trace_->Write(event_, line_);
}

// Callers test trace_ first. The leading comma suits the first member too, since the constructor
// has already written frame, time and event.
TraceEvent& TraceEvent::Key(std::string_view key) {
  line_.push_back(',');
  AppendJsonString(line_, key);
  line_.push_back(':');
  return *this;
}

TraceEvent& TraceEvent::Int(std::string_view key, long long value) {
  if (trace_) Key(key).line_ += std::to_string(value);
  return *this;
}

TraceEvent& TraceEvent::Float(std::string_view key, float value) {
  if (trace_) AppendJsonFloat(Key(key).line_, value);
  return *this;
}

TraceEvent& TraceEvent::String(std::string_view key, std::string_view value) {
  if (trace_) AppendJsonString(Key(key).line_, value);
  return *this;
}

TraceEvent& TraceEvent::Bool(std::string_view key, bool value) {
  if (trace_) Key(key).line_ += value ? "true" : "false";
  return *this;
}

TraceEvent& TraceEvent::Null(std::string_view key) {
  if (trace_) Key(key).line_ += "null";
  return *this;
}

// json is appended without quoting or escaping, so it must be one complete JSON value.
TraceEvent& TraceEvent::Raw(std::string_view key, std::string_view json) {
  if (trace_) Key(key).line_ += json;
  return *this;
}

}  // namespace platform
