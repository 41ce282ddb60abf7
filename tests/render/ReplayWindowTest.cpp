// Replays across the window and headless runs: a run recorded in a window (real frame
// times) plays back headless with the same results, and a headless recording plays back in
// a window, on a private virtual display.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TraceEvents.h"
#include "support/VirtualDisplay.h"

using testing::HasSubstr;
using testing_support::GameEvents;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

// Each test runs the game twice: the first run records a replay and a trace, the second plays that
// replay and writes a trace of its own, and the game events of the two traces must match. The runs
// hand data to each other only through files in the scratch folder, so the recording has to finish
// before the playback starts.
class ReplayWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // EnsureDisplay gives an empty string when a display is there and the reason otherwise. A skip
    // in SetUp keeps the test body from running.
    if (const std::string why = testing_support::EnsureDisplay(); !why.empty()) GTEST_SKIP() << why;
  }
  ScratchDir dir;
  const std::string assets = testing_support::AssetsFolder();
};

}  // namespace

TEST_F(ReplayWindowTest, ARunRecordedInAWindowPlaysBackHeadlessTheSame) {
  const std::string replay = dir.File("window.replay");
  const std::string trace = dir.File("rec.jsonl");
  // The seed, the autoplay mode, the frame count and the prefs file are given to this run only, so
  // a match rests on what the replay holds.
  const auto recorded = RunTumblekin({"--seed", "6", "--autoplay", "win", "--frames", "420", "--assets", assets,
                                      "--prefs", dir.File("p.db"), "--record", replay, "--trace", trace});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const std::string text = testing_support::ReadFile(replay);
  // Without this check a recording made headless would pass too, and say nothing about real frame
  // times.
  ASSERT_THAT(text, HasSubstr("\"headless\":false"));

  const std::string played = dir.File("play.jsonl");
  const auto result = RunTumblekin({"--headless", "--replay", replay, "--assets", assets, "--trace", played});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(GameEvents(played), GameEvents(trace));
}

TEST_F(ReplayWindowTest, AHeadlessRecordingPlaysBackInAWindow) {
  const std::string replay = dir.File("headless.replay");
  const std::string trace = dir.File("rec.jsonl");
  const auto recorded = RunTumblekin({"--headless", "--seed", "8", "--autoplay", "lose", "--frames", "300", "--assets",
                                      assets, "--prefs", dir.File("p.db"), "--record", replay, "--trace", trace});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;

  const std::string played = dir.File("play.jsonl");
  const auto result = RunTumblekin({"--replay", replay, "--assets", assets, "--trace", played});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(GameEvents(played), GameEvents(trace));
}
