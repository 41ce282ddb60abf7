// {"dump":"memory"} in a headless run: the game's own resident memory, while it runs.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"

using nlohmann::json;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

TEST(MemoryDumpRunTest, TheDumpGivesTheResidentSizeNowAndAtItsPeak) {
  ScratchDir dir;
  const auto result = RunTumblekin(
      {"--headless", "--seed", "5", "--assets", testing_support::AssetsFolder(), "--prefs", dir.File("settings.db"),
       "--script", dir.Write("s.jsonl", "{\"frames\":30}\n{\"dump\":\"memory\"}\n"), "--trace", dir.File("t.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  int dumps = 0;
  for (const auto& line : ReadLines(dir.File("t.jsonl"))) {
    const json event = json::parse(line);
    // Other dumps carry no "memory" key and are passed over.
    if (event["event"] != "dump" || !event.contains("memory")) continue;
    ++dumps;
    const json& memory = event["memory"];
    ASSERT_EQ(memory.size(), 2u) << line;
#if defined(__linux__)
    // The types are asserted first, because get<long long> throws on a null value. The sizes are
    // compared afterwards, and the peak can equal the current size but not be below it.
    ASSERT_TRUE(memory["rss_kb"].is_number_integer() && memory["peak_kb"].is_number_integer()) << line;
    // A game with its scenes loaded holds megabytes.
    EXPECT_GT(memory["rss_kb"].get<long long>(), 1024) << line;
    EXPECT_GE(memory["peak_kb"].get<long long>(), memory["rss_kb"].get<long long>()) << line;
#else
    // On other platforms both keys are still present, but hold null, so the size check above
    // applies there too.
    EXPECT_TRUE(memory["rss_kb"].is_null() && memory["peak_kb"].is_null()) << line;
#endif
  }
  // The checks sit inside the loop and would pass on a trace without a memory dump; the count
  // rules that out.
  EXPECT_EQ(dumps, 1);
}

}  // namespace
