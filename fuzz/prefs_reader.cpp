// The store's file reader. The first byte picks how the rest is used. With its bit 2 set the rest
// is the entries of a store, framed and checksummed like a real one, so that inputs get past the
// checksum to the entry parser; otherwise it is the whole file. Odd first bytes also go through
// a file on disk and the reader of files.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "Check.h"
#include "platform/core/Runtime.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

using sc::PlayerPrefs;
using Entries = std::map<std::string, PlayerPrefs::Value>;

namespace {
uint32_t Crc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char ch : data) {
    crc ^= ch;
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

std::string Framed(const std::string& body) {
  char end[32];
  std::snprintf(end, sizeof end, "end %08x\n", Crc32(body));
  return "SUGARCLOUD-PREFS 1\n" + body + end;
}

// On a memory disk where there is one: the file round is then nearly as fast as the text one.
const std::string& ScratchFile() {
  static const std::string path = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string tmpl = (base / "sugarcloud-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    static std::string folder = tmpl;
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(folder, e);
    });
    return tmpl + "/prefs.dat";
  }();
  return path;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static sc::Runtime runtime;  // every input of this process runs in it
  sc::Log::SetConsole(false);  // the warnings of bad input are expected; a crash is the finding
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string text = (mode & 2) ? Framed(rest) : rest;

  Entries entries;
  const bool ok = PlayerPrefs::Deserialize(text, entries);
  if (ok) {
    // What the reader accepts, the writer writes back to a store that reads the same.
    Entries again;
    CHECK(PlayerPrefs::Deserialize(PlayerPrefs::Serialize(entries), again) && again == entries);
  }
  if (mode & 1) {
    { std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << text; }
    Entries fromFile;
    std::string error;
    const bool fileOk = PlayerPrefs::ReadFile(ScratchFile(), fromFile, error);
    CHECK(fileOk == ok);  // the file says what its text says
    CHECK(!ok || fromFile == entries);
    CHECK(ok || !error.empty());
  }
  return 0;
}
