#pragma once
#include <vector>

namespace sugarcloud::sound {

/// One sine component of a struck tone.
struct Partial {
  double ratio;  ///< frequency as a multiple of the note's
  double level;  ///< relative amplitude
  double t60;    ///< seconds to fade by 60 dB (at A4; higher notes ring shorter)
};

/// A struck or plucked instrument made of decaying partials: music box, marimba, bells.
/// Its notes start and end at exactly zero.
class Instrument {
public:
  /// attack and release in seconds; `brightness` 0..1 is how much softer strokes lose their
  /// upper partials.
  Instrument(std::vector<Partial> partials, double attack, double release, double brightness);

  static Instrument MusicBox();
  static Instrument Marimba();
  static Instrument SoftBass();
  static Instrument Glockenspiel();
  static Instrument Celesta();
  static Instrument Bell();
  /// A small coin: bright, slightly inharmonic, short.
  static Instrument Coin();

  /// One note of `hz`, damped `gate` seconds after the stroke; `velocity` 0..1.
  std::vector<float> Strike(double hz, double gate, double velocity) const;
  /// Seconds a note takes to fall silent once its gate ends.
  double Release() const { return release; }

private:
  std::vector<Partial> partials;
  double attack;
  double release;
  double brightness;
};

}  // namespace sugarcloud::sound
