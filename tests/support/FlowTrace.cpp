#include "support/FlowTrace.h"

#include <nlohmann/json.hpp>

#include "support/Process.h"

namespace testing_support {

std::vector<std::string> FlowEvents(const std::string& tracePath) {
  using nlohmann::json;
  std::vector<std::string> events;
  for (const auto& line : ReadLines(tracePath)) {
    const json e = json::parse(line);
    const std::string name = e["event"];
    if (name == "scene_loaded") {
      events.push_back("scene " + e["scene"].get<std::string>());
    } else if (name == "bus") {
      std::string c = e["class"];
      if (e.contains("LevelsToModify")) c += " " + std::to_string(e["LevelsToModify"].get<int>());
      events.push_back(c);
    } else if (name == "popup_opened") {
      events.push_back("open " + e["text"].get<std::string>());
    } else if (name == "prefs_set" && e["key"] == "UserData") {
      events.push_back("set " + e["key"].get<std::string>() + " " + e["value"].get<std::string>());
    } else if (name == "fade_in_completed" || name == "fade_out_completed") {
      events.push_back(name);
    }
  }
  return events;
}

}  // namespace testing_support
