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
  std::string script = settle;
  for (int level = 0; level < 6; ++level) script += win + settle;
  const auto result =
      RunTumblekin({"--headless", "--seed", "5", "--assets", testing_support::AssetsFolder(), "--prefs",
                    dir.File("settings.db"), "--script", dir.Write("s.jsonl", script), "--trace", dir.File("t.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;

  // Two level scenes in turn: visits 0, 2, 4, 6 are of the first, 1, 3, 5 of the second.
  std::vector<long long> alive;
  for (const auto& line : ReadLines(dir.File("t.jsonl"))) {
    const json event = json::parse(line);
    if (event["event"] == "dump" && event.contains("objects")) alive.push_back(event["objects"]["alive"].get<long long>());
  }
  ASSERT_EQ(alive.size(), 7u);
  EXPECT_GT(alive[0], 0);
  // The first visit of each scene may still fill caches and pools; from the second on the
  // count must stand still.
  EXPECT_EQ(alive[4], alive[2]);
  EXPECT_EQ(alive[6], alive[2]);
  EXPECT_EQ(alive[5], alive[3]);
}

}  // namespace
