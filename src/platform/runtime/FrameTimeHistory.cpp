#include "platform/runtime/FrameTimeHistory.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

void FrameTimeHistory::Add(float seconds) {
  if (!(seconds > 0.0f)) return;  // a frame of no time says nothing about the rate
  samples_[next_] = seconds;
  next_ = (next_ + 1) % CAPACITY;
  count_ = std::min(count_ + 1, CAPACITY);
}

FrameRateFigures FrameTimeHistory::Figures(float windowSeconds) const {
  FrameRateFigures f;
  if (count_ == 0) return f;
  std::size_t n = 0;
  double total = 0.0;
  while (n < count_ && (n == 0 || total < windowSeconds)) {
    scratch_[n] = at(n);
    total += scratch_[n];
    ++n;
  }
  f.frames = static_cast<int>(n);
  f.now = 1.0f / at(0);
  f.average = static_cast<float>(static_cast<double>(n) / total);
  // The slowest frames first: the average rate over the slowest k of them.
  const auto low = [&](std::size_t k) {
    k = std::clamp<std::size_t>(k, 1, n);
    std::nth_element(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(k - 1),
                     scratch_.begin() + static_cast<std::ptrdiff_t>(n), std::greater<>());
    double slow = 0.0;
    for (std::size_t i = 0; i < k; ++i) slow += scratch_[i];
    return static_cast<float>(static_cast<double>(k) / slow);
  };
  f.low1 = low(n / 100);
  f.low01 = low(n / 1000);
  // Hundredths of a frame per second are as fine as a rate is read (and 1/60 s frames,
  // stored as floats, then read 60 rather than 59.999996).
  for (float* rate : {&f.now, &f.average, &f.low1, &f.low01}) *rate = std::round(*rate * 100.0f) / 100.0f;
  return f;
}

}  // namespace platform
