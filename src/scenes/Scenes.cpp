#include "scenes/Scenes.h"

#include "platform/core/SceneManager.h"

void RegisterGameScenes() {
  using sc::SceneManager;
  SceneManager::RegisterScene(kFirstScene, [](sc::Scene&) { BuildIntro(); });
  SceneManager::RegisterScene("Splash", [](sc::Scene&) { BuildSplash(); });
  SceneManager::RegisterScene("TransitionScene", [](sc::Scene&) { BuildTransitionScene(); });
  SceneManager::RegisterScene("HomeScene", [](sc::Scene&) { BuildHome(); });
  SceneManager::RegisterScene("Gameplay", [](sc::Scene&) { BuildGameplay(); });
}
