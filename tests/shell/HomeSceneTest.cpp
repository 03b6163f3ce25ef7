/*
 * Checks the home screen's sound button, its off mark and the blocking of input after a tap on
 * play. Settings go into PlayerPrefs before the scene is entered, taps go to buttons by name, and
 * results are read from SoundManager's switches, its audio sources and the saved values. The
 * switches are static, so each case in a loop begins with NewRun() and only then stores its
 * settings.
 */
#include "ShellFixture.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"

using namespace sc;

namespace {

using sctest::ShellTest;

class HomeSceneTest : public ShellTest {
 protected:
  void EnterQuietHome() {
    PlayerPrefs::SetInt("alreadyRated", 1);
    PlayerPrefs::SetString("VremeIzlaska", today.ToLocaleString());
    Enter("HomeScene");
    Advance(1);
  }
  static bool MarkShown() { return HomeScene::Instance->SoundOff->enabled(); }
  /// What reaches the ear: playing is not enough when the source is muted or at volume 0.
  static bool Heard(const AudioSource& s) { return s.isPlaying() && !s.mute() && s.volume() > 0; }
};

TEST_F(HomeSceneTest, StoredSoundOffShowsTheMarkFromTheFirstFrame) {
  for (int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    NewRun();
    PlayerPrefs::SetInt("SoundOn", stored);
    // Loads the first scene by hand and lets it forward to the home scene, so the test can look
    // after a single frame; EnterQuietHome would already have let a second pass.
    EngineConfig::Current().startScene = "HomeScene";
    SceneManager::LoadSceneImmediate(kFirstScene);
    ASSERT_TRUE(WaitUntil([] { return HomeScene::Instance && SceneName() == "HomeScene"; }, 2));
    Step();  // its first frame
    EXPECT_EQ(MarkShown(), stored == 0);
  }
}

TEST_F(HomeSceneTest, SoundButtonSwapsBothSwitchesAndSavesAtOnce) {
  struct Case {
    int sound, music;
    bool clickHeard;
  };
  // Each switch flips on its own; the click is heard only when the sound comes on.
  const Case cases[] = {{1, 1, false}, {0, 0, true}, {1, 0, false}, {0, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("sound " + std::to_string(c.sound) + ", music " + std::to_string(c.music));
    NewRun();
    PlayerPrefs::SetInt("SoundOn", c.sound);
    PlayerPrefs::SetInt("MusicOn", c.music);
    EnterQuietHome();
    SoundManager& sound = *SoundManager::Instance();
    ASSERT_EQ(Heard(*sound.gameplayMusic), c.music == 1);
    // Silences any earlier click, so one that plays afterwards can only come from the tap below.
    sound.ButtonClick->Stop();

    ASSERT_TRUE(Tap("ButtonSound"));
    EXPECT_EQ(SoundManager::soundOn, 1 - c.sound);
    EXPECT_EQ(SoundManager::musicOn, 1 - c.music);
    EXPECT_EQ(MarkShown(), c.sound == 1);
    EXPECT_EQ(sound.ButtonClick->isPlaying(), c.clickHeard);
    EXPECT_EQ(sound.ButtonClick->mute(), c.sound == 1) << "every effect follows the switch";
    EXPECT_EQ(StoredInt("SoundOn"), 1 - c.sound) << "saved with the press, before any quit";
    EXPECT_EQ(StoredInt("MusicOn"), 1 - c.music);
    Advance(1.5);  // the music's fade
    // With sound 1 and music 0 the tap gives sound 0 and music 1: the music must now be heard
    // although the effects are muted.
    EXPECT_EQ(Heard(*sound.gameplayMusic), c.music == 0) << "the music switch alone decides the music";
    sound.Coins->Play();
    EXPECT_EQ(Heard(*sound.Coins), c.sound == 0) << "the sound switch silences the effects";
  }
}

TEST_F(HomeSceneTest, ASecondTapOnPlayWithinASecondIsSwallowed) {
  EnterQuietHome();
  ASSERT_TRUE(Tap("ButtonPlay"));
  EXPECT_EQ(LevelTransition::nextLevelName, "Gameplay");
  Advance(0.5);
  const int sound = SoundManager::soundOn;
  // Tap returns true even when the blocker receives it, so only the unchanged switch proves that
  // the button was not reached.
  ASSERT_TRUE(Tap("ButtonSound"));
  EXPECT_EQ(SoundManager::soundOn, sound) << "the blocker took the tap";
}

}  // namespace
