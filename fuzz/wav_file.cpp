// Sound files as the game loads them (its sounds and sound overrides in the asset folders),
// with no audio device open: the game's own reading of a plain WAV's layout, and SDL's
// loader for the rest. The input is the file.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Check.h"
#include "platform/core/Runtime.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static sc::Runtime runtime;  // every input of this process runs in it
  sc::Log::SetConsole(false);
  g_path = "/tmp/sugarcloud-fuzz-wav-" + std::to_string(getpid()) + ".wav";
  std::atexit([] { std::remove(g_path.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(g_path.c_str(), "wb");
  CHECK(f);
  CHECK(std::fwrite(data, 1, size, f) == size);
  CHECK(std::fclose(f) == 0);
  // Both ways a clip is kept: converted whole, or read while it plays.
  sc::AudioClip::SetStreamingFrom(size % 2 ? 0 : 1 << 20);
  const std::shared_ptr<sc::AudioClip> clip = sc::AudioClip::LoadFile(g_path);
  if (clip) {
    CHECK(std::isfinite(clip->length()) && clip->length() >= 0);
    CHECK(!clip->streams() || clip->length() <= static_cast<float>(size));  // a streamed clip's samples are in the file
  }
  return 0;
}
