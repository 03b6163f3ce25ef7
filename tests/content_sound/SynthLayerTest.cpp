// The generator's building blocks where a fault would not show in one finished file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/sound/SoundGenerator.h"
#include "content/sound/sounds/SoundCatalog.h"
#include "content/sound/synth/Envelope.h"
#include "content/sound/synth/Mixer.h"
#include "content/sound/synth/Score.h"
#include "content/sound/synth/WavWriter.h"
#include "content_sound/WavReader.h"

namespace sugarcloud::sound::test {
namespace {

// Gives each test an empty folder of its own under the system's temporary directory. The folder is
// named after the test alone, without its suite, so two tests with the same name in different
// fixtures would share one.
class ScratchDir : public ::testing::Test {
protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("sugarcloud_sound_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that crashed never reached TearDown. Clearing first keeps its leftovers from deciding
    // the checks on which files exist.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

using WavWriterTest = ScratchDir;

TEST_F(WavWriterTest, RoundTripsInterleavedChannelsAndSaturatesOutOfRange) {
  struct Case {
    float in;
    float out;
  };
  // Out-of-range samples must saturate: a wrapped 16-bit value is a full-scale crack.
  const std::vector<Case> cases = {{0.0f, 0.0f},    {0.5f, 0.5f},  {-0.25f, -0.25f}, {1.5f, 32767 / 32768.0f},
                                   {-1.5f, -32767 / 32768.0f}, {1.0f, 32767 / 32768.0f}, {1e-6f, 0.0f}};
  AudioBuffer buffer(2, cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    buffer.Channel(0)[i] = cases[i].in;
    // Halving also keeps this side in range: 1.5 on the left becomes -0.75 here, so only the left
    // channel has to saturate.
    buffer.Channel(1)[i] = -cases[i].in * 0.5f;  // a different right side shows the channel order
  }
  const auto path = dir / "round.wav";
  ASSERT_EQ(WavWriter::Write(path, buffer), "");
  // A finished write leaves no temporary file beside the result.
  EXPECT_FALSE(std::filesystem::exists(dir / "round.wav.tmp"));

  WavClip clip;
  std::string error;
  ASSERT_TRUE(WavReader::Read(path.string(), clip, error)) << error;
  EXPECT_EQ(clip.channels, 2);
  EXPECT_EQ(clip.sampleRate, kSampleRate);
  ASSERT_EQ(clip.Frames(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The writer scales by 32767 and the reader divides by 32768, which can cost up to one step.
    // Rounding adds half a step, hence 1.5.
    EXPECT_NEAR(clip.samples[0][i], cases[i].out, 1.5 / 32768) << "input " << cases[i].in;
    EXPECT_NEAR(clip.samples[1][i], std::clamp(-cases[i].in * 0.5f, -1.0f, 1.0f), 1.5 / 32768);
  }
}

TEST_F(WavWriterTest, ReportsAPathItCannotWrite) {
  // The folder "missing" is never created, so the file cannot be opened. The error has to name the
  // path and fit on one line.
  const auto path = dir / "missing" / "x.wav";
  const std::string error = WavWriter::Write(path, AudioBuffer(1, 10));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  EXPECT_FALSE(std::filesystem::exists(path));
}

using SoundGeneratorTest = ScratchDir;

TEST_F(SoundGeneratorTest, ReportsAFileWhereTheOutputFolderShouldBe) {
  const auto blocked = dir / "sound";
  // The temporary stream closes at the end of this statement, so a plain file already holds the
  // folder's name when the generator runs.
  std::ofstream(blocked) << "not a folder";
  const std::string error = GenerateSoundSet(blocked);
  EXPECT_NE(error.find(blocked.string()), std::string::npos) << error;
}

TEST(SoundCatalogTest, RenderingAgainGivesTheFilesOnDisk) {
  // The build's files came from another process: any unseeded noise, uninitialised memory or
  // order dependence between sounds shows up as a difference here.
  for (const auto& asset : SoundCatalog()) {
    const AudioBuffer fresh = asset.render();
    WavClip clip;
    std::string error;
    const std::string path = std::string(SUGARCLOUD_ASSET_DIR) + "/sound/" + std::string(asset.name) + ".wav";
    ASSERT_TRUE(WavReader::Read(path, clip, error)) << error;
    // The loops below index the clip by the fresh buffer's sizes, so a mismatch in shape has to
    // end the test here.
    ASSERT_EQ(clip.channels, fresh.Channels()) << asset.name;
    ASSERT_EQ(clip.Frames(), fresh.Frames()) << asset.name;
    // Compared as the 16-bit values a writer would store.
    std::size_t differing = 0;
    for (int ch = 0; ch < fresh.Channels(); ++ch)
      for (std::size_t i = 0; i < fresh.Frames(); ++i) {
        // Multiplying by 32768 exactly undoes the reader's division and gives back the stored
        // integer. The fresh sample is scaled by 32767 instead, as on writing: 1.0 gives 32767 on
        // both sides.
        const long stored = std::lround(clip.samples[static_cast<std::size_t>(ch)][i] * 32768.0f);
        const long rendered = std::lround(std::clamp(fresh.Channel(ch)[i], -1.0f, 1.0f) * 32767.0f);
        if (stored != rendered) ++differing;
      }
    EXPECT_EQ(differing, 0u) << asset.name;
  }
}

TEST(EnvelopeTest, StartsAndEndsAtZeroWithoutJumps) {
  struct Case {
    double attack, decay, sustain, release, gate;
  };
  // Includes gates shorter than the attack: released before it ever reached full level.
  for (const Case& c : {Case{0.01, 0.3, 0.5, 0.1, 0.5}, Case{0.05, 0.2, 0.0, 0.02, 0.01}, Case{0.002, 1.0, 1.0, 0.3, 0.0},
                        Case{0.02, 0.1, 0.8, 0.005, 2.0}}) {
    const Envelope env(c.attack, c.decay, c.sustain, c.release);
    const double end = env.End(c.gate);
    EXPECT_EQ(env.At(0.0, c.gate), 0.0);
    EXPECT_EQ(env.At(end, c.gate), 0.0);
    double previous = 0.0, largestJump = 0.0;
    // Runs 0.01 s past the end, so a level that comes back after End() counts as a jump too.
    for (double t = 0.0; t <= end + 0.01; t += 1.0 / kSampleRate) {
      const double level = env.At(t, c.gate);
      EXPECT_LE(level, 1.0);
      largestJump = std::max(largestJump, std::fabs(level - previous));
      previous = level;
    }
    // A straight fall from 0.8 over 0.005 s moves about 0.0036 per sample at 44100 Hz. The limit
    // leaves room for curved ramps but not for a break.
    EXPECT_LT(largestJump, 0.02) << "attack " << c.attack << ", gate " << c.gate;
  }
}

TEST(MixerTest, FoldLoopWrapsTheOverhangOntoTheStart) {
  AudioBuffer buffer(2, 110);
  buffer.Channel(0)[3] = 0.25f;
  buffer.Channel(0)[103] = 0.5f;   // rings past the loop point...
  buffer.Channel(1)[109] = -0.5f;  // ...on both channels
  // Frames from 100 on are added to the frame 100 earlier, then cut off: 103 lands on 3, where
  // 0.25 + 0.5 makes 0.75, and 109 lands on 9.
  FoldLoop(buffer, 100);
  ASSERT_EQ(buffer.Frames(), 100u);
  EXPECT_FLOAT_EQ(buffer.Channel(0)[3], 0.75f);
  EXPECT_FLOAT_EQ(buffer.Channel(1)[9], -0.5f);
  EXPECT_FLOAT_EQ(buffer.Channel(0)[99], 0.0f);
}

TEST(ScoreTest, ReadsWrittenPartsAndRejectsTypos) {
  std::vector<Note> notes;
  // Starting at beat 4, C4 fills 4 to 5, the rest runs to 5.5, F#5 to 6 and Bb3 to 8. The rest
  // moves time on but adds no note, so three notes come out.
  const double end = Score::Append(notes, "C4:1 r:.5 F#5:.5 Bb3:2", 4.0, 0.7);
  EXPECT_DOUBLE_EQ(end, 8.0);
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0].midi, 60);
  EXPECT_EQ(notes[1].midi, 78);
  EXPECT_DOUBLE_EQ(notes[1].beat, 5.5);
  EXPECT_EQ(notes[2].midi, 58);
  EXPECT_NEAR(Score::Hz(Score::Midi("A4")), 440.0, 1e-9);
  // In order: an unknown letter, no length, a zero length, a length that is no number, no octave,
  // text after the length, and a lower-case letter.
  for (const char* bad : {"H5:1", "C5", "C5:0", "C5:x", "C#:1", "C5:1beat", "c5:1"}) {
    std::vector<Note> ignored;
    EXPECT_THROW(Score::Append(ignored, bad, 0.0, 0.5), std::invalid_argument) << bad;
  }
  // 105 beats a minute lands every bar on a whole sample, which the music's loop relies on.
  EXPECT_EQ(Score(105.0).BarFrames(), 100800u);
}

}  // namespace
}  // namespace sugarcloud::sound::test
