/*
 * Draws reproducible random numbers from one 64-bit state. Uniform, integer, white and pink values
 * all advance that same state, so adding or reordering calls changes what later ones return.
 */
#include "content/sound/synth/Noise.h"

namespace sugarcloud::sound {

Noise::Noise(std::uint64_t seed) {
  // splitmix64 spreads small seeds (1, 2, 3…) into unrelated starting states.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  // A xorshift state of zero would stay zero forever, so the lowest bit is forced on.
  state = (z ^ (z >> 31)) | 1ull;
}

std::uint64_t Noise::Next() {
  // xorshift64*
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545F4914F6CDD1Dull;
}

double Noise::Uniform(double lo, double hi) {
  // The top 53 bits fit a double exactly, which keeps unit below 1.
  const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * unit;
}

float Noise::White() { return static_cast<float>(Uniform(-1.0, 1.0)); }

// A range of zero or less gives 0 without advancing the state.
int Noise::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

float Noise::Pink() {
  // Paul Kellet's economy filter bank over white noise.
  const float w = White();
  p0 = 0.99886f * p0 + w * 0.0555179f;
  p1 = 0.99332f * p1 + w * 0.0750759f;
  p2 = 0.96900f * p2 + w * 0.1538520f;
  p3 = 0.86650f * p3 + w * 0.3104856f;
  p4 = 0.55000f * p4 + w * 0.5329522f;
  p5 = -0.7616f * p5 - w * 0.0168980f;
  // p6 still holds the previous sample's share here, so it must be updated after the sum.
  const float out = p0 + p1 + p2 + p3 + p4 + p5 + p6 + w * 0.5362f;
  p6 = w * 0.115926f;
  return out * 0.2f;
}

}  // namespace sugarcloud::sound
