#pragma once
#include <cstdint>

namespace sugarcloud::sound {

/// Seeded noise: the same seed gives the same sounds on every machine and every build.
class Noise {
public:
  explicit Noise(std::uint64_t seed);

  /// Uniform in [-1, 1).
  float White();
  /// Pink (-3 dB per octave): softer than white, the basis of whooshes.
  float Pink();
  double Uniform(double lo, double hi);
  /// Uniform integer in [0, n).
  int Below(int n);

private:
  std::uint64_t Next();

  std::uint64_t state;
  float p0 = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0, p5 = 0, p6 = 0;
};

}  // namespace sugarcloud::sound
