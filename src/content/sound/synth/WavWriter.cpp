/*
 * Builds a complete WAV file in memory, a 44-byte header followed by interleaved samples, then
 * writes it next to the target and renames it into place. Unsuitable buffers are turned down
 * before the disk is touched.
 */
#include "content/sound/synth/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace sugarcloud::sound {
namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
// 0x1234 is stored as 34 12.
void PutU16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::vector<char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The array type admits just four-letter literals; their closing zero is not written.
void PutTag(std::vector<char>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::string WavWriter::Write(const std::filesystem::path& path, const AudioBuffer& buffer) {
  const auto channels = static_cast<std::uint16_t>(buffer.Channels());
  const std::size_t frames = buffer.Frames();
  if (channels == 0) return "cannot write " + path.string() + ": no audio channels";
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(frames) * channels * 2;
  // The limit leaves room for the header bytes that the 32-bit RIFF size also counts.
  if (dataBytes > 0xFFFFFF00ull) return "cannot write " + path.string() + ": too long for a WAV file";

  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // The size leaves out the tag and the size field themselves: 44 - 8 = 36 header bytes plus the
  // data.
  PutU32(bytes, static_cast<std::uint32_t>(36 + dataBytes));
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // PCM
  PutU16(bytes, channels);
  PutU32(bytes, kSampleRate);
  // Bytes per second, then bytes per frame: stereo at 44100 Hz gives 176400 and 4.
  PutU32(bytes, kSampleRate * channels * 2u);
  PutU16(bytes, static_cast<std::uint16_t>(channels * 2));
  PutU16(bytes, 16);
  PutTag(bytes, "data");
  PutU32(bytes, static_cast<std::uint32_t>(dataBytes));
  for (std::size_t i = 0; i < frames; ++i) {
    for (int ch = 0; ch < channels; ++ch) {
      // Without the clamp, 1.5 would scale to about 49151 and not fit 16 bits. The scale is
      // symmetric, so -1 becomes -32767.
      const float s = std::clamp(buffer.Channel(ch)[i], -1.0f, 1.0f);
      const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
      PutU16(bytes, static_cast<std::uint16_t>(v));
    }
  }

  std::filesystem::path temp = path;
  // Staying in the target's folder keeps the rename within one file system.
  temp += ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return "cannot write " + temp.string() + ": " + std::strerror(errno);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the check after it also catches a late failure
    // such as a full disk.
    file.close();
    if (!file) return "cannot write " + temp.string() + ": write failed";
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // The reason is saved first, because remove overwrites ec.
    const std::string reason = ec.message();
    std::filesystem::remove(temp, ec);
    return "cannot write " + path.string() + ": " + reason;
  }
  return {};
}

}  // namespace sugarcloud::sound
