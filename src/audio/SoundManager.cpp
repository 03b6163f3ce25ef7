/*
 * Plays the game's effects and music through audio sources, behind two separate switches: soundOn
 * gates the effects and musicOn the music. Start reads both from PlayerPrefs, then starts the
 * music or waits for its clip. The static entry points find the manager and pass a source on to
 * the member methods, doing nothing when there is none. Play_Music, Stop_Music and FadeOut share
 * the musicFading_ flag, so that a fade is never started twice and can be called off.
 */
#include "audio/SoundManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/store/PlayerPrefs.h"

using sc::AudioSource;
using sc::Ref;

int SoundManager::musicOn = 1;
int SoundManager::soundOn = 1;

namespace {
sc::Ref<SoundManager> g_instance;

// Clears a flag when the routine frame that holds it goes away: at the end, or when stopped.
struct FlagGuard {
  // Shared ownership keeps the flag alive for the guard even if the routine frame outlives the
  // manager.
  std::shared_ptr<bool> flag;
  ~FlagGuard() {
    if (flag) *flag = false;
  }
};
}  // namespace

SoundManager* SoundManager::Instance() {
  // The scene is searched only while no manager is cached; the result can still be null, so
  // callers check it.
  if (!g_instance) g_instance = sc::GameObject::FindObjectOfType<SoundManager>();
  return g_instance.get();
}

void SoundManager::ResetStatics() {
  musicOn = 1;
  soundOn = 1;
  g_instance = nullptr;
}

void SoundManager::Start() {
  // Taken before any fade can lower the volume, since every later restore of the music goes back
  // to this value.
  OriginalMusicVolume = gameplayMusic ? gameplayMusic->volume() : 1.0f;
  sc::GameObject::DontDestroyOnLoad(gameObject());
  if (sc::PlayerPrefs::HasKey("SoundOn")) {
    soundOn = sc::PlayerPrefs::GetInt("SoundOn", 1);
    if (soundOn != 0) UnmuteAllSounds();
    else MuteAllSounds();
  } else {
    // With no stored choice the effects start switched on, and SetSound also writes the key for
    // the next run.
    SetSound(true);
  }
  musicOn = sc::PlayerPrefs::GetInt("MusicOn", 1);
  // In the browser the music comes after the home screen's files on a first visit.
  if (gameplayMusic && !gameplayMusic->clip && !sc::AllFilesIn()) StartCoroutine(MusicWhenItArrives());
  if (musicOn == 1) Play_Music();
  else Stop_Music();
  sc::Application::SetSleepTimeout(-1);
}

sc::Routine SoundManager::MusicWhenItArrives() {
  while (!sc::AllFilesIn()) co_await sc::NextFrame{};
  // The source may have gone, or been given a clip, during the wait.
  if (!gameplayMusic || gameplayMusic->clip) co_return;
  gameplayMusic->clip = sc::AudioClip::Load("music");
  if (musicOn == 1) Play_Music();
}

void SoundManager::Click() {
  if (SoundManager* s = Instance()) s->Play_ButtonClick();
}

// The caller names the slot by member pointer, as in `&SoundManager::GateNo`, and needs no
// instance of its own.
void SoundManager::Play(sc::Ref<sc::AudioSource> SoundManager::*slot) {
  if (SoundManager* s = Instance()) s->Play_Sound(s->*slot);
}

void SoundManager::PlayFromStart(sc::Ref<sc::AudioSource> SoundManager::*slot) {
  if (SoundManager* s = Instance()) s->StopAndPlay_Sound(s->*slot);
}

void SoundManager::Play_Sound(const Ref<AudioSource>& sound) {
  // A sound still running is left to finish, so quick repeats do not restart it.
  if (soundOn == 1 && sound && !sound->isPlaying()) sound->Play();
}

void SoundManager::StopAndPlay_Sound(const Ref<AudioSource>& sound) {
  if (!sound) return;
  // Stopping comes before the switch is checked, so a running sound is cut even when effects are
  // off.
  if (sound->isPlaying()) sound->Stop();
  if (soundOn == 1) sound->Play();
}

void SoundManager::Stop_Sound(const Ref<AudioSource>& sound) {
  if (sound && sound->isPlaying()) sound->Stop();
}

void SoundManager::Play_ButtonClick() {
  if (soundOn == 1 && ButtonClick && ButtonClick->clip) ButtonClick->Play();
}

void SoundManager::Play_PopUpShow(float time) {
  // The switch is read now, not again after the delay.
  if (soundOn == 1 && PopUpShow && PopUpShow->clip) StartCoroutine(PlayClip(PopUpShow, time));
}

void SoundManager::Play_PopUpHide(float time) {
  if (soundOn == 1 && PopUpHide && PopUpHide->clip) StartCoroutine(PlayClip(PopUpHide, time));
}

void SoundManager::Play_Music() {
  if (!gameplayMusic || !gameplayMusic->clip || musicOn != 1) return;
  if (*musicFading_) {
    // Switched back on while fading out: keep the music rather than let the fade stop it.
    StopCoroutine(musicFade_);
    *musicFading_ = false;
    // The stopped fade never reaches its own restore, so the volume is put back here.
    gameplayMusic->SetVolume(OriginalMusicVolume);
  }
  if (gameplayMusic->isPlaying()) return;
  gameplayMusic->SetVolume(OriginalMusicVolume);
  gameplayMusic->Play();
}

void SoundManager::Stop_Music() {
  // Call this while musicOn is still 1: once the switch is off it returns without fading.
  if (!gameplayMusic || !gameplayMusic->clip || musicOn != 1 || *musicFading_) return;
  *musicFading_ = true;
  // The 0.1 is a volume step per frame, not a time: from 1.0 the music falls silent in about ten
  // frames.
  musicFade_ = StartCoroutine(FadeOut(gameplayMusic, 0.1f));
}

void SoundManager::SetChildrenMuted(bool muted) {
  // The music has its own switch: muting it with the effects would leave "music on" silent.
  for (auto& child : gameObject().children())
    if (auto* source = child->GetComponent<AudioSource>()) source->SetMute(muted && source != gameplayMusic.get());
}

void SoundManager::MuteAllSounds() { SetChildrenMuted(true); }
void SoundManager::UnmuteAllSounds() { SetChildrenMuted(false); }

void SoundManager::SetSound(bool bEnabled) {
  sc::PlayerPrefs::SetInt("SoundOn", bEnabled ? 1 : 0);
  if (bEnabled) UnmuteAllSounds();
  else MuteAllSounds();
  // Read back from the store, so the switch in memory matches what was saved.
  soundOn = sc::PlayerPrefs::GetInt("SoundOn", 0);
}

sc::Routine SoundManager::PlayClip(Ref<AudioSource> Clip, float time) {
  co_await sc::WaitForSeconds{time};
  if (Clip) Clip->Play();
}

sc::Routine SoundManager::FadeOut(Ref<AudioSource> sound, float time) {
  const bool isMusic = sound && gameplayMusic && sound->gameObject().name() == gameplayMusic->gameObject().name();
  // Only a music fade holds the flag; for other sounds the guard is empty and clears nothing.
  FlagGuard guard{isMusic ? musicFading_ : nullptr};
  if (!sound) co_return;
  // Music returns to its original volume, other sounds to the one they had when the fade began.
  const float restore = isMusic ? OriginalMusicVolume : sound->volume();
  while (sound && sound->volume() > 0.05f) {
    sound->SetVolume(sc::MoveTowards(sound->volume(), 0.0f, time));
    co_await sc::NextFrame{};
  }
  if (!sound) co_return;
  // Stopped before the volume goes back up, or the end of the fade would be heard as a burst.
  sound->Stop();
  sound->SetVolume(restore);
}

const sc::MessageTable& SoundManager::Messages() const {
  static const sc::MessageTable table = sc::MessageTable::For<SoundManager>()
                                            .Handler("Play_Sound", &SoundManager::Play_Sound)
                                            .Handler("StopAndPlay_Sound", &SoundManager::StopAndPlay_Sound)
                                            .Handler("Stop_Sound", &SoundManager::Stop_Sound)
                                            .Handler("Play_ButtonClick", &SoundManager::Play_ButtonClick)
                                            .Handler("Play_PopUpShow", &SoundManager::Play_PopUpShow)
                                            .Handler("Play_PopUpHide", &SoundManager::Play_PopUpHide)
                                            .Handler("Play_Music", &SoundManager::Play_Music)
                                            .Handler("Stop_Music", &SoundManager::Stop_Music)
                                            .Handler("MuteAllSounds", &SoundManager::MuteAllSounds)
                                            .Handler("UnmuteAllSounds", &SoundManager::UnmuteAllSounds)
                                            .Handler("SetSound", &SoundManager::SetSound);
  return table;
}
