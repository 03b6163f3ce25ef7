#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sc {
class Image;
}

/// The home screen's controller, on the main camera of "HomeScene": Play, the one sound
/// button for effects and music together, and the back key's "ExitGame".
class HomeScene : public sc::Behaviour {
 public:
  static inline sc::Ref<HomeScene> Instance;
  /// The mark over the sound button, shown exactly while the effects are off.
  sc::Ref<sc::Image> SoundOff;

  void Awake() override;
  void Start() override;
  void btnPlayClick();
  void btnSoundClicked();
  void ExitGame();
  void EndWatchingVideo() {}
  void LevelTransitionOn() {}
  void LevelTransitionOff() {}
  const sc::MessageTable& Messages() const override;

 private:
  static void BlockFor(float seconds);
};
