#pragma once
#include <cmath>
#include <string>

#include "audio/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioTap.h"
#include "platform/core/EngineConfig.h"
#include "platform/store/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "TestWav.h"

namespace sctest {

/// The audio device open for the whole suite (SDL's dummy driver), sounds from a fresh folder,
/// an empty store and a fresh sound manager state per test.
class AudioTest : public EngineTest {
 protected:
  static void SetUpTestSuite() {
    sc::EngineConfig config;
    config.headless = true;
    sc::AudioModule::Install(config);
  }
  static void TearDownTestSuite() { sc::AudioModule::Shutdown(); }
  void SetUp() override {
    EngineTest::SetUp();
    sc::AudioClip::SetSearchPath({sounds.path()});
    sc::AudioClip::ClearCache();
    sc::PlayerPrefs::Close();
    SoundManager::ResetStatics();
  }
  void TearDown() override {
    EngineTest::TearDown();
    sc::AudioTap::Stop();
    sc::PlayerPrefs::Close();
    SoundManager::ResetStatics();
  }

  void Write(const std::string& name, const std::vector<Tone>& parts) { WriteWav(sounds.File(name + ".wav"), parts); }

  static long long Frames(double seconds) { return std::llround(seconds * sc::AudioModule::frequency()); }
  /// Mean square of the mixed output over frames [from, from + count), once the audio thread
  /// has mixed them.
  static double Heard(long long from, long long count) {
    EXPECT_TRUE(sc::AudioTap::WaitForFrames(from + count)) << "the mixer stopped delivering audio";
    return sc::AudioTap::MeanSquare(from, from + count);
  }
  // A 440 Hz sine at 0.5 has a mean square of 0.125; the mixer's silence is exactly 0.
  static constexpr double kLoud = 0.01;
  static constexpr double kSilent = 1e-6;

  TempDir sounds;
};

}  // namespace sctest
