// The debug menu's tools for testers in headless runs, worked through the menu as a finger
// does: the search field (nested items found, the page back when cleared), the star that
// pins an item to the Favourites page (kept across a restart), and the long press on a label
// that resets that item and no other.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/MenuSteps.h"
#include "support/Process.h"
#include "support/TraceEvents.h"

using nlohmann::json;
using testing_support::NEXT;
using testing_support::OPEN_MENU;
using testing_support::PREV;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;
using testing_support::TraceEvents;

namespace {

// The visible texts of a ui dump, labels and captions alike.
std::vector<std::string> VisibleTexts(const json& dump) {
  std::vector<std::string> texts;
  for (const json& c : dump["controls"]) {
    if (c["visible"] == true) texts.push_back(c["text"].get<std::string>());
  }
  return texts;
}

testing_support::ProcessResult Play(const ScratchDir& dir, const std::string& name, const std::string& steps,
                                    std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"--headless",
                                   "--prefs",
                                   dir.File("p.db"),
                                   "--script",
                                   dir.Write(name + ".jsonl", steps + "{\"quit\":true}\n"),
                                   "--trace",
                                   dir.File(name + ".trace")};
  args.insert(args.end(), more.begin(), more.end());
  return RunTumblekin(args);
}

TEST(MenuToolsRun, SearchFindsNestedItemsOnEveryPageAndClearingItReturnsToThePage) {
  ScratchDir dir;
  // "02" is nested in "Vehicle options" (an option of it, on demo page 1), and in the labels of
  // "testing value 02" and "Vehicle options 02" (demo page 2); "zoom" is a button inside each
  // camera item ("Main Camera", "TESTING CAMERA").
  const auto result = Play(dir, "search", std::string(OPEN_MENU) + NEXT + R"({"type":"02","into":"Search"}
{"frames":2}
{"dump":"ui"}
{"type":"ZOOM","into":"Search"}
{"frames":2}
{"dump":"ui"}
{"type":"","into":"Search"}
{"frames":2}
{"dump":"ui"}
)",
                           {"--debug-demo"});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto dumps = TraceEvents(dir.File("search.trace"), "dump");
  ASSERT_EQ(dumps.size(), 3u);
  using testing::Contains;
  using testing::Not;
  const auto options = VisibleTexts(dumps[0]);
  EXPECT_THAT(options, Contains("Search results"));
  EXPECT_THAT(options, Contains("Vehicle options"));
  EXPECT_THAT(options, Contains("Testing category"));  // each result under its page's title
  EXPECT_THAT(options, Contains("testing value 02"));
  EXPECT_THAT(options, Contains("Vehicle options 02"));
  EXPECT_THAT(options, Contains("Testing category 02"));
  // The Play Tools page's "Build ..." caption is searched too, and a commit can hold "02".
  const std::string version = RunTumblekin({"--version"}).output;
  EXPECT_THAT(options, Contains(version.find("02") == std::string::npos ? "3 found" : "4 found")) << version;
  EXPECT_THAT(options, Not(Contains("testing value")));
  EXPECT_THAT(options, Not(Contains("Reload Current Scene")));
  const auto camera = VisibleTexts(dumps[1]);  // case does not matter
  EXPECT_THAT(camera, Contains("Main Camera"));
  EXPECT_THAT(camera, Contains("Camera Settings"));
  EXPECT_THAT(camera, Contains("TESTING CAMERA"));
  EXPECT_THAT(camera, Contains("2 found"));
  const auto back = VisibleTexts(dumps[2]);
  EXPECT_THAT(back, Contains("Generic Settings"));
  EXPECT_THAT(back, Contains("Reload Current Scene"));
  EXPECT_THAT(back, Not(Contains("Search results")));
  const auto pages = TraceEvents(dir.File("search.trace"), "debug_page");
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages.back()["title"], "Generic Settings");
  // The items went back to their pages, where they were: the camera page shows its item.
  const auto again = Play(dir, "again", std::string(OPEN_MENU) + PREV + "{\"dump\":\"ui\"}\n", {"--debug-demo"});
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_THAT(VisibleTexts(TraceEvents(dir.File("again.trace"), "dump").at(0)), Contains("Zoom in"));
}

TEST(MenuToolsRun, AStarredItemIsOnTheFavouritesPageFirstAndStaysThereAfterARestart) {
  ScratchDir dir;
  // Page 3, "Tumblekin": its first star is Sensibility's.
  auto result = Play(dir, "pin", std::string(OPEN_MENU) + NEXT + NEXT + R"({"press":"☆"}
{"frames":2}
{"dump":"prefs"}
)");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const json prefs = TraceEvents(dir.File("pin.trace"), "dump").at(0)["prefs"];
  EXPECT_EQ(prefs["DebugFavourites"], R"({"pins":[{"page":"Tumblekin","item":"Sensibility"}]})");
  // The page shown stays shown, now as page 4 of 5, and is the page remembered.
  auto pages = TraceEvents(dir.File("pin.trace"), "debug_page");
  EXPECT_EQ(pages.back()["title"], "Tumblekin");
  EXPECT_EQ(pages.back()["number"], 4);
  EXPECT_EQ(pages.back()["count"], 5);
  EXPECT_EQ(prefs["ReziDozivOpenPageNumber"], 3);

  // A restart: the menu opens on the page remembered; three pages back is the first page,
  // "Favourites", with the item under its page's title, its star full, and it works there.
  result = Play(dir, "restart", std::string(OPEN_MENU) + PREV + PREV + PREV + R"({"dump":"ui"}
{"type":"0.7","into":"Sensibility"}
{"frames":3}
{"dump":"prefs"}
)");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  pages = TraceEvents(dir.File("restart.trace"), "debug_page");
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0]["title"], "Tumblekin");
  EXPECT_EQ(pages[3]["title"], "Favourites");
  EXPECT_EQ(pages[3]["number"], 1);
  EXPECT_EQ(pages[3]["count"], 5);
  const auto dumps = TraceEvents(dir.File("restart.trace"), "dump");
  const auto texts = VisibleTexts(dumps.at(0));
  using testing::Contains;
  EXPECT_THAT(texts, Contains("Sensibility"));
  EXPECT_THAT(texts, Contains("Tumblekin"));
  EXPECT_THAT(texts, Contains("★"));
  EXPECT_THAT(texts, testing::Not(Contains("Saturation")));
  EXPECT_FLOAT_EQ(dumps.at(1)["prefs"]["DebugFloatSensibility"].get<float>(), 0.7f);

  // Opened again on it, the page last reached; unpinned there, the page goes and the menu
  // shows the next page, now the first.
  result = Play(dir, "unpin", std::string(OPEN_MENU) + R"({"press":"★"}
{"frames":2}
{"dump":"prefs"}
)");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  pages = TraceEvents(dir.File("unpin.trace"), "debug_page");
  EXPECT_EQ(pages.back()["title"], "Camera Settings");
  EXPECT_EQ(pages.back()["count"], 4);
  EXPECT_EQ(TraceEvents(dir.File("unpin.trace"), "dump").at(0)["prefs"]["DebugFavourites"], R"({"pins":[]})");
}

TEST(MenuToolsRun, ALongPressOnALabelResetsThatItemAndNoOther) {
  ScratchDir dir;
  const auto result = Play(dir, "long", std::string(OPEN_MENU) + NEXT + NEXT + R"({"type":"0.4","into":"Sensibility"}
{"frames":3}
{"type":"5","into":"Saturation"}
{"frames":3}
{"type":"-7","into":"Contrast"}
{"frames":3}
{"longpress":"Saturation"}
{"frames":2}
{"dump":"prefs"}
)");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const json prefs = TraceEvents(dir.File("long.trace"), "dump").at(0)["prefs"];
  EXPECT_FLOAT_EQ(prefs["DebugFloatSaturation"].get<float>(), 0.0f);
  EXPECT_FLOAT_EQ(prefs["DebugFloatSensibility"].get<float>(), 0.4f);
  EXPECT_FLOAT_EQ(prefs["DebugFloatContrast"].get<float>(), -7.0f);
  const auto toasts = TraceEvents(dir.File("long.trace"), "toast");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]["text"], "Saturation reset to its default");
  // It took a press of 0.8 s: the reset's stored value came 48 frames after the last typing.
  int typed = 0, reset = 0;
  for (const auto& e : TraceEvents(dir.File("long.trace"), "prefs_set")) {
    if (e["key"] == "DebugFloatContrast") typed = e["frame"].get<int>();
    if (e["key"] == "DebugFloatSaturation" && e["value"] == 0) reset = e["frame"].get<int>();
  }
  EXPECT_GE(reset - typed, 48);
}

TEST(MenuToolsRun, APressShorterThanALongPressResetsNothing) {
  ScratchDir dir;
  const std::string toPage = std::string(OPEN_MENU) + NEXT + NEXT;
  auto result = Play(dir, "where", toPage + "{\"dump\":\"ui\"}\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  json label;
  const auto dumps = TraceEvents(dir.File("where.trace"), "dump");
  for (const json& c : dumps.at(0)["controls"]) {
    if (c["kind"] == "label" && c["text"] == "Saturation") label = c;
  }
  ASSERT_FALSE(label.is_null());
  const float x = label["rect"][0].get<float>() + label["rect"][2].get<float>() / 2;
  const float y = label["rect"][1].get<float>() + label["rect"][3].get<float>() / 2;
  const std::string at = ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}\n";
  // Held 0.5 s on the label (the menu opens on the page last reached): no reset, no message;
  // the value typed stays.
  result = Play(dir, "short",
                std::string(OPEN_MENU) + R"({"type":"5","into":"Saturation"}
{"frames":3}
{"pointer":"down")" +
                    at + "{\"frames\":30}\n{\"pointer\":\"up\"" + at + "{\"frames\":60}\n{\"dump\":\"prefs\"}\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_FLOAT_EQ(TraceEvents(dir.File("short.trace"), "dump").at(0)["prefs"]["DebugFloatSaturation"].get<float>(),
                  5.0f);
  EXPECT_TRUE(TraceEvents(dir.File("short.trace"), "toast").empty());
}

}  // namespace
