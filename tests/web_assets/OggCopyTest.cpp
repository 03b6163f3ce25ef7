// The browser's sounds, Ogg Vorbis made from the generated WAVs, decoded by SDL2_mixer as the
// game decodes them: as long as the WAV, as loud, and loud and quiet in the same places.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Both files through the mixer, in the device's format the game opens (44.1 kHz, 16 bits, stereo).
class OggCopyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // no sound card needed to decode
    opened = SDL_Init(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    if (!opened) error = Mix_GetError();
  }
  static void TearDownTestSuite() {
    if (opened) Mix_CloseAudio();
    SDL_Quit();
  }
  void SetUp() override { ASSERT_TRUE(opened) << "the mixer did not open: " << error; }
  static inline bool opened = false;
  static inline std::string error;
};

struct Samples {
  std::vector<float> left, right;
};

Samples Decode(const fs::path& file) {
  Samples out;
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  EXPECT_TRUE(chunk) << file << ": " << Mix_GetError();
  if (!chunk) return out;
  const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
  const size_t frames = chunk->alen / 4;
  for (size_t i = 0; i < frames; ++i) {
    out.left.push_back(s[2 * i] / 32768.0f);
    out.right.push_back(s[2 * i + 1] / 32768.0f);
  }
  Mix_FreeChunk(chunk);
  return out;
}

double Rms(const std::vector<float>& v, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(v[i]) * v[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}
double Db(double rms) { return 20 * std::log10(std::max(rms, 1e-9)); }

TEST_F(OggCopyTest, EveryOggSoundMatchesItsWavInLengthLoudnessAndShape) {
  const fs::path oggDir = fs::path(SUGARCLOUD_WEB_ASSET_DIR) / "sound", wavDir = fs::path(SUGARCLOUD_ASSET_DIR) / "sound";
  int compared = 0;
  bool music = false;
  for (const auto& e : fs::directory_iterator(oggDir)) {
    if (e.path().extension() != ".ogg") continue;
    const std::string name = e.path().stem().string();
    SCOPED_TRACE(name);
    const fs::path wavFile = wavDir / (name + ".wav");
    ASSERT_TRUE(fs::exists(wavFile)) << "no WAV it was made from";
    const Samples wav = Decode(wavFile), ogg = Decode(e.path());
    ASSERT_FALSE(wav.left.empty());
    // Length: Vorbis keeps the exact number of samples.
    const double rate = 44100;
    EXPECT_NEAR(ogg.left.size() / rate, wav.left.size() / rate, 0.005);
    const size_t n = std::min(ogg.left.size(), wav.left.size());
    // Loudness, and where it is loud: 50 ms windows, wherever the WAV is above -50 dBFS.
    const size_t win = 2205;
    double worstWindow = 0, sumWav = 0, sumOgg = 0, dot = 0;
    for (const bool left : {true, false}) {
      const std::vector<float>& a = left ? wav.left : wav.right;
      const std::vector<float>& b = left ? ogg.left : ogg.right;
      EXPECT_NEAR(Db(Rms(b, 0, n)), Db(Rms(a, 0, n)), 0.3) << "loudness of the whole";
      for (size_t at = 0; at + win <= n; at += win) {
        const double ra = Rms(a, at, at + win);
        if (Db(ra) < -50) continue;
        worstWindow = std::max(worstWindow, std::fabs(Db(Rms(b, at, at + win)) - Db(ra)));
      }
      for (size_t i = 0; i < n; ++i) {
        sumWav += static_cast<double>(a[i]) * a[i];
        sumOgg += static_cast<double>(b[i]) * b[i];
        dot += static_cast<double>(a[i]) * b[i];
      }
    }
    // The waveform itself: how much of the WAV's signal the decoded copy has, sample by sample.
    const double correlation = dot / std::sqrt(sumWav * sumOgg);
    const double noiseDb = 10 * std::log10(std::max(1e-12, (sumWav + sumOgg - 2 * dot) / sumWav));
    EXPECT_LT(worstWindow, 1.5) << "a 50 ms stretch louder or quieter than the WAV";
    // Vorbis codes noise (sugar pouring, a crunch) as noise of the same colour, not the same
    // samples; the music is tones, whose samples it keeps.
    if (name == "music") {
      EXPECT_GT(correlation, 0.995) << "the waveform differs";
    }
    std::cout << "ogg " << name << ": " << ogg.left.size() / rate << " s (wav " << wav.left.size() / rate << " s), rms "
              << Db(Rms(ogg.left, 0, n)) << " dB (wav " << Db(Rms(wav.left, 0, n)) << " dB), worst 50 ms window "
              << worstWindow << " dB, correlation " << correlation << ", difference " << noiseDb << " dB below the signal\n";
    ++compared;
    music = music || name == "music";
  }
  EXPECT_TRUE(music) << "the music has no Ogg copy";
  EXPECT_GT(compared, 0);
}

}  // namespace
