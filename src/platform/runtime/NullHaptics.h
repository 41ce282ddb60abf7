#pragma once
// NullHaptics: the haptics backend of headless runs and tests: vibrates nothing, keeps the
// durations asked, in order.

#include <vector>

#include "platform/runtime/HapticsBackend.h"

namespace platform {

class NullHaptics : public HapticsBackend {
 public:
  void Vibrate(int ms, float /*strength*/) override { asked_.push_back(ms); }
  const std::vector<int>& asked() const { return asked_; }

 private:
  std::vector<int> asked_;
};

}  // namespace platform
