/*
 * Turns animation events into calls on other objects: two send a message to the main camera's
 * object, one starts a particle system found among the children, and one sends a message two
 * levels up.
 */
#include "making/AnimationEvents.h"

#include "platform/core/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"

namespace {
// Without a main camera the event is dropped.
void ToMainCamera(const char* message) {
  if (sc::Camera* cam = sc::Camera::main()) cam->gameObject().SendMessage(message);
}
}  // namespace

void AnimationEvents::InsertFlavorAnimationFinished() { ToMainCamera("StartTutorial"); }

void AnimationEvents::MachineStartingAnimationFinished() { ToMainCamera("MachineStarted"); }

void AnimationEvents::StartParticles() {
  if (auto* ps = GetComponentInChildren<sc::ParticleSystem>()) ps->Play();
}

// Each step up is checked, so an object with no grandparent sends nothing.
void AnimationEvents::CleaningAnimationFinished() {
  sc::GameObject* up = gameObject().parent();
  if (up) up = up->parent();
  if (up) up->SendMessage("CleaningAnimationFinised");
}

const sc::MessageTable& AnimationEvents::Messages() const {
  static const sc::MessageTable t =
      sc::MessageTable::For<AnimationEvents>()
          .Handler("InsertFlavorAnimationFinished", &AnimationEvents::InsertFlavorAnimationFinished)
          .Handler("MachineStartingAnimationFinished", &AnimationEvents::MachineStartingAnimationFinished)
          .Handler("StartParticles", &AnimationEvents::StartParticles)
          .Handler("CleaningAnimationFinished", &AnimationEvents::CleaningAnimationFinished);
  return t;
}
