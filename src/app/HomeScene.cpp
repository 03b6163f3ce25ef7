#include "app/HomeScene.h"

#include "app/BlockClicks.h"
#include "app/LevelTransition.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"

void HomeScene::Awake() {
  sc::Input::SetMultiTouchEnabled(false);
  Instance = this;
}

void HomeScene::Start() {
  sc::Input::SetMultiTouchEnabled(false);
  if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
  if (BlockClicks::Instance) {
    BlockClicks::Instance->SetBlockAll(true);
    BlockClicks::Instance->SetBlockAllDelay(1.0f, false);
  }
}

void HomeScene::btnPlayClick() {
  StopAllCoroutines();
  if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("Gameplay");
  if (BlockClicks::Instance) {
    BlockClicks::Instance->SetBlockAll(true);
    BlockClicks::Instance->SetBlockAllDelay(1.0f, false);
  }
}

void HomeScene::ExitGame() { sc::Application::Quit(); }

const sc::MessageTable& HomeScene::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<HomeScene>()
                                        .Handler("btnPlayClick", &HomeScene::btnPlayClick)
                                        .Handler("ExitGame", &HomeScene::ExitGame)
                                        .Handler("EndWatchingVideo", &HomeScene::EndWatchingVideo)
                                        .Handler("LevelTransitionOn", &HomeScene::LevelTransitionOn)
                                        .Handler("LevelTransitionOff", &HomeScene::LevelTransitionOff);
  return t;
}
