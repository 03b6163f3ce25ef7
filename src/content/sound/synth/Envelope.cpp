/*
 * Computes a note's level at a given time directly from that time and the gate, keeping no state
 * between calls.
 */
#include "content/sound/synth/Envelope.h"

#include <algorithm>

#include "content/sound/synth/Curves.h"

namespace sugarcloud::sound {

Envelope::Envelope(double attack, double decay, double sustain, double release)
    : attack(std::max(attack, 1e-4)),
      decay(std::max(decay, 1e-4)),
      sustain(Clamp01(sustain)),
      release(std::max(release, 1e-3)) {}

Envelope Envelope::Strike(double attack, double decay, double release) {
  return Envelope(attack, decay, 0.0, release);
}

double Envelope::Held(double t) const {
  if (t < attack) return RiseIn(t, attack);
  return sustain + (1.0 - sustain) * Decay60(t - attack, decay);
}

double Envelope::At(double t, double gate) const {
  if (t <= 0.0 || t >= End(gate)) return 0.0;
  if (t < gate) return Held(t);
  // The release starts from the level reached at the gate, so a note let go during its attack
  // fades from there without a jump.
  return Held(gate) * FallOut(t, gate, gate + release);
}

}  // namespace sugarcloud::sound
