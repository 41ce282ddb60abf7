#pragma once
// FrameTimeHistory: the real durations of the latest frames, for the frame-rate figures.
//
// The frame loop adds every frame's unscaled duration: measured in a window, exactly 1/60 s
// headless. Figures() reads the frames of the last windowSeconds: the rate now (of the
// latest frame), the average rate, and the 1 % and 0.1 % lows: the average rate over the
// slowest 1 % (0.1 %) of those frames, at least one frame; rates in hundredths of a frame
// per second. Nothing allocates.

#include <array>
#include <cstddef>

namespace platform {

struct FrameRateFigures {
  float now = 0.0f;
  float average = 0.0f;
  float low1 = 0.0f;
  float low01 = 0.0f;
  int frames = 0;  // how many frames the figures cover
};

class FrameTimeHistory {
 public:
  static constexpr std::size_t CAPACITY = 4096;

  void Add(float seconds);
  std::size_t count() const { return count_; }
  // The duration of the frame `age` frames back (0: the latest).
  float at(std::size_t age) const { return samples_[(next_ + CAPACITY - 1 - age) % CAPACITY]; }
  FrameRateFigures Figures(float windowSeconds) const;

 private:
  std::array<float, CAPACITY> samples_{};
  std::size_t next_ = 0;
  std::size_t count_ = 0;
  mutable std::array<float, CAPACITY> scratch_{};
};

}  // namespace platform
