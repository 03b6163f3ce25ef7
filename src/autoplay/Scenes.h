#pragma once
// What the built-in players ask of the game's scenes: which one runs, and its controller.
#include <string>

#include "eating/GamepalyEatCotton.h"
#include "making/Gameplay.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"

namespace autoplay {

inline std::string ActiveScene() { return sc::SceneManager::GetActiveScene().name(); }

// The making and eating scenes keep their controller on the main camera.
inline Gameplay* CurrentGameplay() {
  sc::Camera* cam = sc::Camera::main();
  return cam ? cam->gameObject().GetComponent<Gameplay>() : nullptr;
}
inline GamepalyEatCotton* CurrentEating() {
  sc::Camera* cam = sc::Camera::main();
  return cam ? cam->gameObject().GetComponent<GamepalyEatCotton>() : nullptr;
}

}  // namespace autoplay
