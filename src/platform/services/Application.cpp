/*
 * Does calendar arithmetic and locale text for local dates, and carries the app's requests to the
 * platform. The static calls share one ApplicationState fetched through the current Runtime, so
 * they need a runtime to exist. Quit only records the request and its code; RunQuitSequence later
 * notifies the engine and saves PlayerPrefs. A clock or address opener placed in the state takes
 * precedence over the system's own.
 */
#include "platform/services/Application.h"

#include <SDL.h>

#include <clocale>
#include <cstring>
#include <ctime>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PlayerPrefs.h"

namespace sc {

ApplicationState& Application::S() { return Runtime::Get().Module<ApplicationState>(); }
namespace {
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
  static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : d[m - 1];
}
}  // namespace

long long LocalDateTime::DayNumber() const {
  // Days from 0001-01-01 (proleptic Gregorian).
  long long y = year - 1;
  // The divisions count the leap days in the completed years: for 2001-03-01, y is 2000, giving
  // 730000 + 500 - 20 + 5 = 730485, and January and February add 59.
  long long n = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) n += DaysIn(year, m);
  return n + day - 1;
}

LocalDateTime LocalDateTime::AddDays(int days) const {
  LocalDateTime r = *this;
  while (days > 0) {
    // Stepping one day at a time lets each month's own length decide the carry: 2024-02-28 plus 2
    // passes the 29th, then becomes 1 March.
    if (++r.day > DaysIn(r.year, r.month)) {
      r.day = 1;
      if (++r.month > 12) {
        r.month = 1;
        ++r.year;
      }
    }
    --days;
  }
  while (days < 0) {
    if (--r.day < 1) {
      if (--r.month < 1) {
        r.month = 12;
        --r.year;
      }
      // Must follow the month and year step, since the length wanted is that of the month just
      // entered.
      r.day = DaysIn(r.year, r.month);
    }
    ++days;
  }
  return r;
}

bool LocalDateTime::operator<(const LocalDateTime& o) const {
  const long long a = DayNumber(), b = o.DayNumber();
  if (a != b) return a < b;
  return (hour * 3600 + minute * 60 + second) < (o.hour * 3600 + o.minute * 60 + o.second);
}

namespace {
void UseSystemTimeLocale() {
  static bool done = false;
  if (!done) {
    std::setlocale(LC_TIME, "");
    done = true;
  }
}
}  // namespace

std::string LocalDateTime::ToLocaleString() const {
  UseSystemTimeLocale();
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  char buf[128];
  const size_t n = std::strftime(buf, sizeof buf, "%x %X", &tm);
  return std::string(buf, n);
}

bool LocalDateTime::ParseLocaleString(const std::string& text, LocalDateTime& out) {
  UseSystemTimeLocale();
  std::tm tm{};
  const char* end = strptime(text.c_str(), "%x %X", &tm);
  if (!end || *end != '\0') return false;
  LocalDateTime r{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  // The month is checked first because DaysIn indexes its table with it. The day check turns down
  // dates such as 31 April, and `out` stays untouched on failure.
  if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > DaysIn(r.year, r.month)) return false;
  out = r;
  return true;
}

void Application::Quit(int exitCode) {
  if (!S().quitRequested) S().exitCode = exitCode;
  S().quitRequested = true;
}

bool Application::OpenURL(const std::string& url) {
  const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("market://", 0) == 0;
  if (!allowed) {
    Log::Warning("OpenURL: refusing an address that is not http, https or market: " + url);
    return false;
  }
  // Recorded before opening, so a failed open still shows here, while a refused address leaves the
  // previous one.
  S().lastUrl = url;
  if (S().urlOpener) return S().urlOpener(url);
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("OpenURL failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

void Application::SetSleepTimeout(int value) {
  S().sleepTimeout = value;
  if (value == -1) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

void Application::NotifyPause(bool paused) {
  if (paused == S().paused) return;
  S().paused = paused;
  // Notifying before saving lets preferences changed during the notification reach the file.
  Engine::NotifyPause(paused);
  if (paused) PlayerPrefs::Save();
}

LocalDateTime Application::Now() {
  if (S().clock) return S().clock();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Application::RunQuitSequence() {
  if (S().quitDone) return;
  // Set before notifying, so a nested call returns at once.
  S().quitDone = true;
  Engine::NotifyQuit();
  PlayerPrefs::Save();
}

void Application::ResetForTests() {
  if (!Runtime::Current()) return;  // the runtime's going took the state with it
  S().quitRequested = false;
  S().exitCode = 0;
  S().quitDone = false;
  S().paused = false;
  S().sleepTimeout = 0;
  S().lastUrl.clear();
  S().clock = nullptr;
  // An empty opener would send OpenURL on to SDL.
  S().urlOpener = [](const std::string&) { return true; };
}

}  // namespace sc
