#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace sc {

/// How this run was asked to behave; read by every engine module when it is installed.
struct EngineConfig {
  bool headless = false;
  std::optional<long long> frames;    // end after this many frames
  std::optional<double> seconds;      // end after this much game time
  std::string dataDir;                // the preference store and the log live here
  std::string shotsDir;               // screenshots go here when set
  double shotsEvery = 1.0;            // seconds of game time between screenshots
  std::optional<uint32_t> seed;
  bool showFps = false;
  bool videoUnavailable = false;
  bool autoplay = false;
  int width = 1080, height = 1920;    // the screen in pixels
  bool sizeGiven = false;
  bool turnWithWindow = false;        // the screen takes the window's shape (the game's own runs)
  std::string startScene;             // for tools and demos: skip the splash, go here
  double fixedStep = 1.0 / 60.0;      // frame time of headless runs
  std::string recordFile;             // --record: every input of the run goes here
  std::string replayFile;             // --replay: the inputs come from this recording
  long long monkeyEvents = 0;         // --monkey: random events to send, 0 for none
  long long candies = 0;              // --candies: candies the autoplayer makes in one run
  bool dumpPrefs = false;
  bool help = false;

  static EngineConfig& Current() {
    static EngineConfig c;
    return c;
  }
};

}  // namespace sc
