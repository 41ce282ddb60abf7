#pragma once
// VolumeProfile: the post-processing settings a Volume applies. A profile may or may not
// hold colour adjustments; without them the image is left as it is.
//
// A profile is either a volume's own (Volume::profile) or a data asset that volumes share
// (Volume::sharedProfile), authored as
//
//   {"type": "VolumeProfile", "fields": {"colorAdjustments": {"saturation": 0, "contrast": 0}}}
//
// Code that tunes a shared profile (the game's tuning page) changes what every volume using
// it draws, in every scene, for as long as the run lasts. A file whose values lie outside
// -100..100 is refused.

#include <optional>
#include <string>

#include "platform/data/DataAsset.h"
#include "platform/graphics/ColorAdjustments.h"

namespace platform {

class VolumeProfile : public DataAsset {
 public:
  // The colour adjustments, or null when the profile holds none.
  ColorAdjustments* colorAdjustments() { return colorAdjustments_ ? &*colorAdjustments_ : nullptr; }
  const ColorAdjustments* colorAdjustments() const { return colorAdjustments_ ? &*colorAdjustments_ : nullptr; }
  // Adds neutral colour adjustments if there are none; returns them.
  ColorAdjustments& AddColorAdjustments();
  void RemoveColorAdjustments() { colorAdjustments_.reset(); }

  std::string Validate() const override;

  template <class F>
  static void JsonFields(F& f) {
    f("colorAdjustments", &VolumeProfile::colorAdjustments_);
  }

 private:
  std::optional<ColorAdjustments> colorAdjustments_;
};

}  // namespace platform
