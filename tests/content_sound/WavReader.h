#pragma once
// Reads the generated files back the way a player would, independent of the generator's code.
#include <string>
#include <vector>

namespace sugarcloud::sound::test {

/// A decoded 16-bit PCM file, samples scaled to [-1, 1).
struct WavClip {
  int channels = 0;
  int sampleRate = 0;
  std::vector<std::vector<float>> samples;  ///< one vector per channel

  std::size_t Frames() const { return samples.empty() ? 0 : samples.front().size(); }
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
  /// The channels averaged into one.
  std::vector<float> Mono() const;
};

class WavReader {
public:
  /// Parses `path`; on failure returns false and sets `error` to what was wrong.
  static bool Read(const std::string& path, WavClip& clip, std::string& error);
};

}  // namespace sugarcloud::sound::test
