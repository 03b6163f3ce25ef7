// sugarcloud_soundgen OUTPUT_DIR: synthesizes every sound and the music as WAV files.
#include <cstdio>
#include <string_view>

#include "content/sound/SoundGenerator.h"
#include "content/sound/sounds/SoundCatalog.h"

namespace {

void PrintUsage(std::FILE* to) {
  std::fprintf(to,
               "usage: sugarcloud_soundgen OUTPUT_DIR\n"
               "Writes the game's sounds and music as 16-bit 44.1 kHz WAV files into OUTPUT_DIR.\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Requested help goes to stdout with exit code 0, while wrong usage goes to stderr with 2 and a
  // failed run returns 1.
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    PrintUsage(stdout);
    return 0;
  }
  // The count is tested first because argv[1] is null when no argument is given. Refusing a
  // leading dash keeps a mistyped option from becoming a directory name.
  if (argc != 2 || std::string_view(argv[1]).starts_with("-")) {
    std::fprintf(stderr, "sugarcloud_soundgen: expected one output directory\n");
    PrintUsage(stderr);
    return 2;
  }
  const std::string error = sugarcloud::sound::GenerateSoundSet(argv[1]);
  if (!error.empty()) {
    std::fprintf(stderr, "sugarcloud_soundgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("sugarcloud_soundgen: wrote %zu sounds to %s\n", sugarcloud::sound::SoundCatalog().size(), argv[1]);
  return 0;
}
