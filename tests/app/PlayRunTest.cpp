// Playing levels end to end, headless: steering by dragging, and the autoplay bot winning
// and losing every shipped layout with pointer input only.

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TraceEvents.h"

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;
using testing_support::TraceEvents;

namespace {

testing_support::ProcessResult Play(const ScratchDir& dir, const std::string& script,
                                    std::vector<std::string> extra = {}) {
  std::vector<std::string> args = {"--headless",
                                   "--seed",
                                   "7",
                                   "--prefs",
                                   dir.File("settings.db"),
                                   "--script",
                                   dir.Write("s.jsonl", script),
                                   "--trace",
                                   dir.File("t.jsonl"),
                                   "--assets",
                                   testing_support::AssetsFolder()};
  args.insert(args.end(), extra.begin(), extra.end());
  return RunTumblekin(args);
}

TEST(PlayRun, ADragToTheRightMovesTheFigureTowardsTheRightLimit) {
  ScratchDir dir;
  std::string script =
      "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"press\":\"Tap to play\"}\n"
      "{\"pointer\":\"down\",\"x\":270,\"y\":240}\n";
  for (int x = 290; x <= 470; x += 20) {
    script += "{\"frames\":1}\n{\"pointer\":\"move\",\"x\":" + std::to_string(x) + ",\"y\":240}\n";
  }
  script += "{\"frames\":45}\n{\"dump\":\"player\"}\n{\"quit\":true}\n";
  const auto result = Play(dir, script);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto dumps = TraceEvents(dir.File("t.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 1u);
  const float x = dumps[0]["player"]["position"][0];
  // 200 px of the 460 px drag band (40 px left out on each side) is 1.74 of the 4 units.
  EXPECT_NEAR(x, 200.0f / 460.0f * 4.0f, 0.05f);
  const float yaw = dumps[0]["player"]["euler"][1];
  EXPECT_LT(std::min(yaw, 360.0f - yaw), 5.0f) << "arrived, the figure faces forward again";
  float dragged = 0.0f;
  for (const json& e : TraceEvents(dir.File("t.jsonl"), "drag_delta")) dragged += e["x"].get<float>();
  EXPECT_FLOAT_EQ(dragged, 200.0f);
}

TEST(PlayRun, TheBotWinsAndLosesOnRequest) {
  for (const std::string mode : {"win", "lose"}) {
    ScratchDir dir;
    const auto result = Play(dir, "{\"autoplay\":\"" + mode +
                                      "\"}\n{\"until\":\"game_over\",\"timeout_s\":40}\n"
                                      "{\"dump\":\"player\"}\n{\"quit\":true}\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto overs = TraceEvents(dir.File("t.jsonl"), "game_over");
    ASSERT_EQ(overs.size(), 1u) << mode;
    EXPECT_EQ(overs[0]["outcome"], mode);
    const json player = TraceEvents(dir.File("t.jsonl"), "dump").at(0)["player"];
    EXPECT_EQ(player["ragdoll"], mode == "win") << "a won level ends with the figure collapsed";
    EXPECT_EQ(player["health"].get<float>() == 0.0f, mode == "win");
    EXPECT_TRUE(TraceEvents(dir.File("t.jsonl"), "tap").size() >= 1u) << "the bot plays with the pointer";
  }
}

// The (scene, layout) a stored level shows: the level list wraps over its scenes, the scene
// over its layouts.
std::pair<std::string, int> Shown(int level, const std::vector<std::string>& scenes, const std::vector<int>& layouts) {
  const std::size_t s = static_cast<std::size_t>(level) % scenes.size();
  return {scenes[s], layouts[s] > 0 ? level % layouts[s] : -1};
}

TEST(PlayRun, TheBotWinsAndLosesEveryShippedLayout) {
  const std::string assets = testing_support::AssetsFolder();
  std::vector<std::string> scenes;
  std::vector<int> layouts;
  const json list = json::parse(ReadFile(assets + "/levels/LevelList.json"));
  for (const json& d : list["fields"]["definitions"]) {
    scenes.push_back(d["sceneToLoad"]);
    int count = 0;
    const json scene = json::parse(ReadFile(assets + "/scenes/" + scenes.back() + ".json"));
    for (const json& o : scene["objects"]) {
      for (const json& c : o.value("components", json::array())) {
        if (c["type"] == "GameplayManager") count = static_cast<int>(c["levels"].size());
      }
    }
    layouts.push_back(count);
  }
  ASSERT_FALSE(scenes.empty());
  std::set<std::pair<std::string, int>> all;
  for (int n = 0; n < 10000; ++n) all.insert(Shown(n, scenes, layouts));
  // Alternate play wins level k and then loses level k + 1: outcome 2k wins level k, 2k + 1
  // loses level k + 1. Play until both sets are whole.
  std::set<std::pair<std::string, int>> wins, losses;
  int outcomes = 0;
  auto whole = [&] { return wins.size() == all.size() && losses.size() == all.size(); };
  for (int k = 0; !whole(); ++k) {
    wins.insert(Shown(k, scenes, layouts));
    outcomes = 2 * k + 1;
    if (whole()) break;
    losses.insert(Shown(k + 1, scenes, layouts));
    outcomes = 2 * k + 2;
  }

  ScratchDir dir;
  std::string script;
  for (int i = 0; i < outcomes; ++i) script += "{\"until\":\"game_over\",\"timeout_s\":40}\n";
  script += "{\"quit\":true}\n";
  const auto result = Play(dir, script, {"--autoplay", "alternate"});
  ASSERT_EQ(result.exitCode, 0) << result.output;

  std::set<std::pair<std::string, int>> won, lost;
  std::pair<std::string, int> playing;
  std::string goal;
  std::string popup;  // the text of the last popup opened
  int storedLevel = 0;
  int overs = 0;
  for (const std::string& line : ReadLines(dir.File("t.jsonl"))) {
    const json e = json::parse(line);
    if (e["event"] == "level_started") playing = {e["scene"], e["layout"]};
    if (e["event"] == "autoplay" && e.contains("goal")) {
      goal = e["goal"];
      storedLevel = e["level"];
    }
    if (e["event"] == "popup_opened") popup = e.value("text", "");
    if (e["event"] == "game_over") {
      ++overs;
      EXPECT_EQ(e["outcome"], goal) << playing.first << " layout " << playing.second;
      // The popup of the outcome names the stored level, counted from 1.
      const std::string number = std::to_string(storedLevel + 1);
      EXPECT_EQ(popup, e["outcome"] == "win" ? "Level " + number + " Completed!" : "Level " + number + " Failed")
          << playing.first << " layout " << playing.second;
      popup.clear();
      (e["outcome"] == "win" ? won : lost).insert(playing);
    }
  }
  EXPECT_EQ(overs, outcomes);
  EXPECT_EQ(won, all);
  EXPECT_EQ(lost, all);
}

// Running straight down the middle with no input at all must never win: in every layout the
// idle figure reaches the finish alive. After each loss the script presses "Retry" and moves
// the stored level on by one before the reload, so the twelve levels are played in turn.
TEST(PlayRun, AnIdleRunLosesEveryShippedLayout) {
  constexpr int LEVELS = 12;
  ScratchDir dir;
  std::string script = "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"press\":\"Tap to play\"}\n";
  for (int i = 0; i < LEVELS; ++i) {
    script +=
        "{\"until\":\"game_over\",\"timeout_s\":60}\n{\"seconds\":3}\n{\"press\":\"Retry\"}\n"
        "{\"invoke\":\"DefaultLevelManager.CompleteLevel\"}\n";
  }
  script += "{\"quit\":true}\n";
  const auto result = Play(dir, script);
  // A level won idle shows no "Retry": the run stops there with exit code 3.
  ASSERT_EQ(result.exitCode, 0) << "a level was won with no input, or the run failed:\n" << result.output;

  std::set<std::pair<std::string, int>> played;
  std::pair<std::string, int> playing;
  int overs = 0;
  for (const std::string& line : ReadLines(dir.File("t.jsonl"))) {
    const json e = json::parse(line);
    EXPECT_NE(e["event"], "drag") << "nothing steered the figure";
    if (e["event"] == "level_started") playing = {e["scene"], e["layout"]};
    if (e["event"] == "game_over") {
      ++overs;
      EXPECT_EQ(e["outcome"], "lose") << playing.first << " layout " << playing.second << " was won with no input";
      played.insert(playing);
    }
  }
  EXPECT_EQ(overs, LEVELS);
  EXPECT_EQ(played.size(), static_cast<std::size_t>(LEVELS)) << "every layout was played once";
}

// The title holds the figure at the start line until it is tapped away; then it runs.
TEST(PlayRun, TheFigureWaitsUnderTheTitleAndRunsOnceItIsTapped) {
  ScratchDir dir;
  const auto result =
      Play(dir,
           "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"seconds\":1}\n{\"dump\":\"player\"}\n"
           "{\"press\":\"Tap to play\"}\n{\"seconds\":1}\n{\"dump\":\"player\"}\n{\"quit\":true}\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto dumps = TraceEvents(dir.File("t.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_FLOAT_EQ(dumps[0]["player"]["position"][2].get<float>(), 0.0f) << "held at the start under the title";
  EXPECT_NEAR(dumps[1]["player"]["position"][2].get<float>(), 5.0f, 0.3f) << "a second at 5 m/s after the tap";
}

// The win popup is opened at the death, but its panel comes in only once the figure has
// fallen: half a second after the death nothing of it is drawn, two seconds after it is whole.
// The death slows the game down meanwhile, and the time scale is back to 1 by then.
TEST(PlayRun, TheWinPopupComesInAfterTheCollapseInSlowMotion) {
  ScratchDir dir;
  const auto result = Play(dir,
                           "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"press\":\"Tap to play\"}\n"
                           "{\"seconds\":1}\n{\"key\":\"K\"}\n{\"until\":\"game_over\",\"timeout_s\":5}\n"
                           "{\"frames\":30}\n{\"dump\":\"ui\"}\n{\"frames\":90}\n{\"dump\":\"ui\"}\n{\"quit\":true}\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto dumps = TraceEvents(dir.File("t.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 2u);
  auto continueButton = [](const json& dump) -> json {
    for (const json& c : dump["controls"]) {
      if (c["kind"] == "button" && c["text"] == "Continue") return c;
    }
    return json();
  };
  const json early = continueButton(dumps[0]);
  const json late = continueButton(dumps[1]);
  ASSERT_FALSE(late.is_null()) << dumps[1];
  // 600 x 180 canvas units on the 1080 x 1920 canvas of a 540 x 960 screen.
  EXPECT_NEAR(late["rect"][2].get<float>(), 300.0f, 1.0f);
  EXPECT_NEAR(late["rect"][3].get<float>(), 90.0f, 1.0f);
  EXPECT_TRUE(late["visible"].get<bool>());
  // The popup is there from the death on (opened by the level), its panel still at scale 0.
  ASSERT_FALSE(early.is_null()) << dumps[0];
  EXPECT_FLOAT_EQ(early["rect"][2].get<float>(), 0.0f) << "0.5 s after the death the panel has not begun to come in";
  EXPECT_FLOAT_EQ(early["rect"][3].get<float>(), 0.0f);
  EXPECT_FALSE(early["visible"].get<bool>()) << "a control drawn at scale 0 is not visible";

  std::vector<float> scales;
  for (const json& e : TraceEvents(dir.File("t.jsonl"), "time_scale")) scales.push_back(e["value"]);
  ASSERT_GE(scales.size(), 2u);
  EXPECT_LT(scales.front(), 0.5f) << "slow motion at the death";
  EXPECT_FLOAT_EQ(scales.back(), 1.0f);
  const float deathTime = TraceEvents(dir.File("t.jsonl"), "game_over").at(0)["time"];
  const float backTime = TraceEvents(dir.File("t.jsonl"), "time_scale").back()["time"];
  EXPECT_LT(backTime - deathTime, 1.0f) << "back to normal speed within the first second";
}

// Game time from an animator's entry until its "Panel" is first drawn at a scale above 0.
float PanelShownAfter(const std::string& animator) {
  const json a = json::parse(ReadFile(testing_support::AssetsFolder() + "/animators/" + animator + ".json"));
  for (const json& state : a["states"]) {
    if (state["name"] != a["entry"]) continue;
    for (const json& track : state["tracks"]) {
      if (track["target"] != "Panel" || track["property"] != "scale") continue;
      for (const json& key : track["keys"]) {
        if (key[1].get<float>() > 0.0f) return key[0].get<float>();
      }
    }
  }
  ADD_FAILURE() << animator << " has no Panel scale track";
  return 0.0f;
}

// The bot taps a popup's button as a player would: once its panel is on screen, not while
// it is still at scale 0 (which would reload the level behind a popup nobody saw).
TEST(PlayRun, TheBotTapsTheEndOfLevelPopupsOnlyOnceTheyShow) {
  ScratchDir dir;
  const auto result =
      Play(dir,
           "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"autoplay\":\"alternate\"}\n"
           "{\"until\":\"game_over\",\"timeout_s\":60}\n{\"until\":\"level_started\",\"timeout_s\":10}\n"
           "{\"until\":\"game_over\",\"timeout_s\":90}\n{\"until\":\"level_started\",\"timeout_s\":10}\n"
           "{\"quit\":true}\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto overs = TraceEvents(dir.File("t.jsonl"), "game_over");
  std::vector<json> closed;
  for (const json& e : TraceEvents(dir.File("t.jsonl"), "popup_closed")) {
    if (e["class"] != "TapToStartPopup") closed.push_back(e);
  }
  ASSERT_EQ(overs.size(), 2u);
  ASSERT_EQ(closed.size(), 2u);
  const struct {
    const char* outcome;
    const char* popup;
    const char* animator;
  } levels[] = {{"win", "LevelCompletePopup", "WinPopup"}, {"lose", "LevelFailPopup", "LosePopup"}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(levels[i].outcome);
    EXPECT_EQ(overs[i]["outcome"], levels[i].outcome);
    EXPECT_EQ(closed[i]["class"], levels[i].popup);
    const float shownAt = overs[i]["time"].get<float>() + PanelShownAfter(levels[i].animator);
    EXPECT_GE(closed[i]["time"].get<float>(), shownAt) << "the bot tapped the popup before its panel was drawn";
  }
}

}  // namespace

namespace {

// The testing keys end a level in play; on the title, over a level that has not begun, they
// do nothing at all: no outcome, no popup over the title, no figure knocked down behind it,
// nothing in the log. Once the title is tapped away the same key ends the level.
TEST(PlayRun, TheTestingKeysActOnlyOnceTheTitleIsGone) {
  const struct {
    const char* key;
    const char* outcome;
    const char* popup;
  } cases[] = {
      {"K", "win", "LevelCompletePopup"}, {"F1", "win", "LevelCompletePopup"}, {"F2", "lose", "LevelFailPopup"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ScratchDir dir;
    const std::string key = std::string("{\"key\":\"") + c.key + "\"}\n";
    // A second past the fade the title has finished opening: a popup opened then is not
    // refused as one opened during its transition would be.
    const auto result = Play(dir, "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"seconds\":1}\n" + key +
                                      "{\"seconds\":2}\n{\"dump\":\"player\"}\n{\"press\":\"Tap to play\"}\n"
                                      "{\"seconds\":1}\n" +
                                      key + "{\"until\":\"game_over\",\"timeout_s\":5}\n{\"quit\":true}\n");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string trace = dir.File("t.jsonl");
    const auto closed = TraceEvents(trace, "popup_closed");
    ASSERT_FALSE(closed.empty());
    ASSERT_EQ(closed[0]["class"], "TapToStartPopup");
    const int titleGone = closed[0]["frame"];

    std::vector<std::string> opened;
    for (const json& e : TraceEvents(trace, "popup_opened")) {
      if (e["frame"].get<int>() <= titleGone) opened.push_back(e["class"]);
    }
    EXPECT_THAT(opened, testing::ElementsAre("TapToStartPopup")) << "nothing opens over the title";
    const json onTitle = TraceEvents(trace, "dump").at(0)["player"];
    EXPECT_EQ(onTitle["health"], 100);
    EXPECT_EQ(onTitle["ragdoll"], false);
    EXPECT_TRUE(TraceEvents(trace, "log").empty()) << result.output;

    const auto overs = TraceEvents(trace, "game_over");
    ASSERT_EQ(overs.size(), 1u);
    EXPECT_GT(overs[0]["frame"].get<int>(), titleGone);
    EXPECT_EQ(overs[0]["outcome"], c.outcome);
    const auto popups = TraceEvents(trace, "popup_opened");
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back()["class"], c.popup);
  }
}

}  // namespace
