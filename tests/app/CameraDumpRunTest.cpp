// {"dump":"camera"}: the main camera's pose and field of view in the trace.

#include <regex>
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

// Runs the executable headless with small scripts and checks what a camera dump leaves in the
// trace. One test matches the exact shape of the dump line, the other compares two dumps taken
// either side of a timed wait. Both keep script, store and trace in a scratch folder, and require
// exit code 0 before they read the trace.
TEST(CameraDumpRun, WritesThePositionAnglesAndFieldOfViewOfTheMainCamera) {
  ScratchDir dir;
  // The level camera also offers its authoring command "Place" to scripts.
  const std::string script = dir.Write(
      "s.jsonl", "{\"frames\":30}\n{\"invoke\":\"CameraMovement.Place\"}\n{\"dump\":\"camera\"}\n{\"quit\":true}\n");
  const auto result = RunTumblekin({"--headless", "--prefs", dir.File("settings.db"), "--script", script, "--trace",
                                    dir.File("t.jsonl"), "--assets", testing_support::AssetsFolder()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string number = R"(-?[0-9.e+-]+)";
  const std::string vector = "\\[" + number + "," + number + "," + number + "\\]";
  // The pattern ends in two closing braces and the end of the line, so fov must be the last field
  // of camera and camera the last of the event.
  const std::regex dump("\"event\":\"dump\",\"camera\":\\{\"position\":" + vector + ",\"euler\":" + vector +
                        ",\"fov\":" + number + "\\}\\}$");
  int dumps = 0;
  for (const std::string& line : ReadLines(dir.File("t.jsonl"))) {
    if (line.find("\"event\":\"dump\"") == std::string::npos) continue;
    ++dumps;
    EXPECT_TRUE(std::regex_search(line, dump)) << line;
  }
  // Without a dump line the loop above checks nothing, so the count is what makes an empty result
  // fail.
  EXPECT_EQ(dumps, 1);
}

}  // namespace

namespace {

TEST(CameraDumpRun, TheLevelCameraKeepsUpWithTheRunner) {
  ScratchDir dir;
  const std::string script =
      dir.Write("s.jsonl",
                "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n{\"press\":\"Tap to play\"}\n"
                "{\"dump\":\"camera\"}\n"
                "{\"seconds\":2}\n{\"dump\":\"camera\"}\n{\"quit\":true}\n");
  const auto result = RunTumblekin({"--headless", "--prefs", dir.File("settings.db"), "--script", script, "--trace",
                                    dir.File("t.jsonl"), "--assets", testing_support::AssetsFolder()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::vector<float> z;
  for (const std::string& line : ReadLines(dir.File("t.jsonl"))) {
    if (line.find("\"event\":\"dump\"") == std::string::npos) continue;
    const auto json = nlohmann::json::parse(line);
    z.push_back(json["camera"]["position"][2].get<float>());
  }
  // Has to stop the test, not just report: z[0] and z[1] are read next.
  ASSERT_EQ(z.size(), 2u);
  // The runner covers about 10 m in 2 s at 5 m/s; the camera follows within its smoothing.
  EXPECT_NEAR(z[1] - z[0], 10.0f, 1.5f);
}

}  // namespace
