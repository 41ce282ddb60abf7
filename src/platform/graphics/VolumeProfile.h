#pragma once
// VolumeProfile: the post-processing settings a Volume applies. A profile may or may not
// hold colour adjustments; without them the image is left as it is.

#include <optional>

#include "platform/graphics/ColorAdjustments.h"

namespace platform {

class VolumeProfile {
 public:
  // The colour adjustments, or null when the profile holds none.
  ColorAdjustments* colorAdjustments() { return colorAdjustments_ ? &*colorAdjustments_ : nullptr; }
  const ColorAdjustments* colorAdjustments() const { return colorAdjustments_ ? &*colorAdjustments_ : nullptr; }
  // Adds neutral colour adjustments if there are none; returns them.
  ColorAdjustments& AddColorAdjustments();
  void RemoveColorAdjustments() { colorAdjustments_.reset(); }

 private:
  std::optional<ColorAdjustments> colorAdjustments_;
};

}  // namespace platform
