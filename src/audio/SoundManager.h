#pragma once
// The one player of the game's music and sound effects, alive for the whole run.
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

/// Plays the music and every effect through the audio sources on its direct children. The
/// two switches live in statics that other screens read and write, and in the preference
/// store ("SoundOn", "MusicOn"). Callers reach it through Instance() and skip their sound
/// when there is none.
class SoundManager : public sc::Behaviour {
 public:
  // The clip slots, each a source on a direct child.
  sc::Ref<sc::AudioSource> gameplayMusic;
  sc::Ref<sc::AudioSource> ButtonClick;
  sc::Ref<sc::AudioSource> PopUpShow;
  sc::Ref<sc::AudioSource> PopUpHide;
  sc::Ref<sc::AudioSource> SelectStick;
  sc::Ref<sc::AudioSource> SelectFlavor;
  sc::Ref<sc::AudioSource> SelectDecoration;
  sc::Ref<sc::AudioSource> ShowShelf;
  sc::Ref<sc::AudioSource> MenuHide;
  sc::Ref<sc::AudioSource> CottonMachine;
  sc::Ref<sc::AudioSource> EatingCompleted;
  sc::Ref<sc::AudioSource> InsertSugar;
  sc::Ref<sc::AudioSource> Bite;
  sc::Ref<sc::AudioSource> MachineOn;
  sc::Ref<sc::AudioSource> CottonDone;
  sc::Ref<sc::AudioSource> Coins;
  sc::Ref<sc::AudioSource> UnlockedDecoration;
  sc::Ref<sc::AudioSource> ShowDecorationMenu;
  sc::Ref<sc::AudioSource> HideDecorationMenu;
  /// The grown-ups' gate's soft "no".
  sc::Ref<sc::AudioSource> GateNo;

  /// The music's volume as the manager found it at its start; a fade-out ends back at it.
  float OriginalMusicVolume = 1;

  /// 1 on, 0 off; every play operation tests for exactly 1.
  static int musicOn;
  static int soundOn;

  /// The manager of the loaded scenes (cached), or null.
  static SoundManager* Instance();
  /// Both switches on and no cached manager: a fresh run, and a clean slate for tests.
  static void ResetStatics();

  // The calls of callers that play nothing when there is no manager (a scene alone, a tool).
  /// The button click on the current manager, if there is one.
  static void Click();
  /// Play_Sound of a slot on the current manager, if there is one.
  static void Play(sc::Ref<sc::AudioSource> SoundManager::*slot);
  /// StopAndPlay_Sound of a slot on the current manager, if there is one.
  static void PlayFromStart(sc::Ref<sc::AudioSource> SoundManager::*slot);

  /// Plays unless it is playing already (then it goes on from where it is).
  void Play_Sound(const sc::Ref<sc::AudioSource>& sound);
  /// Stops it, then plays it from the start; with the sound off it only stops it.
  void StopAndPlay_Sound(const sc::Ref<sc::AudioSource>& sound);
  void Stop_Sound(const sc::Ref<sc::AudioSource>& sound);
  /// From the start, also when it is playing.
  void Play_ButtonClick();
  /// After `time` seconds.
  void Play_PopUpShow(float time);
  void Play_PopUpHide(float time);
  void Play_Music();
  /// Fades the music out; does nothing once musicOn is 0, so switch it off after calling this.
  void Stop_Music();
  /// Mutes or unmutes the effects on the direct children. The music is never muted here: it
  /// follows the music switch alone.
  void MuteAllSounds();
  void UnmuteAllSounds();
  /// Writes "SoundOn" and mutes or unmutes the children; soundOn then follows the store.
  void SetSound(bool bEnabled);

  /// Waits `time` seconds, then plays `Clip` from the start.
  sc::Routine PlayClip(sc::Ref<sc::AudioSource> Clip, float time);
  /// Lowers the volume by `time` a frame down to 0.05, then stops the source and puts its
  /// volume back (the music's back to OriginalMusicVolume).
  sc::Routine FadeOut(sc::Ref<sc::AudioSource> sound, float time);
  /// Loads and starts the music once the page has every file (a first visit in the browser).
  sc::Routine MusicWhenItArrives();

  void Start() override;
  const sc::MessageTable& Messages() const override;

 private:
  void SetChildrenMuted(bool muted);
  // Set while a fade of the music runs; the routine's frame clears it however the fade ends.
  std::shared_ptr<bool> musicFading_ = std::make_shared<bool>(false);
  sc::RoutineId musicFade_;
};
