/*
 * Measures test signals held as float samples: level, clicks and frequency content. The level
 * functions work on the samples directly, and the loudest window is found by repeated calls to
 * Rms. For frequency content, PowerSpectrum comes first, and its result goes to BandPower or
 * Centroid with the sample rate, from which they work out the bin width.
 */
#include "content_sound/SignalMeasures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace sugarcloud::sound::test {

double Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
  // An end past the signal is cut back, and an empty range gives 0.
  to = std::min(to, s.size());
  double peak = 0.0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, static_cast<double>(std::fabs(s[i])));
  return peak;
}

double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  to = std::min(to, s.size());
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

double LoudestWindowRms(const std::vector<float>& s, std::size_t window) {
  window = std::min(window, s.size());
  if (window == 0) return 0.0;
  // Windows overlap by about nine tenths: 441 samples move on by 44 at a time.
  const std::size_t hop = std::max<std::size_t>(1, window / 10);
  double best = 0.0;
  for (std::size_t start = 0; start + window <= s.size(); start += hop) best = std::max(best, Rms(s, start, start + window));
  return best;
}

// Finds the jump between neighbouring samples that stands out most from the jumps around it. Loud
// but smooth sound has large jumps on both sides, so its ratio stays low: 0.5 beside 0.4 gives
// 1.25, beside 0.05 it gives 10.
Click WorstClick(const std::vector<float>& s, bool circular, std::size_t radius) {
  const std::size_t n = s.size();
  if (n < 2 * radius + 2) return {};
  // A loop has one more step, from the last sample back to the first, so a bad seam counts as
  // well.
  const std::size_t steps = circular ? n : n - 1;
  std::vector<float> step(steps);
  for (std::size_t i = 0; i < steps; ++i) step[i] = std::fabs(s[(i + 1) % n] - s[i]);
  // Below a few LSB there is nothing to hear; the floor also keeps silence from dividing by zero.
  constexpr double kFloor = 4.0 / 32768.0;
  Click worst;
  for (std::size_t i = 0; i < steps; ++i) {
    if (step[i] <= kFloor) continue;
    double around = 0.0;
    for (std::size_t d = 1; d <= radius; ++d) {
      // Adding the count before subtracting keeps the unsigned index from going below zero.
      if (circular || i >= d) around = std::max(around, static_cast<double>(step[(i + steps - d) % steps]));
      if (circular || i + d < steps) around = std::max(around, static_cast<double>(step[(i + d) % steps]));
    }
    const double ratio = step[i] / std::max(around, kFloor);
    if (ratio > worst.ratio) worst = {ratio, i};
  }
  return worst;
}

// Size must be a power of two, as the FFT keeps halving it. Samples past the end count as zero.
std::vector<double> PowerSpectrum(const std::vector<float>& s, std::size_t from, std::size_t size) {
  std::vector<std::complex<double>> a(size);
  for (std::size_t i = 0; i < size; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(size));
    a[i] = from + i < s.size() ? s[from + i] * hann : 0.0;
  }
  // Iterative radix-2 FFT.
  for (std::size_t i = 1, j = 0; i < size; ++i) {
    // Puts the input in bit-reversed order, which the loops below need: for size 8, index 1 (001)
    // swaps with 4 (100).
    std::size_t bit = size >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= size; len <<= 1) {
    const auto w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
    for (std::size_t i = 0; i < size; i += len) {
      std::complex<double> wk = 1.0;
      for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = a[i + k];
        const auto v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  // For real input the upper half mirrors the lower, so it is dropped.
  std::vector<double> power(size / 2);
  for (std::size_t b = 0; b < power.size(); ++b) power[b] = std::norm(a[b]);
  return power;
}

double BandPower(const std::vector<double>& spectrum, int sampleRate, double lowHz, double highHz) {
  // The spectrum holds half the FFT size, hence the 2: 1024 bins at 44,100 Hz are 21.5 Hz apart.
  const double binHz = sampleRate / (2.0 * static_cast<double>(spectrum.size()));
  double sum = 0.0;
  for (std::size_t b = 0; b < spectrum.size(); ++b) {
    const double hz = static_cast<double>(b) * binHz;
    // The upper limit is excluded, so bands that touch do not count a bin twice.
    if (hz >= lowHz && hz < highHz) sum += spectrum[b];
  }
  return sum;
}

double Centroid(const std::vector<double>& spectrum, int sampleRate) {
  const double binHz = sampleRate / (2.0 * static_cast<double>(spectrum.size()));
  double weighted = 0.0, total = 0.0;
  // Bin 0 is a constant offset, not a tone, and would only pull the average down.
  for (std::size_t b = 1; b < spectrum.size(); ++b) {
    weighted += static_cast<double>(b) * binHz * spectrum[b];
    total += spectrum[b];
  }
  return total > 0.0 ? weighted / total : 0.0;
}

}  // namespace sugarcloud::sound::test
