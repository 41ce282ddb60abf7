// Float text through fmt and fast_float: the same text as the standard library's shortest
// to_chars (so traces read as before on every build), reading back exactly, and reading
// as from_chars does, out-of-range numbers included.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/FloatText.h"

using platform::ReadFloatText;
using platform::ShortestFloatText;

namespace {

// Float text is held against std::to_chars and std::from_chars, first for picked values, then for
// random bit patterns, then for texts that are malformed or out of range. StdText gives the
// reference text; to_chars writes no terminating zero, so the string is built from the start and
// end pointers. Float and double need their own overloads because the shortest text depends on the
// type: 0.1f is "0.1", but the same value widened to double needs 0.10000000149011612.
std::string StdText(float value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// The longest shortest form of a double has 24 characters, such as -2.2250738585072014e-308, so
// the buffer cannot run out.
std::string StdText(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

TEST(FloatText, WritesWhatToCharsWrites) {
  // Covers both zeros, powers of ten near the change between plain and exponent notation, 2^24 =
  // 16777216, above which floats skip whole numbers, and the smallest normal and subnormal values.
  const float cases[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -1.0f,
                         0.1f,
                         0.15f,
                         100.0f,
                         1e10f,
                         1e15f,
                         1e16f,
                         1.5e-5f,
                         1e-4f,
                         0.001f,
                         123456.7f,
                         16777216.0f,
                         3.4e38f,
                         1e-45f,
                         1.17549435e-38f,
                         2.5f,
                         1234567.0f,
                         0.000123f,
                         std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::denorm_min(),
                         1e7f,
                         1e6f};
  for (const float value : cases) EXPECT_EQ(ShortestFloatText(value), StdText(value)) << value;
  const double doubles[] = {1e300, 1e-300, 0.1, 3.4028234663852886e38 * 2, 123.456, 1e22, 5e-324};
  for (const double value : doubles) EXPECT_EQ(ShortestFloatText(value), StdText(value)) << value;
}

TEST(FloatText, ManyFloatsWriteAsToCharsAndReadBackExactly) {
  std::mt19937 random(20);
  for (int i = 0; i < 200000; ++i) {
    // Random bits give each exponent the same chance, so tiny and huge values come up as often as
    // ordinary ones.
    const std::uint32_t bits = random();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    // About one pattern in 256 has all exponent bits set and is an infinity or a NaN, which the
    // exact round trip leaves out.
    if (!std::isfinite(value)) continue;
    const std::string text = ShortestFloatText(value);
    ASSERT_EQ(text, StdText(value)) << bits;
    float back = 0.0f;
    const auto result = ReadFloatText(text, back);
    ASSERT_EQ(result.ec, std::errc()) << text;
    ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
    // Compares bytes, so a -0 that came back as 0 would fail.
    ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  }
}

TEST(FloatText, ReadsAsFromCharsDoes) {
  struct Case {
    const char* text;
    std::errc ec;
    std::size_t used;  // characters read
  };
  // 1e-40 is subnormal but still a float, while 1e-50 is far below the smallest one, about
  // 1.4e-45, and counts as out of range.
  const Case cases[] = {
      {"0.5", std::errc(), 3},
      {"-2.25e3", std::errc(), 7},
      {"12abc", std::errc(), 2},
      {"1e39", std::errc::result_out_of_range, 4},
      {"-1e39", std::errc::result_out_of_range, 5},
      {"1e-50", std::errc::result_out_of_range, 5},
      {"1e-40", std::errc(), 5},
      {"0e99", std::errc(), 4},
      {"abc", std::errc::invalid_argument, 0},
      {"", std::errc::invalid_argument, 0},
      {"+1", std::errc::invalid_argument, 0},
      {" 1", std::errc::invalid_argument, 0},
      {"inf", std::errc(), 3},
  };
  for (const Case& c : cases) {
    const std::string text = c.text;
    // Both start from the same odd value, so if only one of the two readers writes something on an
    // error, the comparison at the end shows it.
    float mine = 7.0f, theirs = 7.0f;
    const auto got = ReadFloatText(text, mine);
    const auto expected = std::from_chars(text.data(), text.data() + text.size(), theirs);
    EXPECT_EQ(got.ec, c.ec) << text;
    EXPECT_EQ(got.ec, expected.ec) << text;
    if (got.ec != std::errc::invalid_argument) {
      EXPECT_EQ(static_cast<std::size_t>(got.ptr - text.data()), c.used) << text;
    }
    EXPECT_EQ(mine, theirs) << text;  // untouched alike when out of range
  }
}

}  // namespace
