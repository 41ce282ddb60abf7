#pragma once
// Random: the engine's generator (xorshift128), seeded by --seed or from the clock. With the
// same seed and the same input, a headless run is exactly repeatable.

#include <array>
#include <cstdint>

#include "platform/base/Math.h"

namespace platform {

// Marsaglia's xorshift128 over four 32-bit words.
class XorShift128 {
 public:
  explicit XorShift128(std::uint32_t seed = 1) { Seed(seed); }
  void Seed(std::uint32_t seed);
  std::uint32_t Next();
  // The generator's whole state (replays check it).
  std::array<std::uint32_t, 4> state() const { return {x_, y_, z_, w_}; }

 private:
  std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

class Random {
 public:
  Random() = delete;

  static void InitState(std::uint32_t seed);
  // In [0, 1], both ends included.
  static float value();
  // In [min, max), max excluded; min when the range is empty.
  static int Range(int min, int max);
  // In [min, max], both ends included.
  static float Range(float min, float max);
  static Vector3 insideUnitSphere();
};

}  // namespace platform
