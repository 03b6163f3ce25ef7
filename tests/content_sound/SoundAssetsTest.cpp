// Listens to the generated files by measuring them: format, level, clean edges, seamless loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content_sound/SignalMeasures.h"
#include "content_sound/WavReader.h"

namespace sugarcloud::sound::test {
namespace {

struct Expected {
  const char* name;
  int channels;
  double minSeconds;
  double maxSeconds;
  bool loops;
};

// What the game's sound manager loads, and the shape each file must have.
const Expected kSounds[] = {
    {"music", 2, 30.0, 90.0, true},
    {"button_click", 1, 0.05, 0.3, false},
    {"popup_show", 1, 0.2, 0.8, false},
    {"popup_hide", 1, 0.2, 0.8, false},
    {"select_stick", 1, 0.3, 1.2, false},
    {"select_flavor", 1, 0.3, 1.2, false},
    {"select_decoration", 1, 0.15, 0.6, false},
    {"show_shelf", 1, 0.2, 0.8, false},
    {"menu_hide", 1, 0.2, 0.8, false},
    {"cotton_machine", 1, 1.5, 3.0, true},
    {"eating_completed", 1, 1.5, 2.5, false},
    {"insert_sugar", 1, 1.2, 1.8, false},
    {"bite", 1, 0.15, 0.4, false},
    {"machine_on", 1, 0.6, 1.6, false},
    {"cotton_done", 1, 0.9, 1.5, false},
    {"coins", 1, 0.3, 1.2, false},
    {"unlocked_decoration", 1, 1.2, 1.8, false},
    {"show_decoration_menu", 1, 0.2, 0.8, false},
    {"hide_decoration_menu", 1, 0.2, 0.8, false},
};

constexpr double kPeakLimit = 0.71;  // the generator promises about -3 dBFS
constexpr double kLsb = 1.0 / 32768.0;

std::size_t Ms(const WavClip& clip, double ms) { return static_cast<std::size_t>(clip.sampleRate * ms / 1000.0); }

std::string PathOf(const std::string& name) { return std::string(SUGARCLOUD_ASSET_DIR) + "/sound/" + name + ".wav"; }

struct Loaded {
  WavClip clip;
  std::string error;  ///< empty when the file parsed
};

// Each file is read once for all the tests that measure it.
const Loaded& Read(const std::string& name) {
  static std::map<std::string, Loaded> cache;
  auto [it, added] = cache.try_emplace(name);
  if (added && !WavReader::Read(PathOf(name), it->second.clip, it->second.error) && it->second.error.empty())
    it->second.error = "unreadable";
  return it->second;
}

const WavClip& Load(const std::string& name) {
  const Loaded& file = Read(name);
  EXPECT_EQ(file.error, "");
  return file.clip;
}

class SoundFile : public ::testing::TestWithParam<Expected> {
protected:
  void SetUp() override {
    const Loaded& file = Read(GetParam().name);
    ASSERT_EQ(file.error, "");
    ASSERT_GT(file.clip.Frames(), 0u);
  }
  const WavClip& clip = Read(GetParam().name).clip;
};

TEST_P(SoundFile, HasTheFormatAndLengthTheGameExpects) {
  const Expected& e = GetParam();
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_EQ(clip.channels, e.channels);
  EXPECT_GE(clip.Seconds(), e.minSeconds);
  EXPECT_LE(clip.Seconds(), e.maxSeconds);
}

TEST_P(SoundFile, StaysWellBelowFullScale) {
  for (const auto& ch : clip.samples) {
    const double peak = Peak(ch);
    EXPECT_LT(peak, kPeakLimit);
    EXPECT_LT(peak, 1.0 - 2 * kLsb) << "a sample touches full scale";
  }
}

TEST_P(SoundFile, IsAudibleThroughItsBody) {
  const auto mono = clip.Mono();
  EXPECT_GT(LoudestWindowRms(mono, Ms(clip, 50)), 0.05) << "too quiet to hear over the music";
  if (GetParam().loops) {
    // A loop must not drop out anywhere: every half second carries sound.
    const std::size_t window = Ms(clip, 500);
    for (std::size_t at = 0; at + window <= mono.size(); at += window)
      EXPECT_GT(Rms(mono, at, at + window), 0.02) << "near-silent stretch at " << at / double(clip.sampleRate) << " s";
  } else {
    // The first half (after the fade-in) is where an effect says what it is.
    EXPECT_GT(Rms(mono, Ms(clip, 5), mono.size() / 2), 0.02);
  }
}

TEST_P(SoundFile, HasNoClicks) {
  // Loops are checked around and around: a click at or near the loop point counts too.
  for (const auto& ch : clip.samples) {
    const Click click = WorstClick(ch, GetParam().loops);
    EXPECT_LT(click.ratio, 3.0) << "a jump at " << click.at / double(clip.sampleRate) << " s";
  }
}

std::vector<Expected> Where(bool loops) {
  std::vector<Expected> out;
  for (const auto& e : kSounds)
    if (e.loops == loops) out.push_back(e);
  return out;
}

std::string NameOf(const ::testing::TestParamInfo<Expected>& info) { return info.param.name; }

using OneShotFile = SoundFile;
using LoopFile = SoundFile;

TEST_P(OneShotFile, StartsAndEndsInSilence) {
  for (const auto& ch : clip.samples) {
    const double peak = Peak(ch);
    EXPECT_LE(std::fabs(ch.front()), 2 * kLsb);
    EXPECT_LE(std::fabs(ch.back()), 2 * kLsb);
    // A fade shorter than a fraction of a millisecond is heard as a click.
    EXPECT_LT(Peak(ch, 0, Ms(clip, 0.5)), 0.15 * peak) << "no fade-in";
    EXPECT_LT(Peak(ch, ch.size() - Ms(clip, 2), ch.size()), 0.1 * peak) << "cut off at the end";
  }
}

// The jump from the last sample to the first is checked by HasNoClicks, which runs around loops.
TEST_P(LoopFile, CarriesOnAcrossTheLoopPoint) {
  for (const auto& ch : clip.samples) {
    const std::size_t n = ch.size();
    // No silence on either side of the seam (a loop cut a little long or short leaves one)...
    const double overall = Rms(ch);
    EXPECT_GT(Rms(ch, n - Ms(clip, 20), n), 0.1 * overall) << "a gap before the loop point";
    EXPECT_GT(Rms(ch, 0, Ms(clip, 20)), 0.1 * overall) << "a gap after the loop point";
    // ...and the level around it carries on (windows longer than one note's stroke).
    const double endRms = Rms(ch, n - Ms(clip, 250), n);
    const double startRms = Rms(ch, 0, Ms(clip, 250));
    ASSERT_GT(startRms, 0.0);
    EXPECT_GT(endRms / startRms, 0.5) << "the level drops before the loop comes around";
    EXPECT_LT(endRms / startRms, 2.0) << "the level jumps when the loop comes around";
  }
}

TEST_P(LoopFile, FirstPlayStartsWithoutATick) {
  // The first time a loop starts it jumps from silence to its first sample.
  for (const auto& ch : clip.samples) EXPECT_LT(std::fabs(ch.front()), 0.05 * Peak(ch));
}

INSTANTIATE_TEST_SUITE_P(Generated, SoundFile, ::testing::ValuesIn(kSounds), NameOf);
INSTANTIATE_TEST_SUITE_P(Generated, OneShotFile, ::testing::ValuesIn(Where(false)), NameOf);
INSTANTIATE_TEST_SUITE_P(Generated, LoopFile, ::testing::ValuesIn(Where(true)), NameOf);

TEST(SoundSet, EffectsShareOneLoudness) {
  struct Level {
    std::string name;
    double db;
  };
  std::vector<Level> levels;
  for (const auto& e : kSounds) {
    if (std::string(e.name) == "music") continue;
    const WavClip& clip = Load(e.name);
    levels.push_back({e.name, 20.0 * std::log10(LoudestWindowRms(clip.Mono(), Ms(clip, 100)) + 1e-9)});
  }
  auto sorted = levels;
  std::sort(sorted.begin(), sorted.end(), [](const Level& a, const Level& b) { return a.db < b.db; });
  const double median = sorted[sorted.size() / 2].db;
  for (const auto& l : levels) EXPECT_NEAR(l.db, median, 6.0) << l.name << " stands out from the other effects";
}

TEST(SoundSet, MusicHasBassChordsAndMelody) {
  const WavClip& clip = Load("music");
  ASSERT_GT(clip.Frames(), 0u);
  const auto mono = clip.Mono();
  constexpr std::size_t kWindow = 8192;
  std::vector<double> total(kWindow / 2, 0.0);
  for (std::size_t at = 0; at + kWindow <= mono.size(); at += kWindow * 2) {
    const auto s = PowerSpectrum(mono, at, kWindow);
    for (std::size_t b = 0; b < s.size(); ++b) total[b] += s[b];
  }
  const double all = BandPower(total, clip.sampleRate, 20.0, 20000.0);
  struct Band {
    const char* part;
    double low, high;
  };
  for (const Band& band : {Band{"bass", 60.0, 200.0}, Band{"chords", 200.0, 500.0}, Band{"melody", 500.0, 1500.0}})
    EXPECT_GT(BandPower(total, clip.sampleRate, band.low, band.high) / all, 0.05) << "little " << band.part;
}

// Centroid of the first and last third of the part of a clip that is actually sounding.
std::pair<double, double> CentroidAtEnds(const WavClip& clip) {
  const auto mono = clip.Mono();
  constexpr std::size_t kWindow = 2048;
  std::vector<double> levels;
  for (std::size_t at = 0; at + kWindow <= mono.size(); at += kWindow / 4) levels.push_back(Rms(mono, at, at + kWindow));
  const double loudest = *std::max_element(levels.begin(), levels.end());
  std::vector<std::size_t> sounding;
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i] > 0.1 * loudest) sounding.push_back(i * kWindow / 4);
  const auto meanCentroid = [&](std::size_t from, std::size_t to) {
    std::vector<double> sum(kWindow / 2, 0.0);
    for (std::size_t i = from; i < to; ++i) {
      const auto s = PowerSpectrum(mono, sounding[i], kWindow);
      for (std::size_t b = 0; b < s.size(); ++b) sum[b] += s[b];
    }
    return Centroid(sum, clip.sampleRate);
  };
  const std::size_t third = std::max<std::size_t>(1, sounding.size() / 3);
  return {meanCentroid(0, third), meanCentroid(sounding.size() - third, sounding.size())};
}

TEST(SoundSet, SweepsMoveTheWayTheirNamesSay) {
  struct Sweep {
    const char* name;
    bool rising;
  };
  for (const Sweep& s : {Sweep{"popup_show", true}, Sweep{"popup_hide", false}, Sweep{"show_decoration_menu", true},
                         Sweep{"hide_decoration_menu", false}, Sweep{"menu_hide", false}, Sweep{"machine_on", true}}) {
    const auto [first, last] = CentroidAtEnds(Load(s.name));
    if (s.rising)
      EXPECT_GT(last, 1.2 * first) << s.name << " should rise";
    else
      EXPECT_LT(last, first / 1.2) << s.name << " should fall";
  }
}

// Energy in third-octave bands, as a unit vector: the clip's tone colour.
std::vector<double> Colour(const WavClip& clip) {
  const auto mono = clip.Mono();
  constexpr std::size_t kWindow = 4096;
  std::vector<double> sum(kWindow / 2, 0.0);
  for (std::size_t at = 0; at < mono.size(); at += kWindow / 2) {
    const auto s = PowerSpectrum(mono, at, kWindow);
    for (std::size_t b = 0; b < s.size(); ++b) sum[b] += s[b];
  }
  std::vector<double> bands;
  double norm = 0.0;
  for (double low = 125.0; low < 16000.0; low *= std::cbrt(2.0)) {
    bands.push_back(std::sqrt(BandPower(sum, clip.sampleRate, low, low * std::cbrt(2.0))));
    norm += bands.back() * bands.back();
  }
  for (double& b : bands) b /= std::sqrt(norm);
  return bands;
}

TEST(SoundSet, LookalikeEffectsSoundDifferent) {
  struct Pair {
    const char* a;
    const char* b;
  };
  for (const Pair& p : {Pair{"select_stick", "select_flavor"}, Pair{"select_stick", "select_decoration"},
                        Pair{"select_flavor", "select_decoration"},
                        Pair{"show_shelf", "show_decoration_menu"}, Pair{"menu_hide", "hide_decoration_menu"}}) {
    const auto ca = Colour(Load(p.a));
    const auto cb = Colour(Load(p.b));
    double similarity = 0.0;
    for (std::size_t i = 0; i < ca.size(); ++i) similarity += ca[i] * cb[i];
    EXPECT_LT(similarity, 0.9) << p.a << " and " << p.b << " sound alike";
  }
}

}  // namespace
}  // namespace sugarcloud::sound::test
