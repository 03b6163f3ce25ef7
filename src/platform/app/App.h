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

  /// How start-up ended: go on and Run, or stop with the exit code it says.
  class Started {
   public:
    static Started Run() { return Started(Outcome::Run); }
    static Started Done() { return Started(Outcome::Done); }          // help or --dump-prefs: 0
    static Started Failed() { return Started(Outcome::Failed); }      // the machine said no: 1
    static Started BadInput() { return Started(Outcome::BadInput); }  // a bad flag or recording: 2
    bool run() const { return outcome_ == Outcome::Run; }
    int exitCode() const { return outcome_ == Outcome::Failed ? 1 : outcome_ == Outcome::BadInput ? 2 : 0; }

  private:
    enum class Outcome { Run, Done, Failed, BadInput };
    explicit Started(Outcome o) : outcome_(o) {}
    Outcome outcome_;
  };

  /// Reads the flags, prepares the data folder and the log, starts SDL, opens the store and
  /// the input recording, in that order; the first step that stops says how.
  static Started Init(int argc, char** argv);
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

 private:
  static Started ReadFlags(const std::vector<std::string>& args);
  static Started PrepareDataFolder();
  static Started StartSdl();
  static Started OpenStoreAndRecording();
};

}  // namespace sc
