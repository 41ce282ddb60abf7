// A scripted press, drag and lift on the start-up scene's input surface, read from the trace.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"

using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

// The gesture lines of a trace, as "event" or "event x,y" or "event direction".
std::vector<std::string> Gestures(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    const auto j = nlohmann::json::parse(line);
    const std::string event = j["event"];
    if (event == "tap" || event == "release") {
      out.push_back(event);
    } else if (event == "drag" || event == "drag_delta") {
      out.push_back(event + " " + std::to_string(j["x"].get<int>()) + "," + std::to_string(j["y"].get<int>()));
    } else if (event == "swipe") {
      out.push_back("swipe " + j["direction"].get<std::string>());
    }
  }
  return out;
}

TEST(GestureScript, PressDragEightyPixelsRightInEightMovesAndLift) {
  ScratchDir dir;
  // The level loads and the fade mask lifts first; until then the mask takes the pointer. The
  // title's own button takes the tap that closes it.
  std::string script =
      "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"press\":\"Tap to play\"}\n"
      "{\"pointer\":\"down\",\"x\":100,\"y\":480}\n"
      "{\"frames\":1}\n";
  for (int i = 1; i <= 8; ++i) {
    script += "{\"pointer\":\"move\",\"x\":" + std::to_string(100 + 10 * i) + ",\"y\":480}\n{\"frames\":1}\n";
  }
  script += "{\"pointer\":\"up\",\"x\":180,\"y\":480}\n{\"frames\":2}\n";
  const auto result = RunTumblekin({"--headless", "--seed", "1", "--prefs", dir.File("prefs.db"), "--script",
                                    dir.Write("drag.jsonl", script), "--trace", dir.File("trace.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;

  // The first move reaches the 10 px drag threshold, so the drag begins at x = 110: drag
  // vectors count from there, each delta is one 10 px move, and the swipe spans 70 px.
  std::vector<std::string> expected = {"tap"};
  for (int i = 1; i <= 8; ++i) {
    expected.push_back("drag " + std::to_string(10 * (i - 1)) + ",0");
    expected.push_back("drag_delta 10,0");
  }
  expected.push_back("release");
  expected.push_back("swipe Right");
  EXPECT_EQ(Gestures(ReadLines(dir.File("trace.jsonl"))), expected);
}

TEST(GestureScript, TheSameScriptGivesTheSameTrace) {
  ScratchDir dir;
  const std::string script =
      "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"press\":\"Tap to play\"}\n"
      "{\"pointer\":\"down\",\"x\":300,\"y\":300}\n{\"frames\":3}\n{\"pointer\":\"move\",\"x\":300,\"y\":240}\n"
      "{\"frames\":1}\n{\"pointer\":\"up\",\"x\":300,\"y\":200}\n{\"frames\":1}\n";
  const std::string path = dir.Write("s.jsonl", script);
  std::vector<std::vector<std::string>> traces;
  for (int run = 0; run < 2; ++run) {
    const std::string trace = dir.File("t" + std::to_string(run) + ".jsonl");
    const auto result = RunTumblekin({"--headless", "--seed", "3", "--prefs",
                                      dir.File("p" + std::to_string(run) + ".db"), "--script", path, "--trace", trace});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    traces.push_back(ReadLines(trace));
  }
  EXPECT_EQ(traces[0], traces[1]);
  EXPECT_THAT(Gestures(traces[0]),
              testing::ElementsAre("tap", "drag 0,0", "drag_delta 0,-60", "release", "swipe None"));
}

}  // namespace
