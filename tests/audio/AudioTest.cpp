/*
 * Plays generated tones through AudioSource and compares what a source reports with what AudioTap
 * records from the mixer. A test writes its sound into the fixture's folder, loads it by name and
 * plays it; several repeat this with the clip held decoded and streamed. The tap is started before
 * Play, so frame positions count from just before the sound. Tests that measure sound skip without
 * a device, while the one on the game clock closes the device itself.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "AudioFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

using namespace sc;

namespace {

// Counts lines, not occurrences: "x x\nx" gives 2 for "x". A last line without a newline counts
// too: find returns npos, min cuts it to the text's size, and the next start lies past the end.
int LinesNaming(const std::string& text, const std::string& name) {
  int n = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    if (text.substr(at, end - at).find(name) != std::string::npos) ++n;
    at = end + 1;
  }
  return n;
}

class AudioSourceTest : public sctest::AudioTest {
 protected:
  // The threshold is static in AudioClip and outlives the test, so it is put back here; otherwise
  // later tests would load their clips in the mode the last round left.
  void TearDown() override {
    AudioClip::SetStreamingFrom(kDefaultStreamingFrom);
    sctest::AudioTest::TearDown();
  }
  // Makes a new object on each call. The clip is null when the load fails, so callers that need
  // one assert it first.
  AudioSource& Source(const std::string& clipName) {
    auto& s = GameObject::Create("source").AddComponent<AudioSource>();
    s.clip = AudioClip::Load(clipName);
    return s;
  }
  // Every clip read from its file while it plays, or none.
  static void Streaming(bool on) {
    // A threshold of 0 is reached by a file of any size. The cache has to be emptied as well, or a
    // clip loaded earlier under the same name would come back in its former mode.
    AudioClip::SetStreamingFrom(on ? 0 : kDefaultStreamingFrom);
    AudioClip::ClearCache();
  }
  static constexpr size_t kDefaultStreamingFrom = 1 << 20;
};

TEST_F(AudioSourceTest, PlayedClipIsHeardUnlessMutedAndEndsWithItsClip) {
  if (!AudioModule::IsOpen()) GTEST_SKIP() << "no audio device";
  Write("tone", {{0.15, 0.5}});
  struct Case {
    const char* name;
    float volume;
    bool mute;
    bool muteWhilePlaying;
    bool loop;
    bool heard;
  };
  const Case cases[] = {
      {"played", 1, false, false, false, true},
      {"looped", 1, false, false, true, true},
      {"muted", 1, true, false, false, false},
      {"muted while playing", 1, false, true, false, false},
  };
  // The four cases run twice, first decoded and then streamed, and must give the same results.
  for (const bool streamed : {false, true})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (streamed ? ", streamed" : ", held decoded"));
    Streaming(streamed);
    AudioSource& s = Source("tone");
    ASSERT_TRUE(s.clip);
    EXPECT_EQ(s.clip->streams(), streamed);
    EXPECT_NEAR(s.clip->length(), 0.15f, 1e-3f);
    s.SetVolume(c.volume);
    s.SetMute(c.mute);
    s.loop = c.loop;
    AudioTap::Start();
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    long long from = 0;
    // The sound must be heard before the mute, or the silence after it would prove nothing.
    if (c.muteWhilePlaying) {
      EXPECT_GT(Heard(0, Frames(0.03)), kLoud) << "heard before the mute";
      s.SetMute(true);
      from = AudioTap::frames() + Frames(0.025);  // a block may be in the mixer already
    }
    // With the tap near 0.03 s at the mute, this window runs from about 0.055 to 0.105 s. That is
    // inside the 0.15 s clip, so silence comes from the mute and not from the clip's end.
    const double heard = Heard(from, Frames(0.05));
    if (c.heard) EXPECT_GT(heard, kLoud);
    else EXPECT_LT(heard, kSilent);
    // Well past the clip's end: the mixer has told the source it finished (unless it loops).
    AudioTap::WaitForFrames(Frames(0.2));
    EXPECT_EQ(s.isPlaying(), c.loop);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    GameObject::DestroyImmediate(&s.gameObject());
  }
}

TEST_F(AudioSourceTest, MissingOrBrokenFilesGiveNoClipAndOneLogLine) {
  {
    // The block closes the stream, which puts the bytes on disk before the first load.
    std::ofstream broken(sounds.File("broken.wav"), std::ios::binary);
    broken << "RIFF, but not a sound";
  }
  for (const char* name : {"no_such_sound", "broken"}) {
    SCOPED_TRACE(name);
    LogCapture log;
    EXPECT_EQ(AudioClip::Load(name), nullptr);
    // With the one inside Source there are three loads per name, and together they may log a
    // single line.
    EXPECT_EQ(AudioClip::Load(name), nullptr);
    AudioSource& s = Source(name);
    s.Play();
    EXPECT_FALSE(s.isPlaying()) << "a source without a clip stays silent";
    EXPECT_EQ(LinesNaming(log.text(), name), 1) << "one line, not one per load:\n" << log.text();
  }
}

TEST_F(AudioSourceTest, WithoutADeviceSourcesKeepTimeByTheGameClock) {
  Write("tone", {{0.4, 0.5}});
  // The fixture's TearDown calls Shutdown once more, so it must bear being called on a closed
  // module.
  AudioModule::Shutdown();
  ASSERT_FALSE(AudioModule::IsOpen());
  struct Case {
    bool loop;
    bool playingAfterHalfASecond;
  };
  for (const bool streamed : {false, true})
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.loop ? "looped" : "once") + (streamed ? ", streamed" : ", held decoded"));
    Streaming(streamed);
    AudioSource& s = Source("tone");
    ASSERT_TRUE(s.clip);
    EXPECT_EQ(s.clip->streams(), streamed);
    EXPECT_NEAR(s.clip->length(), 0.4f, 1e-3f);
    s.loop = c.loop;
    s.SetVolume(0.5f);
    // Neither mute nor volume may change how long the source counts as playing.
    s.SetMute(true);
    s.Play();
    // 0.3 s is short of the 0.4 s clip; the next 0.2 s bring it to 0.5 s, where a single play has
    // ended and a loop is in its second round.
    Advance(0.3);
    EXPECT_TRUE(s.isPlaying());
    Advance(0.2);
    EXPECT_EQ(s.isPlaying(), c.playingAfterHalfASecond);
    s.Play();
    EXPECT_TRUE(s.isPlaying()) << "Play starts it again";
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
  }
}

TEST_F(AudioSourceTest, CopiesPlayOnTheirOwn) {
  Write("tone", {{0.4, 0.5}});
  AudioSource& original = Source("tone");
  // Looping keeps the clip from running out, so a change in isPlaying below can only come from the
  // calls made here.
  original.loop = true;
  original.SetVolume(0.3f);
  original.Play();
  // Copied while the original plays: clip, loop and volume come along, the playing state does not.
  AudioSource& copy = *GameObject::Instantiate(original.gameObject()).GetComponent<AudioSource>();
  EXPECT_FALSE(copy.isPlaying()) << "a copy starts silent";
  EXPECT_EQ(copy.clip, original.clip);
  EXPECT_TRUE(copy.loop);
  EXPECT_FLOAT_EQ(copy.volume(), 0.3f);
  copy.Play();
  original.Stop();
  EXPECT_TRUE(copy.isPlaying()) << "stopping the original leaves the copy playing";
  original.gameObject().SetActive(false);
  EXPECT_TRUE(copy.isPlaying());
}

// The music is read from its file while it plays: what is heard must be the file's samples,
// in order, across the loop's seam too.
TEST_F(AudioSourceTest, StreamedClipIsHeardSampleForSampleAsTheFileHoldsIt) {
  // The comparison is exact, so the device may neither resample nor remix the channels.
  if (!AudioModule::IsOpen() || AudioModule::frequency() != 44100 || AudioModule::channels() != 2)
    GTEST_SKIP() << "needs a 44.1 kHz stereo device, the test file's own format";
  // 0.05 s is 2205 frames, and 441 Hz takes 100 frames a period, so the clip holds 22.05 periods.
  // The wave jumps at the seam, where a lost or repeated frame would show.
  constexpr double kSeconds = 0.05;
  Write("tone", {{kSeconds, 0.5, 441}});
  const long long clipFrames = std::llround(kSeconds * 44100);
  // Wraps at the clip's length: frame 2205 expects the same value as frame 0.
  auto expected = [&](long long frame) {
    const long long i = frame % clipFrames;
    return static_cast<int16_t>(std::lround(32767 * 0.5 * std::sin(2 * M_PI * 441 * i / 44100.0)));
  };
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "held decoded");
    Streaming(streamed);
    AudioSource& s = Source("tone");
    ASSERT_TRUE(s.clip);
    ASSERT_EQ(s.clip->streams(), streamed);
    s.loop = true;
    AudioTap::Start();
    s.Play();
    // Three times round the loop.
    ASSERT_TRUE(AudioTap::WaitForFrames(Frames(0.05) + 3 * clipFrames));
    const std::vector<float> heard = AudioTap::Samples();
    s.Stop();
    // The clip starts at a zero crossing: its first frame is the one before the first sound.
    size_t first = 0;
    while (first < heard.size() && heard[first] == 0) ++first;
    ASSERT_LT(first, heard.size()) << "nothing was heard";
    // Samples are interleaved in pairs, so index 1026 belongs to frame 513 and the clip began at
    // frame 512.
    const long long start = static_cast<long long>(first / 2) - 1;
    // Keeps the loop below inside the recording. The wait was for 2205 + 3 * 2205 = 8820 frames,
    // so the clip may begin as late as frame 2205.
    ASSERT_LE(start + 3 * clipFrames, static_cast<long long>(heard.size() / 2));
    int wrong = 0;
    for (long long f = 0; f < 3 * clipFrames; ++f)
      for (int ch = 0; ch < 2; ++ch) {
        // Scaling by 32768 turns the tap's floats back into 16-bit values.
        const int got = static_cast<int>(std::lround(heard[static_cast<size_t>((start + f) * 2 + ch)] * 32768.0f));
        // Every wrong sample is counted, but just the first three are printed.
        if (got != expected(f) && ++wrong <= 3) ADD_FAILURE() << "frame " << f << ": " << got << ", not " << expected(f);
      }
    EXPECT_EQ(wrong, 0);
    GameObject::DestroyImmediate(&s.gameObject());
  }
}

}  // namespace

namespace {

// A long Ogg Vorbis file (the music) plays through the mixer's music stream, decoded as it
// plays: heard, silenced by the source's mute, paused with the app, stopped with its source.
class OggMusicTest : public AudioSourceTest {};

// Takes one looping source through play, mute, pause and stop, and listens after each step. The
// source is unmuted before the pause, so that silence can only come from the pause. After a change
// the window opens 50 ms later, past what was already mixed.
TEST_F(OggMusicTest, ALongOggFileIsHeardThroughItsSourceAndFollowsMuteAndStop) {
  if (!AudioModule::IsOpen()) GTEST_SKIP() << "no audio device";
  Write("long", {{12, 0.5}});
  const std::string wav = sounds.File("long.wav"), ogg = sounds.File("long.ogg");
  if (std::system(("oggenc --quiet --quality 4 --output '" + ogg + "' '" + wav + "'").c_str()) != 0)
    GTEST_SKIP() << "no oggenc (vorbis-tools)";
  // Both files share the base name "long"; with the WAV gone, the load can find only the Ogg file.
  std::remove(wav.c_str());
  AudioSource& s = Source("long");
  ASSERT_TRUE(s.clip);
  EXPECT_TRUE(s.clip->playsAsMusic());
  EXPECT_NEAR(s.clip->length(), 12.0f, 0.05f);
  s.loop = true;
  AudioTap::Start();
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  EXPECT_GT(Heard(Frames(0.1), Frames(0.1)), kLoud) << "the music is not heard";
  s.SetMute(true);
  long long from = AudioTap::frames() + Frames(0.05);
  EXPECT_LT(Heard(from, Frames(0.1)), kSilent) << "muted, the music is still heard";
  s.SetMute(false);
  s.OnApplicationPause(true);
  from = AudioTap::frames() + Frames(0.05);
  EXPECT_LT(Heard(from, Frames(0.1)), kSilent) << "paused, the music is still heard";
  s.OnApplicationPause(false);
  from = AudioTap::frames() + Frames(0.05);
  EXPECT_GT(Heard(from, Frames(0.1)), kLoud) << "back from the pause, the music is not heard";
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  from = AudioTap::frames() + Frames(0.05);
  EXPECT_LT(Heard(from, Frames(0.1)), kSilent) << "stopped, the music is still heard";
  GameObject::DestroyImmediate(&s.gameObject());
}

}  // namespace
