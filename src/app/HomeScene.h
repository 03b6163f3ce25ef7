#pragma once
#include "platform/core/Behaviour.h"

/// The home screen's controller, on the main camera of "HomeScene".
class HomeScene : public sc::Behaviour {
 public:
  static inline sc::Ref<HomeScene> Instance;

  void Awake() override;
  void Start() override;
  void btnPlayClick();
  void ExitGame();
  void EndWatchingVideo() {}
  void LevelTransitionOn() {}
  void LevelTransitionOff() {}
  const sc::MessageTable& Messages() const override;
};
