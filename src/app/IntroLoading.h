#pragma once
#include "platform/core/Behaviour.h"

/// The first scene's hand-over to "Splash", once the run-wide services have had their first frame.
class IntroLoading : public sc::Behaviour {
 public:
  void Start() override { LoadSpashScreen(); }
  void LoadSpashScreen();
  const sc::MessageTable& Messages() const override;
};
