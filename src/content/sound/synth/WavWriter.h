#pragma once
#include <filesystem>
#include <string>

#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {

/// Writes 16-bit PCM WAV files at kSampleRate.
class WavWriter {
public:
  /// Writes `buffer` to `path` (through a temporary file, so a reader never sees half a file).
  /// Samples beyond ±1 saturate. Returns an empty string on success, otherwise one line
  /// saying what failed.
  static std::string Write(const std::filesystem::path& path, const AudioBuffer& buffer);
};

}  // namespace sugarcloud::sound
