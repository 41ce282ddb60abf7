// The debug menu in the running game, end to end: opened by its key, paged through, a float
// typed into the demo page, the process killed at once, and the value found stored and loaded
// after a restart.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/data/SettingsStore.h"
#include "support/Process.h"

using testing::HasSubstr;
using testing_support::ReadFile;
using testing_support::ReadLines;
using testing_support::ScratchDir;

namespace {

// The shipped assets with the demo page added to the start-up scene.
std::string AssetsWithDemoPage(const ScratchDir& dir) {
  const auto assets = dir.path() / "assets";
  std::filesystem::copy(testing_support::AssetsFolder(), assets, std::filesystem::copy_options::recursive);
  const auto startup = assets / "scenes" / "Startup.json";
  auto scene = nlohmann::json::parse(ReadFile(startup.string()));
  scene["objects"].push_back({{"name", "Demo"}, {"components", {{{"type", "ReziDozivImplementation"}}}}});
  std::ofstream(startup) << scene.dump(2);
  return assets.string();
}

std::string Steps(const std::vector<std::string>& steps) {
  std::string text;
  for (const auto& s : steps) text += s + "\n";
  return text;
}

// Opening by key once every page is built (the last ones come 0.1 s after start), then
// `presses` pages forward.
std::vector<std::string> OpenAndPage(int presses) {
  std::vector<std::string> steps = {R"({"frames":12})", R"({"key":"F3"})", R"({"frames":2})"};
  for (int i = 0; i < presses; ++i) {
    steps.push_back(R"({"press":"Next >"})");
    steps.push_back(R"({"frames":1})");
  }
  return steps;
}

TEST(DebugMenuRun, ATypedValueSurvivesAKillAndIsLoadedAfterARestart) {
  ScratchDir dir;
  const std::string assets = AssetsWithDemoPage(dir);
  const std::string prefs = dir.File("settings.db");

  // Which page the demo's first page is, as the pages stand in this build.
  auto steps = OpenAndPage(8);
  steps.push_back(R"({"quit":true})");
  const auto discovery =
      testing_support::RunTumblekin({"--headless", "--prefs", dir.File("discover.db"), "--assets", assets, "--script",
                                     dir.Write("d.jsonl", Steps(steps)), "--trace", dir.File("d.trace")});
  ASSERT_EQ(discovery.exitCode, 0) << discovery.output;
  int number = 0, count = 0;
  for (const auto& line : ReadLines(dir.File("d.trace"))) {
    const auto event = nlohmann::json::parse(line);
    if (event["event"] == "debug_menu") {
      EXPECT_TRUE(event["open"].get<bool>());
    }
    if (event["event"] == "debug_page" && event["title"] == "Testing category") {
      number = event["number"].get<int>();
      count = event["count"].get<int>();
    }
  }
  ASSERT_GT(number, 0) << ReadFile(dir.File("d.trace"));
  ASSERT_GE(count, 3);

  // Once round every page (wrapping around), then on to the demo's first page.
  steps = OpenAndPage(count + number - 1);
  steps.push_back(R"({"scroll":"testing float poke","by":400})");  // into view below the search field
  steps.push_back(R"({"frames":20})");
  steps.push_back(R"({"type":"42.5","into":"testing float"})");
  steps.push_back(R"({"seconds":100000})");
  const std::string script = dir.Write("s.jsonl", Steps(steps));
  const std::string trace = dir.File("t.jsonl");
  // The demo page logs every value; the trace has it all.
  const std::string stored = R"("event":"prefs_set","key":"DebugFloattesting float","value":42.5)";
  const auto run = testing_support::KillTumblekinWhen(
      {"--headless", "--prefs", prefs, "--script", script, "--trace", trace, "--assets", assets},
      [&] { return ReadFile(trace).find(stored) != std::string::npos; });
  ASSERT_TRUE(run.ready) << ReadFile(trace);
  ASSERT_TRUE(run.killed);
  EXPECT_EQ(platform::SettingsStore::Open(prefs)->GetFloat("DebugFloattesting float"), 42.5f);

  // A restart loads it: the item tells its listener (the demo logs the value) and shows it.
  steps = OpenAndPage(number - 1);
  steps.push_back(R"({"dump":"prefs"})");
  steps.push_back(R"({"quit":true})");
  const auto restart =
      testing_support::RunTumblekin({"--headless", "--prefs", prefs, "--assets", assets, "--script",
                                     dir.Write("r.jsonl", Steps(steps)), "--trace", dir.File("r.trace")});
  ASSERT_EQ(restart.exitCode, 0) << restart.output;
  const std::string after = ReadFile(dir.File("r.trace"));
  EXPECT_THAT(after, HasSubstr(R"("message":"42.5")"));
  EXPECT_THAT(after, HasSubstr(R"("DebugFloattesting float":42.5)"));
  EXPECT_THAT(after, HasSubstr(R"("event":"debug_page","title":"Testing category")"));
}

TEST(DebugMenuRun, EveryItemKindOfTheDemoPagesTakesPointerAndTextAsAPersonGivesThem) {
  ScratchDir dir;
  const std::string assets = AssetsWithDemoPage(dir);
  // The demo's first page is shown at once when it is remembered as the last page reached.
  const auto discovery = testing_support::RunTumblekin(
      {"--headless", "--prefs", dir.File("d.db"), "--assets", assets, "--script",
       dir.Write("d.jsonl", Steps({R"({"frames":3})", R"({"invoke":"DebugMenu.OpenDebug"})", R"({"frames":1})",
                                   R"({"quit":true})"})),
       "--trace", dir.File("d.trace")});
  ASSERT_EQ(discovery.exitCode, 0) << discovery.output;
  int count = 0;
  for (const auto& line : ReadLines(dir.File("d.trace"))) {
    const auto event = nlohmann::json::parse(line);
    if (event["event"] == "debug_page") count = event["count"].get<int>();
  }
  ASSERT_GE(count, 3);
  {
    auto store = platform::SettingsStore::Open(dir.File("p.db"));
    store->SetInt("ReziDozivOpenPageNumber", count - 3);
  }
  const std::string script = Steps({R"({"frames":3})",
                                    R"({"key":"BackQuote"})",
                                    R"({"frames":2})",
                                    R"({"toggle":"testing value"})",
                                    R"({"frames":2})",
                                    R"({"choose":"02","in":"Vehicle options"})",
                                    R"({"frames":2})",
                                    R"({"slide":"testing float poke","to":7})",
                                    R"({"frames":2})",
                                    R"({"scroll":"testing float poke","by":1100})",
                                    R"({"frames":30})",
                                    R"({"type":"hello","into":"testing label"})",
                                    R"({"frames":2})",
                                    R"({"press":"Next >"})",
                                    R"({"frames":2})",
                                    R"({"press":"Next >"})",
                                    R"({"frames":2})",
                                    R"({"hold":"Fwd","frames":60})",
                                    R"({"hold":"Zoom in","frames":30})",
                                    R"({"frames":2})",
                                    R"({"dump":"prefs"})",
                                    R"({"quit":true})"});
  const auto result =
      testing_support::RunTumblekin({"--headless", "--prefs", dir.File("p.db"), "--assets", assets, "--script",
                                     dir.Write("s.jsonl", script), "--trace", dir.File("t.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  nlohmann::json prefs;
  for (const auto& line : ReadLines(dir.File("t.jsonl"))) {
    const auto event = nlohmann::json::parse(line);
    if (event["event"] == "dump") prefs = event["prefs"];
  }
  EXPECT_EQ(prefs["DebugToggletesting value"], 1);
  EXPECT_EQ(prefs["DebugToggleGroupVehicle options"], 1);
  EXPECT_EQ(prefs["DebugFloattesting float poke"], 7);
  EXPECT_EQ(prefs["DebugLabeltesting label"], "hello");
  // Held for 60 frames: 60 repeats and the click on release, at 5 units per second.
  EXPECT_NEAR(prefs["DebugCameraTESTING CAMERACamPositionZ"].get<double>(), 61 * 5.0 / 60, 1e-4);
  EXPECT_NEAR(prefs["DebugCameraTESTING CAMERACamFOV"].get<double>(), -3.1, 1e-4);
}

}  // namespace
