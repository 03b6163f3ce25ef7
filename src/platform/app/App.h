#pragma once
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/core/EngineConfig.h"

namespace sc {

/// The executable's frame loop: platform events in, one engine frame, until a quit.
class App {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  /// Parses flags, prepares the data folder, the log and the store. Returns an exit code
  /// to stop with (help, a bad flag, --dump-prefs), or -1 to go on and Run.
  static int Init(int argc, char** argv);
  /// Loads `firstScene` (or the --scene one) and runs frames until a quit; returns the exit code.
  static int Run(const std::string& firstScene);
  /// Ends the run: quit callbacks, the store saved, modules shut down.
  static void Shutdown();

  /// Raw platform events for engine modules (the window, touch handling).
  static int AddEventListener(EventListener listener);
  static void RemoveEventListener(int token);
  /// Called once on shutdown, newest first.
  static void AtShutdown(std::function<void()> fn);

  static const EngineConfig& config() { return EngineConfig::Current(); }
  /// The default data folder of this user: SDL's, from XDG_DATA_HOME or HOME, or without
  /// either the same one under the home folder of the password database. Empty, with `why`
  /// set, when there is none.
  static std::string DefaultDataDir(std::string& why);

  /// Asked after each frame of a window: true while the game animates something the player
  /// waits for (input blocked meanwhile), which keeps the display's pace however long nobody
  /// touches the screen. Without one, only input and scene loads do.
  static void SetBusyCheck(std::function<bool()> busy);

  /// One iteration of the loop; exposed for tests of the loop itself.
  static void PumpEvents();
};

}  // namespace sc
