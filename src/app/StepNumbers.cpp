/*
 * Reads one number out of a JSON step, giving nullopt alike for a missing member, a wrong type or
 * a value outside the inclusive bounds.
 */
#include "app/StepNumbers.h"

#include <cmath>

namespace app {

std::optional<long long> WholeMember(const nlohmann::json& step, const char* key, long long min, long long max) {
  const auto it = step.find(key);
  if (it == step.end()) return std::nullopt;
  // Above the signed range (18446744073709551615) is out of range, not a wrapped negative.
  if (it->is_number_unsigned()) {
    const auto value = it->get<unsigned long long>();
    // A negative max is tested first, since cast to unsigned it would become huge; past the second
    // test the value fits a signed cast.
    if (max < 0 || value > static_cast<unsigned long long>(max) || static_cast<long long>(value) < min) {
      return std::nullopt;
    }
    return static_cast<long long>(value);
  }
  // 3.0 is stored as a float, so it is refused although whole.
  if (!it->is_number_integer()) return std::nullopt;
  const long long value = it->get<long long>();
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> NumberMember(const nlohmann::json& step, const char* key, double min, double max) {
  const auto it = step.find(key);
  if (it == step.end() || !it->is_number()) return std::nullopt;
  const double value = it->get<double>();
  // NaN would pass both comparisons, hence isfinite.
  if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace app
