// {"dump":"ui"}: every control and label on screen with its kind, text, rectangle and
// whether it can be seen, as a tester's script reads them.

#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TraceEvents.h"

using nlohmann::json;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;
using testing_support::TraceEvents;

namespace {

const json* Find(const json& controls, const std::string& kind, const std::string& text) {
  for (const json& c : controls) {
    if (c["kind"] == kind && c["text"] == text) return &c;
  }
  return nullptr;
}

TEST(UiDumpRun, ListsEveryControlWithItsKindTextRectangleAndVisibility) {
  ScratchDir dir;
  const std::string script =
      dir.Write("s.jsonl",
                "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n"
                "{\"seconds\":1}\n{\"dump\":\"ui\"}\n"
                "{\"invoke\":\"DebugMenu.OpenDebug\"}\n{\"invoke\":\"ReziDozivPage.NextPage\"}\n"
                "{\"frames\":2}\n{\"dump\":\"ui\"}\n{\"quit\":true}\n");
  const auto result = RunTumblekin({"--headless", "--prefs", dir.File("settings.db"), "--script", script, "--trace",
                                    dir.File("t.jsonl"), "--assets", testing_support::AssetsFolder()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto dumps = TraceEvents(dir.File("t.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 2u);
  const std::set<std::string> kinds{"button", "toggle", "slider", "field", "option", "label"};
  for (const json& dump : dumps) {
    ASSERT_TRUE(dump["controls"].is_array()) << dump;
    for (const json& c : dump["controls"]) {
      std::set<std::string> members;
      for (const auto& [key, value] : c.items()) members.insert(key);
      EXPECT_EQ(members, (std::set<std::string>{"kind", "text", "rect", "visible"})) << c;
      EXPECT_TRUE(kinds.count(c["kind"].get<std::string>())) << c;
      EXPECT_TRUE(c["text"].is_string()) << c;
      ASSERT_TRUE(c["rect"].is_array() && c["rect"].size() == 4u) << c;
      EXPECT_TRUE(c["visible"].is_boolean()) << c;
    }
  }
  // The HUD's level label in play; under the open menu it is not drawn at all.
  const json* level = Find(dumps[0]["controls"], "label", "LEVEL 1");
  ASSERT_NE(level, nullptr) << dumps[0];
  EXPECT_TRUE((*level)["visible"].get<bool>());
  EXPECT_EQ(Find(dumps[1]["controls"], "label", "LEVEL 1"), nullptr) << dumps[1];
  // The generic page: its buttons by caption, the switch by its label.
  const json* copy = Find(dumps[1]["controls"], "button", "Copy Settings");
  ASSERT_NE(copy, nullptr) << dumps[1];
  EXPECT_TRUE((*copy)["visible"].get<bool>());
  const json* fps = Find(dumps[1]["controls"], "toggle", "Toggle FPS Counter");
  ASSERT_NE(fps, nullptr) << dumps[1];
  const json& r = (*fps)["rect"];
  EXPECT_GT(r[2].get<float>(), 0.0f);
  EXPECT_GE(r[0].get<float>(), 0.0f);
  EXPECT_LE(r[0].get<float>() + r[2].get<float>(), 540.0f);
}

}  // namespace

namespace {

// The menu is above everything: a win popup that opens under it, and the HUD of a level
// loaded under it, are not drawn (nor listed) while it is open; once it closes they are back
// and work.
TEST(UiDumpRun, WhatOpensUnderTheMenuStaysUnderItAndWorksOnceItCloses) {
  ScratchDir dir;
  const std::string script = dir.Write(
      "s.jsonl",
      "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n"
      "{\"invoke\":\"DebugMenu.OpenDebug\"}\n{\"invoke\":\"ReziDozivPage.NextPage\"}\n"
      "{\"press\":\"Reload Current Scene\"}\n{\"until\":\"level_started\",\"timeout_s\":10}\n{\"seconds\":1}\n"
      "{\"dump\":\"ui\"}\n"
      "{\"key\":\"F1\"}\n{\"until\":\"popup_opened\",\"timeout_s\":10}\n{\"seconds\":1}\n{\"dump\":\"ui\"}\n"
      "{\"invoke\":\"DebugMenu.CloseDebug\"}\n{\"seconds\":1}\n{\"dump\":\"ui\"}\n"
      "{\"press\":\"Continue\"}\n{\"until\":\"level_started\",\"timeout_s\":10}\n{\"quit\":true}\n");
  const auto result = RunTumblekin({"--headless", "--prefs", dir.File("settings.db"), "--script", script, "--trace",
                                    dir.File("t.jsonl"), "--assets", testing_support::AssetsFolder()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto dumps = TraceEvents(dir.File("t.jsonl"), "dump");
  ASSERT_EQ(dumps.size(), 3u);
  auto hasLevelLabel = [](const json& controls) {
    for (const json& c : controls) {
      if (c["kind"] == "label" && c["text"].get<std::string>().rfind("LEVEL ", 0) == 0) return true;
    }
    return false;
  };
  // The level loaded under the menu: its HUD and hint are not drawn.
  EXPECT_FALSE(hasLevelLabel(dumps[0]["controls"])) << dumps[0];
  EXPECT_EQ(Find(dumps[0]["controls"], "label", "Drag left and right to steer into hazards"), nullptr);
  // The win popup under the menu: not drawn.
  EXPECT_EQ(Find(dumps[1]["controls"], "button", "Continue"), nullptr) << dumps[1];
  EXPECT_NE(Find(dumps[1]["controls"], "button", "Copy Settings"), nullptr);
  // Closed: the popup is there and can be seen (the press above worked: the next level
  // started), the HUD is back.
  const json* cont = Find(dumps[2]["controls"], "button", "Continue");
  ASSERT_NE(cont, nullptr) << dumps[2];
  EXPECT_TRUE((*cont)["visible"].get<bool>());
  EXPECT_TRUE(hasLevelLabel(dumps[2]["controls"])) << dumps[2];
  EXPECT_EQ(Find(dumps[2]["controls"], "button", "Copy Settings"), nullptr);
}

}  // namespace

namespace {

// Every page of the menu (the demo pages' items of every kind included) and the win popup
// on phone screens: every touch target at least 7 mm on its short side at the screen's
// density, and the menu inside the safe area.
TEST(UiDumpRun, EveryTouchTargetIsSevenMillimetresAndTheMenuStaysInTheSafeArea) {
  struct Case {
    const char* size;
    const char* dpi;
    const char* safeArea;  // T,R,B,L
  };
  const Case cases[] = {
      {"320x480", "160", "0,0,0,0"},      {"540x960", "160", "40,0,20,0"}, {"1080x2340", "160", "0,0,0,0"},
      {"1080x2340", "480", "180,0,90,0"}, {"2340x1080", "160", "0,0,0,0"}, {"2340x1080", "480", "0,200,60,200"},
      {"1440x2560", "560", "100,0,0,0"},
  };
  std::string steps = "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"invoke\":\"DebugMenu.OpenDebug\"}\n";
  constexpr int PAGES = 7;  // the four pages of the game and the three demo pages
  for (int page = 0; page < PAGES; ++page) {
    steps += "{\"frames\":2}\n{\"dump\":\"ui\"}\n{\"invoke\":\"ReziDozivPage.NextPage\"}\n";
  }
  steps +=
      "{\"invoke\":\"DebugMenu.CloseDebug\"}\n{\"key\":\"F1\"}\n{\"until\":\"popup_opened\",\"timeout_s\":10}\n"
      "{\"seconds\":1}\n{\"dump\":\"ui\"}\n{\"quit\":true}\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " at " + c.dpi + " dpi, safe area " + c.safeArea);
    ScratchDir dir;
    const auto result =
        RunTumblekin({"--headless", "--debug-demo", "--size", c.size, "--dpi", c.dpi, "--safe-area", c.safeArea,
                      "--prefs", dir.File("settings.db"), "--script", dir.Write("s.jsonl", steps), "--trace",
                      dir.File("t.jsonl"), "--assets", testing_support::AssetsFolder()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto dumps = TraceEvents(dir.File("t.jsonl"), "dump");
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(PAGES + 1));
    const float width = std::stof(c.size),
                height = std::stof(std::string(c.size).substr(std::string(c.size).find('x') + 1));
    int top = 0, right = 0, bottom = 0, left = 0;
    std::sscanf(c.safeArea, "%d,%d,%d,%d", &top, &right, &bottom, &left);
    const float sevenMm = 7.0f / 25.4f * std::stof(c.dpi);
    int targets = 0;
    for (std::size_t d = 0; d < dumps.size(); ++d) {
      const bool menu = d < static_cast<std::size_t>(PAGES);
      for (const json& control : dumps[d]["controls"]) {
        const json& r = control["rect"];
        const float x = r[0], y = r[1], w = r[2], h = r[3];
        if (control["kind"] != "label") {
          ++targets;
          EXPECT_GE(std::min(w, h), sevenMm - 0.01f) << control;
        }
        if (menu && control["visible"].get<bool>()) {
          EXPECT_GE(x, left - 0.5f) << control;
          EXPECT_GE(y, bottom - 0.5f) << control;
          EXPECT_LE(x + w, width - right + 0.5f) << control;
          EXPECT_LE(y + h, height - top + 0.5f) << control;
        }
      }
    }
    EXPECT_GT(targets, 60);
    EXPECT_NE(Find(dumps.back()["controls"], "button", "Continue"), nullptr);
  }
}

}  // namespace
