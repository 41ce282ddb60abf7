// The executable end to end: options, scripts, traces and exit codes.

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Process.h"

using testing::HasSubstr;
using testing_support::ReadFile;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

// Runs the executable with various options and scripts and judges it by its exit code, its printed
// output and its trace file. The tests expect 0 for a completed run or help, 2 for a usage error,
// 3 for a script that is refused or fails, and 1 when a file, folder or display the run needs is
// not to be had. Refusals are listed in tables that pair an input with a piece of the message it
// must produce. Tests that need files keep them in a scratch folder of their own.
TEST(CommandLine, HeadlessRunWritesStartAndEndOfTheRun) {
  ScratchDir dir;
  const auto result = RunTumblekin({"--headless", "--frames", "600", "--seed", "5", "--trace", dir.File("t.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto lines = ReadLines(dir.File("t.jsonl"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), R"({"frame":0,"time":0,"event":"run_started","seed":5})");
  // 600 frames end at time 10, so a headless frame advances the clock by 1/60 s whatever the
  // machine's speed.
  EXPECT_EQ(lines.back(), R"({"frame":600,"time":10,"event":"run_ended","frames":600})");
}

TEST(CommandLine, UsageErrorsAndHelp) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  };
  // The --render-scale rows share one message, so zero, negative, too large, trailing text and nan
  // must be refused alike. nan needs its row because every ordered comparison with it is false: a
  // test such as "above 1" alone would let it through.
  const Case cases[] = {
      {{"--help"}, 0, "--headless"},
      {{"--frames", "0"}, 2, "--frames"},
      {{"--frames", "many"}, 2, "--frames"},
      {{"--size", "12"}, 2, "WxH"},
      {{"--dpi", "0"}, 2, "--dpi"},
      {{"--dpi", "dense"}, 2, "--dpi"},
      {{"--render-scale", "0"}, 2, "at most 1"},
      {{"--render-scale", "1.5"}, 2, "at most 1"},
      {{"--render-scale", "-0.5"}, 2, "at most 1"},
      {{"--render-scale", "0.5x"}, 2, "at most 1"},
      {{"--render-scale", "nan"}, 2, "at most 1"},
      {{"--safe-area", "10,0"}, 2, "T,R,B,L"},
      {{"--safe-area", "-1,0,0,0"}, 2, "T,R,B,L"},
      {{"--platform", "toaster"}, 2, "--platform"},
      {{"--seed", ""}, 2, "--seed"},
      {{"--bogus"}, 2, "--bogus"},
  };
  for (const auto& c : cases) {
    const auto result = RunTumblekin(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args[0] << ": " << result.output;
    EXPECT_THAT(result.output, HasSubstr(c.says)) << c.args[0];
  }
}

TEST(CommandLine, BadScriptsAreRefusedNamingTheLine) {
  ScratchDir dir;
  struct Case {
    const char* script;
    const char* says;
  };
  // Each expected text starts with the script's line number, so a good first step followed by a
  // bad second one must be reported as :2:. 1e308 is still a finite double, so it takes a range
  // check to refuse it, not a check for infinity. The until and screenshot rows are well-formed
  // steps that fail for what the run can't provide.
  const Case cases[] = {
      {"{\"frames\":1}\n{not json\n", ":2: not valid JSON"},
      {"[1,2]\n", ":1: a step must be a JSON object"},
      {"{\"dance\":true}\n", ":1: no known step"},
      {"{\"frames\":1,\"quit\":true}\n", ":1: names two steps"},
      {"{\"frames\":-3}\n", ":1: frames must be"},
      // Beyond the bounds of --frames: refused at once rather than run until killed.
      {"{\"frames\":9223372036854775807}\n", ":1: frames must be a whole number of frames from 0 to 1073741824"},
      {"{\"seconds\":1e308}\n", ":1: seconds must be a number of seconds from 0 to 10000000"},
      {"{\"until\":\"run_ended\",\"timeout_s\":1e308}\n",
       ":1: until needs timeout_s, a number of seconds above 0 and at most 10000000"},
      {"{\"pointer\":\"sideways\",\"x\":1,\"y\":1}\n", ":1: pointer must be"},
      {"{\"pointer\":\"down\",\"x\":\"left\",\"y\":1}\n", ":1: pointer needs numbers"},
      {"{\"key\":\"NoSuchKey\"}\n", ":1: unknown key"},
      {"{\"load\":\"NoSuchLevel\"}\n", ":1: no scene named \"NoSuchLevel\""},
      {"{\"load\":7}\n", ":1: load must name a scene"},
      {"{\"until\":\"never_happens\",\"timeout_s\":0.5}\n", ":1: no 'never_happens' event within 0.5 s"},
      {"{\"frames\":1}\n{\"screenshot\":\"shot.png\"}\n", ":2: screenshot needs a window"},
      {"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\n", ":1: nested too deeply"},
  };
  for (const auto& c : cases) {
    const std::string path = dir.Write("s.jsonl", c.script);
    const auto result = RunTumblekin({"--headless", "--script", path});
    EXPECT_EQ(result.exitCode, 3) << c.script << result.output;
    EXPECT_THAT(result.output, HasSubstr(c.says)) << c.script;
    // The second search starts one character past the first hit, so a repeated message fails the
    // case. If the text is missing altogether, first is npos and first + 1 wraps to 0; that search
    // finds nothing either, and only the expectation above fails.
    const auto first = result.output.find(c.says);
    EXPECT_EQ(result.output.find(c.says, first + 1), std::string::npos) << "said twice: " << result.output;
  }
}

TEST(CommandLine, AFileOrFolderTheRunNeedsThatCannotBeOpenedExits1) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  std::filesystem::create_directories(dir.path() / "empty");
  dir.Write("scenes/Startup.json", "{\"objects\": [ {\"name\": ");  // cut off
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The last two rows differ in what the folder holds: "empty" has no scene file at all, while the
  // scratch folder itself has the cut-off scenes/Startup.json written above.
  const Case cases[] = {
      {{"--script", dir.File("no-such-script.jsonl")}, "cannot open the script"},
      {{"--script", dir.path().string()}, "it is a folder"},
      {{"--assets", dir.File("no-such-folder")}, "does not exist"},
      {{"--assets", dir.Write("a-file", "x")}, "is not a folder"},
      {{"--trace", dir.File("no-such-folder/t.jsonl")}, "No such file or directory"},
      {{"--assets", (dir.path() / "empty").string()}, "no start-up scene"},
      {{"--assets", dir.path().string()}, "the start-up scene"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--frames", "5"};
    // The case's own options follow the common ones; --frames 5 keeps the run short if a case
    // starts up after all.
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto result = RunTumblekin(args);
    // The failure text reads args[1], so a row here needs an option and its value.
    EXPECT_EQ(result.exitCode, 1) << c.args[1] << ": " << result.output;
    EXPECT_THAT(result.output, HasSubstr(c.says)) << c.args[1];
  }
}

TEST(CommandLine, AStartUpSceneThatDoesNotBuildIsNotTracedAsLoaded) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  dir.Write("scenes/Startup.json", "{\"objects\": [ {\"name\": ");  // cut off
  const std::string trace = dir.File("t.jsonl");
  const auto result = RunTumblekin({"--headless", "--frames", "5", "--assets", dir.path().string(), "--trace", trace});
  EXPECT_EQ(result.exitCode, 1) << result.output;
  // The trace is read although the run failed: it must hold the reason and must not claim that the
  // scene was loaded.
  const std::string text = testing_support::ReadFile(trace);
  EXPECT_THAT(text, HasSubstr("could not be loaded"));
  EXPECT_EQ(text.find("\"scene_loaded\""), std::string::npos) << text;
}

TEST(CommandLine, AWindowedRunWithoutADisplayStopsAtOnceAndSaysWhatToUse) {
  const auto result = RunTumblekin({"--frames", "5"}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  // Decided before any expectation, since the ones below only apply to a build that can open a
  // window.
  if (result.output.find("this build has no window") != std::string::npos) GTEST_SKIP() << "a headless-only build";
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_THAT(result.output, HasSubstr("--headless"));
  EXPECT_THAT(result.output, HasSubstr("xvfb-run"));
}

TEST(CommandLine, ScriptedRunsEndWithTheScriptOrAtFrames) {
  ScratchDir dir;
  const std::string script = dir.Write("s.jsonl",
                                       "# a comment, then steps\n"
                                       "{\"frames\":10}\n"
                                       "\n"
                                       "{\"seconds\":1}\n"
                                       "{\"key\":\"K\"}\n"
                                       "{\"pointer\":\"down\",\"x\":100,\"y\":200}\n"
                                       "{\"frames\":5}\n");
  auto result = RunTumblekin({"--headless", "--script", script, "--trace", dir.File("a.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // 10 frames, 1 s at 60 frames a second and 5 more make 75; the comment, the blank line, the key
  // and the pointer step add none.
  EXPECT_THAT(ReadLines(dir.File("a.jsonl")).back(), HasSubstr("\"frames\":75"));

  result = RunTumblekin({"--headless", "--script", script, "--frames", "100", "--trace", dir.File("b.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // With --frames the run outlasts its script: 75 scripted frames, then on to 100.
  EXPECT_THAT(ReadLines(dir.File("b.jsonl")).back(), HasSubstr("\"frames\":100"));

  const std::string quitting = dir.Write("q.jsonl", "{\"frames\":3}\n{\"quit\":true}\n{\"frames\":50}\n");
  result = RunTumblekin({"--headless", "--script", quitting, "--trace", dir.File("c.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // quit ends the run after 3 frames, so the 50 behind it are never played.
  EXPECT_THAT(ReadLines(dir.File("c.jsonl")).back(), HasSubstr("\"frames\":3"));
}

TEST(CommandLine, TheSameSeedAndScriptWriteTheSameTrace) {
  ScratchDir dir;
  // A drag of 80 to the right over six frames, then two seconds to let its effects play out, so
  // that the comparison covers input as well as the seed.
  const std::string script = dir.Write("s.jsonl",
                                       "{\"pointer\":\"down\",\"x\":270,\"y\":400}\n"
                                       "{\"frames\":3}\n"
                                       "{\"pointer\":\"move\",\"x\":350,\"y\":400}\n"
                                       "{\"frames\":3}\n"
                                       "{\"pointer\":\"up\",\"x\":350,\"y\":400}\n"
                                       "{\"seconds\":2}\n");
  for (const char* name : {"1.jsonl", "2.jsonl"}) {
    const auto result = RunTumblekin({"--headless", "--seed", "42", "--script", script, "--trace", dir.File(name)});
    ASSERT_EQ(result.exitCode, 0) << result.output;
  }
  // Compared as whole texts, so anything that varies between runs, such as a wall-clock time or a
  // path in an event, would break this.
  EXPECT_EQ(ReadFile(dir.File("1.jsonl")), ReadFile(dir.File("2.jsonl")));
  // Two empty traces would also be equal.
  EXPECT_FALSE(ReadFile(dir.File("1.jsonl")).empty());
}

}  // namespace
