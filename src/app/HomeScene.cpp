/*
 * Runs the home screen's buttons. Start opens the curtain and sets the sound mark from the current
 * setting, Play hands over to LevelTransition, and the sound button flips the effects and music
 * flags and stores them. Start and both buttons end up in BlockFor, which holds off further taps
 * for a moment.
 */
#include "app/HomeScene.h"

#include "app/BlockClicks.h"
#include "app/LevelTransition.h"
#include "audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"

void HomeScene::Awake() {
  sc::Input::SetMultiTouchEnabled(false);
  Instance = this;
}

void HomeScene::BlockFor(float seconds) {
  // Blocks now and books the release. A new booking replaces the pending one, so the latest call
  // decides: a sound tap frees the screen 0.3 seconds after that tap.
  BlockClicks::Block(true);
  BlockClicks::BlockDelay(seconds, false);
}

void HomeScene::Start() {
  sc::Input::SetMultiTouchEnabled(false);
  if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
  BlockFor(1.0f);
  // Any value other than 1 counts as off, the same test btnSoundClicked uses.
  if (SoundOff) SoundOff->SetEnabled(SoundManager::soundOn != 1);
}

void HomeScene::btnPlayClick() {
  SoundManager::Click();
  StopAllCoroutines();
  if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("Gameplay");
  BlockFor(1.0f);
}

void HomeScene::btnSoundClicked() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) sc::Log::Warning("HomeScene: no sound manager; the switches change but nothing is muted");
  if (SoundManager::soundOn == 1) {
    if (SoundOff) SoundOff->SetEnabled(true);
    SoundManager::soundOn = 0;
    if (sound) sound->MuteAllSounds();
  } else {
    if (SoundOff) SoundOff->SetEnabled(false);
    SoundManager::soundOn = 1;
    if (sound) {
      sound->UnmuteAllSounds();
      // Played only on the way to "on", after the unmuting.
      sound->Play_ButtonClick();
    }
  }
  if (SoundManager::musicOn == 1) {
    if (sound) sound->Stop_Music();  // fades out only while musicOn is still 1
    SoundManager::musicOn = 0;
  } else {
    SoundManager::musicOn = 1;
    if (sound) sound->Play_Music();
  }
  // Stored even without a sound manager, so the choice is kept although nothing was muted.
  sc::PlayerPrefs::SetInt("SoundOn", SoundManager::soundOn);
  sc::PlayerPrefs::SetInt("MusicOn", SoundManager::musicOn);
  sc::PlayerPrefs::Save();
  BlockFor(0.3f);
}

// Reached by name: EscapeButtonManager pushes "ExitGame" when "HomeScene" loads and sends it to
// the main camera on a back-key press.
void HomeScene::ExitGame() { sc::Application::Quit(); }

const sc::MessageTable& HomeScene::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<HomeScene>()
                                        .Handler("btnPlayClick", &HomeScene::btnPlayClick)
                                        .Handler("btnSoundClicked", &HomeScene::btnSoundClicked)
                                        .Handler("ExitGame", &HomeScene::ExitGame)
                                        .Handler("EndWatchingVideo", &HomeScene::EndWatchingVideo)
                                        .Handler("LevelTransitionOn", &HomeScene::LevelTransitionOn)
                                        .Handler("LevelTransitionOff", &HomeScene::LevelTransitionOff);
  return t;
}
