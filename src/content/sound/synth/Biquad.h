#pragma once

namespace sugarcloud::sound {

/// Second-order IIR filter (audio EQ cookbook shapes). The Set… methods change the shape but
/// keep the state, so a filter can sweep while it runs.
class Biquad {
public:
  static Biquad LowPass(double hz, double q = 0.7071);
  static Biquad HighPass(double hz, double q = 0.7071);
  /// Band-pass with 0 dB at the centre.
  static Biquad BandPass(double hz, double q);
  static Biquad HighShelf(double hz, double gainDb);

  void SetLowPass(double hz, double q = 0.7071);
  void SetHighPass(double hz, double q = 0.7071);
  void SetBandPass(double hz, double q);
  void SetHighShelf(double hz, double gainDb);

  float Process(float x);
  void Reset();

private:
  void SetNormalised(double b0, double b1, double b2, double a0, double a1, double a2);

  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
  double z1 = 0.0, z2 = 0.0;
};

}  // namespace sugarcloud::sound
