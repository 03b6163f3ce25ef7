#include "app/IntroLoading.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

void IntroLoading::LoadSpashScreen() {
  if (auto r = sc::SceneManager::LoadScene("Splash"); !r) sc::Log::Error("Can't load scene: " + r.error);
}

const sc::MessageTable& IntroLoading::Messages() const {
  static const sc::MessageTable t =
      sc::MessageTable::For<IntroLoading>().Handler("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
  return t;
}
