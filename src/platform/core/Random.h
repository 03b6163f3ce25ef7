#pragma once
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace sc {

/// The game's random numbers; seedable so runs can be replayed (--seed N). The engine's output is
/// the same in every standard library, the library's distributions are not, so the numbers are
/// made from its 32-bit words here: a seed gives the same game on the desktop and in the browser.
class Random {
 public:
  static void InitState(uint32_t seed) { engine().seed(seed); }
  /// Uniform in [0, 1].
  static float value() { return static_cast<float>(engine()() >> 8) / 16777215.0f; }
  /// Uniform in [min, max].
  static float Range(float min, float max) { return min + (max - min) * value(); }
  /// Uniform integer in [min, max).
  static int Range(int min, int max) {
    if (max <= min) return min;
    // The word scaled onto the span: no library distribution, and no modulo bias worth a child's notice.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(engine()()) * span) >> 32));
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
