#pragma once
// A screen that turns with its window, as the game's does, for tests that turn it mid-scene.
#include <SDL.h>

#include "platform/core/EngineConfig.h"
#include "platform/render/RenderModule.h"

namespace sctest {

/// Replaces the fixture's screen with a headless `width` × `height` one that takes the window's
/// shape when it changes; false when it can't be made.
inline bool InstallTurningScreen(int width, int height) {
  sc::EngineConfig c;
  c.headless = true;
  c.width = width;
  c.height = height;
  c.turnWithWindow = true;
  sc::RenderModule::Shutdown();  // the fixture's own screen does not turn
  return sc::RenderModule::Install(c);
}

/// Tells the screen its window is now `w` × `h`, as SDL does; the caller steps a frame.
inline void TellWindowSize(int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = w;
  e.window.data2 = h;
  sc::RenderModule::HandleEvent(e);
}

}  // namespace sctest
