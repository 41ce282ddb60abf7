/*
 * Creates the optional colour adjustments on demand and checks their range, returning a message
 * for the first value out of range and an empty string when there is nothing to report.
 */
#include "platform/graphics/VolumeProfile.h"

#include <fmt/format.h>

namespace platform {

ColorAdjustments& VolumeProfile::AddColorAdjustments() {
  if (!colorAdjustments_) colorAdjustments_.emplace();
  return *colorAdjustments_;
}

std::string VolumeProfile::Validate() const {
  if (!colorAdjustments_) return {};
  // Negating the in-range test makes NaN, which fails both comparisons, count as outside.
  auto outside = [](float v) { return !(v >= ColorAdjustments::MIN_VALUE && v <= ColorAdjustments::MAX_VALUE); };
  if (outside(colorAdjustments_->saturation())) {
    return fmt::format("colorAdjustments.saturation must lie from -100 to 100, not {}",
                       colorAdjustments_->saturation());
  }
  if (outside(colorAdjustments_->contrast())) {
    return fmt::format("colorAdjustments.contrast must lie from -100 to 100, not {}", colorAdjustments_->contrast());
  }
  return {};
}

}  // namespace platform
