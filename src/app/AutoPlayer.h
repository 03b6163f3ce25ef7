#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

/// The built-in player of --autoplay: makes a candy through the same pointer events a
/// finger makes, so a demo or a headless run walks the whole game.
class AutoPlayer : public sc::Behaviour {
 public:
  void Start() override;
  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine Play();
  /// Queues a down and an up on the object's centre: a quick tap in the next frame.
  bool QueueTap(const std::string& path) const;
};
