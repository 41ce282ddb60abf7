// The game clock's scale: its trace line on every change, and what scaled time means.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/Time.h"
#include "support/EngineTest.h"

namespace {

using platform::Time;
using testing::ElementsAre;

// Changes the scale of the static game clock and checks the trace lines this writes and how far
// scaled and unscaled time move over a counted number of frames.
class TimeTest : public testing_support::EngineTest {};

TEST_F(TimeTest, EveryChangeOfTheTimeScaleIsTracedOnceWithItsValue) {
  std::vector<std::string> lines;
  const auto id = engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    // Cutting at "event" drops the fields before it, so only the event and its value are compared.
    if (event == "time_scale") lines.push_back(line.substr(line.find("\"event\"")));
  });
  Time::SetTimeScale(0.25f);
  Time::SetTimeScale(0.25f);  // no change: nothing written
  Time::SetTimeScale(-3.0f);  // read as 0
  Time::SetTimeScale(1.0f);
  engine.trace().RemoveListener(id);
  EXPECT_THAT(lines, ElementsAre(R"("event":"time_scale","value":0.25})", R"("event":"time_scale","value":0})",
                                 R"("event":"time_scale","value":1})"));
}

TEST_F(TimeTest, AScaledFrameAdvancesGameTimeByTheScaleAndRealTimeByTheFrame) {
  Frames(1);
  const float game = Time::time();
  const float real = Time::unscaledTime();
  Time::SetTimeScale(0.25f);
  // 60 frames of 1/60 s make 1 s of real time and, at this scale, 0.25 s of game time.
  Frames(60);
  EXPECT_NEAR(Time::time() - game, 0.25f, 1e-4f);
  EXPECT_NEAR(Time::unscaledTime() - real, 1.0f, 1e-4f);
  Time::SetTimeScale(1.0f);
}

}  // namespace
