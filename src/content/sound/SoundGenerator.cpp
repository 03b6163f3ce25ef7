/*
 * Creates the output directory, then renders and writes the catalog's sounds one at a time,
 * stopping at the first failure; files written before it stay on disk.
 */
#include "content/sound/SoundGenerator.h"

#include <exception>
#include <system_error>

#include "content/sound/sounds/SoundCatalog.h"
#include "content/sound/synth/WavWriter.h"

namespace sugarcloud::sound {

std::string GenerateSoundSet(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir))
    return "cannot create directory " + dir.string() + ": " + (ec ? ec.message() : "a file is in the way");
  for (const auto& asset : SoundCatalog()) {
    AudioBuffer buffer;
    try {
      buffer = asset.render();
    } catch (const std::exception& e) {
      return "cannot render " + std::string(asset.name) + ": " + e.what();
    }
    // The writer reports failure as text, passed on unchanged; empty means success.
    if (auto error = WavWriter::Write(dir / (std::string(asset.name) + ".wav"), buffer); !error.empty()) return error;
  }
  return {};
}

}  // namespace sugarcloud::sound
