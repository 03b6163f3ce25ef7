#pragma once

namespace sugarcloud::sound {

/// Attack-decay-sustain-release level. It starts at exactly 0 and returns to exactly 0 at
/// End(gate), with raised-cosine edges, so a note shaped by it can never click.
class Envelope {
public:
  /// attack and release in seconds; decay is the time to fall 60 dB towards `sustain` (0..1).
  Envelope(double attack, double decay, double sustain, double release);
  /// A struck sound: no sustain, decays from the end of the attack.
  static Envelope Strike(double attack, double decay, double release);

  /// Level at `t` seconds for a note held `gate` seconds.
  double At(double t, double gate) const;
  /// When the level reaches zero for a note held `gate` seconds.
  double End(double gate) const { return gate + release; }

private:
  double Held(double t) const;

  double attack;
  double decay;
  double sustain;
  double release;
};

}  // namespace sugarcloud::sound
