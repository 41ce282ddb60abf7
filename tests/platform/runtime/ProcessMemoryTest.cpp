// The process's resident memory: read from the system's own figures while the process runs.

#include <cstddef>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/ProcessMemory.h"

using platform::ProcessMemory;

namespace {

// Checks the parser of the status text with fixed strings, then, on Linux, the live figures of
// this process before and after a large allocation. Both figures are optional, so a missing or
// malformed line gives no value rather than 0. In the live test the first reading is the base for
// the second, and the peak may not be below the current figure in either.
TEST(ProcessMemory, TheStatusFiguresAreReadOnlyFromWellFormedLines) {
  struct Case {
    const char* status;
    std::optional<long long> rss;
    std::optional<long long> peak;
  };
  const Case cases[] = {
      {"Name:\ttumblekin\nVmPeak:\t  300000 kB\nVmHWM:\t   25452 kB\nVmRSS:\t   24376 kB\nThreads:\t2\n", 24376, 25452},
      {"VmRSS: 7 kB\nVmHWM: 9 kB", 7, 9},  // no line end after the last line
      {"VmRSS:\t12 kB\n", 12, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"VmRSS:\t   abc kB\nVmHWM:\t\n", std::nullopt, std::nullopt},
      {"VmRSS:\t-5 kB\nVmHWM:\t5 MB\n", std::nullopt, std::nullopt},
      {"VmRSSX:\t5 kB\nXVmHWM:\t5 kB\n", std::nullopt, std::nullopt},
      {"VmRSS:\t99999999999999999999999 kB\n", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    const auto use = ProcessMemory::ParseStatus(c.status);
    EXPECT_EQ(use.rssKb, c.rss);
    EXPECT_EQ(use.peakKb, c.peak);
  }
}

#if defined(__linux__)
TEST(ProcessMemory, MemoryTouchedWhileRunningShowsInTheFigures) {
  const auto before = ProcessMemory::Read();
  ASSERT_TRUE(before.rssKb && before.peakKb);
  EXPECT_GT(*before.rssKb, 0);
  EXPECT_GE(*before.peakKb, *before.rssKb);

  constexpr std::size_t SIZE = 64u << 20;
  std::vector<unsigned char> block(SIZE);
  // One write per 4096 bytes, 16384 in all, touches the block throughout; the | 1 keeps each
  // written byte non-zero for the last check.
  for (std::size_t i = 0; i < SIZE; i += 4096) block[i] = static_cast<unsigned char>((i / 4096) | 1);
  const auto during = ProcessMemory::Read();
  ASSERT_TRUE(during.rssKb && during.peakKb);
  // Only 48 of the 64 MiB are required, which leaves room for memory the process gives back in the
  // meantime.
  EXPECT_GE(*during.rssKb - *before.rssKb, 48 * 1024) << "64 MiB touched";
  EXPECT_GE(*during.peakKb, *during.rssKb);
  EXPECT_NE(block[SIZE - 4096], 0);
}
#endif

}  // namespace
