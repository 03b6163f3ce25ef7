#pragma once
// Measurements that stand in for listening: levels, steps, spectra.
#include <cstddef>
#include <vector>

namespace sugarcloud::sound::test {

double Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = static_cast<std::size_t>(-1));
double Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = static_cast<std::size_t>(-1));
/// RMS of the loudest window of `window` frames (stepped by a tenth of a window).
double LoudestWindowRms(const std::vector<float>& s, std::size_t window);
/// Where a clip clicks: the largest ratio of one sample-to-sample step to the largest step
/// among its `radius` neighbours on either side. Real sound changes smoothly, so its steps
/// rise and fall together; a cut or a jump is one step far larger than those around it.
/// With `circular` the clip is taken as a loop and the wrap is checked like any other step.
struct Click {
  double ratio = 0.0;
  std::size_t at = 0;  ///< index of the step's first sample
};
Click WorstClick(const std::vector<float>& s, bool circular, std::size_t radius = 16);

/// Power spectrum of s[from, from + 2^k) under a Hann window; bin b is b * rate / size hertz.
std::vector<double> PowerSpectrum(const std::vector<float>& s, std::size_t from, std::size_t size);
/// Sum of spectrum bins between two frequencies.
double BandPower(const std::vector<double>& spectrum, int sampleRate, double lowHz, double highHz);
/// Power-weighted mean frequency of a spectrum.
double Centroid(const std::vector<double>& spectrum, int sampleRate);

}  // namespace sugarcloud::sound::test
