#pragma once
// Placing rendered voices into a buffer, and folding a loop's overhang back onto its start.
#include <cstddef>
#include <vector>

#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {

/// Adds `voice` into `dst` from `startFrame` on, growing `dst` when the voice rings past its
/// end. `pan` runs from -1 (left) to +1 (right), equal power; a mono `dst` ignores it.
void MixInto(AudioBuffer& dst, const std::vector<float>& voice, std::size_t startFrame, float gain, float pan = 0.0f);

/// Makes `buffer` exactly `loopFrames` long and periodic: everything after the loop point is
/// added onto the start, as if the piece had been playing around and around.
void FoldLoop(AudioBuffer& buffer, std::size_t loopFrames);

/// Rotates a periodic `buffer` so that it begins at the quietest frame among its last
/// `searchFrames`: the first play then starts near a zero crossing instead of with a tick,
/// and the loop still meets itself exactly. Returns how many frames earlier it now starts.
std::size_t StartAtQuietFrame(AudioBuffer& buffer, std::size_t searchFrames);

/// Calls `sampleAt(t)` for each frame of `seconds` (t in seconds) and collects the results.
template <class SampleAt>
std::vector<float> Synthesize(double seconds, SampleAt&& sampleAt) {
  std::vector<float> out(FramesOf(seconds));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(sampleAt(static_cast<double>(i) / kSampleRate));
  return out;
}

}  // namespace sugarcloud::sound
