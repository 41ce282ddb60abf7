#pragma once
// DebugNumberFormat: how the debug items show numbers and read typed ones.
//
// One number format for showing and reading (a point for decimals, no group separators), so
// that every text an item shows parses back.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Math.h"

class DebugNumberFormat {
 public:
  DebugNumberFormat() = delete;

  // At least one integer digit, at most two decimals (rounded half away from zero), no
  // trailing zeros: 1.257 -> "1.26", 2.5 -> "2.5", 3 -> "3". A value that rounds to zero shows
  // as "0", without a sign.
  static std::string UpToTwoDecimals(float value);
  // At least two integer digits and exactly two decimals: 5 -> "05.00", -3.5 -> "-03.50".
  static std::string TwoByTwoDigits(float value);
  // The shortest text that reads back to the same float: 5.1 -> "5.1", -30 -> "-30".
  static std::string Plain(float value);
  // "(x, y, z)", each with two decimals: "(0.00, 1.00, -2.50)".
  static std::string Vector(platform::Vector3 value);

  // A finite float from text such as "40", " -2.5 ", "+1e2"; nullopt for anything else
  // (letters, an empty text, "inf", "nan", a number out of range).
  static std::optional<float> ParseFloat(std::string_view text);
  // A 32-bit integer from text such as "7", " -12 ", "+3"; nullopt for anything else ("2.5",
  // letters, an out-of-range number).
  static std::optional<int> ParseInt(std::string_view text);
};
