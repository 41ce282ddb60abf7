#include "platform/graphics/VolumeProfile.h"

namespace platform {

ColorAdjustments& VolumeProfile::AddColorAdjustments() {
  if (!colorAdjustments_) colorAdjustments_.emplace();
  return *colorAdjustments_;
}

}  // namespace platform
