/*
 * Filters a trace by the event field of each line; a line that is not valid JSON throws instead of
 * being skipped.
 */
#include "support/TraceEvents.h"

#include "support/Process.h"

namespace testing_support {

std::vector<nlohmann::json> TraceEvents(const std::string& tracePath, const std::string& event) {
  std::vector<nlohmann::json> found;
  for (const std::string& line : ReadLines(tracePath)) {
    nlohmann::json e = nlohmann::json::parse(line);
    if (e["event"] == event) found.push_back(std::move(e));
  }
  return found;
}

std::vector<std::string> GameEvents(const std::string& tracePath) {
  std::vector<std::string> events;
  for (const std::string& line : ReadLines(tracePath)) {
    const std::string event = nlohmann::json::parse(line)["event"];
    // Keeps the original text, not the parsed object, so two traces can be compared line by line.
    if (event != "log" && event != "dump" && event != "autoplay") events.push_back(line);
  }
  return events;
}

}  // namespace testing_support
