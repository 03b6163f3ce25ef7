#pragma once
#include "platform/core/Behaviour.h"

/// Put on animated objects: their animation events call these, and they pass the news on
/// as messages by name.
class AnimationEvents : public sc::Behaviour {
 public:
  void InsertFlavorAnimationFinished();
  void MachineStartingAnimationFinished();
  void StartParticles();
  void CleaningAnimationFinished();
  const sc::MessageTable& Messages() const override;
};
