#pragma once
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace sc {

/// The diagnostic log: standard error and a log file in the data folder.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Info(std::string_view message) { Write(Level::Info, message); }
  static void Warning(std::string_view message) { Write(Level::Warning, message); }
  static void Error(std::string_view message) { Write(Level::Error, message); }
  template <class... A>
  static std::string Format(const A&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
  }

  static void Write(Level level, std::string_view message);
  /// What the log file and its older half ("<path>.1") keep together at most.
  static constexpr size_t kDefaultFileLimit = 1024 * 1024;
  /// Also writes to this file (appended); empty path closes it. When the file would pass half
  /// of `limitBytes` it moves to "<path>.1" and a new one begins, so the latest lines are kept.
  static void SetFile(const std::string& path, size_t limitBytes = kDefaultFileLimit);
  /// Standard error on or off (tests keep it quiet).
  static void SetConsole(bool on);
  /// Extra listener, for tests; returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);
};

/// Records log lines while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& text() const { return text_; }
  bool Contains(std::string_view s) const { return text_.find(s) != std::string::npos; }

 private:
  int token_;
  std::string text_;
};

}  // namespace sc
