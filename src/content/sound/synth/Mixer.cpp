/*
 * Adds rendered voices into a shared buffer and turns the result into a seamless loop. Voices may
 * ring past the loop point; folding wraps that overhang onto the start. Rotation comes after
 * folding, because only a periodic buffer keeps its seam when rotated.
 */
#include "content/sound/synth/Mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sugarcloud::sound {

void MixInto(AudioBuffer& dst, const std::vector<float>& voice, std::size_t startFrame, float gain, float pan) {
  if (voice.empty()) return;
  if (dst.Frames() < startFrame + voice.size()) dst.Resize(startFrame + voice.size());
  if (dst.Channels() == 1) {
    auto& out = dst.Channel(0);
    for (std::size_t i = 0; i < voice.size(); ++i) out[startFrame + i] += voice[i] * gain;
    return;
  }
  // Pan -1..1 becomes an angle of 0..90 degrees, and cos² + sin² = 1 keeps the power constant. In
  // the centre each side gets about 0.707 of the gain.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
  const float gains[2] = {gain * static_cast<float>(std::cos(angle)), gain * static_cast<float>(std::sin(angle))};
  for (int ch = 0; ch < std::min(dst.Channels(), 2); ++ch) {
    auto& out = dst.Channel(ch);
    for (std::size_t i = 0; i < voice.size(); ++i) out[startFrame + i] += voice[i] * gains[ch];
  }
}

void FoldLoop(AudioBuffer& buffer, std::size_t loopFrames) {
  if (loopFrames == 0) return;
  for (int ch = 0; ch < buffer.Channels(); ++ch) {
    auto& s = buffer.Channel(ch);
    // The modulo lets a long tail wrap more than once: with a loop of 100 frames, frame 250 lands
    // on 50.
    for (std::size_t i = loopFrames; i < s.size(); ++i) s[i % loopFrames] += s[i];
  }
  buffer.Resize(loopFrames);
}

std::size_t StartAtQuietFrame(AudioBuffer& buffer, std::size_t searchFrames) {
  const std::size_t frames = buffer.Frames();
  searchFrames = std::min(searchFrames, frames);
  if (searchFrames == 0) return 0;
  std::size_t best = frames;  // rotating by the full length is no rotation
  double quietest = 0.0;
  for (std::size_t i = frames - searchFrames; i < frames; ++i) {
    double level = 0.0;
    for (int ch = 0; ch < buffer.Channels(); ++ch) level += std::fabs(buffer.Channel(ch)[i]);
    // The first candidate is taken whatever its level; among equally quiet frames the earliest
    // wins.
    if (best == frames || level < quietest) {
      best = i;
      quietest = level;
    }
  }
  for (int ch = 0; ch < buffer.Channels(); ++ch) {
    auto& s = buffer.Channel(ch);
    std::rotate(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(best), s.end());
  }
  // With 1000 frames and best = 990 this returns 10: the old first frame now sits at index 10.
  return frames - best;
}

}  // namespace sugarcloud::sound
