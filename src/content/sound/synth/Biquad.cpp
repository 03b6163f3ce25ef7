/*
 * Computes second-order filter coefficients from a frequency and a Q or gain, then runs samples
 * through them one at a time. Each shape setter derives its terms from AngleOf and hands them to
 * SetNormalised, while the two state values in Process carry over between samples. Setters leave
 * that state alone, so a caller can retune between samples.
 */
#include "content/sound/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {
namespace {

struct Angle {
  double cosW;
  double alpha;
};

Angle AngleOf(double hz, double q) {
  // Keep sweeps that overshoot inside the stable range.
  const double f = std::clamp(hz, 10.0, 0.45 * kSampleRate);
  const double w = 2.0 * std::numbers::pi * f / kSampleRate;
  // The floor on q keeps the division finite when q is zero or negative.
  return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

Biquad Biquad::LowPass(double hz, double q) {
  Biquad f;
  f.SetLowPass(hz, q);
  return f;
}

Biquad Biquad::HighPass(double hz, double q) {
  Biquad f;
  f.SetHighPass(hz, q);
  return f;
}

Biquad Biquad::BandPass(double hz, double q) {
  Biquad f;
  f.SetBandPass(hz, q);
  return f;
}

Biquad Biquad::HighShelf(double hz, double gainDb) {
  Biquad f;
  f.SetHighShelf(hz, gainDb);
  return f;
}

void Biquad::SetLowPass(double hz, double q) {
  const auto [c, a] = AngleOf(hz, q);
  SetNormalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::SetHighPass(double hz, double q) {
  const auto [c, a] = AngleOf(hz, q);
  SetNormalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::SetBandPass(double hz, double q) {
  const auto [c, a] = AngleOf(hz, q);
  SetNormalised(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

void Biquad::SetHighShelf(double hz, double gainDb) {
  // A is the square root of the shelf's amplitude gain, hence 40 and not 20: 6 dB gives A of about
  // 1.41, and the top of the spectrum is scaled by A squared, about 2.
  const double A = std::pow(10.0, gainDb / 40.0);
  const auto [c, a] = AngleOf(hz, 0.7071);  // Q of 0.7071: a shelf slope of 1
  const double s = 2 * std::sqrt(A) * a;
  SetNormalised(A * ((A + 1) + (A - 1) * c + s), -2 * A * ((A - 1) + (A + 1) * c), A * ((A + 1) + (A - 1) * c - s),
                (A + 1) - (A - 1) * c + s, 2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - s);
}

// Dividing by a0 here lets Process leave that term out.
void Biquad::SetNormalised(double nb0, double nb1, double nb2, double na0, double na1, double na2) {
  b0 = nb0 / na0;
  b1 = nb1 / na0;
  b2 = nb2 / na0;
  a1 = na1 / na0;
  a2 = na2 / na0;
}

float Biquad::Process(float x) {
  // Transposed direct form II: well behaved while coefficients change.
  const double y = b0 * x + z1;
  // z1 must be updated first, since it needs z2 from the previous sample.
  z1 = b1 * x - a1 * y + z2;
  z2 = b2 * x - a2 * y;
  return static_cast<float>(y);
}

void Biquad::Reset() { z1 = z2 = 0.0; }

}  // namespace sugarcloud::sound
