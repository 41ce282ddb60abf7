// Determinism: the bot plays three levels (a win, a loss, a win) headless with a fixed seed,
// and the whole trace is pinned by its hash. Two runs must write the same trace, and that
// trace must be the pinned one: a change of behaviour, timing or order anywhere in a level
// shows here. When a change is meant (new content, tuned values), run the test, read the
// new trace and its hash in the failure message, and pin that.

#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/Process.h"

using testing_support::ReadFile;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

constexpr const char* PINNED_TRACE_HASH = "f2de76f1705339f7";

// FNV-1a, 64 bits: stable across compilers and runs, unlike std::hash.
std::string Fnv1a(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string PlayThreeLevels(const ScratchDir& dir, const std::string& name) {
  // The fourth level_started comes once three levels have been played to their end.
  std::string script;
  for (int i = 0; i < 4; ++i) script += "{\"until\":\"level_started\",\"timeout_s\":120}\n";
  script += "{\"quit\":true}\n";
  const std::string trace = dir.File(name + ".jsonl");
  const auto result = RunTumblekin({"--headless", "--seed", "11", "--autoplay", "alternate", "--assets",
                                    testing_support::AssetsFolder(), "--prefs", dir.File(name + ".db"), "--script",
                                    dir.Write(name + "-script.jsonl", script), "--trace", trace});
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return ReadFile(trace);
}

TEST(DeterminismRunTest, ThreeLevelsOfTheBotWriteThePinnedTrace) {
  ScratchDir dir;
  const std::string first = PlayThreeLevels(dir, "first");
  const std::string second = PlayThreeLevels(dir, "second");
  ASSERT_EQ(first, second) << "two runs with the same seed and script wrote different traces";
  EXPECT_NE(first.find("\"event\":\"game_over\",\"outcome\":\"win\""), std::string::npos);
  EXPECT_NE(first.find("\"event\":\"game_over\",\"outcome\":\"lose\""), std::string::npos);
  EXPECT_EQ(Fnv1a(first), PINNED_TRACE_HASH) << "the trace of three levels changed:\n" << first;
}

}  // namespace
