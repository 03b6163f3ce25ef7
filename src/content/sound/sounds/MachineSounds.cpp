#include "content/sound/sounds/MachineSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/sound/synth/Biquad.h"
#include "content/sound/synth/Curves.h"
#include "content/sound/synth/Mastering.h"
#include "content/sound/synth/Mixer.h"
#include "content/sound/synth/Noise.h"
#include "content/sound/synth/Oscillator.h"
#include "content/sound/synth/Reverb.h"

namespace sugarcloud::sound {
namespace {

// Sine at `hz` for frame `i`, computed from the frame number so a loop of whole cycles
// meets itself exactly.
double LoopSine(double hz, std::size_t i) {
  return Oscillator::Sine(hz * static_cast<double>(i) / kSampleRate);
}

}  // namespace

AudioBuffer CottonMachine() {
  // Every frequency here makes whole cycles in two seconds (a multiple of 0.5 Hz), and the
  // noise repeats with the loop, so the sum is exactly periodic. The filters run over three
  // rounds and only the last is kept: by then they are in their periodic steady state too.
  constexpr double kLoopSeconds = 2.0;
  constexpr int kWarmRounds = 2;
  const std::size_t loop = FramesOf(kLoopSeconds);
  Noise noise(61);
  std::vector<float> grain(loop);
  for (auto& g : grain) g = noise.White();

  static constexpr double kHum[] = {1.0, 0.55, 0.32, 0.2, 0.12, 0.07};
  Biquad humSoften = Biquad::LowPass(1400.0);
  Biquad whirrBand = Biquad::BandPass(750.0, 1.6);
  Biquad whirrSoften = Biquad::LowPass(3000.0);
  std::vector<float> out(loop);
  for (std::size_t n = 0; n < loop * (kWarmRounds + 1); ++n) {
    const std::size_t i = n % loop;
    double hum = 0.0;
    for (std::size_t k = 0; k < std::size(kHum); ++k) {
      const double h = static_cast<double>(k + 1);
      hum += kHum[k] * (LoopSine(110.0 * h, i) + 0.5 * LoopSine(110.5 * h, i));  // slow beating
    }
    // The spinning head passes seven times a second; the whirr rises and falls with it.
    const double spin = 0.55 + 0.45 * LoopSine(7.0, i);
    const double whirr = whirrSoften.Process(whirrBand.Process(grain[i])) * spin;
    const double whistle = LoopSine(523.0, i) * (0.6 + 0.4 * LoopSine(7.0, i + loop / 56));
    const double breathe = 1.0 + 0.08 * LoopSine(0.5, i);
    const double s = breathe * (0.28 * humSoften.Process(static_cast<float>(hum)) + 1.4 * whirr + 0.05 * whistle);
    if (n >= loop * kWarmRounds) out[i] = static_cast<float>(s);
  }
  AudioBuffer buffer = AudioBuffer::Mono(std::move(out));
  StartAtQuietFrame(buffer, FramesOf(0.01));
  // A running machine sits a little under the one-shot effects played over it.
  FinishLoop(buffer, kEffectLoudness * 0.65);
  return buffer;
}

AudioBuffer MachineOn() {
  // A soft switch clunk, then the motor spinning up with a bright tone rising over it.
  constexpr double kLength = 1.2;
  constexpr double kSpinStart = 0.08;
  Oscillator thump, toy;
  Oscillator motor[4];
  Biquad clickTone = Biquad::LowPass(1200.0);
  Biquad motorSoften = Biquad::LowPass(1500.0);
  Noise noise(62);
  AudioBuffer out = AudioBuffer::Mono(Synthesize(kLength, [&](double t) {
    const double clunk = thump.Next(ExpGlide(140.0, 55.0, t / 0.06)) * RiseIn(t, 0.001) * Decay60(t, 0.25) +
                         0.6 * clickTone.Process(noise.White()) * RiseIn(t, 0.0005) * Decay60(t, 0.03);
    const double s = t - kSpinStart;
    double spin = 0.0;
    if (s > 0.0) {
      const double hz = 60.0 + 160.0 * (1.0 - std::exp(-s / 0.3));
      static constexpr double kLevels[4] = {1.0, 0.5, 0.3, 0.15};
      double m = 0.0;
      for (int k = 0; k < 4; ++k) m += kLevels[k] * motor[k].Next(hz * (k + 1));
      const double level = SmoothStep(s / 0.25) * FallOut(t, kLength - 0.35, kLength);
      spin = level * (0.35 * motorSoften.Process(static_cast<float>(m)) +
                      0.3 * toy.Next(ExpGlide(330.0, 660.0, SmoothStep(s / 0.8))));
    }
    return 0.9 * clunk + spin;
  }));
  FinishEffect(out);
  return out;
}

AudioBuffer InsertSugar() {
  // Sugar pouring: a soft hiss with hundreds of tiny glassy grains ticking in it.
  constexpr double kLength = 1.5;
  const auto pour = [](double t) { return SmoothStep(t / 0.15) * FallOut(t, 1.05, 1.45); };
  Noise noise(63);
  Biquad hissLow = Biquad::HighPass(3000.0);
  Biquad hissHigh = Biquad::LowPass(9000.0);
  AudioBuffer out = AudioBuffer::Mono(Synthesize(kLength, [&](double t) {
    return 0.35 * hissHigh.Process(hissLow.Process(noise.Pink())) * pour(t);
  }));
  Noise grains(64);
  constexpr double kGrainsPerSecond = 220.0;
  for (double at = 0.0; at < kLength;) {
    at += -std::log(1.0 - grains.Uniform(0.0, 0.999)) / kGrainsPerSecond;  // Poisson arrivals
    const double density = pour(at);
    const double keep = grains.Uniform(0.0, 1.0);
    const double hz = grains.Uniform(2500.0, 7000.0);
    const double ring = grains.Uniform(0.012, 0.035);
    const double level = grains.Uniform(0.2, 1.0);
    if (keep > density || at + ring > kLength) continue;
    Oscillator ping(Waveform::Sine, grains.Uniform(0.0, 1.0));
    const auto voice = Synthesize(ring, [&](double t) {
      return ping.Next(hz) * RiseIn(t, 0.0008) * Decay60(t, ring) * FallOut(t, 0.7 * ring, ring);
    });
    MixInto(out, voice, FramesOf(at), static_cast<float>(0.22 * level));
  }
  Reverb(0.3, 0.6, 0.2).Process(out);
  FinishEffect(out);
  return out;
}

AudioBuffer Bite() {
  // Three chomps, each a crackle of muffled noise that crumbles away, the first with a soft thump.
  constexpr double kLength = 0.25;
  struct Chomp {
    double at;
    double level;
  };
  static constexpr Chomp kChomps[] = {{0.0, 1.0}, {0.065, 0.7}, {0.13, 0.45}};
  Noise noise(65);
  Biquad crunchBand = Biquad::BandPass(1800.0, 0.8);
  Biquad soften = Biquad::LowPass(5500.0);
  Oscillator thump;
  double crackle = 0.0;
  AudioBuffer out = AudioBuffer::Mono(Synthesize(kLength, [&](double t) {
    // Crackle: the loudness jumps to a new random level every couple of milliseconds.
    if (FramesOf(t) % 90 == 0) crackle = noise.Uniform(0.15, 1.0);
    double env = 0.0;
    for (const auto& c : kChomps) {
      const double local = t - c.at;
      if (local >= 0.0) env += c.level * RiseIn(local, 0.002) * Decay60(local, 0.09);
    }
    const double crunch = crunchBand.Process(noise.White()) * crackle * env;
    const double jaw = thump.Next(ExpGlide(160.0, 70.0, t / 0.05)) * RiseIn(t, 0.002) * Decay60(t, 0.12);
    return soften.Process(static_cast<float>(1.6 * crunch + 0.35 * jaw));
  }));
  FinishEffect(out);
  return out;
}

}  // namespace sugarcloud::sound
