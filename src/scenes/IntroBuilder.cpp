/*
 * Sets up the opening scene from top to bottom, the camera first and then the objects that carry
 * its services. The AutoPlayer and Monkey objects come last, and each depends on its own flag in
 * the current game options, so either can be present without the other.
 */
#include "autoplay/AutoPlayer.h"
#include "app/EscapeButtonManager.h"
#include "app/GameOptions.h"
#include "app/IntroLoading.h"
#include "autoplay/Monkey.h"
#include "rewards/Shop.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "scenes/SoundManagerObject.h"
#include "scenes/VideoProviderBuilder.h"

using namespace sc;

// The first scene: the services that live for the whole run, then on to "Splash".
void BuildIntro() {
  kit::MainCamera(kit::colors::cream);
  CreateTransitionObject(true);
  CreateSoundManagerObject();
  GameObject::Create("Shop").AddComponent<Shop>();
  CreateVideoProviderObject();
  GameObject::Create("EscapeButtonManager").AddComponent<EscapeButtonManager>();
  GameObject::Create("IntroLoading").AddComponent<IntroLoading>();
  if (GameOptions::Current().autoplay) GameObject::Create("AutoPlayer").AddComponent<AutoPlayer>();
  if (GameOptions::Current().monkeyEvents) GameObject::Create("Monkey").AddComponent<Monkey>();
}
