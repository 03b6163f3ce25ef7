/*
 * Flips the effects and music switches held in SoundManager's statics and keeps the off marks and
 * the preference store in step with them. Awake loads the stored values; each press then changes
 * its static, tells the manager if there is one, sets the mark and saves.
 */
#include "audio/SoundSettings.h"

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace {
void ShowOffMark(const char* name, bool show) {
  // With no such object or image the switch still works, only unmarked.
  if (sc::GameObject* g = sc::GameObject::Find(name))
    if (auto* image = g->GetComponent<sc::Image>()) image->SetEnabled(show);
}

void SaveSwitches() {
  sc::PlayerPrefs::SetInt("SoundOn", SoundManager::soundOn);
  sc::PlayerPrefs::SetInt("MusicOn", SoundManager::musicOn);
  sc::PlayerPrefs::Save();
}
}  // namespace

void SoundSettings::Awake() { InitialiseSoundSettings(); }

void SoundSettings::InitialiseSoundSettings() {
  // A missing key counts as on. A stored 2 would show no off mark yet play nothing, since playing
  // needs exactly 1; the next press takes the else branch and makes it 1.
  SoundManager::musicOn = sc::PlayerPrefs::GetInt("MusicOn", 1);
  SoundManager::soundOn = sc::PlayerPrefs::GetInt("SoundOn", 1);
  ShowOffMark("SoundOnOff", SoundManager::soundOn == 0);
  ShowOffMark("MusicOnOff", SoundManager::musicOn == 0);
}

void SoundSettings::SoundOnOff() {
  SoundManager* manager = SoundManager::Instance();
  if (SoundManager::soundOn == 1) {
    SoundManager::soundOn = 0;
    if (manager) manager->MuteAllSounds();
    ShowOffMark("SoundOnOff", true);
  } else {
    // Set before the click below, which plays only while this is 1; the unmute also comes first,
    // or the click would be silent.
    SoundManager::soundOn = 1;
    if (manager) {
      manager->UnmuteAllSounds();
      manager->Play_ButtonClick();
    }
    ShowOffMark("SoundOnOff", false);
  }
  SaveSwitches();
}

void SoundSettings::MusicOnOff() {
  SoundManager* manager = SoundManager::Instance();
  if (manager) manager->Play_ButtonClick();
  if (SoundManager::musicOn == 1) {
    if (manager) manager->Stop_Music();  // while musicOn is still 1, or it does nothing
    SoundManager::musicOn = 0;
    ShowOffMark("MusicOnOff", true);
  } else {
    SoundManager::musicOn = 1;
    if (manager) manager->Play_Music();
    ShowOffMark("MusicOnOff", false);
  }
  SaveSwitches();
}

const sc::MessageTable& SoundSettings::Messages() const {
  static const sc::MessageTable table = sc::MessageTable::For<SoundSettings>()
                                            .Handler("InitialiseSoundSettings", &SoundSettings::InitialiseSoundSettings)
                                            .Handler("SoundOnOff", &SoundSettings::SoundOnOff)
                                            .Handler("MusicOnOff", &SoundSettings::MusicOnOff);
  return table;
}
