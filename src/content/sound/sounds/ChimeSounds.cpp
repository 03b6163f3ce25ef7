#include "content/sound/sounds/ChimeSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "content/sound/synth/Biquad.h"
#include "content/sound/synth/Curves.h"
#include "content/sound/synth/Envelope.h"
#include "content/sound/synth/Instrument.h"
#include "content/sound/synth/Mastering.h"
#include "content/sound/synth/Mixer.h"
#include "content/sound/synth/Noise.h"
#include "content/sound/synth/Oscillator.h"
#include "content/sound/synth/Reverb.h"
#include "content/sound/synth/Score.h"

namespace sugarcloud::sound {
namespace {

double Hz(std::string_view note) { return Score::Hz(Score::Midi(note)); }

struct Hit {
  std::string_view note;
  double at;        ///< seconds
  double velocity;  ///< 0..1
};

// Strikes each hit on `instrument`, damping every note so the clip has rung out by `length`.
void Play(AudioBuffer& out, const Instrument& instrument, const std::vector<Hit>& hits, double length,
          float gain) {
  for (const auto& h : hits) {
    const double gate = std::max(0.02, length - h.at - instrument.Release() - 0.03);
    MixInto(out, instrument.Strike(Hz(h.note), gate, h.velocity), FramesOf(h.at), gain);
  }
}

// Tiny high glints at seeded moments, drawn from a pentatonic set so they never clash.
void Glints(AudioBuffer& out, int count, double from, double to, float gain, std::uint64_t seed) {
  static constexpr std::array<std::string_view, 6> kHigh{"C7", "D7", "E7", "G7", "A7", "C8"};
  Noise pick(seed);
  const Instrument glock = Instrument::Glockenspiel();
  for (int i = 0; i < count; ++i) {
    const double at = from + (to - from) * (i + pick.Uniform(0.0, 0.8)) / count;
    const auto note = kHigh[static_cast<std::size_t>(pick.Below(static_cast<int>(kHigh.size())))];
    MixInto(out, glock.Strike(Hz(note), 0.12, pick.Uniform(0.35, 0.7)), FramesOf(at), gain);
  }
}

// A soft horn for the fanfare: a few harmonics that open up on the attack, with a slow vibrato.
std::vector<float> Horn(double hz, double gate) {
  const Envelope env(0.03, 0.6, 0.65, 0.12);
  Oscillator vibrato;
  std::array<Oscillator, 6> harmonics;
  return Synthesize(env.End(gate), [&](double t) {
    const double wobble = 1.0 + 0.004 * vibrato.Next(5.5) * SmoothStep((t - 0.12) / 0.2);
    const double open = 0.35 + 0.65 * Decay60(t, 0.5);  // brighter at the stroke, mellow after
    double s = 0.0;
    for (std::size_t n = 0; n < harmonics.size(); ++n) {
      const double k = static_cast<double>(n + 1);
      s += harmonics[n].Next(hz * k * wobble) * std::pow(open, k - 1.0) / k;
    }
    return 0.6 * s * env.At(t, gate);
  });
}

AudioBuffer Clip(double seconds) { return AudioBuffer(1, FramesOf(seconds)); }

}  // namespace

AudioBuffer SelectStick() {
  // Two bright celesta notes leaping up, with a dusting of glints.
  constexpr double kLength = 0.75;
  AudioBuffer out = Clip(kLength);
  Play(out, Instrument::Celesta(), {{"A6", 0.0, 0.8}, {"E7", 0.075, 0.9}}, kLength, 0.6f);
  Glints(out, 5, 0.13, 0.4, 0.16f, 51);
  Reverb(0.45, 0.4, 0.35).Process(out);
  FinishEffect(out);
  return out;
}

AudioBuffer SelectFlavor() {
  // A lower, sweeter twinkle: a glockenspiel turn around G6 with a trembling afterglow.
  constexpr double kLength = 0.8;
  AudioBuffer out = Clip(kLength);
  Play(out, Instrument::Glockenspiel(), {{"G6", 0.0, 0.8}, {"E6", 0.08, 0.7}, {"C7", 0.16, 0.85}, {"G6", 0.27, 0.6}},
       kLength, 0.5f);
  Oscillator tremolo;
  auto& s = out.Channel(0);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double depth = 0.3 * SmoothStep((static_cast<double>(i) / kSampleRate - 0.25) / 0.15);
    s[i] *= static_cast<float>(1.0 - depth * (0.5 + 0.5 * tremolo.Next(11.0)));
  }
  Reverb(0.5, 0.45, 0.3).Process(out);
  FinishEffect(out);
  return out;
}

AudioBuffer SelectDecoration() {
  // A quick bubble pop that turns into a single sparkle.
  constexpr double kLength = 0.35;
  Oscillator pop;
  AudioBuffer out = AudioBuffer::Mono(Synthesize(kLength, [&](double t) {
    return 0.5 * pop.Next(ExpGlide(1400.0, 650.0, t / 0.025)) * RiseIn(t, 0.0015) * Decay60(t, 0.07);
  }));
  Play(out, Instrument::Glockenspiel(), {{"C7", 0.02, 0.8}}, kLength, 0.45f);
  Play(out, Instrument::Celesta(), {{"E7", 0.07, 0.5}, {"G7", 0.11, 0.45}, {"C8", 0.15, 0.4}}, kLength, 0.25f);
  Reverb(0.3, 0.4, 0.25).Process(out);
  FinishEffect(out);
  return out;
}

AudioBuffer CottonDone() {
  // "Ding-ding-ding-DING": a bell arpeggio up to the octave, over a warm marimba note.
  constexpr double kLength = 1.2;
  AudioBuffer out = Clip(kLength);
  Play(out, Instrument::Bell(), {{"C6", 0.0, 0.7}, {"E6", 0.1, 0.72}, {"G6", 0.2, 0.76}, {"C7", 0.32, 0.95}}, kLength,
       0.4f);
  Play(out, Instrument::Marimba(), {{"C5", 0.32, 0.8}, {"G4", 0.32, 0.6}}, kLength, 0.35f);
  Reverb(0.55, 0.4, 0.35).Process(out);
  FinishEffect(out);
  return out;
}

AudioBuffer Coins() {
  // The classic two-note coin, then two smaller coins answering, quieter each time.
  constexpr double kLength = 0.75;
  AudioBuffer out = Clip(kLength);
  Play(out, Instrument::Coin(),
       {{"B6", 0.0, 0.85}, {"E7", 0.065, 1.0}, {"C7", 0.2, 0.6}, {"F7", 0.255, 0.7}, {"D7", 0.36, 0.4},
        {"G7", 0.41, 0.45}},
       kLength, 0.5f);
  Reverb(0.35, 0.5, 0.25).Process(out);
  FinishEffect(out);
  return out;
}

AudioBuffer UnlockedDecoration() {
  // A little "ta-ta-ta-taaa" on soft horns, a chord under the last note, sparkles on top.
  constexpr double kLength = 1.5;
  AudioBuffer out = Clip(kLength);
  const std::array<Hit, 4> rise{{{"G4", 0.0, 0.7}, {"C5", 0.1, 0.75}, {"E5", 0.2, 0.8}, {"G5", 0.3, 1.0}}};
  for (std::size_t i = 0; i < rise.size(); ++i) {
    const bool last = i + 1 == rise.size();
    MixInto(out, Horn(Hz(rise[i].note), last ? 0.85 : 0.07), FramesOf(rise[i].at),
            static_cast<float>(0.35 * rise[i].velocity));
  }
  MixInto(out, Horn(Hz("C5"), 0.8), FramesOf(0.32), 0.16f);
  MixInto(out, Horn(Hz("E5"), 0.8), FramesOf(0.32), 0.14f);
  Play(out, Instrument::Marimba(), {{"C4", 0.3, 0.8}}, kLength, 0.35f);
  Play(out, Instrument::Celesta(), {{"C7", 0.36, 0.6}, {"E7", 0.43, 0.6}, {"G7", 0.5, 0.6}, {"C8", 0.57, 0.55}},
       kLength, 0.2f);
  Glints(out, 4, 0.7, 1.0, 0.1f, 52);
  Reverb(0.55, 0.4, 0.35).Process(out);
  FinishEffect(out);
  return out;
}

AudioBuffer EatingCompleted() {
  // "All gone!": a skipping marimba tune that lands on a ringing chord with glints.
  constexpr double kLength = 2.0;
  AudioBuffer out = Clip(kLength);
  const Instrument marimba = Instrument::Marimba();
  Play(out, marimba,
       {{"C6", 0.0, 0.75}, {"G5", 0.14, 0.65}, {"C6", 0.28, 0.7}, {"E6", 0.42, 0.75}, {"G6", 0.56, 0.8}}, 0.75, 0.45f);
  Play(out, Instrument::MusicBox(), {{"C7", 0.8, 0.9}}, kLength, 0.35f);
  Play(out, marimba, {{"C6", 0.8, 0.8}, {"E6", 0.8, 0.7}, {"G6", 0.8, 0.7}, {"C4", 0.8, 0.9}, {"G4", 0.8, 0.6}},
       kLength, 0.3f);
  Glints(out, 6, 0.9, 1.4, 0.12f, 53);
  Reverb(0.55, 0.4, 0.35).Process(out);
  FinishEffect(out);
  return out;
}

}  // namespace sugarcloud::sound
