// PNG art as the game reads it (file art, art overrides in the asset folders, the album's
// pictures). The input is the file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Check.h"
#include "platform/core/Runtime.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"

namespace {
std::string g_in, g_out;

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static sc::Runtime runtime;  // every input of this process runs in it
  sc::Log::SetConsole(false);
  const std::string base = "/tmp/sugarcloud-fuzz-png-" + std::to_string(getpid());
  g_in = base + "-in.png";
  g_out = base + "-out.png";
  std::atexit([] {
    std::remove(g_in.c_str());
    std::remove(g_out.c_str());
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CHECK(WriteFile(g_in, data, size));
  std::string error;
  const std::unique_ptr<sc::Texture2D> tex = sc::PngFile::Read(g_in, error);
  if (!tex) {
    // One line that says what is wrong; memory is not what a damaged file lacks.
    CHECK(!error.empty() && error.find('\n') == std::string::npos);
    CHECK(error != "out of memory");
    return 0;
  }
  const long long w = tex->width(), h = tex->height();
  CHECK(w > 0 && h > 0 && w * h <= sc::PngFile::kMaxPixels);
  const std::vector<uint8_t> pixels = tex->GetRawTextureData();
  CHECK(static_cast<long long>(pixels.size()) == w * h * 4);
  // What the game writes (screenshots, the album) it reads back the same.
  if (w * h <= 1 << 20) {
    std::string writeError;
    CHECK(sc::PngFile::Write(g_out, *tex, writeError));
    std::string readError;
    const std::unique_ptr<sc::Texture2D> back = sc::PngFile::Read(g_out, readError);
    CHECK(back && back->width() == w && back->height() == h);
    CHECK(back->GetRawTextureData() == pixels);
  }
  return 0;
}
