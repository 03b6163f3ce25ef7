/*
 * Produces waveform samples from a phase counted in cycles, reading sines from a table built on
 * first use. An oscillator returns the sample at its current phase and then advances, so frequency
 * changes never make the phase jump.
 */
#include "content/sound/synth/Oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {
namespace {

constexpr int kTableSize = 4096;

// A table keeps unoptimised and sanitizer builds of the generator fast enough for every build.
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    // The extra entry closes the cycle, so interpolation from slot 4095 can read the next one
    // without wrapping.
    for (int i = 0; i <= kTableSize; ++i)
      t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
    return t;
  }();
  return table;
}

}  // namespace

Oscillator::Oscillator(Waveform shape, double startPhase) : shape(shape), phase(startPhase) {}

float Oscillator::Next(double hz) {
  const float out = Shape(shape, phase);
  phase += hz / kSampleRate;
  // Dropping whole cycles keeps the phase small and its precision steady over long notes.
  phase -= std::floor(phase);
  return out;
}

float Oscillator::Sine(double phase) {
  // Phase 1.25 becomes 0.25 * 4096 = slot 1024, the crest of the sine.
  const double p = (phase - std::floor(phase)) * kTableSize;
  const auto i = static_cast<std::size_t>(p);
  const auto frac = static_cast<float>(p - static_cast<double>(i));
  const auto& t = SineTable();
  return t[i] + (t[i + 1] - t[i]) * frac;
}

float Oscillator::Shape(Waveform shape, double phase) {
  switch (shape) {
    case Waveform::Sine:
      return Sine(phase);
    case Waveform::Triangle: {
      const double p = phase - std::floor(phase);
      // Starts at 0 and rises, in step with the sine: 0.25 gives 1, 0.5 gives 0 and 0.75 gives -1.
      return static_cast<float>(p < 0.25 ? 4.0 * p : p < 0.75 ? 2.0 - 4.0 * p : 4.0 * p - 4.0);
    }
    case Waveform::SoftSquare: {
      // tanh(2.5) is about 0.987; dividing by it brings the crests back to 1.
      static const float norm = static_cast<float>(1.0 / std::tanh(2.5));
      return std::tanh(2.5f * Sine(phase)) * norm;
    }
  }
  return 0.0f;
}

}  // namespace sugarcloud::sound
