// The "Play Tools" page in headless runs of the game, worked through its own controls as a
// tester does: the time scale, pausing and stepping a frame, pausing while the menu is open,
// invincibility against the bot steering into every hazard, and going to a stored level.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/data/SettingsStore.h"
#include "support/MenuSteps.h"
#include "support/Process.h"
#include "support/TraceEvents.h"

using nlohmann::json;
using testing::ElementsAre;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;
using testing_support::TraceEvents;

namespace {

// Waits for the level, opens the menu and goes back from the first page to the last one,
// "Play Tools".
const std::string OPEN_PLAY_TOOLS = std::string(testing_support::OPEN_MENU) + testing_support::PREV;

struct GameRun {
  ScratchDir dir;
  testing_support::ProcessResult result;
  std::string trace;

  explicit GameRun(const std::string& steps, std::vector<std::string> more = {}) {
    trace = dir.File("t.jsonl");
    std::vector<std::string> args = {"--headless",
                                     "--seed",
                                     "5",
                                     "--prefs",
                                     dir.File("p.db"),
                                     "--script",
                                     dir.Write("s.jsonl", steps + "{\"quit\":true}\n"),
                                     "--trace",
                                     trace};
    args.insert(args.end(), more.begin(), more.end());
    result = RunTumblekin(args);
  }
};

TEST(PlayToolsRun, TheTimeScalePauseStepFrameAndPauseWhileMenuOpenAreTracedAsTheyChangeIt) {
  GameRun run(OPEN_PLAY_TOOLS +
              R"({"type":"0.5","into":"Time Scale"}
{"frames":3}
{"toggle":"Pause Game"}
{"frames":3}
{"press":"Step Frame"}
{"frames":3}
{"toggle":"Pause Game"}
{"frames":2}
{"scroll":"Invincible","by":300}
{"frames":2}
{"toggle":"Pause While Menu Open"}
{"frames":2}
{"invoke":"DebugMenu.CloseDebug"}
{"frames":2}
{"invoke":"DebugMenu.OpenDebug"}
{"frames":2}
{"press":"Save Replay"}
{"frames":1}
{"dump":"prefs"}
)");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  const auto scales = TraceEvents(run.trace, "time_scale");
  std::vector<float> values;
  for (const auto& e : scales) values.push_back(e["value"].get<float>());
  // Typed 0.5; paused; one frame at 0.5; running again; paused by the open menu at once;
  // running once it closed; paused when it opened again.
  EXPECT_THAT(values, ElementsAre(0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 0.0f));
  ASSERT_EQ(scales.size(), 8u);
  // The step: exactly one frame ran at 0.5, so game time moved by half a 1/60 s frame, and
  // not at all in the frames before and after it.
  EXPECT_EQ(scales[3]["frame"].get<int>(), scales[2]["frame"].get<int>() + 1);
  EXPECT_NEAR(scales[3]["time"].get<double>() - scales[2]["time"].get<double>(), 0.5 / 60.0, 1e-6);
  EXPECT_FLOAT_EQ(scales[2]["time"].get<float>(), scales[1]["time"].get<float>());
  EXPECT_FLOAT_EQ(scales[4]["time"].get<float>(), scales[3]["time"].get<float>());
  const json prefs = TraceEvents(run.trace, "dump").back()["prefs"];
  EXPECT_FLOAT_EQ(prefs["DebugFloatTime Scale"].get<float>(), 0.5f);
  EXPECT_EQ(prefs["DebugTogglePause Game"], 0);
  EXPECT_EQ(prefs["DebugTogglePause While Menu Open"], 1);
  // Save Replay writes the run beside the store and names the file (ReplayRunTest plays one).
  const auto toasts = TraceEvents(run.trace, "toast");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]["text"].get<std::string>().rfind("Replay saved: replay-", 0), 0u) << toasts[0]["text"];
}

TEST(PlayToolsRun, AnInvincibleFigureTakesNoDamageFromEveryHazardTheBotSteersInto) {
  // The bot's "win" steers into the hazards until the figure dies; invincible, it never does
  // and reaches the goal: the level is lost, after hits that took no health.
  GameRun run(OPEN_PLAY_TOOLS + R"({"toggle":"Invincible"}
{"frames":2}
{"invoke":"DebugMenu.CloseDebug"}
{"autoplay":"win"}
{"until":"game_over","timeout_s":120}
{"dump":"player"}
)");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  EXPECT_GE(TraceEvents(run.trace, "hit").size(), 3u);
  EXPECT_TRUE(TraceEvents(run.trace, "health").empty());
  const auto outcome = TraceEvents(run.trace, "game_over");
  ASSERT_EQ(outcome.size(), 1u);
  EXPECT_EQ(outcome[0]["outcome"], "lose");
  const json player = TraceEvents(run.trace, "dump").back()["player"];
  EXPECT_EQ(player["health"], player["max"]);
  EXPECT_EQ(player["ragdoll"], false);

  // The switch is stored: after a restart the figure is still invincible.
  const auto again =
      RunTumblekin({"--headless", "--seed", "5", "--prefs", run.dir.File("p.db"), "--autoplay", "win", "--script",
                    run.dir.Write("again.jsonl",
                                  "{\"until\":\"game_over\",\"timeout_s\":120}\n"
                                  "{\"quit\":true}\n"),
                    "--trace", run.dir.File("again.trace")});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(TraceEvents(run.dir.File("again.trace"), "game_over").at(0)["outcome"], "lose");
  EXPECT_TRUE(TraceEvents(run.dir.File("again.trace"), "health").empty());
}

TEST(PlayToolsRun, GoLoadsTheStoredLevelTypedIntoGoToLevel) {
  GameRun run(OPEN_PLAY_TOOLS + R"({"type":"5","into":"Go To Level"}
{"frames":3}
{"press":"Go"}
{"until":"level_started","timeout_s":10}
{"dump":"prefs"}
)");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  const auto started = TraceEvents(run.trace, "level_started");
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(TraceEvents(run.trace, "dump").back()["prefs"]["UserData"], R"({"currentLevel":5})");

  // The level it loaded is the one a start at stored level 5 loads.
  ScratchDir dir;
  platform::SettingsStore::Open(dir.File("five.db"))->SetString("UserData", R"({"currentLevel":5})");
  const auto five =
      RunTumblekin({"--headless", "--seed", "5", "--prefs", dir.File("five.db"), "--script",
                    dir.Write("s.jsonl", "{\"until\":\"level_started\",\"timeout_s\":10}\n{\"quit\":true}\n"),
                    "--trace", dir.File("five.trace")});
  ASSERT_EQ(five.exitCode, 0) << five.output;
  const json expected = TraceEvents(dir.File("five.trace"), "level_started").at(0);
  for (const char* member : {"scene", "layout", "label"}) EXPECT_EQ(started[1][member], expected[member]) << member;
  EXPECT_NE(started[1]["scene"].get<std::string>() + std::to_string(started[1]["layout"].get<int>()),
            started[0]["scene"].get<std::string>() + std::to_string(started[0]["layout"].get<int>()));
}

}  // namespace

namespace {

TEST(PlayToolsRun, ItsValuesTravelInCopyAndPasteAsTheFourthPageRecord) {
  GameRun run(OPEN_PLAY_TOOLS + R"({"type":"0.5","into":"Time Scale"}
{"frames":3}
{"toggle":"Invincible"}
{"frames":2}
{"invoke":"DebugGeneric.CopyData"}
{"type":"2","into":"Time Scale"}
{"frames":3}
{"toggle":"Invincible"}
{"frames":2}
{"invoke":"DebugGeneric.PasteData"}
{"frames":1}
{"dump":"prefs"}
)");
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  const auto copies = TraceEvents(run.trace, "clipboard_set");
  ASSERT_EQ(copies.size(), 1u);
  const json document = json::parse(copies[0]["text"].get<std::string>());
  ASSERT_EQ(document["pagesData"].size(), 4u);
  const json& tools = document["pagesData"][3];
  EXPECT_EQ(tools["debugInputData"], json::parse(R"([{"data":0.5}])"));
  EXPECT_EQ(tools["debugIntInputData"], json::parse(R"([{"data":0}])"));
  // Pause Game, Invincible, Show Colliders, Pause While Menu Open.
  EXPECT_EQ(tools["debugBoolData"], json::parse(R"([{"data":false},{"data":true},{"data":false},{"data":false}])"));
  const json prefs = TraceEvents(run.trace, "dump").back()["prefs"];
  EXPECT_FLOAT_EQ(prefs["DebugFloatTime Scale"].get<float>(), 0.5f);
  EXPECT_EQ(prefs["DebugToggleInvincible"], 1);
  EXPECT_EQ(TraceEvents(run.trace, "time_scale").back()["value"], 0.5);
}

TEST(PlayToolsRun, TheDebugMenuOptionOpensTheMenuAtStartOnceEveryPageIsBuilt) {
  ScratchDir dir;
  // Remembered: the last page, which exists only once the start-up pages are all built.
  platform::SettingsStore::Open(dir.File("p.db"))->SetInt("ReziDozivOpenPageNumber", 3);
  const std::string script = dir.Write("s.jsonl", "{\"frames\":30}\n{\"quit\":true}\n");
  auto result = RunTumblekin({"--headless", "--debug-menu", "--prefs", dir.File("p.db"), "--script", script, "--trace",
                              dir.File("open.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto opened = TraceEvents(dir.File("open.jsonl"), "debug_menu");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["open"], true);
  const auto pages = TraceEvents(dir.File("open.jsonl"), "debug_page");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0]["title"], "Play Tools");
  EXPECT_EQ(pages[0]["count"], 4);

  result = RunTumblekin(
      {"--headless", "--prefs", dir.File("p.db"), "--script", script, "--trace", dir.File("closed.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(TraceEvents(dir.File("closed.jsonl"), "debug_menu").empty());
}

}  // namespace
