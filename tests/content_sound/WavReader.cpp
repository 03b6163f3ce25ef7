/*
 * Decodes a 16-bit PCM WAV file into one float vector per channel. The whole file is loaded first,
 * then its chunks are walked from byte 12 until the data chunk, which needs the format chunk
 * before it; other chunks are skipped. A failed read may already have set the clip's channels and
 * rate, so callers must check the result first.
 */
#include "content_sound/WavReader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace sugarcloud::sound::test {
namespace {

// The top byte is widened before its shift, since 128 or more shifted by 24 would overflow a
// signed int.
std::uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

std::vector<float> WavClip::Mono() const {
  std::vector<float> out(Frames(), 0.0f);
  // Assumes channels of equal length, as Read() makes them.
  for (const auto& ch : samples)
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += ch[i] / static_cast<float>(channels);
  return out;
}

bool WavReader::Read(const std::string& path, WavClip& clip, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = path + ": not a RIFF/WAVE file";
    return false;
  }
  bool haveFormat = false;
  int bits = 0;
  std::size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const unsigned char* chunk = bytes.data() + pos;
    const std::uint32_t size = U32(chunk + 4);
    const unsigned char* body = chunk + 8;
    if (pos + 8 + size > bytes.size()) {
      error = path + ": chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // Sixteen bytes cover the last field read below, at offset 14.
      if (size < 16 || U16(body) != 1) {
        error = path + ": not plain PCM";
        return false;
      }
      clip.channels = U16(body + 2);
      clip.sampleRate = static_cast<int>(U32(body + 4));
      bits = U16(body + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat || bits != 16 || clip.channels < 1) {
        error = path + ": data before a 16-bit PCM format chunk";
        return false;
      }
      const std::size_t frames = size / (2u * static_cast<unsigned>(clip.channels));
      clip.samples.assign(static_cast<std::size_t>(clip.channels), std::vector<float>(frames));
      for (std::size_t i = 0; i < frames; ++i)
        for (int ch = 0; ch < clip.channels; ++ch) {
          // Samples are interleaved: in stereo, frame 3 of channel 1 starts at byte 2 * (3 * 2 +
          // 1) = 14.
          const auto v = static_cast<std::int16_t>(U16(body + 2 * (i * clip.channels + static_cast<std::size_t>(ch))));
          clip.samples[static_cast<std::size_t>(ch)][i] = v / 32768.0f;
        }
      return true;
    }
    // Chunks are padded to an even length: a body of 5 bytes moves pos on by 14.
    pos += 8 + size + (size & 1);
  }
  error = path + ": no data chunk";
  return false;
}

}  // namespace sugarcloud::sound::test
