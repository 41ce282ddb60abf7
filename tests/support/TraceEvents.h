#pragma once
// Reading the trace of a run (one JSON object a line, its kind under "event") in end-to-end
// tests.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// The lines of that event, parsed, in trace order.
std::vector<nlohmann::json> TraceEvents(const std::string& tracePath, const std::string& event);
// The lines of what the game did, as written: everything but the run's own bookkeeping (the
// log, dumps and the bot's announcements, which a replay does not make: it plays the bot's
// input instead). What a replay of the run must write again.
std::vector<std::string> GameEvents(const std::string& tracePath);

}  // namespace testing_support
