#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

// The empty scene between two scenes: its transition object forwards to the destination.
void BuildTransitionScene() {
  kit::MainCamera(kit::colors::berry);
  CreateTransitionObject(false);
}
