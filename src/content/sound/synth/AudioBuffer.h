#pragma once
// Float sample storage shared by every generator; converted to 16-bit only when written.
#include <cstddef>
#include <vector>

namespace sugarcloud::sound {

/// Every file the generator writes uses this rate (samples per second).
inline constexpr int kSampleRate = 44100;

/// Number of frames in `seconds`, rounded to the nearest frame.
std::size_t FramesOf(double seconds);

/// Planar float samples, one vector per channel, nominally within [-1, 1].
class AudioBuffer {
public:
  AudioBuffer() = default;
  AudioBuffer(int channels, std::size_t frames);
  /// Wraps one channel of samples.
  static AudioBuffer Mono(std::vector<float> samples);

  int Channels() const { return static_cast<int>(channels.size()); }
  std::size_t Frames() const { return channels.empty() ? 0 : channels.front().size(); }
  /// Length in seconds at kSampleRate.
  double Seconds() const;

  std::vector<float>& Channel(int ch) { return channels[static_cast<std::size_t>(ch)]; }
  const std::vector<float>& Channel(int ch) const { return channels[static_cast<std::size_t>(ch)]; }

  /// Grows with silence or truncates, every channel alike.
  void Resize(std::size_t frames);
  void Scale(float gain);
  /// Largest absolute sample over all channels.
  float Peak() const;

private:
  std::vector<std::vector<float>> channels;
};

}  // namespace sugarcloud::sound
