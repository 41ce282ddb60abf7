// Frame-rate figures from the latest frame times.

#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/FrameTimeHistory.h"
#include "platform/runtime/Time.h"
#include "support/EngineTest.h"

namespace {

TEST(FrameTimeHistoryTest, FiguresCoverTheWindowAndTheSlowestFrames) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, float>> runs;  // frames of a duration, oldest first
    float window;
    platform::FrameRateFigures expected;
  };
  const std::vector<Case> cases = {
      {"steady", {{600, 1.0f / 60}}, 10, {60, 60, 60, 60, 600}},
      // 990 frames of 10 ms and 10 of 100 ms: the slowest 1 % are the ten slow ones, the
      // slowest 0.1 % one of them.
      {"a few slow frames", {{495, 0.01f}, {10, 0.1f}, {495, 0.01f}}, 100, {100, 1000.0f / 10.9f, 10, 10, 1000}},
      // Only the last second counts: 60 frames of 1/60 s after slower ones.
      {"the window", {{100, 0.1f}, {60, 1.0f / 60}}, 1, {60, 60, 60, 60, 60}},
      {"the latest frame is the rate now", {{100, 0.01f}, {1, 0.02f}}, 10, {50, 101.0f / 1.02f, 50, 50, 101}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::FrameTimeHistory history;
    for (auto [n, seconds] : c.runs) {
      for (int i = 0; i < n; ++i) history.Add(seconds);
    }
    const auto f = history.Figures(c.window);
    EXPECT_NEAR(f.now, c.expected.now, 0.01);
    EXPECT_NEAR(f.average, c.expected.average, 0.01);
    EXPECT_NEAR(f.low1, c.expected.low1, 0.01);
    EXPECT_NEAR(f.low01, c.expected.low01, 0.01);
    EXPECT_EQ(f.frames, c.expected.frames);
  }
  EXPECT_EQ(platform::FrameTimeHistory().Figures(10).frames, 0);
}

class FrameClockTest : public testing_support::EngineTest {};

TEST_F(FrameClockTest, TheFrameLoopRecordsEveryFrame) {
  Frames(120);
  const auto f = platform::Time::frameTimes().Figures(10);
  EXPECT_EQ(f.frames, 120);
  EXPECT_NEAR(f.average, 60, 1e-3);
}

}  // namespace
