#pragma once
// ColorAdjustments: the colour grading of the post-processing pass.
//
// Both values run from -100 to 100 (0 leaves the image unchanged) and are clamped there;
// a value that is not a number counts as 0. On each colour, in this order:
//   contrast   c = (c - 0.5) * (1 + contrast / 100) + 0.5   (around mid grey)
//   saturation c = l + (c - l) * (1 + saturation / 100), l the Rec. 709 luminance of c
// then clamped to 0..1. -100 saturation gives grey, -100 contrast flat mid grey.

#include "platform/data/TypeDescription.h"

namespace platform {

class ColorAdjustments {
 public:
  static constexpr float MIN_VALUE = -100.0f;
  static constexpr float MAX_VALUE = 100.0f;

  float saturation() const { return saturation_; }
  void SetSaturation(float value) { saturation_ = Sanitize(value); }
  float contrast() const { return contrast_; }
  void SetContrast(float value) { contrast_ = Sanitize(value); }

  // As a member of a profile asset's file (VolumeProfile checks the range).
  template <class F>
  static void JsonFields(F& f) {
    f("saturation", &ColorAdjustments::saturation_);
    f("contrast", &ColorAdjustments::contrast_);
  }

  static void Describe(TypeDescription<ColorAdjustments>& type) {
    type.Property("saturation", &ColorAdjustments::SetSaturation).Property("contrast", &ColorAdjustments::SetContrast);
  }

 private:
  static float Sanitize(float value);

  float saturation_ = 0.0f;
  float contrast_ = 0.0f;
};

}  // namespace platform
