// {"dump":"ui"}: every control and label on screen with its kind, text, rectangle and
// whether it can be seen, as a tester's script reads them.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/MenuSteps.h"
#include "support/ParallelRuns.h"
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

// A headless run of the script with a store and a trace of its own: the trace's `dump` and
// `log` lines. A run that does not end with exit 0 fails the test and gives none.
struct ScriptRun {
  std::vector<json> dumps;
  std::vector<json> logs;
};
ScriptRun RunScript(const std::string& script) {
  ScratchDir dir;
  const auto result =
      RunTumblekin({"--headless", "--prefs", dir.File("settings.db"), "--script", dir.Write("s.jsonl", script),
                    "--trace", dir.File("t.jsonl"), "--assets", testing_support::AssetsFolder()});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  if (result.exitCode != 0) return {};
  return {TraceEvents(dir.File("t.jsonl"), "dump"), TraceEvents(dir.File("t.jsonl"), "log")};
}

TEST(UiDumpRun, ListsEveryControlWithItsKindTextRectangleAndVisibility) {
  const auto dumps = RunScript(
                         "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n"
                         "{\"seconds\":1}\n{\"dump\":\"ui\"}\n"
                         "{\"invoke\":\"DebugMenu.OpenDebug\"}\n{\"invoke\":\"ReziDozivPage.NextPage\"}\n"
                         "{\"frames\":2}\n{\"dump\":\"ui\"}\n{\"quit\":true}\n")
                         .dumps;
  ASSERT_EQ(dumps.size(), 2u);
  const std::set<std::string> kinds{"button", "toggle", "slider", "field", "option", "label", "bar"};
  for (const json& dump : dumps) {
    ASSERT_TRUE(dump["controls"].is_array()) << dump;
    for (const json& c : dump["controls"]) {
      std::set<std::string> members;
      for (const auto& [key, value] : c.items()) members.insert(key);
      EXPECT_EQ(members, (std::set<std::string>{"kind", "text", "rect", "visible", "card", "view"})) << c;
      for (const char* area : {"card", "view"}) EXPECT_TRUE(c[area].is_null() || c[area].size() == 4u) << c;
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
  // The HUD's speaker, an icon, by its own caption (not the level label beside it).
  EXPECT_NE(Find(dumps[0]["controls"], "button", "Sound"), nullptr) << dumps[0];
  EXPECT_EQ(Find(dumps[0]["controls"], "button", "LEVEL 1"), nullptr) << dumps[0];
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
  const auto dumps =
      RunScript(
          "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n"
          "{\"invoke\":\"DebugMenu.OpenDebug\"}\n{\"invoke\":\"ReziDozivPage.NextPage\"}\n"
          "{\"press\":\"Reload Current Scene\"}\n{\"until\":\"level_started\",\"timeout_s\":10}\n{\"seconds\":1}\n"
          "{\"dump\":\"ui\"}\n"
          "{\"key\":\"F1\"}\n{\"until\":\"popup_opened\",\"timeout_s\":10}\n{\"seconds\":1}\n{\"dump\":\"ui\"}\n"
          "{\"invoke\":\"DebugMenu.CloseDebug\"}\n{\"seconds\":1}\n{\"dump\":\"ui\"}\n"
          "{\"press\":\"Continue\"}\n{\"until\":\"level_started\",\"timeout_s\":10}\n{\"quit\":true}\n")
          .dumps;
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
  // The title is tapped away first: the testing key F1 ends only a level in play.
  std::string steps =
      "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n"
      "{\"invoke\":\"DebugMenu.OpenDebug\"}\n";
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
    // Each dump names the screen its rectangles are measured on.
    for (const json& d : dumps) {
      EXPECT_EQ(d["screen"], (json{{"width", width}, {"height", height}, {"dpi", std::stof(c.dpi)}})) << d["screen"];
    }
    int targets = 0;
    for (std::size_t d = 0; d < dumps.size(); ++d) {
      const bool menu = d < static_cast<std::size_t>(PAGES);
      for (const json& control : dumps[d]["controls"]) {
        const json& r = control["rect"];
        const float x = r[0], y = r[1], w = r[2], h = r[3];
        if (control["kind"] != "label" && control["kind"] != "bar") {  // a gauge is not a target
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

namespace {

// Every page of the menu (the game's, the demo pages with an item of every kind, the
// Favourites page with two pins and the search results) on phone, tablet and monitor
// screens in both orientations fits its screen: from the ui dumps of a finger's sweep of
// each page, from its top to its bottom,
//   - every control and label lies inside the background it is drawn on (its card), and
//     outside a scroll view wholly on the screen and inside the safe area;
//   - inside a scroll view it fits the view's width and height, and the sweep shows each
//     one wholly in view at least once: nothing is cut off out of reach;
//   - no two that can be seen overlap;
//   - every touch target is at least 7 mm on its short side at the screen's density.
struct Screen {
  const char* size;
  const char* dpi;
  float step;     // pixels a drag of the sweep moves: less than the list shows of its tallest control
  float fingerX;  // where the finger drags: in the list, left of its items
};

struct Box {
  float x, y, w, h;
};

Box BoxOf(const json& r) { return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}; }

bool BoxInside(const Box& inner, const Box& outer) {
  constexpr float SLACK = 0.5f;
  return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK && inner.x + inner.w <= outer.x + outer.w + SLACK &&
         inner.y + inner.h <= outer.y + outer.h + SLACK;
}

float OverlapArea(const Box& a, const Box& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0.5f && h > 0.5f ? w * h : 0.0f;  // edges that touch, a pixel's rounding aside, do not overlap
}

constexpr int SWEEP_DRAGS = 20;

// A finger's drag through the point, `by` pixels up (negative: down), held still before it
// lifts so that the list does not glide on.
std::string Drag(float x, float y, float by) {
  auto at = [&](const char* phase, float yy) {
    return "{\"pointer\":\"" + std::string(phase) + "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(yy) +
           "}\n";
  };
  const float from = y - by * 0.5f;
  return at("down", from) + "{\"frames\":1}\n" + at("move", y) + "{\"frames\":1}\n" + at("move", from + by) +
         "{\"frames\":8}\n" + at("up", from + by) + "{\"frames\":1}\n";
}

// To the page's top, then down to its bottom with a dump after every drag.
std::string Sweep(float x, float y, float step) {
  std::string steps;
  for (int i = 0; i < SWEEP_DRAGS; ++i) steps += Drag(x, y, -step);
  steps += "{\"dump\":\"ui\"}\n";
  for (int i = 0; i < SWEEP_DRAGS; ++i) steps += Drag(x, y, step) + "{\"dump\":\"ui\"}\n";
  return steps;
}

TEST(UiDumpRun, EveryPageFitsEveryScreenAndEveryControlCanBeScrolledIntoView) {
  // The finger drags in the list's left margin, beside the items, where no control (a
  // colour picker, say) takes the drag for itself.
  const Screen screens[] = {
      {"320x480", "160", 160.0f, 24.0f},   {"1080x2340", "160", 1200.0f, 57.0f}, {"1080x2340", "480", 1200.0f, 70.0f},
      {"2340x1080", "160", 400.0f, 57.0f}, {"2340x1080", "480", 260.0f, 70.0f},  {"2560x1440", "160", 600.0f, 69.0f},
      {"2560x1440", "480", 600.0f, 70.0f}, {"1440x2560", "160", 1400.0f, 69.0f}, {"1440x2560", "560", 1400.0f, 83.0f},
  };
  const std::vector<std::string> pages = {"Favourites",       "Camera Settings",     "Generic Settings",
                                          "Testing category", "Testing category 02", "Testing category 03",
                                          "Tumblekin",        "Play Tools",          "Search results"};
  using testing_support::NEXT;
  // The runs go side by side; their dumps are read in turn.
  testing_support::ParallelRuns runs;
  for (const Screen& s : screens) {
    const float height = std::stof(std::string(s.size).substr(std::string(s.size).find('x') + 1));
    // The finger moves through the middle of the list (below the screen's middle, as the
    // page's footer is lower than its header and the search bar together).
    const float fingerY = height * 0.45f;
    // Pins: "Reload Current Scene" (Generic Settings' first star) and "Sensibility"
    // (Tumblekin's); then Favourites comes first, and eight pages follow one another.
    std::string script = std::string(testing_support::OPEN_MENU) + NEXT + "{\"press\":\"\u2606\"}\n{\"frames\":2}\n" +
                         NEXT + NEXT + NEXT + NEXT + "{\"press\":\"\u2606\"}\n{\"frames\":2}\n" + NEXT + NEXT;
    for (std::size_t page = 0; page + 1 < pages.size(); ++page) script += Sweep(s.fingerX, fingerY, s.step) + NEXT;
    script += "{\"type\":\"zoom\",\"into\":\"Search\"}\n{\"frames\":2}\n" + Sweep(s.fingerX, fingerY, s.step);
    runs.Add([&](const ScratchDir& dir) -> std::vector<std::string> {
      return {"--headless", "--debug-demo",
              "--size",     s.size,
              "--dpi",      s.dpi,
              "--prefs",    dir.File("settings.db"),
              "--script",   dir.Write("s.jsonl", script + "{\"quit\":true}\n"),
              "--trace",    dir.File("t.jsonl"),
              "--assets",   testing_support::AssetsFolder()};
    });
  }
  for (std::size_t n = 0; n < runs.size(); ++n) {
    const Screen& s = screens[n];
    SCOPED_TRACE(std::string(s.size) + " at " + s.dpi + " dpi");
    const float width = std::stof(s.size);
    const float height = std::stof(std::string(s.size).substr(std::string(s.size).find('x') + 1));
    const float sevenMm = 7.0f / 25.4f * std::stof(s.dpi);
    const float fingerX = s.fingerX, fingerY = height * 0.45f, step = s.step;
    const auto result = runs.Result(n);
    const ScratchDir& dir = runs.Dir(n);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto dumps = TraceEvents(dir.File("t.jsonl"), "dump");
    constexpr std::size_t PER_PAGE = SWEEP_DRAGS + 1;
    ASSERT_EQ(dumps.size(), pages.size() * PER_PAGE);
    for (std::size_t page = 0; page < pages.size(); ++page) {
      SCOPED_TRACE(pages[page]);
      const json& first = dumps[page * PER_PAGE]["controls"];
      ASSERT_NE(Find(first, "label", pages[page]), nullptr) << first;
      std::vector<bool> seen(first.size(), false);
      for (std::size_t d = page * PER_PAGE; d < (page + 1) * PER_PAGE; ++d) {
        const json& controls = dumps[d]["controls"];
        ASSERT_EQ(controls.size(), first.size()) << "the page's controls changed while it scrolled";
        std::vector<std::pair<std::size_t, Box>> shown;  // index, rectangle
        for (std::size_t i = 0; i < controls.size(); ++i) {
          const json& c = controls[i];
          const Box r = BoxOf(c["rect"]);
          if (c["kind"] != "label") {
            EXPECT_GE(std::min(r.w, r.h), sevenMm - 0.01f) << c;
          }
          if (!c["card"].is_null()) {
            EXPECT_TRUE(BoxInside(r, BoxOf(c["card"]))) << "outside its card: " << c;
          }
          if (c["view"].is_null()) {
            EXPECT_TRUE(c["visible"].get<bool>()) << c;
            EXPECT_TRUE(BoxInside(r, {0.0f, 0.0f, width, height})) << c;
          } else {
            const Box v = BoxOf(c["view"]);
            EXPECT_TRUE(r.x >= v.x - 0.5f && r.x + r.w <= v.x + v.w + 0.5f) << "wider than its list: " << c;
            // The sweep cannot pass over it: each drag moves less than the view shows of it.
            EXPECT_LE(r.h + step, v.h + 0.5f) << "too tall for its list to show it whole: " << c;
            EXPECT_TRUE(v.x <= fingerX && fingerX <= v.x + v.w && v.y <= fingerY - step * 0.5f &&
                        fingerY + step * 0.5f <= v.y + v.h)
                << "the finger does not start in the list: " << c;
          }
          if (!c["visible"].get<bool>()) continue;
          seen[i] = true;
          for (std::size_t j = 0; j < shown.size(); ++j) {
            EXPECT_EQ(OverlapArea(r, shown[j].second), 0.0f) << c << " overlaps " << controls[shown[j].first];
          }
          shown.emplace_back(i, r);
        }
      }
      // The sweep reached the bottom: its last drag moved nothing.
      auto rects = [&](std::size_t d) {
        std::vector<json> all;
        for (const json& c : dumps[d]["controls"]) all.push_back(c["rect"]);
        return all;
      };
      EXPECT_EQ(rects((page + 1) * PER_PAGE - 1), rects((page + 1) * PER_PAGE - 2)) << "the sweep ended early";
      for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << "never wholly in view: " << first[i];
    }
  }
}

}  // namespace

namespace {

// A toast ("Settings copied") on a narrow phone, a dense one and a sideways one: its panel
// (the message's card) lies on the screen, and its text inside the panel.
TEST(UiDumpRun, AToastStaysOnTheScreenOfEverySize) {
  const std::pair<const char*, const char*> screens[] = {
      {"320x480", "160"}, {"1080x2340", "480"}, {"2340x1080", "480"}, {"2560x1440", "160"}};
  for (const auto& [size, dpi] : screens) {
    SCOPED_TRACE(std::string(size) + " at " + dpi + " dpi");
    ScratchDir dir;
    const std::string script = std::string(testing_support::OPEN_MENU) + testing_support::NEXT +
                               "{\"press\":\"Copy Settings\"}\n{\"frames\":2}\n{\"dump\":\"ui\"}\n{\"quit\":true}\n";
    const auto result =
        RunTumblekin({"--headless", "--size", size, "--dpi", dpi, "--prefs", dir.File("settings.db"), "--script",
                      dir.Write("s.jsonl", script), "--trace", dir.File("t.jsonl"), "--clipboard",
                      dir.File("clipboard.txt"), "--assets", testing_support::AssetsFolder()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto dumps = TraceEvents(dir.File("t.jsonl"), "dump");
    ASSERT_EQ(dumps.size(), 1u);
    const json* toast = Find(dumps[0]["controls"], "label", "Settings copied");
    ASSERT_NE(toast, nullptr) << dumps[0];
    ASSERT_FALSE((*toast)["card"].is_null()) << *toast;
    const float width = std::stof(size), height = std::stof(std::string(size).substr(std::string(size).find('x') + 1));
    const Box card = BoxOf((*toast)["card"]);
    EXPECT_TRUE(BoxInside(card, {0.0f, 0.0f, width, height})) << *toast;
    EXPECT_TRUE(BoxInside(BoxOf((*toast)["rect"]), card)) << *toast;
  }
}

}  // namespace

namespace {

// The title screen, the HUD in play, the win popup and the lose popup on phone, tablet and
// monitor screens in both orientations, at low and high densities and with safe-area insets:
// from their ui dumps, every control, label and gauge of each lies wholly inside the screen's
// safe area, and no two of them overlap. Where the screen has room for them, the touch
// targets are 7 mm on their short side. Entries of the HUD (known from the dumps in play)
// are left out of the title's and the popups' dumps: the title covers the HUD, the popups
// slide it away.
struct FitCase {
  const char* size;
  const char* dpi;
  const char* safeArea;  // T,R,B,L
  bool sevenMm;          // the screen has room for 7 mm targets
};

TEST(UiDumpRun, TitleHudAndPopupsFitEveryScreenInsideTheSafeAreaWithoutOverlaps) {
  const FitCase cases[] = {
      {"320x480", "160", "0,0,0,0", true},       {"480x320", "160", "0,0,0,0", true},
      {"390x844", "150", "0,0,0,0", true},       {"844x390", "150", "0,0,0,0", true},
      {"390x844", "460", "0,0,0,0", false},      {"844x390", "460", "0,0,0,0", false},
      {"1170x2532", "460", "140,0,100,0", true}, {"2532x1170", "460", "0,140,60,140", true},
      {"1080x2340", "480", "180,0,90,0", true},  {"1440x2560", "560", "100,0,0,0", true},
      {"2560x1440", "160", "0,0,0,0", true},     {"540x960", "160", "40,0,20,0", true},
  };
  const std::string script =
      "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"frames\":2}\n{\"dump\":\"ui\"}\n"
      "{\"press\":\"Tap to play\"}\n{\"seconds\":1}\n{\"dump\":\"ui\"}\n"
      "{\"key\":\"F1\"}\n{\"until\":\"popup_opened\",\"timeout_s\":10}\n{\"seconds\":2}\n{\"dump\":\"ui\"}\n"
      "{\"press\":\"Continue\"}\n{\"until\":\"level_started\",\"timeout_s\":10}\n{\"seconds\":1}\n{\"dump\":\"ui\"}\n"
      "{\"key\":\"F2\"}\n{\"until\":\"popup_opened\",\"timeout_s\":10}\n{\"seconds\":2}\n{\"dump\":\"ui\"}\n"
      "{\"quit\":true}\n";
  testing_support::ParallelRuns runs;
  for (const FitCase& c : cases) {
    runs.Add([&](const ScratchDir& dir) {
      std::vector<std::string> args{"--headless", "--size", c.size, "--dpi", c.dpi, "--safe-area", c.safeArea};
      args.insert(args.end(), {"--prefs", dir.File("settings.db"), "--script", dir.Write("s.jsonl", script), "--trace",
                               dir.File("t.jsonl"), "--assets", testing_support::AssetsFolder()});
      return args;
    });
  }
  for (std::size_t n = 0; n < runs.size(); ++n) {
    const FitCase& c = cases[n];
    SCOPED_TRACE(std::string(c.size) + " at " + c.dpi + " dpi, safe area " + c.safeArea);
    const auto result = runs.Result(n);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto dumps = TraceEvents(runs.Dir(n).File("t.jsonl"), "dump");
    ASSERT_EQ(dumps.size(), 5u);
    const float width = std::stof(c.size);
    const float height = std::stof(std::string(c.size).substr(std::string(c.size).find('x') + 1));
    int top = 0, right = 0, bottom = 0, left = 0;
    std::sscanf(c.safeArea, "%d,%d,%d,%d", &top, &right, &bottom, &left);
    const Box safe{static_cast<float>(left), static_cast<float>(bottom), width - left - right, height - top - bottom};
    const float sevenMm = 7.0f / 25.4f * std::stof(c.dpi);
    // The HUD's entries, by kind and text, from the two dumps in play.
    std::set<std::pair<std::string, std::string>> hud;
    for (std::size_t d : {1u, 3u}) {
      for (const json& e : dumps[d]["controls"])
        hud.insert({e["kind"].get<std::string>(), e["text"].get<std::string>()});
    }
    const char* names[] = {"title", "HUD in level 1", "win popup", "HUD in level 2", "lose popup"};
    // What each must show: the screen is what it says it is.
    const std::vector<std::pair<std::string, std::string>> expected[] = {
        {{"label", "TUMBLEKIN"}, {"button", "Tap to play"}},
        {{"label", "LEVEL 1"}, {"bar", ""}, {"label", "Drag left and right to steer into hazards"}},
        {{"label", "Level 1 Completed!"}, {"button", "Continue"}},
        {{"label", "LEVEL 2"}, {"bar", ""}},
        {{"label", "Level 2 Failed"}},
    };
    for (std::size_t d = 0; d < dumps.size(); ++d) {
      SCOPED_TRACE(names[d]);
      const bool hudScreen = d == 1 || d == 3;
      std::vector<json> shown;
      for (const json& e : dumps[d]["controls"]) {
        if (!hudScreen && hud.count({e["kind"].get<std::string>(), e["text"].get<std::string>()})) continue;
        shown.push_back(e);
      }
      for (const auto& [kind, text] : expected[d]) {
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const json& e) { return e["kind"] == kind && e["text"] == text; }))
            << kind << " \"" << text << "\" missing from " << dumps[d];
      }
      EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const json& e) { return e["kind"] == "button"; }))
          << dumps[d];
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const json& e = shown[i];
        const Box r = BoxOf(e["rect"]);
        // The tap-anywhere area under the title covers the whole screen by design.
        const bool backdrop = r.w >= width - 0.5f && r.h >= height - 0.5f;
        EXPECT_TRUE(BoxInside(r, backdrop ? Box{0.0f, 0.0f, width, height} : safe)) << "outside the safe area: " << e;
        EXPECT_TRUE(e["visible"].get<bool>()) << e;
        const bool target = e["kind"] != "label" && e["kind"] != "bar";
        if (target && c.sevenMm) {
          EXPECT_GE(std::min(r.w, r.h), sevenMm - 0.01f) << e;
        }
        if (backdrop) continue;
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
          const Box o = BoxOf(shown[j]["rect"]);
          if (o.w >= width - 0.5f && o.h >= height - 0.5f) continue;
          EXPECT_EQ(OverlapArea(r, o), 0.0f) << "overlap: " << e << " and " << shown[j];
        }
      }
    }
  }
}

}  // namespace

namespace {

// The HUD's settings panel opens only where the HUD is on screen: in play the speaker
// ("Sound", as the dump names it) opens it there, in reach; while the level's popup shows or the debug menu is open
// (the HUD slid away) it stays shut and a warning says why, rather than opening out of sight.
TEST(UiDumpRun, TheSettingsPanelOpensOnlyWithTheHudOnScreen) {
  const std::pair<const char*, const char*> cases[] = {
      {"the win popup", "{\"key\":\"F1\"}\n{\"until\":\"popup_opened\",\"timeout_s\":10}\n{\"seconds\":2}\n"},
      {"the debug menu", "{\"invoke\":\"DebugMenu.OpenDebug\"}\n{\"seconds\":1}\n"},
  };
  for (const auto& [name, away] : cases) {
    SCOPED_TRACE(name);
    const std::string script =
        std::string(
            "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n"
            "{\"seconds\":1}\n{\"press\":\"Sound\"}\n{\"frames\":2}\n{\"dump\":\"ui\"}\n"
            "{\"press\":\"Done\"}\n") +
        away + "{\"invoke\":\"SettingsPanel.Open\"}\n{\"frames\":2}\n{\"dump\":\"ui\"}\n{\"quit\":true}\n";
    const ScriptRun run = RunScript(script);
    const auto& dumps = run.dumps;
    ASSERT_EQ(dumps.size(), 2u);
    const json* done = Find(dumps[0]["controls"], "button", "Done");
    ASSERT_NE(done, nullptr) << dumps[0];
    EXPECT_TRUE((*done)["visible"].get<bool>());
    EXPECT_GE((*done)["rect"][0].get<float>(), 0.0f);
    EXPECT_EQ(Find(dumps[1]["controls"], "button", "Done"), nullptr) << dumps[1];
    int warnings = 0;
    for (const json& log : run.logs) {
      if (log["message"].get<std::string>().find("SettingsPanel on Settings: not opened") != std::string::npos)
        ++warnings;
    }
    EXPECT_EQ(warnings, 1);
  }
}

}  // namespace

namespace {

// The win popup however it opens (the level's F1 cheat, or the flow's invokable that opens
// it by name) says what the run came to: its stats line counts the hits traced before it,
// with no blank line in its place; and the steering hint is gone from under it.
TEST(UiDumpRun, TheWinPopupShowsTheRunsStatsHoweverItOpensAndNoHintUnderIt) {
  // Played until the first hit (the bot steers), or not at all (the hint is still up).
  const char* plays[] = {"{\"autoplay\":\"win\"}\n{\"until\":\"hit\",\"timeout_s\":60}\n{\"autoplay\":\"off\"}\n",
                         "{\"seconds\":1}\n"};
  for (const char* open : {"{\"key\":\"F1\"}", "{\"invoke\":\"GameManager.OpenSuccessPopup\"}"}) {
    for (const char* play : plays) {
      SCOPED_TRACE(std::string(open) + " after " + play);
      ScratchDir dir;
      const std::string script = "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n" +
                                 std::string(play) + open + "\n{\"seconds\":2}\n{\"dump\":\"ui\"}\n{\"quit\":true}\n";
      const auto result = RunTumblekin({"--headless", "--seed", "3", "--prefs", dir.File("settings.db"), "--script",
                                        dir.Write("s.jsonl", script), "--trace", dir.File("t.jsonl"), "--assets",
                                        testing_support::AssetsFolder()});
      ASSERT_EQ(result.exitCode, 0) << result.output;
      const auto opened = TraceEvents(dir.File("t.jsonl"), "popup_opened");
      ASSERT_FALSE(opened.empty());
      const int openedAt = opened.back()["frame"];
      int hits = 0;
      for (const json& hit : TraceEvents(dir.File("t.jsonl"), "hit")) hits += hit["frame"].get<int>() <= openedAt;
      if (play == plays[0]) {
        ASSERT_GT(hits, 0);
      }
      const auto dumps = TraceEvents(dir.File("t.jsonl"), "dump");
      ASSERT_EQ(dumps.size(), 1u);
      const json& controls = dumps[0]["controls"];
      ASSERT_NE(Find(controls, "label", "DOWN IN STYLE!"), nullptr) << controls;
      const std::string counted = std::to_string(hits) + (hits == 1 ? " hit" : " hits");
      bool stats = false;
      for (const json& c : controls)
        stats |= c["kind"] == "label" && c["text"].get<std::string>().rfind(counted, 0) == 0;
      EXPECT_TRUE(stats) << "no \"" << counted << "\" line in " << controls;
      EXPECT_EQ(Find(controls, "label", "Drag left and right to steer into hazards"), nullptr) << controls;
    }
  }
}

}  // namespace

namespace {

// "Paused" is on screen exactly while "Pause Game" holds the game and the menu is closed; the
// HUD that slid away under the menu is back even though game time stands still.
TEST(UiDumpRun, APausedGameSaysSoOnceTheMenuCloses) {
  const std::string toPlayTools =
      "{\"invoke\":\"DebugMenu.OpenDebug\"}\n{\"frames\":1}\n{\"invoke\":\"ReziDozivPage.PrevPage\"}\n{\"frames\":1}\n";
  const std::string script =
      "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n"
      "{\"seconds\":1}\n{\"dump\":\"ui\"}\n" +
      toPlayTools + "{\"toggle\":\"Pause Game\"}\n{\"frames\":2}\n{\"dump\":\"ui\"}\n" +
      "{\"invoke\":\"DebugMenu.CloseDebug\"}\n{\"frames\":2}\n{\"dump\":\"ui\"}\n" +
      // The menu reopens on the page it was left at.
      "{\"invoke\":\"DebugMenu.OpenDebug\"}\n{\"frames\":1}\n" +
      "{\"toggle\":\"Pause Game\"}\n{\"invoke\":\"DebugMenu.CloseDebug\"}\n{\"frames\":2}\n"
      "{\"dump\":\"ui\"}\n{\"quit\":true}\n";
  const auto dumps = RunScript(script).dumps;
  ASSERT_EQ(dumps.size(), 4u);
  const bool shown[] = {false, false, true, false};  // playing, paused under the menu, paused, playing again
  for (std::size_t d = 0; d < dumps.size(); ++d) {
    SCOPED_TRACE("dump " + std::to_string(d));
    const json& controls = dumps[d]["controls"];
    const json* paused = Find(controls, "label", "Paused");
    ASSERT_EQ(paused != nullptr, shown[d]) << controls;
    if (paused) {
      EXPECT_TRUE((*paused)["visible"].get<bool>()) << *paused;
      const json* level = Find(controls, "label", "LEVEL 1");
      ASSERT_NE(level, nullptr) << controls;
      EXPECT_TRUE((*level)["visible"].get<bool>()) << "the HUD is back: " << *level;
    }
  }
}

}  // namespace
