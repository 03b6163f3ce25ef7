/*
 * Sets a finished buffer to a target loudness with one gain shared by all channels. Both measures
 * turn the samples into the same list of weighted power per frame; one-shot sounds then take their
 * loudest window, loops the mean. Effects are faded before they are measured, so the level that
 * gets set is that of the faded sound.
 */
#include "content/sound/synth/Mastering.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sound/synth/Biquad.h"
#include "content/sound/synth/Curves.h"

namespace sugarcloud::sound {
namespace {

constexpr double kFadeInSeconds = 0.004;
constexpr double kFadeOutSeconds = 0.02;

void SetGain(AudioBuffer& buffer, double loudness, double target) {
  const float peak = buffer.Peak();
  // Silence is left as it is, which also keeps the two divisions below away from zero.
  if (loudness <= 0.0 || peak <= 0.0f) return;
  // The smaller gain wins. With loudness 0.1, target 0.13 and peak 0.6, the target asks for 1.3
  // but the ceiling allows 0.7 / 0.6 = 1.17, so the sound stays a little under its target.
  const double gain = std::min(target / loudness, static_cast<double>(kPeakCeiling / peak));
  buffer.Scale(static_cast<float>(gain));
}

// Power summed over the channels after an approximation of the K-weighting of loudness meters.
std::vector<double> WeightedPower(const AudioBuffer& buffer) {
  std::vector<double> power(buffer.Frames(), 0.0);
  for (int ch = 0; ch < buffer.Channels(); ++ch) {
    // The filters carry state from sample to sample, so each channel needs fresh ones.
    Biquad low = Biquad::HighPass(100.0, 0.5);
    Biquad presence = Biquad::HighShelf(1500.0, 4.0);
    const auto& s = buffer.Channel(ch);
    for (std::size_t i = 0; i < power.size(); ++i) {
      const double w = presence.Process(low.Process(s[i]));
      // Channels are added, not averaged: the same signal on two channels reads about 1.41 times
      // as loud as on one.
      power[i] += w * w;
    }
  }
  return power;
}

}  // namespace

double AverageLoudness(const AudioBuffer& buffer) {
  const auto power = WeightedPower(buffer);
  if (power.empty()) return 0.0;
  double sum = 0.0;
  for (double p : power) sum += p;
  return std::sqrt(sum / static_cast<double>(power.size()));
}

double Loudness(const AudioBuffer& buffer) {
  const std::size_t frames = buffer.Frames();
  if (frames == 0) return 0.0;
  const auto power = WeightedPower(buffer);
  // A sound shorter than the window is averaged over its own length, not padded with silence.
  const std::size_t window = std::min(frames, FramesOf(0.1));
  const std::size_t hop = std::max<std::size_t>(1, FramesOf(0.01));
  double sum = 0.0;
  for (std::size_t i = 0; i < window; ++i) sum += power[i];
  double best = sum;
  // Slide sample by sample with a running sum, checking every hop.
  for (std::size_t start = 1; start + window <= frames; ++start) {
    sum += power[start + window - 1] - power[start - 1];
    if (start % hop == 0) best = std::max(best, sum);
  }
  return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

void FinishEffect(AudioBuffer& buffer, double target) {
  const std::size_t frames = buffer.Frames();
  if (frames == 0) return;
  // This is the time of the last frame, not one past it, so the fade ends on a sample that exists.
  const double end = static_cast<double>(frames - 1) / kSampleRate;
  // A very short sound gives at most half its length to the fade out.
  const double fadeOut = std::min(kFadeOutSeconds, end / 2);
  for (int ch = 0; ch < buffer.Channels(); ++ch) {
    auto& s = buffer.Channel(ch);
    for (std::size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double gain = RiseIn(t, kFadeInSeconds) * FallOut(t, end - fadeOut, end);
      if (gain < 1.0) s[i] = static_cast<float>(s[i] * gain);
    }
  }
  SetGain(buffer, Loudness(buffer), target);
}

void FinishLoop(AudioBuffer& buffer, double target) { SetGain(buffer, AverageLoudness(buffer), target); }

}  // namespace sugarcloud::sound
