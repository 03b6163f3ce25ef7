/*
 * Reads note names and written parts into notes placed in beats, and converts beats to frames and
 * note numbers to hertz. A part is parsed token by token with a running beat, and the returned
 * beat can serve as the start of the next part.
 */
#include "content/sound/synth/Score.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {

Score::Score(double bpm, int beatsPerBar) : bpm(bpm), beatsPerBar(beatsPerBar) {}

// Converts from the start of the piece each time, so rounding errors do not add up from note to
// note.
std::size_t Score::FrameOf(double beat) const { return FramesOf(beat * BeatSeconds()); }

int Score::Midi(std::string_view name) {
  // Counted from C, because octave numbers change at C and not at A.
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const auto bad = [&] { return std::invalid_argument("bad note name '" + std::string(name) + "'"); };
  if (name.size() < 2) throw bad();
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') throw bad();
  int semitone = kSemitone[letter - 'A'];
  std::size_t pos = 1;
  if (name[pos] == '#') {
    ++semitone;
    ++pos;
  } else if (name[pos] == 'b') {
    // May drop below the octave: Cb4 gives -1 and ends up as 59, the B below C4.
    --semitone;
    ++pos;
  }
  int octave = 0;
  const char* first = name.data() + pos;
  const char* last = name.data() + name.size();
  const auto [end, err] = std::from_chars(first, last, octave);
  // The number must use up the rest of the name, so "C4x" fails. from_chars accepts a minus sign,
  // hence the check for negative octaves.
  if (err != std::errc() || end != last || first == last || octave < 0 || octave > 9) throw bad();
  return 12 * (octave + 1) + semitone;
}

double Score::Hz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double Score::Append(std::vector<Note>& out, std::string_view line, double startBeat, double velocity) {
  double beat = startBeat;
  while (!line.empty()) {
    const auto space = line.find(' ');
    const std::string_view token = line.substr(0, space);
    line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    // Repeated spaces yield empty tokens, which are skipped. Other blanks, such as tabs, do not
    // separate tokens.
    if (token.empty()) continue;
    const auto colon = token.find(':');
    if (colon == std::string_view::npos) throw std::invalid_argument("note without length '" + std::string(token) + "'");
    // from_chars for double wants a leading digit; ".5" is written often enough to allow it.
    std::string length;
    if (colon + 1 < token.size() && token[colon + 1] == '.') length = "0";
    length.append(token.substr(colon + 1));
    double beats = 0.0;
    const auto [end, err] = std::from_chars(length.data(), length.data() + length.size(), beats);
    if (err != std::errc() || end != length.data() + length.size() || beats <= 0.0)
      throw std::invalid_argument("bad note length '" + std::string(token) + "'");
    const std::string_view name = token.substr(0, colon);
    if (name != "r") out.push_back({Midi(name), beat, beats, velocity});
    // Rests move the beat too: "E5:1 r:1 G5:.5" from beat 0 puts G5 at 2 and returns 2.5.
    beat += beats;
  }
  return beat;
}

}  // namespace sugarcloud::sound
