// The runner in pieces, in this process, as the browser page drives it: Start, one Frame per
// animation frame from a host with a window's uneven frame times, Finish. "Save Replay" goes
// to the run's replay writer (the page's download), and what it was given plays back.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Replay.h"
#include "app/Runner.h"
#include "support/Process.h"

using nlohmann::json;
using testing::MatchesRegex;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

// A window's frames as the page's animation frames come: uneven lengths, nothing drawn.
class PageLikeHost final : public app::FrameHost {
 public:
  void Attach(platform::Engine&) override { ++attached; }
  // The host never asks to stop, so the script's quit step is what ends the loop.
  bool PumpEvents() override { return true; }
  // The index is taken before the increment, so frame 0 gets the first length and frame 1 the
  // second; the check on the replay's frame 1 relies on it.
  float WaitForNextFrame() override { return FRAME_TIMES[frames++ % 4]; }
  void Finish() override { ++finished; }

  // One round of four lasts 0.1149 s, about 0.029 s a frame, so the script's 5 seconds take some
  // 174 frames. That is why more than 100 frames and at least two hashes, one every 60 frames, can
  // be expected.
  static constexpr float FRAME_TIMES[4] = {0.0167f, 0.0331f, 0.0149f, 0.0502f};
  int attached = 0, frames = 0, finished = 0;
};

TEST(Runner, RunInPiecesHandsSaveReplayToItsWriterAndThatReplayPlaysBackHeadless) {
  ScratchDir dir;
  app::Options options;
  options.seed = 5;
  options.assets = testing_support::AssetsFolder();
  options.prefs = dir.File("settings.db");
  options.trace = dir.File("run.jsonl");
  options.script = dir.Write("s.jsonl", R"({"autoplay":"win"}
{"seconds":5}
{"invoke":"PlayToolsDebugMenu.SaveReplay"}
{"frames":1}
{"quit":true}
)");
  // Declared outside the block because the writer fills it by reference and it is read after the
  // runner is gone.
  std::vector<std::pair<std::string, std::string>> written;
  int frames = 0;
  PageLikeHost host;
  {
    app::Runner runner(options);
    runner.SetHost(&host);
    runner.SetReplayWriter([&](const std::string& name, const std::string& text) {
      written.emplace_back(name, text);
      // A default result reports success, which leads to the "Replay saved" toast checked below.
      return platform::Result<void>();
    });
    // A value here would mean that the run is already over, so frames are driven only when there
    // is none.
    ASSERT_FALSE(runner.Start().has_value());
    ASSERT_NE(runner.engine(), nullptr);
    ASSERT_NE(runner.recorder(), nullptr);
    EXPECT_EQ(host.attached, 1);
    while (runner.Frame()) ++frames;
    EXPECT_EQ(runner.Finish(), 0);
    EXPECT_EQ(host.finished, 1);
    EXPECT_EQ(runner.engine(), nullptr) << "Finish frees the run's engine";
    EXPECT_EQ(runner.recorder(), nullptr);
  }
  EXPECT_GT(frames, 100);

  ASSERT_EQ(written.size(), 1u);
  const auto& [name, text] = written[0];
  // The digits differ from run to run, so only the shape of the name is checked.
  EXPECT_THAT(name, MatchesRegex("replay-[0-9]{8}-[0-9]{6}\\.replay"));
  std::string toast;
  for (const auto& line : ReadLines(options.trace)) {
    const auto e = json::parse(line);
    if (e["event"] == "toast") toast = e["text"];
  }
  EXPECT_EQ(toast, "Replay saved: " + name);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_NE(entry.path().extension(), ".replay") << "the writer took the replay, not a file: " << entry.path();
  }

  auto replay = app::Replay::Read(text, name);
  ASSERT_TRUE(replay) << replay.error();
  EXPECT_EQ(replay->seed, 5u);
  EXPECT_FALSE(replay->headless);
  ASSERT_FALSE(replay->frames.empty());
  ASSERT_EQ(replay->frames[1].frame, 1);
  ASSERT_TRUE(replay->frames[1].dt.has_value()) << "a window's frames keep their lengths";
  // Exact frame lengths matter because the playback below has to step the game by the same
  // amounts.
  EXPECT_FLOAT_EQ(*replay->frames[1].dt, PageLikeHost::FRAME_TIMES[1]);
  EXPECT_GE(replay->hashes.size(), 2u);

  // Written only now, since the folder check above must find no replay file.
  const std::string file = dir.Write(name, text);
  const auto played = RunTumblekin({"--headless", "--replay", file, "--trace", dir.File("play.jsonl")});
  // A playback that strays from the recorded hashes exits with 4, so 0 also says that the hashes
  // matched.
  EXPECT_EQ(played.exitCode, 0) << played.output;
}

}  // namespace
