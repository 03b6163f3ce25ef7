/*
 * Launches the home screen with a chosen leave time and stored day, then checks which gift is due,
 * what is stored and how the pop-up closes. The stored day is the last one collected: a leave time
 * of yesterday makes the next day due, a longer gap starts again at day 1, and a leave time of
 * today gives nothing. The store outlives NewRun, so tests that loop over cases set their keys
 * again after NewRun and before Launch, which reads them. Collecting is what moves the stored day
 * forward.
 */
#include <clocale>
#include <cstdlib>
#include <limits>

#include "ShellFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace sc;

namespace {

using sctest::ShellTest;

// The helpers look the pop-up and its tiles up in the current scene on each call, so they follow a
// relaunch within one test, and they need Launch to have run first.
class DailyRewardsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    PlayerPrefs::SetInt("alreadyRated", 1);
  }
  /// A leave time `days` days before today (negative: after), in the store as the game writes it.
  void LeftDaysAgo(int days, int hour = 8) {
    LocalDateTime left = today.AddDays(-days);
    left.hour = hour;
    PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(left));
  }
  static DailyRewards& Daily() { return *Find("PopUps/DailyReward")->GetComponent<DailyRewards>(); }
  // A tile counts as lit by the state its animator is in, not by its colour, so this holds as soon
  // as the state is entered.
  static bool TileLit(int n) {
    return Find("Day" + std::to_string(n))->GetComponent<Animator>()->currentState() == "EnableImage";
  }
  static Text& Money() { return *Daily().moneyText; }
  bool Shown() const { return MenuManager::activeMenu == "DailyReward"; }
};

// Six days make a cycle, so leaving yesterday on day 6 leads back to day 1, while day 3 leads to
// day 4. Both optional fields stand for a key left out of the case.
TEST_F(DailyRewardsTest, TheStreakDayDependsOnWhenThePlayerLastLeft) {
  struct Case {
    const char* name;
    std::optional<int> leftDaysAgo;
    std::optional<int> storedDay;
    int due;  // 0: none
  };
  const Case cases[] = {
      {"left yesterday on day 3", 1, 3, 4},
      {"left yesterday on day 6", 1, 6, 1},
      {"left three days ago on day 5", 3, 5, 1},
      {"left two days ago on day 2", 2, 2, 1},
      {"left yesterday, day never stored", 1, std::nullopt, 1},
      {"left earlier today", 0, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    PlayerPrefs::SetInt("alreadyRated", 1);
    // Without this a case with no stored day would read the one collected in the case before it.
    PlayerPrefs::DeleteKey("LevelReward");
    if (c.storedDay) PlayerPrefs::SetInt("LevelReward", *c.storedDay);
    if (c.leftDaysAgo) LeftDaysAgo(*c.leftDaysAgo);
    const std::string leftText = PlayerPrefs::GetString("VremeIzlaska");
    Launch();
    EXPECT_EQ(Shown(), c.due != 0);
    // With nothing due the static keeps the stored day as it is, here 4 for a player who left
    // earlier today.
    EXPECT_EQ(DailyRewards::LevelReward, c.due ? c.due : c.storedDay.value_or(0));
    EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska"), leftText) << "nothing written before collecting";
    // The default of -1 tells a missing key from a stored 0: a launch without a stored day must
    // write 0.
    EXPECT_EQ(PlayerPrefs::GetInt("LevelReward", -1), c.storedDay.value_or(0));
    if (!c.due) continue;
    for (int n = 1; n <= 6; ++n) {
      // The days already collected in this streak are lit along with today's, so day 4 lights
      // tiles 1 to 4.
      EXPECT_EQ(TileLit(n), n <= c.due) << "tile " << n;
      GameObject* label = Find("Day" + std::to_string(n) + "/NumberText");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->GetComponent<Text>()->text, std::to_string(10 * n));
    }
    ASSERT_TRUE(Tap("ButtonCollect"));
    EXPECT_EQ(StoredInt("LevelReward"), c.due);
  }
}

// With no leave time at all the launch writes today's at once, but the day stays 0 in the store
// until the gift is collected.
TEST_F(DailyRewardsTest, FirstRunGivesDayOneAndCollectingStoresIt) {
  PlayerPrefs::DeleteKey("VremeIzlaska");
  Launch();
  EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska"), DailyRewards::LeaveTimeText(today));
  ASSERT_TRUE(Shown());
  EXPECT_EQ(DailyRewards::LevelReward, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelReward", -1), 0);
  ASSERT_TRUE(Tap("ButtonCollect"));
  EXPECT_EQ(StoredInt("LevelReward"), 1);
}

// A leave time of tomorrow, as after the clock was set back, pays nothing. The day goes to 0 and
// the date to today, so the streak can start from a date that is no longer ahead.
TEST_F(DailyRewardsTest, AStoredDateAheadOfTodayResetsTheStreak) {
  PlayerPrefs::SetInt("LevelReward", 4);
  LeftDaysAgo(-1);
  Launch();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(DailyRewards::LevelReward, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelReward", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska"), DailyRewards::LeaveTimeText(today));
}

// Text that is no date is logged and replaced by today's leave time, and day 1 is offered as for a
// new player.
TEST_F(DailyRewardsTest, AnUnreadableLeaveTimeStartsTheStreakAgain) {
  PlayerPrefs::SetInt("LevelReward", 4);
  PlayerPrefs::SetString("VremeIzlaska", "the day before yesterday");
  LogCapture log;
  Launch();
  EXPECT_TRUE(log.Contains("can't read the leave time")) << log.text();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(DailyRewards::LevelReward, 1);
  EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska"), DailyRewards::LeaveTimeText(today));
}

// Quitting without collecting moves the leave time to today but leaves the day at 3. A second
// launch that day therefore shows nothing, and the next day offers 4, the same gift that was
// passed over.
TEST_F(DailyRewardsTest, AnUncollectedRewardWaitsForTheNextDay) {
  PlayerPrefs::SetInt("LevelReward", 3);
  LeftDaysAgo(1);
  Launch();
  ASSERT_TRUE(Shown());
  Application::RunQuitSequence();  // quits with the pop-up up
  EXPECT_EQ(StoredInt("LevelReward"), 3);

  NewRun();  // later the same day
  Launch();
  EXPECT_FALSE(Shown());

  NewRun();
  SetToday({today.AddDays(1)});
  Launch();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(DailyRewards::LevelReward, 4);
}

TEST_F(DailyRewardsTest, SetActiveDayLightsThatTileAlone) {
  // Left today, so no gift is due and the launch lights no tiles of its own before SetActiveDay is
  // called.
  PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(today));
  Launch();
  Daily().SetActiveDay(5);
  Advance(0.5);
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(Find("Day" + std::to_string(n) + "/Image")->GetComponent<Image>()->color.a == 1.0f, n == 5) << n;
}

TEST_F(DailyRewardsTest, PausingStoresTheLeaveTime) {
  // Yesterday's date goes in first, so finding today's in the store proves that the pause wrote
  // it.
  PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(today.AddDays(-1)));
  Launch();
  Application::NotifyPause(true);
  auto stored = Stored();
  ASSERT_TRUE(stored.count("VremeIzlaska"));
  EXPECT_EQ(std::get<std::string>(stored.at("VremeIzlaska")), DailyRewards::LeaveTimeText(today));
}

TEST_F(DailyRewardsTest, CollectingCountsTheCoinsInOnceAndSlidesAway) {
  PlayerPrefs::SetInt("LevelReward", 2);
  LeftDaysAgo(1);
  Launch();
  ASSERT_EQ(DailyRewards::LevelReward, 3);
  Money().text = "120";
  ASSERT_TRUE(Tap("ButtonCollect"));
  // The tap has already collected, so these two direct calls must neither pay again nor restart
  // the count.
  Daily().Collect();
  Daily().TakeReward();
  // Day 3 pays 30 in ten steps of 3, from 120 to 150. The first step is already on the label here,
  // so the list begins at 123; a second payment would add entries after 150.
  std::vector<std::string> shown{Money().text};
  for (int i = 0; i < 80; ++i) {
    Step();
    if (Money().text != shown.back()) shown.push_back(Money().text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"123", "126", "129", "132", "135", "138", "141", "144", "147", "150"}));
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_FALSE(Daily().GetComponent<Animator>()->GetBool("IsOpen"));
}

// A damaged store may hold any number as the day: the cycle starts again at day 1, and the
// gift can always be closed, by its button and by the back key, with Play reachable after.
TEST_F(DailyRewardsTest, AStoredDayOutOfRangeStartsTheCycleAgainAndThePopUpStillCloses) {
  struct Case {
    int storedDay;
    bool byBackKey;
  };
  std::vector<Case> cases;
  // -1 and 7 lie just outside the valid 0 to 6, and the two limits catch arithmetic done before
  // the range check: adding one to the largest int would overflow.
  for (int day : {-1, std::numeric_limits<int>::min(), 7, 1000, std::numeric_limits<int>::max()})
    for (bool back : {false, true}) cases.push_back({day, back});
  for (const Case& c : cases) {
    SCOPED_TRACE("stored day " + std::to_string(c.storedDay) + (c.byBackKey ? ", back key" : ", collect button"));
    NewRun();
    PlayerPrefs::SetInt("alreadyRated", 1);
    PlayerPrefs::SetInt("LevelReward", c.storedDay);
    LeftDaysAgo(1);
    LogCapture log;
    Launch();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(DailyRewards::LevelReward, 1);
    EXPECT_TRUE(log.Contains("not 0 to 6")) << log.text();
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(TileLit(n), n == 1) << "tile " << n;

    if (c.byBackKey) PressBack();
    else ASSERT_TRUE(Tap("ButtonCollect"));
    // The back key collects the gift too instead of just hiding the pop-up, so both ways out must
    // end with the same coins and stored day.
    EXPECT_TRUE(Daily().bCollected);
    Advance(2.5);  // the coins counted in, the pop-up slid away
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Daily().GetComponent<Animator>()->GetBool("IsOpen"));
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
    EXPECT_EQ(Money().text, "10");
    EXPECT_EQ(StoredInt("LevelReward"), 1);
    // The tap goes through the real button, so it would fail if something of the closed pop-up
    // still lay over Play.
    ASSERT_TRUE(Tap("ButtonPlay"));
    EXPECT_EQ(LevelTransition::nextLevelName, "Gameplay") << "Play is free again";
  }
}

// Launch doesn't open the pop-up here, so the test puts a day outside 1 to 6 into the static and
// shows it directly. Closing must then log the day and pay nothing rather than wait for a count of
// coins that never starts.
TEST_F(DailyRewardsTest, APopUpShownWithoutAPayableDayStillCloses) {
  for (int day : {0, 7, -5}) {
    SCOPED_TRACE(day);
    NewRun();
    PlayerPrefs::SetInt("alreadyRated", 1);
    PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(today));
    Launch();
    ASSERT_FALSE(Shown());
    DailyRewards::LevelReward = day;
    Daily().ShowDailyReward();
    Advance(1);
    ASSERT_TRUE(Shown());
    LogCapture log;
    PressBack();
    Advance(1);
    EXPECT_TRUE(log.Contains("no reward for day")) << log.text();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Daily().GetComponent<Animator>()->GetBool("IsOpen"));
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
    EXPECT_EQ(StoredInt("LevelReward"), 0) << "no day out of range is stored";
  }
}

// The leave time as this version writes it and as older ones did: the C locale wrote a
// two-digit year, which the library would put in 1969-2068 whatever today is.
TEST_F(DailyRewardsTest, TheLeaveTimeReadsBackInEveryCentury) {
  struct Case {
    const char* name;
    LocalDateTime today;
    const char* stored;
    int due;  // with "LevelReward" = 3: 4 when left yesterday, 1 after a gap, 0 when today
  };
  // Calendar days decide, not hours: 23:59:59 two days ago is a gap although only some 34 hours
  // have passed. A two-digit year takes the century that puts it nearest today, so 99 read on 1
  // January 2100 is 2099, and 69 read in 2069 is 2069, not 1969. From 28 February to 1 March 2100
  // is one day; counting a 29th would make it a gap and end the streak.
  const Case cases[] = {
      {"this version, yesterday", {2031, 5, 14, 10}, "05/13/2031 08:00:00", 4},
      {"this version, two days ago", {2031, 5, 14, 10}, "05/12/2031 23:59:59", 1},
      {"this version, earlier today", {2031, 5, 14, 10}, "05/14/2031 00:00:01", 0},
      {"this version, across a new year", {2100, 1, 1, 10}, "12/31/2099 22:00:00", 4},
      {"this version, 2100 is no leap year", {2100, 3, 1, 10}, "02/28/2100 22:00:00", 4},
      {"C locale, yesterday", {2031, 5, 14, 10}, "05/13/31 08:00:00", 4},
      {"C locale, yesterday in 2069", {2069, 5, 14, 10}, "05/13/69 08:00:00", 4},
      {"C locale, across the century", {2100, 1, 1, 10}, "12/31/99 22:00:00", 4},
      {"C locale, yesterday in the next century", {2101, 1, 1, 10}, "12/31/00 22:00:00", 4},
      {"C locale, earlier today in 2075", {2075, 8, 2, 10}, "08/02/75 07:00:00", 0},
      {"year first", {2031, 5, 14, 10}, "2031-05-13 08:00:00", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.stored);
    NewRun();
    SetToday(c.today);
    PlayerPrefs::SetInt("alreadyRated", 1);
    PlayerPrefs::SetInt("LevelReward", 3);
    PlayerPrefs::SetString("VremeIzlaska", c.stored);
    LogCapture log;
    Launch();
    // Text that can't be read also leads to day 1, so without this check the two-days-ago case
    // could pass for the wrong reason.
    EXPECT_FALSE(log.Contains("can't read the leave time")) << log.text();
    EXPECT_EQ(Shown(), c.due != 0);
    EXPECT_EQ(DailyRewards::LevelReward, c.due ? c.due : 3);
    if (!c.due) continue;
    ASSERT_TRUE(Tap("ButtonCollect"));
    auto stored = Stored();
    ASSERT_TRUE(stored.count("VremeIzlaska"));
    EXPECT_EQ(std::get<std::string>(stored.at("VremeIzlaska")), DailyRewards::LeaveTimeText(c.today))
        << "written back in this version's form";
  }
}

// A device set to another language: what it writes reads back there and everywhere else,
// and what an older version wrote under its own format still reads there.
TEST_F(DailyRewardsTest, TheLeaveTimeReadsBackInEveryLocale) {
  sctest::TempDir locales;
  const std::vector<std::string> names = {"de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8"};
  for (const std::string& n : names) {
    const std::string lang = n.substr(0, n.find('.'));
    // The locales are built into a temporary folder, so the test doesn't depend on which ones the
    // machine has installed. Where they can't be built it is skipped, not failed.
    const std::string cmd = "localedef -i " + lang + " -f UTF-8 " + locales.File(n) + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "can't build the locale " << n << " (no localedef?)";
  }
  LocalDateTime unused;
  LocalDateTime::ParseLocaleString("", unused);  // the game's own locale set-up first
  setenv("LOCPATH", locales.path().c_str(), 1);
  // The locale and LOCPATH belong to the whole process, so they are put back in a destructor,
  // which also runs when an ASSERT leaves the test early. Being declared after the temporary
  // folder, it runs before that folder is removed.
  struct Restore {
    ~Restore() {
      std::setlocale(LC_TIME, "C");
      unsetenv("LOCPATH");
    }
  } restore;

  // The 13th can't be a month, so a reader that swaps day and month can't arrive at this date by
  // chance.
  const LocalDateTime yesterday{2031, 5, 13, 8, 0, 0};
  const LocalDateTime now{2031, 5, 14, 10, 30, 0};
  SetToday(now);
  struct Case {
    const char* writtenIn;  // the device's locale when the leave time was written
    bool olderVersion;      // written in that locale's own date format
    const char* readIn;
  };
  std::vector<Case> cases;
  // Each of the four locales writes for each of the four, 16 pairs. The older form is then read in
  // the locale that wrote it, and the older C form in two others.
  for (const char* w : {"C", "de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8"})
    for (const char* r : {"C", "de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8"}) cases.push_back({w, false, r});
  for (const char* l : {"de_DE.UTF-8", "en_GB.UTF-8", "en_US.UTF-8"}) cases.push_back({l, true, l});
  cases.push_back({"C", true, "de_DE.UTF-8"});  // the old two-digit C form, on a German device
  cases.push_back({"C", true, "en_US.UTF-8"});
  for (const Case& c : cases) {
    // The text has to be made before the locale changes again, since ToLocaleString follows
    // whichever locale is set at that moment.
    ASSERT_NE(std::setlocale(LC_TIME, c.writtenIn), nullptr) << c.writtenIn;
    const std::string text = c.olderVersion ? yesterday.ToLocaleString() : DailyRewards::LeaveTimeText(yesterday);
    ASSERT_NE(std::setlocale(LC_TIME, c.readIn), nullptr) << c.readIn;
    SCOPED_TRACE(std::string("\"") + text + "\" written in " + c.writtenIn + ", read in " + c.readIn);
    LocalDateTime back;
    ASSERT_TRUE(DailyRewards::ReadLeaveTime(text, back));
    // The time of day is left out of the comparison because the streak is counted in whole days.
    EXPECT_EQ(back.Date(), yesterday.Date());
  }

  // And through the game: a German device that left yesterday gets its next day.
  ASSERT_NE(std::setlocale(LC_TIME, "de_DE.UTF-8"), nullptr);
  NewRun();
  PlayerPrefs::SetInt("alreadyRated", 1);
  PlayerPrefs::SetInt("LevelReward", 2);
  // Written in the German format, as an older version would have left it, and read during Launch
  // while that locale is still set. Day 2 collected yesterday makes day 3 due.
  PlayerPrefs::SetString("VremeIzlaska", yesterday.ToLocaleString());
  Launch();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(DailyRewards::LevelReward, 3);

  // The old two-digit C form on other devices a century on: the year nearest today, not 20xx.
  SetToday({2101, 1, 1, 10});
  for (const char* l : {"de_DE.UTF-8", "en_US.UTF-8"}) {
    SCOPED_TRACE(l);
    ASSERT_NE(std::setlocale(LC_TIME, l), nullptr);
    LocalDateTime back;
    // The year 00 must become 2100, one day before today, and not 2000, a century back. Month
    // comes first in this form even where the device's own format puts the day first.
    ASSERT_TRUE(DailyRewards::ReadLeaveTime("12/31/00 22:00:00", back));
    EXPECT_EQ(back.Date(), (LocalDateTime{2100, 12, 31}).Date());
  }
}

}  // namespace
