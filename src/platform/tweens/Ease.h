#pragma once
// Ease: the shape of a tween's progress over its duration.

namespace platform {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default of every tween (sequences run their timeline linearly)
  InOutQuad,
  OutQuart,
};

// Progress for a linear time t in [0, 1]: 0 at 0, 1 at 1 for every ease.
float EaseValue(Ease ease, float t);

}  // namespace platform
