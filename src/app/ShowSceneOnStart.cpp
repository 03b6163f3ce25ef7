/*
 * Calls ShowScene at start, or does nothing without a LevelTransition.
 */
#include "app/ShowSceneOnStart.h"

#include "app/LevelTransition.h"

void ShowSceneOnStart::Start() {
  if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
}
