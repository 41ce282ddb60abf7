// The game flow end to end, headless, from scripts: start-up, the end-of-level popups, the
// stored level, the fades and the level scenes, read back from the trace.

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/data/SettingsStore.h"
#include "support/FlowTrace.h"
#include "support/Process.h"

using nlohmann::json;
using testing::ElementsAre;
using testing_support::FlowEvents;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

constexpr const char* SETTLE = "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n";
// The first level of a run starts under the title: tap it away.
constexpr const char* START = "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"press\":\"Tap to play\"}\n";

class FlowRunTest : public ::testing::Test {
 protected:
  testing_support::ProcessResult Run(const std::string& script, const std::string& trace) {
    return RunTumblekin({"--headless", "--seed", "3", "--assets", testing_support::AssetsFolder(), "--prefs",
                         dir.File("settings.db"), "--script", dir.Write("s.jsonl", script), "--trace",
                         dir.File(trace)});
  }
  ScratchDir dir;
};

TEST_F(FlowRunTest, WinningAdvancesTheStoredLevelAndCyclesThroughTheLevelList) {
  const std::string win = std::string("{\"invoke\":\"GameManager.OpenSuccessPopup\"}\n{\"seconds\":1}\n") +
                          "{\"press\":\"Continue\"}\n" + SETTLE;
  const auto result = Run(std::string(START) + win + win + win, "win.jsonl");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(FlowEvents(dir.File("win.jsonl")),
              ElementsAre(
                  // First run: the first level without a fade-in, then the mask lifts.
                  "scene Startup", "open TapToStartPopup", "LevelLoadedEvent", "scene Level1", "fade_out_completed",
                  // Win at level 0: the record is written before the fade-in starts.
                  "open Level 1 Completed!", "SuccessPopupClosedEvent", "ForceOverrideUserLevelEvent 1",
                  "set UserData {\"currentLevel\":1}", "ForceReloadLevelEvent", "fade_in_completed", "LevelLoadedEvent",
                  "scene Level2", "fade_out_completed", "open Level 2 Completed!", "SuccessPopupClosedEvent",
                  "ForceOverrideUserLevelEvent 1", "set UserData {\"currentLevel\":2}", "ForceReloadLevelEvent",
                  "fade_in_completed", "LevelLoadedEvent", "scene Level3", "fade_out_completed",
                  // Win at level 2: the list of three wraps round to the first scene.
                  "open Level 3 Completed!", "SuccessPopupClosedEvent", "ForceOverrideUserLevelEvent 1",
                  "set UserData {\"currentLevel\":3}", "ForceReloadLevelEvent", "fade_in_completed", "LevelLoadedEvent",
                  "scene Level1", "fade_out_completed"));
}

TEST_F(FlowRunTest, FailingReloadsTheSameLevelAndANewRunStartsOnTheStoredLevel) {
  const std::string winOnce = std::string(START) + "{\"invoke\":\"GameManager.OpenSuccessPopup\"}\n" +
                              "{\"seconds\":1}\n{\"press\":\"Continue\"}\n" + SETTLE;
  ASSERT_EQ(Run(winOnce, "first.jsonl").exitCode, 0);

  const std::string fail = std::string(START) + "{\"invoke\":\"GameManager.OpenFailedPopup\"}\n" +
                           "{\"seconds\":1}\n{\"press\":\"Retry\"}\n{\"press\":\"Retry\"}\n" + SETTLE +
                           "{\"dump\":\"prefs\"}\n";
  const auto result = Run(fail, "second.jsonl");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(
      FlowEvents(dir.File("second.jsonl")),
      ElementsAre("scene Startup", "open TapToStartPopup", "LevelLoadedEvent", "scene Level2", "fade_out_completed",
                  "open Level 2 Failed", "FailedPopupClosedEvent", "ForceReloadLevelEvent", "fade_in_completed",
                  "LevelLoadedEvent", "scene Level2", "fade_out_completed"));
  // The level stays where it was; the second press met a button that no longer takes clicks.
  const auto lines = ReadLines(dir.File("second.jsonl"));
  const auto dump = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("\"event\":\"dump\"") != std::string::npos;
  });
  ASSERT_NE(dump, lines.end());
  EXPECT_EQ(json::parse(*dump)["prefs"]["UserData"], "{\"currentLevel\":1}");
}

TEST_F(FlowRunTest, AtTheLastLevelThePopupShowsTheLargestNumberAndWinningStaysThere) {
  {
    // One past the last level, as an older build or a hand edit could leave it.
    auto store = platform::SettingsStore::Open(dir.File("settings.db"));
    store->SetString("UserData", "{\"currentLevel\":2147483647}");
  }
  const std::string win = std::string(START) + "{\"invoke\":\"GameManager.OpenSuccessPopup\"}\n" +
                          "{\"seconds\":1}\n{\"press\":\"Continue\"}\n" + SETTLE + "{\"dump\":\"prefs\"}\n";
  const auto result = Run(win, "last.jsonl");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto events = FlowEvents(dir.File("last.jsonl"));
  EXPECT_THAT(events, testing::Contains("open Level 2147483647 Completed!"));
  EXPECT_THAT(events, testing::Contains("set UserData {\"currentLevel\":2147483646}"));
}

// Start-up scene files that differ from the shipped one in a single place.
class BrokenStartupTest : public ::testing::Test {
 protected:
  // A copy of the shipped assets whose start-up scene has `from` replaced by `to`.
  std::string AssetsWith(const std::string& from, const std::string& to) {
    const auto assets = dir.path() / "assets";
    std::filesystem::copy(testing_support::AssetsFolder(), assets, std::filesystem::copy_options::recursive);
    const auto scene = assets / "scenes" / "Startup.json";
    std::string text = testing_support::ReadFile(scene.string());
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    std::ofstream(scene, std::ios::binary) << text;
    return assets.string();
  }
  ScratchDir dir;
};

TEST_F(BrokenStartupTest, ALevelManagerWithoutALoaderAssetIsOneErrorAndTheGameStaysUp) {
  const auto assets = AssetsWith(",\n          \"levelLoaderScriptable\": \"levels/LevelLoader.json\"", "");
  const auto result = RunTumblekin({"--headless", "--frames", "120", "--assets", assets, "--prefs",
                                    dir.File("settings.db"), "--trace", dir.File("t.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string says = "has no level loader asset";
  const auto first = result.output.find(says);
  ASSERT_NE(first, std::string::npos) << result.output;
  EXPECT_EQ(result.output.find(says, first + 1), std::string::npos) << result.output;
  // The title still opens; no level loads behind it.
  EXPECT_THAT(FlowEvents(dir.File("t.jsonl")), ElementsAre("scene Startup", "open TapToStartPopup"));
}

}  // namespace
