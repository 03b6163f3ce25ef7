#pragma once
// Small shaping curves used by envelopes, glides and fades.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace sugarcloud::sound {

inline double Clamp01(double x) { return std::clamp(x, 0.0, 1.0); }

/// Exponential glide from `from` to `to` (both > 0) as x goes 0..1: even steps in pitch.
inline double ExpGlide(double from, double to, double x) { return from * std::pow(to / from, Clamp01(x)); }

/// Smooth 0..1 with zero slope at both ends.
inline double SmoothStep(double x) {
  x = Clamp01(x);
  return x * x * (3.0 - 2.0 * x);
}

/// Raised-cosine rise from exactly 0 at t = 0 to 1 at t = seconds: starts never click.
inline double RiseIn(double t, double seconds) {
  if (t <= 0.0) return 0.0;
  if (t >= seconds) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * t / seconds);
}

/// Raised-cosine fall from 1 at `start` to exactly 0 at `end`.
inline double FallOut(double t, double start, double end) {
  if (t <= start) return 1.0;
  if (t >= end) return 0.0;
  return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - start) / (end - start));
}

/// Exponential decay that has fallen by 60 dB after `t60` seconds.
inline double Decay60(double t, double t60) { return std::exp(-6.907755 * std::max(t, 0.0) / t60); }

/// A hump 0 -> 1 -> 0 over x in 0..1 with its top at `peakAt`, smooth at both ends.
inline double Swell(double x, double peakAt) {
  x = Clamp01(x);
  if (x < peakAt) return SmoothStep(x / peakAt);
  return SmoothStep((1.0 - x) / (1.0 - peakAt));
}

}  // namespace sugarcloud::sound
