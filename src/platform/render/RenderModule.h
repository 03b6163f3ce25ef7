#pragma once
// Wiring of the renderer into the frame loop, the window's events and screenshots.
#include <SDL.h>

#include <chrono>

#include "platform/core/EngineConfig.h"

namespace sc {

/// Install makes the renderer (window or headless), sets Screen's size and adds the Render
/// stage (drawing and screenshots). Idempotent; Shutdown undoes it.
class RenderModule {
 public:
  static bool Install(const EngineConfig& config);
  static void Shutdown();
  static bool installed();
  /// Raw SDL events from the frame loop: window changes (pause, letterbox), mouse and
  /// touch as the primary pointer in screen pixels.
  static void HandleEvent(const SDL_Event& event);
  /// The loop waited this long on purpose before the next frame (a window keeping its pace or
  /// at rest): left out of the frame times the log reports.
  static void LeaveOutWait(std::chrono::steady_clock::duration waited);
  /// Writes a PNG of the screen now (drawing it headless); false, logged, on failure.
  static bool SaveScreenshot(const std::string& path);
};

}  // namespace sc
