/*
 * Reduces a trace of one JSON object per line to a list of short strings that tests can compare;
 * events that match no branch are dropped.
 */
#include "support/FlowTrace.h"

#include <nlohmann/json.hpp>

#include "support/Process.h"

namespace testing_support {

std::vector<std::string> FlowEvents(const std::string& tracePath) {
  using nlohmann::json;
  std::vector<std::string> events;
  for (const auto& line : ReadLines(tracePath)) {
    // A malformed line throws here rather than being skipped.
    const json e = json::parse(line);
    const std::string name = e["event"];
    if (name == "scene_loaded") {
      events.push_back("scene " + e["scene"].get<std::string>());
    } else if (name == "bus") {
      std::string c = e["class"];
      // A class X with LevelsToModify 2 gives "X 2"; without that key, just "X".
      if (e.contains("LevelsToModify")) c += " " + std::to_string(e["LevelsToModify"].get<int>());
      events.push_back(c);
    } else if (name == "popup_opened") {
      // A popup without a text (the title) is named by its class.
      const std::string text = e.value("text", std::string());
      // A missing text counts as empty, so both cases fall back to the class.
      events.push_back("open " + (text.empty() ? e.value("class", std::string()) : text));
    } else if (name == "prefs_set" && e["key"] == "UserData") {
      events.push_back("set " + e["key"].get<std::string>() + " " + e["value"].get<std::string>());
    } else if (name == "fade_in_completed" || name == "fade_out_completed") {
      events.push_back(name);
    }
  }
  return events;
}

}  // namespace testing_support
