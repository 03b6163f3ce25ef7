/*
 * Builds struck notes by summing decaying sine partials. The factories differ only in their
 * partial tables, attack, release and brightness, and Strike does the rendering for all of them.
 * It fixes the note's length first, adds the partials one by one, then shapes the sum with
 * velocity and edge fades.
 */
#include "content/sound/synth/Instrument.h"

#include <algorithm>
#include <cmath>

#include "content/sound/synth/AudioBuffer.h"
#include "content/sound/synth/Curves.h"
#include "content/sound/synth/Oscillator.h"

namespace sugarcloud::sound {

Instrument::Instrument(std::vector<Partial> partials, double attack, double release, double brightness)
    : partials(std::move(partials)), attack(attack), release(release), brightness(Clamp01(brightness)) {}

// Partial ratios follow the real instruments: a tuned bar's overtones sit near 4x and 10x,
// a glockenspiel's near 2.76x and 5.4x; the rest are gently harmonic.
Instrument Instrument::MusicBox() {
  return Instrument({{1.0, 1.0, 3.2}, {2.0, 0.22, 1.2}, {3.0, 0.08, 0.5}, {5.1, 0.035, 0.15}}, 0.003, 0.15, 0.5);
}

Instrument Instrument::Marimba() {
  return Instrument({{1.0, 1.0, 1.3}, {3.93, 0.16, 0.2}, {9.2, 0.035, 0.06}}, 0.003, 0.1, 0.6);
}

Instrument Instrument::SoftBass() {
  return Instrument({{1.0, 1.0, 2.2}, {2.0, 0.5, 1.0}, {3.0, 0.2, 0.45}, {4.0, 0.07, 0.2}}, 0.008, 0.1, 0.4);
}

Instrument Instrument::Glockenspiel() {
  return Instrument({{1.0, 1.0, 1.6}, {2.76, 0.3, 0.5}, {5.40, 0.12, 0.22}, {8.93, 0.04, 0.1}}, 0.0015, 0.1, 0.5);
}

Instrument Instrument::Celesta() {
  return Instrument({{1.0, 1.0, 1.3}, {2.0, 0.3, 0.45}, {3.0, 0.09, 0.2}, {4.0, 0.04, 0.12}}, 0.002, 0.1, 0.4);
}

Instrument Instrument::Bell() {
  return Instrument({{1.0, 1.0, 2.2}, {2.0, 0.45, 1.3}, {3.0, 0.2, 0.7}, {4.2, 0.1, 0.4}, {5.4, 0.05, 0.25}}, 0.002,
                    0.25, 0.5);
}

Instrument Instrument::Coin() {
  return Instrument({{1.0, 1.0, 0.55}, {1.51, 0.45, 0.4}, {2.64, 0.25, 0.22}, {4.1, 0.1, 0.12}}, 0.002, 0.05, 0.3);
}

std::vector<float> Instrument::Strike(double hz, double gate, double velocity) const {
  velocity = Clamp01(velocity);
  // Higher notes die away sooner, as on any struck bar or tine.
  const double ringScale = std::clamp(std::pow(440.0 / hz, 0.3), 0.35, 2.0);
  double ring = 0.0;
  for (const auto& p : partials) ring = std::max(ring, p.t60 * ringScale);
  // The note stops at the end of its release or when its longest partial has fallen 60 dB,
  // whichever is sooner. A Marimba note at 440 Hz with a 2 s gate ends at 1.3 s, not 2.1 s. The
  // lower bound of attack plus release keeps the two fades from overlapping.
  const double end = std::max(std::min(gate + release, ring), attack + release);
  const double releaseStart = end - release;

  std::vector<float> out(FramesOf(end), 0.0f);
  for (std::size_t k = 0; k < partials.size(); ++k) {
    const auto& p = partials[k];
    const double f = hz * p.ratio;
    // Partials close to or above half the sample rate would alias to false pitches, so those from
    // 19845 Hz up are dropped.
    if (f >= 0.45 * kSampleRate) continue;
    // Softer strikes lose overtones but not the fundamental: brightness 0.6 at velocity 0.5 scales
    // the overtones by 0.7. Velocity scales the whole note again below.
    const double level = p.level * (k == 0 ? 1.0 : 1.0 - brightness + brightness * velocity);
    const double t60 = p.t60 * ringScale;
    // Each partial decays geometrically: one multiply per sample instead of an exp.
    const double step = std::exp(-6.907755 / (t60 * kSampleRate));
    double amp = level;
    Oscillator osc(Waveform::Sine, 0.0);
    for (auto& s : out) {
      s += static_cast<float>(amp) * osc.Next(f);
      amp *= step;
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    out[i] *= static_cast<float>(velocity * RiseIn(t, attack) * FallOut(t, releaseStart, end));
  }
  return out;
}

}  // namespace sugarcloud::sound
