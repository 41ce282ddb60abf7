// Objects alive across levels, headless: a level played again leaves as many engine objects
// alive as the time before ({"dump":"objects"} after each level has settled).

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"

using nlohmann::json;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

TEST(ObjectCountRunTest, ALevelPlayedAgainLeavesAsManyObjectsAliveAsBefore) {
  ScratchDir dir;
  const std::string settle = "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"dump\":\"objects\"}\n";
  const std::string win = "{\"invoke\":\"GameManager.OpenSuccessPopup\"}\n{\"seconds\":1}\n{\"press\":\"Continue\"}\n";
  // Each win moves on to the next level scene of the list, in a cycle: twelve levels visit
  // every scene of a list of up to four at least three times.
  // The first level starts under the title: tap it away and let it go before counting.
  std::string script =
      "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"press\":\"Tap to play\"}\n"
      "{\"seconds\":1}\n{\"dump\":\"objects\"}\n";
  for (int level = 1; level < 12; ++level) script += win + settle;
  const auto result =
      RunTumblekin({"--headless", "--seed", "5", "--assets", testing_support::AssetsFolder(), "--prefs",
                    dir.File("settings.db"), "--script", dir.Write("s.jsonl", script), "--trace", dir.File("t.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;

  std::map<std::string, std::vector<long long>> aliveAt;  // by scene, in visit order
  std::string level;
  int dumps = 0;
  for (const auto& line : ReadLines(dir.File("t.jsonl"))) {
    const json event = json::parse(line);
    if (event["event"] == "level_started") {
      level = event["scene"].get<std::string>();
    } else if (event["event"] == "dump" && event.contains("objects")) {
      ++dumps;
      aliveAt[level].push_back(event["objects"]["alive"].get<long long>());
    }
  }
  ASSERT_EQ(dumps, 12);
  int comparisons = 0;
  for (const auto& [where, alive] : aliveAt) {
    SCOPED_TRACE(where);
    EXPECT_GT(alive.front(), 0);
    // The first visit may still fill caches and pools; from the second on the count stands.
    for (std::size_t visit = 2; visit < alive.size(); ++visit, ++comparisons) EXPECT_EQ(alive[visit], alive[1]);
  }
  EXPECT_GE(comparisons, 2);
}

}  // namespace
