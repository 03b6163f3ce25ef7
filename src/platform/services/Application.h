#pragma once
#include <functional>
#include <string>

namespace sc {

/// A local calendar date and time of day.
struct LocalDateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const LocalDateTime&) const = default;
  /// The same moment at midnight.
  LocalDateTime Date() const { return {year, month, day, 0, 0, 0}; }
  /// Whole days later (negative: earlier), by the calendar.
  LocalDateTime AddDays(int days) const;
  /// Days since 0001-01-01, for comparing dates.
  long long DayNumber() const;
  bool operator<(const LocalDateTime& o) const;
  /// The system locale's short date and long time ("%x %X").
  std::string ToLocaleString() const;
  /// Reads what ToLocaleString wrote; false when the text isn't such a date.
  static bool ParseLocaleString(const std::string& text, LocalDateTime& out);
};

/// What the app asks of the platform: quitting, addresses, the screen, pause and quit
/// notifications, and the local clock.
/// What the platform said about the run, and the test doubles it was given; one per runtime.
struct ApplicationState {
  bool quitRequested = false;
  int exitCode = 0;
  bool quitDone = false;
  bool paused = false;
  int sleepTimeout = 0;
  std::string lastUrl;
  std::function<LocalDateTime()> clock;
  std::function<bool(const std::string&)> urlOpener;
};

class Application {
 public:
  /// Asks the frame loop to end after this frame; quit callbacks run and the store is saved.
  /// The process then exits with `exitCode` (the first code asked for wins).
  static void Quit(int exitCode = 0);
  static bool IsQuitRequested() { return S().quitRequested; }
  static int exitCode() { return S().exitCode; }

  /// Opens an address with the platform's handler (SDL_OpenURL, never through a shell).
  /// Only http, https and market addresses are passed on.
  static bool OpenURL(const std::string& url);
  static const std::string& LastOpenedURL() { return S().lastUrl; }

  /// -1 keeps the screen awake for the rest of the run.
  static void SetSleepTimeout(int value);
  static int sleepTimeout() { return S().sleepTimeout; }

  static bool isPaused() { return S().paused; }
  /// The platform went to the background (true) or came back (false).
  static void NotifyPause(bool paused);

  /// The local date and time; tests can set it.
  static LocalDateTime Now();
  static void SetClockForTests(std::function<LocalDateTime()> clock) { S().clock = std::move(clock); }
  /// Replaces the platform's address handler (tests: no browser starts).
  static void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener) { S().urlOpener = std::move(opener); }

  /// For the frame loop: save the store and run quit callbacks once.
  static void RunQuitSequence();
  /// Back to a fresh start; addresses are only recorded from then on, never opened.
  static void ResetForTests();

 private:
  static ApplicationState& S();
};

}  // namespace sc
