/*
 * Stores the fill fraction held within 0..1: 1.3 becomes 1.
 */
#include "platform/ui/Image.h"

#include "platform/base/Math.h"

namespace platform {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

}  // namespace platform
