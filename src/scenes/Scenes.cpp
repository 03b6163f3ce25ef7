/*
 * Ties scene names to the functions that build them, and puts the game's statics back to their
 * starting values. RegisterGameScenes only hands over callbacks, so no scene is built by the
 * registration code itself. It also queues ResetGameStatics for the runtime's teardown, which
 * links the two halves.
 */
#include "scenes/Scenes.h"

#include "app/BlockClicks.h"
#include "app/EscapeButtonManager.h"
#include "app/HomeScene.h"
#include "app/LevelTransition.h"
#include "app/MenuManager.h"
#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "decorating/CaptureCottonStickImg.h"
#include "decorating/Decoration.h"
#include "eating/GamepalyEatCotton.h"
#include "making/CottonStick.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "rewards/DailyRewards.h"
#include "rewards/Rate.h"
#include "rewards/Shop.h"

void RegisterGameScenes() {
  using sc::SceneManager;
  SceneManager::RegisterScene(kFirstScene, [](sc::Scene&) { BuildIntro(); });
  SceneManager::RegisterScene("Splash", [](sc::Scene&) { BuildSplash(); });
  SceneManager::RegisterScene("TransitionScene", [](sc::Scene&) { BuildTransitionScene(); });
  SceneManager::RegisterScene("HomeScene", [](sc::Scene&) { BuildHome(); });
  SceneManager::RegisterScene("Gameplay", [](sc::Scene&) { BuildGameplay(); });
  SceneManager::RegisterScene("Gameplay2", [](sc::Scene&) { BuildEating(); });
  // The game's own statics hold sprites and handles into the run: they go with it.
  sc::Runtime::Get().AtTeardown(ResetGameStatics);
}

// A new static that holds a sprite, a handle or a flag needs a line here, or its value carries
// over into the next start in the same process.
void ResetGameStatics() {
  GameData::ResetStatics();
  LevelTransition::ResetStatics();
  BlockClicks::Instance = nullptr;
  HomeScene::Instance = nullptr;
  Shop::ResetStatics();
  SoundManager::ResetStatics();
  // Dragging is enabled on a fresh start, so these flags return to true, not to false.
  CottonStick::bEnableDrag = true;
  Decoration::bEnableDrag = true;
  MenuManager::ResetStatics();
  EscapeButtonManager::ResetStatics();
  Rate::ResetStatics();
  DailyRewards::ResetStatics();
  CaptureCottonStickImg::cottonStickFinished.reset();
  CaptureCottonStickImg::cottonStickToys.reset();
  GamepalyEatCotton::BackgroundSprite.reset();
  GamepalyEatCotton::CottonBagSprite.reset();
  GamepalyEatCotton::BowSprite.reset();
  GamepalyEatCotton::StickSprite.reset();
}
