#include "content/sound/sounds/Music.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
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

// 105 beats a minute is exactly 25200 samples a beat, so every bar and the loop itself
// fall on whole samples.
constexpr double kBpm = 105.0;
constexpr int kBeatsPerBar = 4;

struct Chord {
  std::string_view name;
  std::array<std::string_view, 3> voicing;  ///< close voicing around middle C
  std::string_view root;
  std::string_view fifth;
};

constexpr std::array<Chord, 6> kChords{{
    {"C", {"C4", "E4", "G4"}, "C3", "G2"},
    {"Am", {"C4", "E4", "A4"}, "A2", "E3"},
    {"F", {"C4", "F4", "A4"}, "F2", "C3"},
    {"G", {"D4", "G4", "B4"}, "G2", "D3"},
    {"Em", {"E4", "G4", "B4"}, "E2", "B2"},
    {"Dm", {"D4", "F4", "A4"}, "D3", "A2"},
}};

struct Bar {
  std::string_view firstHalf;   ///< chord for beats 1-2
  std::string_view secondHalf;  ///< chord for beats 3-4
  std::string_view melody;
};

// A: a tune that climbs and comes home (bars 1-8). B: the same band livelier, ending on G so
// the last bar leads straight back into the first.
constexpr std::array<Bar, 16> kBars{{
    {"C", "C", "E5:1 G5:1 C6:1.5 G5:.5"},
    {"Am", "Am", "A5:1 G5:.5 E5:.5 C5:1 E5:1"},
    {"F", "F", "F5:1 A5:1 C6:1 A5:1"},
    {"G", "G", "G5:1.5 F5:.5 E5:1 D5:1"},
    {"C", "C", "E5:1 G5:1 C6:1.5 D6:.5"},
    {"Am", "Am", "E6:1 D6:.5 C6:.5 A5:2"},
    {"Dm", "G", "F5:1 A5:1 B5:1 D6:1"},
    {"C", "C", "C6:2 r:1 G5:.5 A5:.5"},
    {"F", "F", "A5:1.5 G5:.5 F5:1 A5:1"},
    {"G", "G", "G5:1.5 A5:.5 B5:1 G5:1"},
    {"Em", "Em", "B5:1 G5:1 E5:1 G5:1"},
    {"Am", "Am", "A5:1.5 B5:.5 C6:1 E6:1"},
    {"F", "F", "C6:1 A5:1 F5:1 A5:1"},
    {"C", "C", "G5:1 E5:1 C6:1.5 G5:.5"},
    {"Dm", "Dm", "F5:1 E5:.5 F5:.5 A5:1 D6:1"},
    {"G", "G", "B5:1.5 A5:.5 G5:1 F5:.5 D5:.5"},
}};
constexpr std::size_t kSecondSection = 8;

const Chord& ChordNamed(std::string_view name) {
  for (const auto& c : kChords)
    if (c.name == name) return c;
  throw std::invalid_argument("unknown chord '" + std::string(name) + "'");
}

struct Part {
  std::vector<Note> notes;
  void Add(std::string_view name, double beat, double beats, double velocity) {
    notes.push_back({Score::Midi(name), beat, beats, velocity});
  }
};

struct Arrangement {
  Part melody, sparkle, bass, chords, pad, shaker;
};

Arrangement Arrange() {
  Arrangement a;
  Noise feel(71);  // small velocity differences keep the band from sounding mechanical
  const auto humanize = [&](double v) { return Clamp01(v + feel.Uniform(-0.05, 0.05)); };
  for (std::size_t b = 0; b < kBars.size(); ++b) {
    const Bar& bar = kBars[b];
    const double start = static_cast<double>(b * kBeatsPerBar);
    const bool lively = b >= kSecondSection;

    const std::size_t first = a.melody.notes.size();
    const double end = Score::Append(a.melody.notes, bar.melody, start, 0.75);
    if (std::abs(end - start - kBeatsPerBar) > 1e-9)
      throw std::invalid_argument("melody of bar " + std::to_string(b + 1) + " is not four beats");
    for (std::size_t i = first; i < a.melody.notes.size(); ++i) {
      Note& n = a.melody.notes[i];
      const bool downbeat = std::abs(n.beat - start) < 1e-9;
      n.velocity = humanize(downbeat ? 0.85 : 0.72);
      if (lively) a.sparkle.notes.push_back({n.midi + 12, n.beat, n.beats, n.velocity * 0.8});
    }

    for (int half = 0; half < 2; ++half) {
      const Chord& chord = ChordNamed(half == 0 ? bar.firstHalf : bar.secondHalf);
      const double h = start + 2.0 * half;
      a.bass.Add(chord.root, h, 0.95, humanize(0.85));
      a.bass.Add(chord.fifth, h + 1.0, 0.9, humanize(lively ? 0.65 : 0.5));
      for (const auto& v : chord.voicing) a.pad.Add(v, h, 2.0, 0.8);
      if (!lively) {
        // Off-beat "pah" chords answering the bass's "oom".
        for (const auto& v : chord.voicing) a.chords.Add(v, h + 1.0, 0.5, humanize(0.6));
      } else {
        // Broken chord in eighths: low, middle, high, middle…
        static constexpr int kPattern[4] = {0, 1, 2, 1};
        for (int e = 0; e < 4; ++e)
          a.chords.Add(chord.voicing[static_cast<std::size_t>(kPattern[e])], h + 0.5 * e, 0.5,
                       humanize(e == 0 ? 0.7 : 0.55));
      }
    }
    for (int e = 0; e < 8; ++e) a.shaker.Add("C4", start + 0.5 * e, 0.25, humanize(e % 2 == 1 ? 0.8 : 0.35));
  }
  return a;
}

void Perform(AudioBuffer& out, const Score& score, const Part& part, const Instrument& instrument, double ringBeats,
             int transpose, float gain, float pan) {
  for (const auto& n : part.notes) {
    const double gate = (n.beats + ringBeats) * score.BeatSeconds();
    MixInto(out, instrument.Strike(Score::Hz(n.midi + transpose), gate, n.velocity), score.FrameOf(n.beat), gain, pan);
  }
}

// A soft reed-organ pad under the band: it fills the space between the struck notes, so the
// music flows instead of ticking. Slow attack, long overlapping release.
void Hum(AudioBuffer& out, const Score& score, const Part& part, float gain, float pan) {
  const Envelope env(0.15, 1.5, 0.7, 0.45);
  for (const auto& n : part.notes) {
    const double hz = Score::Hz(n.midi);
    const double gate = n.beats * score.BeatSeconds() - 0.1;
    Oscillator fundamental, octave, shimmer;
    const auto voice = Synthesize(env.End(gate), [&](double t) {
      const double s = fundamental.Next(hz) + 0.25 * octave.Next(2.0 * hz) + 0.1 * shimmer.Next(hz * 1.003);
      return s * env.At(t, gate) * n.velocity;
    });
    MixInto(out, voice, score.FrameOf(n.beat), gain, pan);
  }
}

// A soft shaker: a puff of high noise. Each hit has its own seed, so no two are alike.
void Shake(AudioBuffer& out, const Score& score, const Part& part, float gain, float pan) {
  std::uint64_t seed = 700;
  for (const auto& n : part.notes) {
    Noise noise(seed++);
    Biquad band = Biquad::BandPass(7000.0, 1.2);
    const auto voice = Synthesize(0.07, [&](double t) {
      return band.Process(noise.White()) * RiseIn(t, 0.004) * Decay60(t, 0.06) * FallOut(t, 0.05, 0.07);
    });
    MixInto(out, voice, score.FrameOf(n.beat), static_cast<float>(gain * n.velocity), pan);
  }
}

}  // namespace

AudioBuffer GameplayMusic() {
  const Score score(kBpm, kBeatsPerBar);
  const std::size_t loop = score.BarFrames() * kBars.size();
  const Arrangement a = Arrange();

  AudioBuffer out(2, loop);
  Perform(out, score, a.melody, Instrument::MusicBox(), 1.5, 0, 0.42f, -0.15f);
  Perform(out, score, a.sparkle, Instrument::Glockenspiel(), 0.25, 0, 0.1f, 0.4f);
  Perform(out, score, a.bass, Instrument::SoftBass(), 0.0, 0, 0.36f, 0.0f);
  Perform(out, score, a.chords, Instrument::Marimba(), 0.3, 0, 0.16f, 0.3f);
  Hum(out, score, a.pad, 0.05f, -0.05f);
  Shake(out, score, a.shaker, 0.05f, -0.35f);

  // Room for the reverb tail past the last notes; then everything past the loop point wraps
  // onto the start, which is what a listener hears when the loop comes around.
  out.Resize(out.Frames() + FramesOf(1.5));
  Reverb(0.6, 0.45, 0.3).Process(out);
  FoldLoop(out, loop);
  // Begin a few milliseconds before the first downbeat, where the tail is quietest.
  StartAtQuietFrame(out, FramesOf(0.008));
  FinishLoop(out, kMusicLoudness);
  return out;
}

}  // namespace sugarcloud::sound
