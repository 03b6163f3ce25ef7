/*
 * Checks calendar arithmetic and locale text on plain date values, then an application test that
 * works on process-wide state: the clock, the open store and the console log. That last test runs
 * in a fixed order: reset, set the clock, open the store, pause, read the file back, close, reset.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "platform/core/Runtime.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace sc;

namespace {

TEST(LocalDateTimeTest, CalendarArithmetic) {
  struct Case {
    LocalDateTime from;
    int days;
    LocalDateTime to;
  } cases[] = {
      {{2026, 12, 31, 23, 59, 0}, 1, {2027, 1, 1, 23, 59, 0}},
      {{2024, 2, 28}, 1, {2024, 2, 29}},  // leap year
      {{2023, 2, 28}, 1, {2023, 3, 1}},
      {{2100, 2, 28}, 1, {2100, 3, 1}},   // not a leap year
      {{2026, 3, 1}, -1, {2026, 2, 28}},
      {{2026, 1, 1}, -1, {2025, 12, 31}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.from.AddDays(c.days), c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day;
    // The same step seen through day numbers: 2026-03-01 back to 2026-02-28 must give -1, and
    // 23:59 on both sides of the first row must not shift its 1.
    EXPECT_EQ(c.to.DayNumber() - c.from.DayNumber(), c.days);
  }
  EXPECT_TRUE(LocalDateTime({2026, 5, 1}) < LocalDateTime({2026, 5, 2}));
  EXPECT_EQ(LocalDateTime({2026, 5, 1, 13, 4, 5}).Date(), LocalDateTime({2026, 5, 1}));
}

TEST(LocalDateTimeTest, LocaleTextRoundTripsAndGarbageIsRefused) {
  const LocalDateTime t{2026, 12, 23, 7, 5, 9};
  LocalDateTime back;
  ASSERT_TRUE(LocalDateTime::ParseLocaleString(t.ToLocaleString(), back)) << t.ToLocaleString();
  // Seconds are not compared, so a locale text without them still passes.
  EXPECT_EQ(back.Date(), t.Date());
  EXPECT_EQ(back.hour, 7);
  EXPECT_EQ(back.minute, 5);
  // The last text is laid out like a date, so it must be refused for its values.
  for (const char* bad : {"", "yesterday", "99/99/99 99:99:99"}) EXPECT_FALSE(LocalDateTime::ParseLocaleString(bad, back)) << bad;
}

TEST(ApplicationTest, ClockCanBeSetAndPauseSavesTheStore) {
  sc::Runtime runtime;
  Log::SetConsole(false);
  sctest::TempDir dir;
  Application::ResetForTests();
  Application::SetClockForTests([] { return LocalDateTime{2030, 1, 2, 3, 4, 5}; });
  EXPECT_EQ(Application::Now(), (LocalDateTime{2030, 1, 2, 3, 4, 5}));

  PlayerPrefs::Open(dir.path());
  PlayerPrefs::SetInt("SoundOn", 0);
  Application::NotifyPause(true);  // the phone sends the app to the background
  std::map<std::string, PlayerPrefs::Value> stored;
  std::string error;
  // Read from disk, as GetInt could answer from memory; the test itself never calls Save.
  ASSERT_TRUE(PlayerPrefs::ReadFile(dir.File("prefs.dat"), stored, error)) << error;
  EXPECT_EQ(std::get<int>(stored.at("SoundOn")), 0);

  EXPECT_FALSE(Application::OpenURL("file:///etc/passwd")) << "only web and store addresses";
  EXPECT_FALSE(Application::OpenURL("javascript:alert(1)"));
  PlayerPrefs::Close();
  Application::ResetForTests();
  Log::SetConsole(true);
}

}  // namespace
