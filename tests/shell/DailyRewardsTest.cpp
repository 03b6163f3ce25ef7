#include "ShellFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace sc;

namespace {

using sctest::ShellTest;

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
    PlayerPrefs::SetString("VremeIzlaska", left.ToLocaleString());
  }
  static DailyRewards& Daily() { return *Find("PopUps/DailyReward")->GetComponent<DailyRewards>(); }
  static bool TileLit(int n) {
    return Find("Day" + std::to_string(n))->GetComponent<Animator>()->currentState() == "EnableImage";
  }
  static Text& Money() { return *Daily().moneyText; }
  bool Shown() const { return MenuManager::activeMenu == "DailyReward"; }
};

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
    PlayerPrefs::DeleteKey("LevelReward");
    if (c.storedDay) PlayerPrefs::SetInt("LevelReward", *c.storedDay);
    if (c.leftDaysAgo) LeftDaysAgo(*c.leftDaysAgo);
    const std::string leftText = PlayerPrefs::GetString("VremeIzlaska");
    Launch();
    EXPECT_EQ(Shown(), c.due != 0);
    EXPECT_EQ(DailyRewards::LevelReward, c.due ? c.due : c.storedDay.value_or(0));
    EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska"), leftText) << "nothing written before collecting";
    EXPECT_EQ(PlayerPrefs::GetInt("LevelReward", -1), c.storedDay.value_or(0));
    if (!c.due) continue;
    for (int n = 1; n <= 6; ++n) {
      EXPECT_EQ(TileLit(n), n <= c.due) << "tile " << n;
      GameObject* label = Find("Day" + std::to_string(n) + "/NumberText");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->GetComponent<Text>()->text, std::to_string(10 * n));
    }
    ASSERT_TRUE(Tap("ButtonCollect"));
    EXPECT_EQ(StoredInt("LevelReward"), c.due);
  }
}

TEST_F(DailyRewardsTest, FirstRunGivesDayOneAndCollectingStoresIt) {
  PlayerPrefs::DeleteKey("VremeIzlaska");
  Launch();
  EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska"), today.ToLocaleString());
  ASSERT_TRUE(Shown());
  EXPECT_EQ(DailyRewards::LevelReward, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelReward", -1), 0);
  ASSERT_TRUE(Tap("ButtonCollect"));
  EXPECT_EQ(StoredInt("LevelReward"), 1);
}

TEST_F(DailyRewardsTest, AStoredDateAheadOfTodayResetsTheStreak) {
  PlayerPrefs::SetInt("LevelReward", 4);
  LeftDaysAgo(-1);
  Launch();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(DailyRewards::LevelReward, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("LevelReward", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska"), today.ToLocaleString());
}

TEST_F(DailyRewardsTest, AnUnreadableLeaveTimeStartsTheStreakAgain) {
  PlayerPrefs::SetInt("LevelReward", 4);
  PlayerPrefs::SetString("VremeIzlaska", "the day before yesterday");
  LogCapture log;
  Launch();
  EXPECT_TRUE(log.Contains("can't read the leave time")) << log.text();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(DailyRewards::LevelReward, 1);
  EXPECT_EQ(PlayerPrefs::GetString("VremeIzlaska"), today.ToLocaleString());
}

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
  PlayerPrefs::SetString("VremeIzlaska", today.ToLocaleString());
  Launch();
  Daily().SetActiveDay(5);
  Advance(0.5);
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(Find("Day" + std::to_string(n) + "/Image")->GetComponent<Image>()->color.a == 1.0f, n == 5) << n;
}

TEST_F(DailyRewardsTest, PausingStoresTheLeaveTime) {
  PlayerPrefs::SetString("VremeIzlaska", today.AddDays(-1).ToLocaleString());
  Launch();
  Application::NotifyPause(true);
  auto stored = Stored();
  ASSERT_TRUE(stored.count("VremeIzlaska"));
  EXPECT_EQ(std::get<std::string>(stored.at("VremeIzlaska")), today.ToLocaleString());
}

TEST_F(DailyRewardsTest, CollectingCountsTheCoinsInOnceAndSlidesAway) {
  PlayerPrefs::SetInt("LevelReward", 2);
  LeftDaysAgo(1);
  Launch();
  ASSERT_EQ(DailyRewards::LevelReward, 3);
  Money().text = "120";
  ASSERT_TRUE(Tap("ButtonCollect"));
  Daily().Collect();
  Daily().TakeReward();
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

}  // namespace
