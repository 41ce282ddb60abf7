// Replays in headless runs of the game: a scripted run with drags, hits, a menu change and a
// paste plays back the same; a changed input is caught at the first frame it shows; a
// killed recording still plays; "Save Replay" writes one beside the store; files that are
// not replays, and options that cannot go with one, are refused.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Process.h"
#include "support/TraceEvents.h"

using nlohmann::json;
using testing::HasSubstr;
using testing::Not;
using testing_support::GameEvents;
using testing_support::ReadFile;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

// A run a tester might send: the tuning changed through the menu, copied and pasted back,
// the title tapped away, the figure dragged by hand, then the bot steering it into the
// hazards of the first layout.
const char* const SCRIPTED_RUN = R"({"until":"fade_out_completed","timeout_s":10}
{"invoke":"DebugMenu.OpenDebug"}
{"frames":1}
{"invoke":"ReziDozivPage.NextPage"}
{"frames":1}
{"press":"Copy Settings"}
{"frames":1}
{"invoke":"ReziDozivPage.NextPage"}
{"frames":1}
{"type":"0.05","into":"Sensibility"}
{"frames":2}
{"invoke":"ReziDozivPage.PrevPage"}
{"frames":1}
{"press":"Paste Settings"}
{"frames":1}
{"invoke":"DebugMenu.CloseDebug"}
{"frames":30}
{"pointer":"down","x":270,"y":480}
{"frames":1}
{"pointer":"up","x":270,"y":480}
{"frames":5}
{"pointer":"down","x":270,"y":300}
{"frames":5}
{"pointer":"move","x":200,"y":300}
{"frames":40}
{"pointer":"move","x":360,"y":300}
{"frames":40}
{"pointer":"move","x":270,"y":300}
{"frames":40}
{"pointer":"up","x":270,"y":300}
{"autoplay":"win"}
{"until":"game_over","timeout_s":60}
{"frames":30}
{"quit":true}
)";

// How many of the lines are of that event.
int Count(const std::vector<std::string>& lines, const std::string& event) {
  int n = 0;
  for (const auto& line : lines) n += line.find("\"event\":\"" + event + "\"") != std::string::npos;
  return n;
}

struct Recorded {
  ScratchDir dir;
  std::string replay = dir.File("run.replay");
  std::string trace = dir.File("rec.jsonl");
  testing_support::ProcessResult result;

  Recorded() {
    result = RunTumblekin({"--headless", "--seed", "11", "--prefs", dir.File("p.db"), "--script",
                           dir.Write("s.jsonl", SCRIPTED_RUN), "--trace", trace, "--record", replay});
  }
};

}  // namespace

TEST(ReplayRun, AScriptedRunPlaysBackAsTheSameRunOnAStoreOfItsOwn) {
  Recorded run;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  const auto recorded = GameEvents(run.trace);
  ASSERT_GT(Count(recorded, "hit"), 0) << "the run hits hazards";
  ASSERT_GT(Count(recorded, "clipboard_set"), 0) << "the run copies its tuning";
  ASSERT_GT(Count(recorded, "replay_hash"), 5);
  ASSERT_EQ(Count(recorded, "game_over"), 1);

  const std::string other = run.dir.File("player.db");
  const std::string trace = run.dir.File("play.jsonl");
  const auto played = RunTumblekin({"--headless", "--replay", run.replay, "--prefs", other, "--trace", trace});
  EXPECT_EQ(played.exitCode, 0) << played.output;
  EXPECT_EQ(GameEvents(trace), recorded);
  EXPECT_FALSE(std::filesystem::exists(other)) << "a replay never opens a store file";
}

TEST(ReplayRun, AChangedInputIsCaughtAtTheFirstFrameItShows) {
  Recorded run;
  ASSERT_EQ(run.result.exitCode, 0) << run.result.output;
  // The drag's first move goes the other way.
  std::string text = ReadFile(run.replay);
  const std::string move = "[\"p\",0,\"move\",200,300]";
  const auto at = text.find(move);
  ASSERT_NE(at, std::string::npos) << text.substr(0, 2000);
  text.replace(at, move.size(), "[\"p\",0,\"move\",340,300]");
  const std::string changed = run.dir.Write("changed.replay", text);
  // The frame of that move, and the first hash after it.
  const auto line = text.rfind("{\"f\":", at);
  const long long frame = std::stoll(text.substr(line + 5));
  const long long firstHash = (frame / 60 + 1) * 60;

  const auto played = RunTumblekin({"--headless", "--replay", changed, "--trace", run.dir.File("t.jsonl")});
  EXPECT_EQ(played.exitCode, 4) << played.output;
  EXPECT_THAT(played.output, HasSubstr("replay diverged at frame " + std::to_string(firstHash) + ": figure"));
}

TEST(ReplayRun, AKilledRecordingPlaysUpToTheKill) {
  ScratchDir dir;
  const std::string replay = dir.File("killed.replay");
  const std::string trace = dir.File("t.jsonl");
  // Killed once it has played a few levels' worth of hashes, however fast the machine is.
  int hashes = 0;
  const auto run = testing_support::KillTumblekinWhen(
      {"--headless", "--seed", "4", "--autoplay", "alternate", "--prefs", dir.File("p.db"), "--record", replay,
       "--trace", trace, "--assets", testing_support::AssetsFolder()},
      [&] { return (hashes = Count(ReadLines(trace), "replay_hash")) >= 40; }, std::chrono::seconds(120));
  ASSERT_TRUE(run.killed);
  ASSERT_GE(hashes, 40);
  ASSERT_THAT(ReadFile(replay), Not(HasSubstr("\"end\"")));

  const std::string played = dir.File("play.jsonl");
  const auto result = RunTumblekin({"--headless", "--replay", replay, "--trace", played});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_GE(Count(ReadLines(played), "replay_hash"), hashes) << "every hash the kill left is checked";
}

TEST(ReplayRun, SaveReplayWritesTheRunBesideTheStoreAndItPlaysBack) {
  ScratchDir dir;
  const std::string trace = dir.File("t.jsonl");
  const auto run = RunTumblekin({"--headless", "--seed", "2", "--prefs", dir.File("p.db"), "--trace", trace, "--script",
                                 dir.Write("s.jsonl", R"({"autoplay":"lose"}
{"seconds":4}
{"invoke":"PlayToolsDebugMenu.SaveReplay"}
{"frames":1}
{"quit":true}
)")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::string toast;
  for (const auto& line : ReadLines(trace)) {
    const auto e = json::parse(line);
    if (e["event"] == "toast") toast = e["text"];
  }
  ASSERT_EQ(toast.rfind("Replay saved: replay-", 0), 0u) << toast;
  const std::string file = dir.File(toast.substr(std::string("Replay saved: ").size()));
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  const auto played = RunTumblekin({"--headless", "--replay", file, "--trace", dir.File("play.jsonl")});
  EXPECT_EQ(played.exitCode, 0) << played.output;
  EXPECT_GE(Count(ReadLines(dir.File("play.jsonl")), "replay_hash"), 3);
}

TEST(ReplayRun, WhatCannotBePlayedIsAClearErrorAndOptionsThatCannotGoWithAReplayAreRefused) {
  ScratchDir dir;
  const struct {
    std::string text;
    const char* says;
  } files[] = {
      {"not a replay at all\n", "not a replay"},
      {"{\"replay\":1,\"seed\":1,\"size\":[540,960]}\n{\"f\":0,\"dt\":0.1,\"e\":[[\"k\",\"K\",true]]}\n",
       ":2: a key event"},
  };
  for (const auto& f : files) {
    const auto result = RunTumblekin({"--headless", "--replay", dir.Write("bad.replay", f.text)});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_THAT(result.output, HasSubstr(f.says));
  }
  EXPECT_EQ(RunTumblekin({"--headless", "--replay", dir.File("missing.replay")}).exitCode, 1);
  const auto both = RunTumblekin({"--headless", "--replay", dir.File("x"), "--autoplay", "win"});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_THAT(both.output, HasSubstr("--replay plays recorded input"));
}
