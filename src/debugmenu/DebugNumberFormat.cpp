#include "debugmenu/DebugNumberFormat.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "platform/base/FloatText.h"
#include "platform/base/JsonText.h"

namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Drops a leading '+' (the sign of a negative number stays for from_chars).
std::string_view Unsigned(std::string_view text) {
  if (!text.empty() && text.front() == '+' && (text.size() < 2 || text[1] != '-')) text.remove_prefix(1);
  return text;
}

// Below this many hundredths a double holds every whole number exactly, so the hundredths
// fit an unsigned 64-bit integer and keep their digits.
constexpr double EXACT_HUNDREDTHS = 9007199254740992.0;  // 2^53

// |value| (finite) rounded to two decimals, as "I.FF", and whether the rounded value is not
// zero.
std::string MagnitudeTwoDecimals(float value, bool& nonZero) {
  const double magnitude = std::fabs(static_cast<double>(value));
  // Rounded in decimal from the float's own value, half away from zero.
  const double scaled = std::round(magnitude * 100.0);
  nonZero = scaled != 0.0;
  if (scaled < EXACT_HUNDREDTHS) {
    const auto hundredths = static_cast<unsigned long long>(scaled);
    return fmt::format("{}.{:02}", hundredths / 100, hundredths % 100);
  }
  // A float this large (above 2^24) is a whole number: its exact digits, and no fraction.
  return fmt::format("{:.0f}.00", magnitude);
}

}  // namespace

std::string DebugNumberFormat::UpToTwoDecimals(float value) {
  if (!std::isfinite(value)) return platform::JsonFloat(value);
  bool nonZero = false;
  std::string text = MagnitudeTwoDecimals(value, nonZero);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return (nonZero && value < 0.0f ? "-" : "") + text;
}

std::string DebugNumberFormat::TwoByTwoDigits(float value) {
  if (!std::isfinite(value)) return platform::JsonFloat(value);
  bool nonZero = false;
  std::string text = MagnitudeTwoDecimals(value, nonZero);
  if (text.find('.') < 2) text.insert(0, "0");
  return (nonZero && value < 0.0f ? "-" : "") + text;
}

std::string DebugNumberFormat::Plain(float value) {
  if (value == 0.0f) return "0";  // and not "-0.0"
  return platform::JsonFloat(value);
}

std::string DebugNumberFormat::Vector(platform::Vector3 value) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", value.x, value.y, value.z);
}

std::optional<float> DebugNumberFormat::ParseFloat(std::string_view text) {
  text = Unsigned(Trim(text));
  float value = 0.0f;
  const auto [end, error] = platform::ReadFloatText(text, value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> DebugNumberFormat::ParseInt(std::string_view text) {
  text = Unsigned(Trim(text));
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}
