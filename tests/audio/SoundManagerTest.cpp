/*
 * Runs the sound manager's object on generated tones and checks its switches, its effects, the
 * music's fade and the settings panel. The switches live in two places, the manager's statics and
 * the PlayerPrefs store, and the manager reads the store during its first frame. A case therefore
 * goes in a fixed order: clear the old run, write the stored values, build the manager, step once.
 * Results are read from the sources' state, from the store and, where a device is open, from the
 * mixed sound.
 */
#include <string>
#include <utility>
#include <vector>

#include "AudioFixture.h"
#include "audio/SoundSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SoundManagerObject.h"

using namespace sc;

namespace {

class SoundManagerTest : public sctest::AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    // The files must exist before a manager is built, since a source whose clip fails to load
    // never plays.
    for (const char* name : {"button_click", "popup_show", "popup_hide", "select_flavor", "select_decoration",
                             "show_shelf", "menu_hide", "cotton_machine", "eating_completed", "insert_sugar", "bite",
                             "machine_on", "cotton_done", "coins", "unlocked_decoration", "show_decoration_menu",
                             "hide_decoration_menu"})
      Write(name, {{0.1, 0.5}});
    // At full volume the mean square is 0.3 * 0.3 / 2 = 0.045, not far above the 0.01 that counts
    // as loud; a much lower source volume would make the music count as unheard.
    Write("music", {{1.0, 0.3, 330}});
    // A loud start and a long silent middle: what is heard tells where the clip is.
    Write("select_stick", {{0.06, 0.6}, {1.0, 0}});
  }
  /// The manager's object, built and through its first frame.
  SoundManager& Manager() {
    // The Step runs the manager's start, which reads the switches, so values a test wants in the
    // store must be written before this call.
    CreateSoundManagerObject();
    Step();
    SoundManager* m = SoundManager::Instance();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  // Looks at direct children only and keeps their order. A child without a source leaves a null
  // entry.
  static std::vector<AudioSource*> Sources(const GameObject& root) {
    std::vector<AudioSource*> out;
    for (auto& child : root.children()) out.push_back(child->GetComponent<AudioSource>());
    return out;
  }
  /// A fresh run: no scenes, an empty store, the manager's statics as at start.
  void FreshRun() {
    Engine::Reset();
    // Empties the store, so a case must write its values after FreshRun and not before.
    PlayerPrefs::DeleteAll();
    SoundManager::ResetStatics();
    Application::ResetForTests();
  }
};

TEST_F(SoundManagerTest, StartTakesTheSwitchesFromTheStore) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> stored;
    int soundOn;
    int musicOn;
  };
  const Case cases[] = {
      {"first run, empty store", {}, 1, 1},
      {"sound switched off", {{"SoundOn", 0}}, 0, 1},
      {"music switched off", {{"SoundOn", 1}, {"MusicOn", 0}}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRun();
    for (auto& [key, value] : c.stored) PlayerPrefs::SetInt(key, value);
    // Noted before the manager starts, to tell a key the case stored from one the start would have
    // written.
    const bool musicStored = PlayerPrefs::HasKey("MusicOn");
    GameObject& root = CreateSoundManagerObject();
    auto sources = Sources(root);
    ASSERT_EQ(sources.size(), 20u);
    // The opposite of what the store asks for, so that the start must set every child.
    for (AudioSource* s : sources) {
      ASSERT_NE(s, nullptr);
      s->SetMute(c.soundOn != 0);
    }
    Step();
    SoundManager* m = SoundManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "SoundManager");

    EXPECT_EQ(SoundManager::soundOn, c.soundOn);
    EXPECT_EQ(SoundManager::musicOn, c.musicOn);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), c.soundOn) << "written on the first run";
    EXPECT_EQ(PlayerPrefs::HasKey("MusicOn"), musicStored) << "only the switches write MusicOn";
    // The music's child is exempt from the sound switch. With the sound off the effects end up
    // muted and the music does not; with it on, the music too must have lost the mute set above.
    for (AudioSource* s : sources) {
      const bool music = s == m->gameplayMusic.get();
      EXPECT_EQ(s->mute(), !music && c.soundOn == 0) << s->gameObject().name();
    }
    EXPECT_EQ(m->gameplayMusic->isPlaying(), c.musicOn == 1);
    EXPECT_FLOAT_EQ(m->OriginalMusicVolume, m->gameplayMusic->volume());
    EXPECT_EQ(root.scene(), &SceneManager::RunWideScene());
    EXPECT_EQ(Application::sleepTimeout(), -1);

    // With the sound off nothing new starts, and stopping still works.
    const bool on = c.soundOn == 1;
    m->Play_ButtonClick();
    EXPECT_EQ(m->ButtonClick->isPlaying(), on);
    m->Play_Sound(m->Coins);
    EXPECT_EQ(m->Coins->isPlaying(), on);
    // Playing the source directly goes round the switch, so it sounds even with the sound off.
    // StopAndPlay_Sound must then stop it and not start it again.
    m->Bite->Play();
    m->StopAndPlay_Sound(m->Bite);
    EXPECT_EQ(m->Bite->isPlaying(), on);
    m->Bite->Play();
    m->Stop_Sound(m->Bite);
    EXPECT_FALSE(m->Bite->isPlaying());
    // On the game clock the 0.05 s delay is over after Advance(0.1), and the 0.1 s clip begun then
    // has about half of its length left.
    m->Play_PopUpShow(0.05f);
    EXPECT_FALSE(m->PopUpShow->isPlaying()) << "not before its delay";
    Advance(0.1);
    EXPECT_EQ(m->PopUpShow->isPlaying(), on);
  }
}

TEST_F(SoundManagerTest, PlaySoundLeavesAPlayingSourceAloneWhileStopAndPlayRestartsIt) {
  if (!AudioModule::IsOpen()) GTEST_SKIP() << "no audio device";
  struct Case {
    const char* name;
    void (SoundManager::*play)(const Ref<AudioSource>&);
    bool restarts;
  };
  const Case cases[] = {
      {"Play_Sound", &SoundManager::Play_Sound, false},
      {"StopAndPlay_Sound", &SoundManager::StopAndPlay_Sound, true},
  };
  PlayerPrefs::SetInt("MusicOn", 0);  // the music would drown the clip
  SoundManager& m = Manager();
  // The length of the loud start written in SetUp.
  const long long burst = Frames(0.06);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioTap::Start();
    m.Play_Sound(m.SelectStick);
    // Heard from its loud start into its silent middle.
    EXPECT_GT(Heard(0, burst / 2), sctest::AudioTest::kLoud);
    // Listens from 0.09 to 0.19 s, leaving 0.03 s after the burst for mixer delay. The clip lasts
    // 1.06 s, so it is silent here but still playing.
    EXPECT_LT(Heard(burst + Frames(0.03), Frames(0.1)), sctest::AudioTest::kSilent);
    ASSERT_TRUE(m.SelectStick->isPlaying());

    const long long at = AudioTap::frames();
    (m.*c.play)(m.SelectStick);
    EXPECT_TRUE(m.SelectStick->isPlaying());
    // The loud start again within a mixer block or two, or the silent middle going on.
    const double heard = Heard(at, Frames(0.025) + burst);
    if (c.restarts) EXPECT_GT(heard, sctest::AudioTest::kLoud);
    else EXPECT_LT(heard, sctest::AudioTest::kSilent);
    // Play_Sound leaves a playing source alone, so without this stop the next round would not
    // begin at the loud start.
    m.Stop_Sound(m.SelectStick);
  }
}

TEST_F(SoundManagerTest, MusicFadeEndsStoppedAtTheOriginalVolume) {
  struct Case {
    const char* name;
    int musicOnAgainAtFrame;  // -1: never
    bool endsPlaying;
  };
  const Case cases[] = {
      {"faded out", -1, false},
      {"switched on again while fading", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRun();
    SoundManager& m = Manager();
    AudioSource& music = *m.gameplayMusic;
    ASSERT_TRUE(music.isPlaying());
    const float original = m.OriginalMusicVolume;
    // The volume set next must differ from the original, or a Play_Music that reset it would go
    // unnoticed.
    ASSERT_GT(original, 0.2f);

    music.SetVolume(0.2f);
    m.Play_Music();
    EXPECT_FLOAT_EQ(music.volume(), 0.2f) << "Play_Music leaves playing music alone";
    // Put back so that the fade starts from the original volume, which the frame count at the end
    // relies on.
    music.SetVolume(original);

    m.Stop_Music();
    float last = music.volume();
    EXPECT_LT(last, original) << "the first step is taken at once";
    int silentAt = -1;
    for (int frame = 0; frame < 30; ++frame) {
      // Called before the Step, so in the second case the music comes back after the step at once
      // and two more frames of fading.
      if (frame == c.musicOnAgainAtFrame) m.Play_Music();
      Step();
      if (silentAt < 0 && !music.isPlaying()) silentAt = frame;
      // The volume must fall on each frame of an undisturbed fade. Once the music has stopped it
      // is back at the original volume, so it is compared only while playing.
      if (music.isPlaying() && c.musicOnAgainAtFrame < 0) {
        EXPECT_LT(music.volume(), last) << "frame " << frame;
        last = music.volume();
      }
    }
    EXPECT_EQ(music.isPlaying(), c.endsPlaying);
    EXPECT_FLOAT_EQ(music.volume(), original);
    if (!c.endsPlaying) {
      // 0.1 a frame from the original volume down to 0.05.
      const int expected = static_cast<int>(std::ceil((original - 0.05f) / 0.1f)) - 1;
      EXPECT_NEAR(silentAt, expected, 1);
    }
  }
}

TEST_F(SoundManagerTest, SettingsButtonsSwitchSaveAndMark) {
  using Press = void (SoundSettings::*)();
  const Press sound = &SoundSettings::SoundOnOff, music = &SoundSettings::MusicOnOff;
  struct Case {
    const char* name;
    std::vector<Press> presses;
    int soundOn;
    int musicOn;
    bool clickHeard;  // the button click after the last press
  };
  const Case cases[] = {
      {"sound off", {sound}, 0, 1, false},
      {"sound off and on", {sound, sound}, 1, 1, true},
      {"music off", {music}, 1, 0, true},
      {"music off and on before the fade ends", {music, music}, 1, 1, true},
      {"sound off, music off and on again", {sound, music, music}, 0, 1, false},
  };
  sctest::TempDir storeDir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRun();
    PlayerPrefs::Close();
    PlayerPrefs::Open(storeDir.path());
    // The cases share one folder, so the store just opened holds what the case before saved.
    PlayerPrefs::DeleteAll();
    SoundManager& m = Manager();
    GameObject& panel = GameObject::Create<RectTransform>("Settings");
    auto& soundMark = GameObject::Create<RectTransform>("SoundOnOff", &panel).AddComponent<Image>();
    auto& musicMark = GameObject::Create<RectTransform>("MusicOnOff", &panel).AddComponent<Image>();
    // The marks must be under the panel by now: the component is handed no reference to them, and
    // both must be off as soon as it is added, with no frame in between.
    auto& settings = panel.AddComponent<SoundSettings>();
    EXPECT_FALSE(soundMark.enabled());
    EXPECT_FALSE(musicMark.enabled());

    // No frame passes between presses, so a second press on the music meets a fade that has taken
    // only its first step.
    for (Press p : c.presses) (settings.*p)();
    // Checked before time moves on, because the 0.1 s click would be over after the Advance.
    EXPECT_EQ(m.ButtonClick->isPlaying(), c.clickHeard);
    Advance(0.5);  // longer than a fade

    EXPECT_EQ(SoundManager::soundOn, c.soundOn);
    EXPECT_EQ(SoundManager::musicOn, c.musicOn);
    EXPECT_EQ(soundMark.enabled(), c.soundOn == 0);
    EXPECT_EQ(musicMark.enabled(), c.musicOn == 0);
    for (AudioSource* s : Sources(m.gameObject()))
      EXPECT_EQ(s->mute(), s != m.gameplayMusic.get() && c.soundOn == 0) << s->gameObject().name();
    EXPECT_EQ(m.gameplayMusic->isPlaying(), c.musicOn == 1);
    EXPECT_FLOAT_EQ(m.gameplayMusic->volume(), m.OriginalMusicVolume);

    // Saved: the file says so after a reload.
    PlayerPrefs::Close();
    PlayerPrefs::Open(storeDir.path());
    // The default of -1 tells a key that was never saved from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), c.soundOn);
    // Either switch must save both values: after "sound off" alone MusicOn has to read 1, although
    // the manager's start does not write it.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", -1), c.musicOn);
  }
}

TEST_F(SoundManagerTest, WithTheSoundOffTheMusicIsStillHeardAndTheEffectsAreNot) {
  if (!AudioModule::IsOpen()) GTEST_SKIP() << "no audio device";
  struct Case {
    const char* name;
    int soundOn, musicOn;
    void (*press)(SoundManager&);  // then, if any
    bool musicHeard, effectsMuted;
  };
  const Case cases[] = {
      {"started with the sound off", 0, 1, nullptr, true, true},
      {"sound switched off while the music plays", 1, 1, [](SoundManager& m) { m.MuteAllSounds(); }, true, true},
      {"music switched on with the sound off", 0, 0,
       [](SoundManager& m) {
         // Sets the switch and starts the music without the settings panel, so Play_Music alone
         // must make it heard while the effects stay muted.
         SoundManager::musicOn = 1;
         m.Play_Music();
       },
       true, true},
      {"music off", 1, 0, nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshRun();
    // Stored before the manager is built, as its start takes the switches from here.
    PlayerPrefs::SetInt("SoundOn", c.soundOn);
    PlayerPrefs::SetInt("MusicOn", c.musicOn);
    SoundManager& m = Manager();
    if (c.press) c.press(m);
    Step();
    AudioTap::Start();
    const long long at = Frames(0.05);  // past what was in the mixer before
    const double music = Heard(at, Frames(0.1));
    if (c.musicHeard) EXPECT_GT(music, sctest::AudioTest::kLoud);
    else EXPECT_LT(music, sctest::AudioTest::kSilent);

    // An effect on a muted child is silent under the music; stop the music to hear only it.
    m.gameplayMusic->Stop();
    // Played on the source itself, past the sound switch, so silence can only come from the
    // child's mute.
    m.Coins->Play();
    // Skips 25 ms for music already in the mixer. The window then ends about 0.075 s after the
    // start, inside the 0.1 s clip.
    const long long from = AudioTap::frames() + Frames(0.025);
    const double effect = Heard(from, Frames(0.05));
    if (c.effectsMuted) EXPECT_LT(effect, sctest::AudioTest::kSilent);
    else EXPECT_GT(effect, sctest::AudioTest::kLoud);
    m.Coins->Stop();
  }
}

}  // namespace
