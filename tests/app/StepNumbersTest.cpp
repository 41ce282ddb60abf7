// Reading the numbers of script steps within their bounds: what counts as a number.

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "app/StepNumbers.h"

using nlohmann::json;

namespace {

TEST(StepNumbers, OnlyANumberWithinTheBoundsIsRead) {
  // NaN compares false with both bounds, so a check that only rejects values below or above them
  // would let it through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    json value;
    std::optional<long long> whole;  // WholeMember(.., 1, 100)
    std::optional<double> number;    // NumberMember(.., 0.5, 100)
  };
  // Both bounds are inclusive. The stored type decides, not the value: 100.0 is no whole number,
  // while 100 is read by both functions. 18446744073709551615 is 2^64 - 1, which would turn into
  // -1 as a signed long long and must not wrap. Text, booleans, null and arrays are not converted.
  const Case cases[] = {
      {1, 1, 1.0},
      {100, 100, 100.0},
      {101, std::nullopt, std::nullopt},
      {0, std::nullopt, std::nullopt},
      {-5, std::nullopt, std::nullopt},
      {0.5, std::nullopt, 0.5},
      {100.0, std::nullopt, 100.0},
      {100.25, std::nullopt, std::nullopt},
      {nan, std::nullopt, std::nullopt},
      {inf, std::nullopt, std::nullopt},
      {-inf, std::nullopt, std::nullopt},
      {json::parse("100"), 100, 100.0},  // a parsed whole number is held unsigned
      {json::parse("18446744073709551615"), std::nullopt, std::nullopt},
      {json::parse("9223372036854775807"), std::nullopt, std::nullopt},
      {"7", std::nullopt, std::nullopt},
      {true, std::nullopt, std::nullopt},
      {nullptr, std::nullopt, std::nullopt},
      {json::array({7}), std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    // Wrapping the value in an object keeps its JSON type.
    const json step = {{"n", c.value}};
    EXPECT_EQ(app::WholeMember(step, "n", 1, 100), c.whole);
    EXPECT_EQ(app::NumberMember(step, "n", 0.5, 100.0), c.number);
  }
  // A missing member gives nullopt, the same as a bad value.
  EXPECT_EQ(app::WholeMember(json::object(), "n", 1, 100), std::nullopt);
  EXPECT_EQ(app::NumberMember(json::object(), "n", 0.5, 100.0), std::nullopt);
}

}  // namespace
