// The debug menu in headless runs of the game: a tuning copied and pasted back through the
// menu's own controls, a tuning carried to another device in the clipboard file, a paste of
// plain text, and the demo pages only with --debug-demo.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/MenuSteps.h"
#include "support/Process.h"

using testing::HasSubstr;
using testing::Not;
using testing_support::NEXT;
using testing_support::OPEN_MENU;
using testing_support::PREV;
using testing_support::ReadFile;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

std::string TypeSensibility(const std::string& value) {
  return R"({"type":")" + value + R"(","into":"Sensibility"})" + "\n{\"frames\":3}\n";
}
std::string Press(const std::string& caption) { return R"({"press":")" + caption + "\"}\n{\"frames\":1}\n"; }

// The stored values of the last prefs dump of a trace.
nlohmann::json LastPrefsDump(const std::string& trace) {
  nlohmann::json prefs;
  for (const auto& line : ReadLines(trace)) {
    auto e = nlohmann::json::parse(line);
    if (e["event"] == "dump" && e.contains("prefs")) prefs = e["prefs"];
  }
  return prefs;
}

std::vector<std::string> Lines(const std::string& trace, const std::string& event) {
  std::vector<std::string> found;
  for (const auto& line : ReadLines(trace)) {
    if (line.find("\"event\":\"" + event + "\"") != std::string::npos) found.push_back(line);
  }
  return found;
}

TEST(DebugSettingsRun, ATuningCopiedAndPastedBackThroughTheMenuIsRestored) {
  ScratchDir dir;
  const std::string script =
      dir.Write("s.jsonl", std::string(OPEN_MENU) + NEXT + NEXT + TypeSensibility("0.4") + PREV +
                               Press("Copy Settings") + NEXT + TypeSensibility("2.5") + "{\"dump\":\"prefs\"}\n" +
                               PREV + Press("Paste Settings") + "{\"dump\":\"prefs\"}\n");
  const auto result = RunTumblekin({"--headless", "--prefs", dir.File("p.db"), "--clipboard", dir.File("clip.txt"),
                                    "--script", script, "--trace", dir.File("t.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string trace = dir.File("t.jsonl");
  const auto copies = Lines(trace, "clipboard_set");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_THAT(copies[0], HasSubstr(R"(\"debugInputData\":[{\"data\":0.4},{\"data\":0},{\"data\":0}])"));
  EXPECT_EQ(ReadFile(dir.File("clip.txt")), nlohmann::json::parse(copies[0])["text"].get<std::string>());
  // Before the paste the store held the value typed after the copy; the paste stored the copied one.
  std::vector<float> dumped;
  for (const auto& line : Lines(trace, "dump"))
    dumped.push_back(nlohmann::json::parse(line)["prefs"]["DebugFloatSensibility"]);
  EXPECT_EQ(dumped, (std::vector<float>{2.5f, 0.4f}));
  std::vector<std::string> sets;  // the values stored for Sensibility, in order
  for (const auto& line : Lines(trace, "prefs_set")) {
    auto e = nlohmann::json::parse(line);
    if (e["key"] == "DebugFloatSensibility") sets.push_back(e["value"].dump());
  }
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.back(), "0.4") << "the pasted value";
  EXPECT_THAT(sets, testing::Contains("2.5"));
  EXPECT_THAT(result.output, Not(HasSubstr("Couldn't parse the clipboard")));
}

TEST(DebugSettingsRun, ATuningTravelsToAnotherDeviceInTheClipboardAndPlainTextIsRefused) {
  ScratchDir dir;
  // Device one: tune and copy.
  const std::string copy = dir.Write(
      "copy.jsonl", std::string(OPEN_MENU) + NEXT + NEXT + TypeSensibility("1.2") + PREV + Press("Copy Settings"));
  auto result = RunTumblekin(
      {"--headless", "--prefs", dir.File("one.db"), "--clipboard", dir.File("clip.txt"), "--script", copy});
  ASSERT_EQ(result.exitCode, 0) << result.output;

  // Device two, with a store of its own: paste; the value is applied and stored.
  const std::string paste =
      dir.Write("paste.jsonl", std::string(OPEN_MENU) + NEXT + Press("Paste Settings") + "{\"dump\":\"prefs\"}\n");
  result = RunTumblekin({"--headless", "--prefs", dir.File("two.db"), "--clipboard", dir.File("clip.txt"), "--script",
                         paste, "--trace", dir.File("two.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_FLOAT_EQ(LastPrefsDump(dir.File("two.jsonl"))["DebugFloatSensibility"].get<float>(), 1.2f);

  // Plain text on the clipboard: the error, and the run goes on with its store intact. The
  // menu opens on the page last paged to, the generic page.
  dir.Write("clip.txt", "Sensibility 3");
  const std::string again =
      dir.Write("again.jsonl", std::string(OPEN_MENU) + Press("Paste Settings") + "{\"dump\":\"prefs\"}\n");
  result = RunTumblekin({"--headless", "--prefs", dir.File("two.db"), "--clipboard", dir.File("clip.txt"), "--script",
                         again, "--trace", dir.File("three.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, HasSubstr("Couldn't parse the clipboard"));
  EXPECT_FLOAT_EQ(LastPrefsDump(dir.File("three.jsonl"))["DebugFloatSensibility"].get<float>(), 1.2f);
  EXPECT_THAT(Lines(dir.File("three.jsonl"), "log"), testing::Contains(HasSubstr("Couldn't parse the clipboard")));
}

TEST(DebugSettingsRun, DemoPagesOnlyWithTheirOption) {
  ScratchDir dir;
  const std::string script =
      dir.Write("s.jsonl", std::string(OPEN_MENU) + NEXT + NEXT + "{\"press\":\"Testing button\"}\n{\"frames\":1}\n");
  auto result = RunTumblekin({"--headless", "--debug-demo", "--prefs", dir.File("a.db"), "--script", script, "--trace",
                              dir.File("demo.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto pages = Lines(dir.File("demo.jsonl"), "debug_page");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_THAT(pages[2], HasSubstr(R"("title":"Testing category","number":3,"count":7)"));
  EXPECT_THAT(Lines(dir.File("demo.jsonl"), "log"), testing::Contains(HasSubstr("Button clicked")));

  // The normal game: four pages, the third is the tuning page, and the demo logs nothing.
  result =
      RunTumblekin({"--headless", "--prefs", dir.File("b.db"), "--script", script, "--trace", dir.File("game.jsonl")});
  EXPECT_EQ(result.exitCode, 3) << "no demo button to press";
  const auto gamePages = Lines(dir.File("game.jsonl"), "debug_page");
  ASSERT_EQ(gamePages.size(), 3u);
  EXPECT_THAT(gamePages[2], HasSubstr(R"("title":"Tumblekin","number":3,"count":4)"));
  EXPECT_THAT(ReadFile(dir.File("game.jsonl")), Not(HasSubstr("testing")));
}

// Each value a number item takes is written once: at start-up (fresh store and kept one) no
// key is written twice in a frame, and a value typed into the menu is one write, not two
// (the slider's echo of the item's own move is not a second change).
TEST(DebugSettingsRun, EveryValueIsWrittenOnceAtStartAndWhenTyped) {
  ScratchDir dir;
  // The menu reopens on the page it was left at: the second run, with the first one's
  // store, starts on the tuning page.
  const struct {
    const char* store;
    std::string toThePage;
    float typed;
  } runs[] = {{"fresh", std::string(NEXT) + NEXT, 2.0f}, {"kept", "", 3.0f}};
  for (const auto& run : runs) {
    SCOPED_TRACE(std::string("a ") + run.store + " store");
    const std::string trace = dir.File(std::string(run.store) + ".jsonl");
    const std::string script =
        std::string(OPEN_MENU) + run.toThePage + TypeSensibility(std::to_string(run.typed)) + "{\"quit\":true}\n";
    const auto result =
        RunTumblekin({"--headless", "--prefs", dir.File("settings.db"), "--script", dir.Write("s.jsonl", script),
                      "--trace", trace, "--assets", testing_support::AssetsFolder()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    std::set<std::pair<int, std::string>> written;  // frame, key
    int typed = 0;
    for (const auto& line : ReadLines(trace)) {
      const auto e = nlohmann::json::parse(line);
      if (e["event"] != "prefs_set") continue;
      EXPECT_TRUE(written.insert({e["frame"].get<int>(), e["key"].get<std::string>()}).second)
          << "written again: " << e;
      typed += e["key"] == "DebugFloatSensibility" && e["value"] == run.typed;
    }
    EXPECT_EQ(typed, 1);
    ASSERT_FALSE(written.empty());
    EXPECT_TRUE(written.count({written.begin()->first, "DebugFloatTime Scale"})) << "the start-up writes are all there";
  }
}

}  // namespace
