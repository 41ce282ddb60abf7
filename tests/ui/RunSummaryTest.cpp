// The win popup's line about the run, from the hits and combos the level counted.

#include <gtest/gtest.h>

#include "ui/LevelCompletePopup.h"

namespace {

TEST(RunSummaryLine, CountsInWordsWithTheBiggestHit) {
  struct Case {
    RunSummary run;
    const char* line;
  };
  const Case cases[] = {
      {{0, 0, 0.0f}, "0 hits"},
      {{1, 0, 20.0f}, "1 hit, biggest -20"},
      {{5, 1, 50.0f}, "5 hits, 1 combo, biggest -50"},
      {{7, 3, 12.5f}, "7 hits, 3 combos, biggest -12.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelCompletePopup::StatsLine(c.run), c.line);
}

}  // namespace
