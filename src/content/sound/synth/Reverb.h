#pragma once
#include <cstddef>
#include <vector>

#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {

/// A small room (Schroeder/Freeverb style: parallel damped combs, then all-passes).
/// Up to a roomSize of about 0.6 its tail falls 60 dB within 1.5 s, short enough for a
/// looped piece to fold it back onto its start.
class Reverb {
public:
  /// roomSize 0..1 (longer tail), damping 0..1 (darker tail), wet: level of the room added
  /// to the dry signal.
  Reverb(double roomSize, double damping, double wet);

  /// Adds the room to `buffer` in place; mono stays mono, stereo gets a wider right side.
  /// The buffer is not lengthened: leave silence at the end for the tail.
  void Process(AudioBuffer& buffer) const;

private:
  void ProcessChannel(const std::vector<float>& input, std::vector<float>& out, std::size_t spread) const;

  double feedback;
  double damping;
  double wet;
};

}  // namespace sugarcloud::sound
