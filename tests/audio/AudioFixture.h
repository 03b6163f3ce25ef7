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

/// The audio device open per test (SDL's dummy driver) in the test's own runtime, sounds from
/// a fresh folder, an empty store and a fresh sound manager state.
class AudioTest : public EngineTest {
 protected:
  static void OpenDevice() {
    sc::EngineConfig config;
    config.headless = true;
    sc::AudioModule::Install(config);
  }
  void SetUp() override {
    EngineTest::SetUp();
    OpenDevice();
    sc::AudioClip::SetSearchPath({sounds.path()});
    sc::AudioClip::ClearCache();
    sc::PlayerPrefs::Close();
    SoundManager::ResetStatics();
  }
  void TearDown() override {
    // The sound manager's clips and the device go before the runtime that holds them.
    SoundManager::ResetStatics();
    sc::AudioTap::Stop();
    sc::AudioModule::Shutdown();
    EngineTest::TearDown();
    sc::PlayerPrefs::Close();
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
