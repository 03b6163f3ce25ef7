#pragma once
// The last step of every sound: the same loudness for all effects, a safe peak, clean edges.
#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {

/// No sample of any file goes above this (about -3 dBFS).
inline constexpr float kPeakCeiling = 0.7f;
/// Loudness every effect is brought to (see Loudness).
inline constexpr double kEffectLoudness = 0.13;
/// The music sits under the effects.
inline constexpr double kMusicLoudness = 0.095;

/// Perceived level of a one-shot sound: the loudest 100 ms after a rough ear weighting (less
/// bass, a little more presence), as an RMS value.
double Loudness(const AudioBuffer& buffer);
/// Perceived level of a loop: the same weighting, averaged over the whole buffer.
double AverageLoudness(const AudioBuffer& buffer);

/// For one-shot effects: fades the first few milliseconds in from exactly zero and the last
/// ones out to exactly zero, then sets the loudness to `target`, lowered if the peak would
/// pass kPeakCeiling.
void FinishEffect(AudioBuffer& buffer, double target = kEffectLoudness);

/// For loops: sets the average loudness to `target` (lowered for the peak ceiling), with no
/// fades, which would put a dip at the seam.
void FinishLoop(AudioBuffer& buffer, double target);

}  // namespace sugarcloud::sound
