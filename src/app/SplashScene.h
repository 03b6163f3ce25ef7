#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

/// Scene "Splash": counts the app's starts and fills the progress bar, then loads the home screen.
class SplashScene : public sc::Behaviour {
 public:
  int appStartedNumber = 0;
  sc::Ref<sc::Image> progressBar;
  float myProgress = 0;
  std::string sceneToLoad;

  void Start() override;
  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine LoadScene();
};
