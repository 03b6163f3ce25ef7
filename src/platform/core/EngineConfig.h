#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <typeindex>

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
  int width = 1080, height = 1920;    // the screen in pixels
  bool sizeGiven = false;
  bool turnWithWindow = false;        // the screen takes the window's shape (the game's own runs)
  std::string startScene;             // for tools and demos: skip the splash, go here
  double fixedStep = 1.0 / 60.0;      // frame time of headless runs
  std::string recordFile;             // --record: every input of the run goes here
  std::string replayFile;             // --replay: the inputs come from this recording
  // A flag whose run is worth keeping: without --record its input goes to
  // DATA/<keepInputAs>-<seed>.replay.
  std::string keepInputAs;
  bool openNoUrls = false;            // input that is not a person's: addresses are noted, never opened
  bool dumpPrefs = false;
  bool help = false;
  std::string helpFormat;             // --help=markdown or --help=man; empty: plain text

  /// What the flags an application adds (Options::Add) set: one value of each type, made on
  /// first use, copied with the config.
  template <class T>
  T& Part() {
    std::any& a = parts_[std::type_index(typeid(T))];
    if (!a.has_value()) a = T{};
    return std::any_cast<T&>(a);
  }

  /// The same, read only: before any flag set it, a default one.
  template <class T>
  const T& Part() const {
    static const T none{};
    const auto it = parts_.find(std::type_index(typeid(T)));
    return it == parts_.end() ? none : std::any_cast<const T&>(it->second);
  }

  static EngineConfig& Current() {
    static EngineConfig c;
    return c;
  }

 private:
  std::map<std::type_index, std::any> parts_;
};

}  // namespace sc
