// Sound files whose headers claim far more than the files hold. Found by fuzzing: 101 bytes of
// IMA ADPCM whose data chunk claims 2.2 GiB made SDL's loader ask for all of it before reading;
// and the same from a file without its RIFF header, which SDL takes too.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// The seed corpus of the WAV fuzz target holds the files.
std::string Corpus(const std::string& name) {
  return (fs::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / "wav_file" / name)
      .string();
}

long DataKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = -1;
  while (status >> key)
    if (key == "VmData:" && status >> kb) break;
  return kb;
}

// In a child with 256 MiB of memory to spare: loads the file (and converts it for the device,
// with one open) and says whether the loader ran out of memory (exit 1) or not (exit 0).
int LoadWithLittleMemory(const std::string& path, bool device) {
  const pid_t pid = fork();
  if (pid == 0) {
    sc::Runtime runtime;
    bool outOfMemory = false;
    sc::Log::SetConsole(false);
    sc::Log::AddSink([&](sc::Log::Level, std::string_view line) {
      if (line.find("Out of memory") != std::string_view::npos) outOfMemory = true;
    });
    if (device) {
      sc::EngineConfig config;
      config.headless = true;
      sc::AudioModule::Install(config);
      if (!sc::AudioModule::IsOpen()) _exit(2);
    }
    const long kb = DataKb();
    const rlimit limit{static_cast<rlim_t>(kb + 256 * 1024) * 1024, static_cast<rlim_t>(kb + 256 * 1024) * 1024};
    if (kb < 0 || setrlimit(RLIMIT_DATA, &limit) != 0) _exit(3);
    const std::shared_ptr<sc::AudioClip> clip = sc::AudioClip::LoadFile(path);
    if (clip && device) clip->chunk();
    _exit(outOfMemory ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DamagedWav, AHeaderClaimingGigabytesCostsOnlyWhatTheFileHolds) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's own mappings count against the memory limit";
  struct Case {
    const char* file;
    bool device;
  };
  for (const Case c : {Case{"data-claims-2-gib", false}, Case{"data-claims-2-gib", true},
                       Case{"pcm-data-claims-2-gib", true}, Case{"bare-wave-claims-2-gib", false},
                       Case{"bare-wave-claims-2-gib", true}}) {
    SCOPED_TRACE(std::string(c.file) + (c.device ? " with a device" : " without a device"));
    const std::string path = Corpus(c.file);
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    const int code = LoadWithLittleMemory(path, c.device);
    if (code == 2) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    EXPECT_EQ(code, 0) << "the loader asked for what the header claims";
  }
}

// Found by fuzzing: a second format chunk without a sample size, after one that named a format,
// left the samples zero bytes wide and the layout divided by zero.
TEST(DamagedWav, ALaterFormatChunkWithoutASampleSizeIsNoSound) {
  sc::Runtime runtime;
  EXPECT_EQ(sc::AudioClip::LoadFile(Corpus("second-fmt-without-bits")), nullptr);
}

// The samples a cut file does hold still play.
TEST(DamagedWav, ACutPlainFilePlaysWhatItHolds) {
  sc::Runtime runtime;
  sc::EngineConfig config;
  config.headless = true;
  sc::AudioModule::Install(config);
  if (!sc::AudioModule::IsOpen()) GTEST_SKIP() << "no audio device";
  const std::shared_ptr<sc::AudioClip> clip = sc::AudioClip::LoadFile(Corpus("pcm-data-claims-2-gib"));
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 8.0f / 22050, 1e-6f);
  EXPECT_NE(clip->chunk(), nullptr);
  sc::AudioModule::Shutdown();
}

}  // namespace
