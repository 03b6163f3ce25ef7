#pragma once
// Recordings of what a run receives (--record FILE) and their replay (--replay FILE).
//
// The file is text, one line each:
//   sugarcloud-replay 1                 the format and its version
//   seed N                              the run's seed (also when none was given)
//   flags ARG...                        the run's command line, each argument %-escaped
//   clock YYYY-MM-DD HH:MM:SS           the local time the run began at
//   store KEY i N | store KEY s TEXT    the store the run began with, one entry a line
//   FRAME STEP KIND [ARGS]              an input, in the frame that took it in, with that
//                                       frame's time step in seconds
//   end FRAMES [NOTE]                   the run took FRAMES frames; NOTE says why it ended early
// KIND is one of: frame (the step changes from this frame on), down X Y, move X Y, up X Y
// (screen pixels, y up), back, f11, pause, resume, resize W H (the window, in points).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/store/PlayerPrefs.h"

namespace sc {

struct ReplayEvent {
  enum class Kind { Frame, Down, Move, Up, Back, F11, Pause, Resume, Resize };
  long long frame = 1;
  double step = 0;
  Kind kind = Kind::Frame;
  Vec2 pos{};
  int width = 0, height = 0;
  bool operator==(const ReplayEvent&) const = default;
};

struct Recording {
  static constexpr int kVersion = 1;
  uint32_t seed = 0;
  std::vector<std::string> flags;
  LocalDateTime clock;
  std::map<std::string, PlayerPrefs::Value> store;
  std::vector<ReplayEvent> events;  // by frame, in the order each frame took them in
  long long endFrame = 0;
  std::string endNote;

  /// The whole file.
  std::string Format() const;
  /// The lines before the first input.
  std::string FormatHeader() const;
  static std::string FormatEvent(const ReplayEvent& e);
  static std::string FormatEnd(long long frames, std::string_view note);
  /// Reads a whole file's text. False with `error` as "line N: what is wrong" when the text is
  /// not a complete recording of this version.
  static bool Parse(std::string_view text, Recording& out, std::string& error);
  /// Parse of a file; `error` also says when the file can't be read.
  static bool ReadFile(const std::string& path, Recording& out, std::string& error);
  /// The local time `seconds` after `start`, by the calendar.
  static LocalDateTime ClockAfter(const LocalDateTime& start, long long seconds);
};

/// Writes the inputs of this run as they come: each line goes to the file at once, so a crash
/// leaves every line before it. A crash signal or a sanitizer's report still adds the end
/// line, noted "crash".
class ReplayRecorder {
 public:
  /// Creates (or empties) the file. False, with a one-line `error`, when it can't.
  static bool Open(const std::string& path, std::string& error);
  static bool active() { return fd_ >= 0; }
  static const std::string& path() { return path_; }
  /// The header; also starts watching Input.
  static void Begin(const Recording& header);
  /// Before the engine steps frame `frame` with `step` seconds.
  static void BeginFrame(long long frame, double step);
  /// A pause, a resume or a resize taken in between frames; it belongs to the next one.
  static void Platform(ReplayEvent::Kind kind, int width = 0, int height = 0);
  /// The end line, and the file closed.
  static void Finish(long long frames, std::string_view note = {});
  /// What a crash prints on standard error: `before`, the number set with SetEventNumber, `after`.
  static void SetCrashReport(std::string before, std::string after);
  static void SetEventNumber(long long n);

 private:
  static void Write(const std::string& line);
  static void OnInput(const Input::Event& e);
  static inline int fd_ = -1;
  static inline std::string path_;
  static inline long long frame_ = 0;
  static inline double step_ = -1;
  static inline std::vector<ReplayEvent> pending_;
};

/// Feeds a recording back: the same inputs before the same frames, with the same steps.
class ReplayPlayer {
 public:
  using PlatformFn = std::function<void(const ReplayEvent&)>;
  explicit ReplayPlayer(Recording recording) : r_(std::move(recording)) {}
  const Recording& recording() const { return r_; }
  /// Whether every frame of the recording has run.
  bool done(long long framesRun) const { return framesRun >= r_.endFrame; }
  /// Before frame `frame` steps: its pauses, resumes and resizes go to `platform` at once, its
  /// pointer and key events are queued on Input. Returns the frame's step.
  double Feed(long long frame, const PlatformFn& platform);

 private:
  Recording r_;
  size_t next_ = 0;
  double step_ = 0;
};

}  // namespace sc
