#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace sugarcloud::sound {

/// One note of a part, placed in beats.
struct Note {
  int midi;         ///< MIDI note number, 69 = A4
  double beat;      ///< onset, in beats from the start of the piece
  double beats;     ///< written length, in beats
  double velocity;  ///< 0..1
};

/// Tempo and note names: turns written parts into frames and frequencies.
class Score {
public:
  explicit Score(double bpm, int beatsPerBar = 4);

  double BeatSeconds() const { return 60.0 / bpm; }
  /// Frame of a beat, rounded to the nearest sample.
  std::size_t FrameOf(double beat) const;
  std::size_t BarFrames() const { return FrameOf(beatsPerBar); }
  int BeatsPerBar() const { return beatsPerBar; }

  /// "C4" = 60, "F#5", "Bb3"; throws std::invalid_argument for anything else.
  static int Midi(std::string_view name);
  /// Equal-tempered frequency in hertz.
  static double Hz(int midi);

  /// Appends a part written as "E5:1 G5:.5 r:1 …" (name:beats, r for a rest) laid end to end
  /// from `startBeat`. Returns the beat after the last token; throws on a malformed token.
  static double Append(std::vector<Note>& out, std::string_view line, double startBeat, double velocity);

private:
  double bpm;
  int beatsPerBar;
};

}  // namespace sugarcloud::sound
