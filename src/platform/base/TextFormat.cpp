/*
 * Builds display text: one function puts positional arguments into a pattern, the other writes a
 * float as short decimal text. They share no state and do not call each other. Arguments arrive as
 * strings, so a number must be formatted before it is passed in.
 */
#include "platform/base/TextFormat.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/base/FloatText.h"

namespace platform {

std::string FormatText(std::string_view format, std::initializer_list<std::string> args) {
  const std::vector<std::string> values(args);
  std::string out;
  out.reserve(format.size() + 8);
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const auto close = format.find('}', i);
      // Takes one to three characters between the braces: "{}" and "{1234}" stay as text, and
      // index cannot overflow.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t k = i + 1; k < close; ++k) {
          if (format[k] < '0' || format[k] > '9') digits = false;
          index = index * 10 + static_cast<std::size_t>(format[k] - '0');
        }
        if (digits && index < values.size()) {
          // The argument goes straight to out and is not scanned again, so "{1}" inside an
          // argument stays literal.
          out += values[index];
          i = close;
          continue;
        }
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

std::string GeneralFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
  std::string digits;
  int exponent = 0;
  ShortestFloatDigits(value, digits, exponent);
  std::string out = value < 0 ? "-" : "";
  if (exponent >= 7 || exponent <= -5) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10) out += '0';
    return out + std::to_string(magnitude);
  }
  // The first digit has the weight of ten to the power exponent: "125" with exponent 1 gives point
  // 2, hence "12.5".
  const int point = exponent + 1;  // digits before the decimal point
  // 0.00025 has digits "25" and exponent -4, so point is -3 and three zeros come first.
  if (point <= 0) return out + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
  if (static_cast<std::size_t>(point) >= digits.size()) {
    return out + digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
  }
  return out + digits.substr(0, static_cast<std::size_t>(point)) + "." + digits.substr(static_cast<std::size_t>(point));
}

}  // namespace platform
