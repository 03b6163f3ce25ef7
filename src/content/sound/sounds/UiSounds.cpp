#include "content/sound/sounds/UiSounds.h"

#include <cmath>

#include "content/sound/synth/Biquad.h"
#include "content/sound/synth/Curves.h"
#include "content/sound/synth/Mastering.h"
#include "content/sound/synth/Mixer.h"
#include "content/sound/synth/Noise.h"
#include "content/sound/synth/Oscillator.h"
#include "content/sound/synth/Reverb.h"

namespace sugarcloud::sound {
namespace {

// A water-drop bubble: a short sine whose pitch jumps up as it pops.
std::vector<float> Bubble(double hz, double seconds) {
  Oscillator osc;
  return Synthesize(seconds, [&](double t) {
    const double x = t / seconds;
    return osc.Next(ExpGlide(hz, hz * 1.6, x)) * RiseIn(t, 0.002) * FallOut(t, 0.3 * seconds, seconds);
  });
}

// Pop-ups open and close with the same bubbly whoosh, one rising, one falling.
AudioBuffer BubbleSweep(bool rising, std::uint64_t seed) {
  constexpr double kLength = 0.42;
  const double toneFrom = rising ? 330.0 : 1250.0;
  const double toneTo = rising ? 1250.0 : 330.0;
  const double airFrom = rising ? 600.0 : 3000.0;
  const double airTo = rising ? 3000.0 : 600.0;
  Oscillator tone, wobble(Waveform::Sine, 0.25);
  Biquad air = Biquad::BandPass(airFrom, 1.4);
  Noise noise(seed);
  AudioBuffer out = AudioBuffer::Mono(Synthesize(kLength, [&](double t) {
    const double x = t / kLength;
    // The wobble is what makes the glide sound wet rather than like a siren.
    const double hz = ExpGlide(toneFrom, toneTo, SmoothStep(x)) * (1.0 + 0.05 * wobble.Next(19.0));
    const double toneLevel = RiseIn(t, 0.02) * FallOut(x, rising ? 0.55 : 0.35, 1.0);
    air.SetBandPass(ExpGlide(airFrom, airTo, x), 1.4);
    const double airLevel = Swell(x, rising ? 0.6 : 0.3);
    return 0.55 * tone.Next(hz) * toneLevel + 0.9 * air.Process(noise.Pink()) * airLevel;
  }));
  // A few little bubbles ride on the sweep, climbing or sinking with it.
  const double bubbleHz[3] = {700.0, 1000.0, 1400.0};
  for (int k = 0; k < 3; ++k) {
    const int step = rising ? k : 2 - k;
    const double at = 0.06 + 0.09 * k;
    MixInto(out, Bubble(bubbleHz[step], 0.045), FramesOf(at), 0.35f);
  }
  Reverb(0.3, 0.5, 0.25).Process(out);
  FinishEffect(out);
  return out;
}

// A soft band of air sweeping between two pitches, with a quiet tone giving it a body.
AudioBuffer Swish(double seconds, double airFrom, double airTo, double toneFrom, double toneTo, double peakAt,
                  double toneLevel, std::uint64_t seed) {
  Biquad air = Biquad::BandPass(airFrom, 0.9);
  Biquad soften = Biquad::LowPass(4500.0);
  Oscillator tone(Waveform::Triangle);
  Noise noise(seed);
  AudioBuffer out = AudioBuffer::Mono(Synthesize(seconds, [&](double t) {
    const double x = t / seconds;
    air.SetBandPass(ExpGlide(airFrom, airTo, x), 0.9);
    const double level = Swell(x, peakAt);
    const double body = tone.Next(ExpGlide(toneFrom, toneTo, SmoothStep(x))) * toneLevel;
    return soften.Process(static_cast<float>(1.3 * air.Process(noise.Pink()) * level + body * level));
  }));
  FinishEffect(out);
  return out;
}

// A gentle slide whistle: a rounded tone gliding an octave, with a breath of air following it.
AudioBuffer Slide(bool rising, std::uint64_t seed) {
  constexpr double kLength = 0.38;
  const double from = rising ? 340.0 : 700.0;
  const double to = rising ? 700.0 : 340.0;
  Oscillator tone, overtone;
  Biquad breath = Biquad::BandPass(2 * from, 2.0);
  Noise noise(seed);
  AudioBuffer out = AudioBuffer::Mono(Synthesize(kLength, [&](double t) {
    const double x = t / kLength;
    const double hz = ExpGlide(from, to, SmoothStep(x));
    const double level = RiseIn(t, 0.02) * FallOut(x, 0.6, 1.0);
    breath.SetBandPass(2 * hz, 2.0);
    const double voice = tone.Next(hz) + 0.18 * overtone.Next(2 * hz);
    return level * (0.6 * voice + 0.5 * breath.Process(noise.Pink()));
  }));
  Reverb(0.25, 0.5, 0.2).Process(out);
  FinishEffect(out);
  return out;
}

}  // namespace

AudioBuffer ButtonClick() {
  // A rounded "pop": a falling sine blip over a tiny muffled tick, no sharp edges.
  constexpr double kLength = 0.11;
  Oscillator body;
  Biquad tickTone = Biquad::LowPass(2500.0);
  Noise noise(11);
  AudioBuffer out = AudioBuffer::Mono(Synthesize(kLength, [&](double t) {
    const double hz = ExpGlide(1000.0, 480.0, t / 0.03);
    const double pop = body.Next(hz) * RiseIn(t, 0.0015) * Decay60(t, 0.1);
    const double tick = tickTone.Process(noise.White()) * RiseIn(t, 0.0005) * Decay60(t, 0.012);
    return pop + 0.3 * tick;
  }));
  FinishEffect(out);
  return out;
}

AudioBuffer PopUpShow() { return BubbleSweep(true, 21); }
AudioBuffer PopUpHide() { return BubbleSweep(false, 22); }

AudioBuffer ShowShelf() { return Swish(0.45, 320.0, 1400.0, 180.0, 260.0, 0.4, 0.18, 31); }
AudioBuffer MenuHide() { return Swish(0.36, 2200.0, 450.0, 520.0, 260.0, 0.15, 0.25, 32); }

AudioBuffer ShowDecorationMenu() { return Slide(true, 41); }
AudioBuffer HideDecorationMenu() { return Slide(false, 42); }

// "Uh-uh": two soft hummed notes, the second lower, said kindly.
AudioBuffer GateNo() {
  constexpr double kNote = 0.17, kGap = 0.05, kLength = 2 * kNote + kGap + 0.12;
  Oscillator tone(Waveform::Triangle), overtone;
  Biquad soften = Biquad::LowPass(2200.0);
  AudioBuffer out = AudioBuffer::Mono(Synthesize(kLength, [&](double t) {
    const bool second = t >= kNote + kGap;
    const double local = second ? t - kNote - kGap : t;
    if (!second && t >= kNote) return 0.0f;
    const double hz = second ? ExpGlide(330.0, 300.0, local / kNote) : 392.0;
    const double level = RiseIn(local, 0.03) * FallOut(local, 0.6 * kNote, second ? kNote + 0.1 : kNote);
    return soften.Process(static_cast<float>(level * (0.7 * tone.Next(hz) + 0.2 * overtone.Next(2 * hz))));
  }));
  Reverb(0.2, 0.5, 0.15).Process(out);
  FinishEffect(out);
  return out;
}

}  // namespace sugarcloud::sound
