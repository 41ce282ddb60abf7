/*
 * Stores the fill amount, clamped to 0 to 1.
 */
#include "platform/Image.h"

#include "platform/Math.h"

namespace platform {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

}  // namespace platform
