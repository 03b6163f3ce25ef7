/*
 * Builds one sample buffer by laying the parts end to end, each value doubled for left and right,
 * then writes a 44-byte RIFF header and the raw samples in the machine's own byte order, which
 * matches the WAV format on a little-endian host.
 */
#pragma once
// Small WAV files for the audio tests: 16-bit stereo, 44.1 kHz.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace sctest {

/// One part of a test sound: a sine of `amplitude` (0: silence) for `seconds`.
struct Tone {
  double seconds;
  double amplitude;
  double hertz = 440;
};

inline void WriteWav(const std::string& path, const std::vector<Tone>& parts) {
  constexpr int rate = 44100, channels = 2;
  std::vector<int16_t> samples;
  for (const Tone& t : parts) {
    const long n = std::lround(t.seconds * rate);
    for (long i = 0; i < n; ++i) {
      // The phase starts at zero for each part. Amplitude must stay within 1 to fit 16 bits: 0.5
      // peaks at 16384.
      const auto v = static_cast<int16_t>(std::lround(32767 * t.amplitude * std::sin(2 * M_PI * t.hertz * i / rate)));
      for (int c = 0; c < channels; ++c) samples.push_back(v);
    }
  }
  auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::ofstream f(path, std::ios::binary);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so it is 36, not 44, plus the samples.
  u32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(f, 16);
  u16(f, 1);
  u16(f, channels);
  u32(f, rate);
  u32(f, rate * channels * 2);
  u16(f, channels * 2);
  u16(f, 16);
  f.write("data", 4);
  u32(f, dataBytes);
  f.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

}  // namespace sctest
