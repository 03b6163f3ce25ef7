#pragma once
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace sc {

/// The game's random numbers; seedable so runs can be replayed (--seed N).
class Random {
 public:
  static void InitState(uint32_t seed) { engine().seed(seed); }
  /// Uniform in [0, 1].
  static float value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine()); }
  /// Uniform in [min, max].
  static float Range(float min, float max) { return min + (max - min) * value(); }
  /// Uniform integer in [min, max).
  static int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine());
  }
  /// Uniform point inside the unit circle.
  static Vec2 insideUnitCircle() {
    for (;;) {
      Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
      if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
  }

 private:
  static std::mt19937& engine() {
    static std::mt19937 e{12345u};
    return e;
  }
};

}  // namespace sc
