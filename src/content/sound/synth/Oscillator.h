#pragma once

namespace sugarcloud::sound {

enum class Waveform {
  Sine,
  Triangle,    ///< soft, hollow; harmonics fall as 1/n^2
  SoftSquare,  ///< a saturated sine: rounder than a true square, never harsh
};

/// Phase-accumulating oscillator. The frequency is given per sample, so glides are free.
class Oscillator {
public:
  explicit Oscillator(Waveform shape = Waveform::Sine, double startPhase = 0.0);

  /// The current sample, then advances by `hz` (cycles per second).
  float Next(double hz);

  /// Table sine of `phase` in cycles (any real value).
  static float Sine(double phase);
  static float Shape(Waveform shape, double phase);

private:
  Waveform shape;
  double phase;
};

}  // namespace sugarcloud::sound
