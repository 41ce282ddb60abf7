#pragma once
// GlobalVariables: the one tunable of the steering, shared by every SideWalker and changed
// at run time by the game's tuning page.

namespace Tumblekin::Scripts {

class GlobalVariables {
 public:
  GlobalVariables() = delete;

  // Smooth time, in seconds, of the sideways glide (larger is slower); read afresh every
  // frame. 0.15 at start.
  static inline float inputSensibility = 0.15f;
};

}  // namespace Tumblekin::Scripts
