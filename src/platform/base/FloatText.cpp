/*
 * Writes floats as short decimal text and reads them back. Writing takes fmt's shortest round-trip
 * digits, strips them to bare digits and an exponent in SplitShortest, and lays them out again in
 * Shortest, so the choice between fixed and scientific form is made here rather than by fmt.
 * Reading lets fast_float parse, then rescans the characters it consumed to tell an overflow or
 * underflow from an infinity or zero that was really written.
 */
#include "platform/base/FloatText.h"

#include <cmath>
#include <cstdlib>

#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace platform {

namespace {

// Splits fmt's shortest text ("123.45", "0.00012", "1.5e+20", "1e-07") into its significant
// digits and the decimal exponent of the first one.
void SplitShortest(const std::string& text, std::string& digits, int& exponent) {
  std::size_t i = text[0] == '-' ? 1 : 0;
  const std::size_t e = text.find('e', i);
  const std::size_t mantissaEnd = e == std::string::npos ? text.size() : e;
  const int written = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
  digits.clear();
  int beforePoint = 0;  // digits written before the point, leading zeros included
  bool point = false;
  for (; i < mantissaEnd; ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    if (!point) ++beforePoint;
    digits.push_back(text[i]);
  }
  // Leading zeros shift the exponent, trailing ones do not. "0.00012" gives digits 000012 with
  // beforePoint 1; four zeros go, leaving "12" and exponent 1 - 1 - 4 = -4. One digit is kept even
  // when all are zero.
  std::size_t leading = 0;
  while (leading + 1 < digits.size() && digits[leading] == '0') ++leading;
  digits.erase(0, leading);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = beforePoint - 1 - static_cast<int>(leading) + written;
}

template <typename T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  const bool negative = std::signbit(value);
  if (value == 0) return negative ? "-0" : "0";
  std::string digits;
  int exponent = 0;
  SplitShortest(fmt::format("{}", value), digits, exponent);
  const std::string sign = negative ? "-" : "";

  std::string scientific = sign + digits.substr(0, 1);
  if (digits.size() > 1) scientific += "." + digits.substr(1);
  const int magnitude = std::abs(exponent);
  scientific += exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) scientific += '0';
  scientific += std::to_string(magnitude);

  std::string fixed = sign;
  const auto count = static_cast<int>(digits.size());
  if (exponent < 0) {
    // Exponent -4 with digits "12" needs three zeros after the point: 0.00012.
    fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (count <= exponent + 1) {
    // A whole number: of the texts as short as the shortest digits padded with zeros,
    // to_chars writes the one nearest the value, which is its exact value.
    fixed += fmt::format("{:.0f}", std::fabs(static_cast<double>(value)));
  } else {
    const auto point = static_cast<std::size_t>(exponent + 1);
    fixed += digits.substr(0, point) + "." + digits.substr(point);
  }
  // 100000 takes six characters against five for 1e+05, so it becomes scientific; 10000 ties with
  // 1e+04 at five and stays fixed.
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

std::string ShortestFloatText(float value) { return Shortest(value); }
std::string ShortestFloatText(double value) { return Shortest(value); }

void ShortestFloatDigits(float value, std::string& digits, int& exponent) {
  SplitShortest(fmt::format("{}", std::fabs(value)), digits, exponent);
}

std::from_chars_result ReadFloatText(std::string_view text, float& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  float read = 0.0f;
  const auto result = fast_float::from_chars(first, last, read);
  if (result.ec != std::errc()) return {first, std::errc::invalid_argument};
  bool infinityWritten = false;
  bool nonZeroDigit = false;
  for (const char* p = first; p != result.ptr; ++p) {
    // Only a written "inf" or "infinity" puts an i in a text that reads as infinite, so this marks
    // the infinity as intended.
    if (*p == 'i' || *p == 'I') infinityWritten = true;
    if (*p == 'e' || *p == 'E') break;  // the exponent's digits do not make the number non-zero
    if (*p >= '1' && *p <= '9') nonZeroDigit = true;
  }
  const bool overflow = std::isinf(read) && !infinityWritten;
  // A zero read from a mantissa with a non-zero digit was too small for a float. In "0e5" the scan
  // stops at the e, so it passes as a plain zero.
  const bool underflow = read == 0.0f && nonZeroDigit;
  if (overflow || underflow) return {result.ptr, std::errc::result_out_of_range};
  value = read;
  return {result.ptr, std::errc()};
}

}  // namespace platform
