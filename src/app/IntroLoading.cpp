/*
 * Loads the scene named in the engine configuration's startScene, or "Splash" when that is empty,
 * as soon as this behaviour starts; a load that fails is logged.
 */
#include "app/IntroLoading.h"

#include "platform/core/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

void IntroLoading::LoadSpashScreen() {
  // A demo or tool may ask to skip the splash (--scene).
  const std::string& skipTo = sc::EngineConfig::Current().startScene;
  if (auto r = sc::SceneManager::LoadScene(skipTo.empty() ? "Splash" : skipTo); !r) sc::Log::Error("Can't load scene: " + r.error);
}

const sc::MessageTable& IntroLoading::Messages() const {
  static const sc::MessageTable t =
      sc::MessageTable::For<IntroLoading>().Handler("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
  return t;
}
