// The daily gift: collecting it opens today's box on its tile, not some other day's.
#include "ShellFixture.h"
#include "platform/anim/Animator.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/Image.h"

using namespace sc;

namespace {

using sctest::ShellTest;

class DailyGiftOpensTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    PlayerPrefs::SetInt("alreadyRated", 1);
  }
  // The reference comes from an unchecked lookup in the loaded scene, so Tile and Part can be used
  // only after Launch has brought the home screen up.
  static GameObject& Tile(int n) { return *Find("Day" + std::to_string(n)); }
  static const Image& Part(int n, const char* part) { return *Tile(n).transform().Find(part)->gameObject().GetComponent<Image>(); }
};

TEST_F(DailyGiftOpensTest, CollectingOpensTodaysBox) {
  struct Case {
    const char* name;
    int storedDay;  // the day collected yesterday; today's is the next
  };
  for (const Case& c : {Case{"day 1 of a new streak", 0}, Case{"day 4", 3}, Case{"day 6", 5}}) {
    SCOPED_TRACE(c.name);
    NewRun();
    PlayerPrefs::SetInt("alreadyRated", 1);
    PlayerPrefs::SetInt("LevelReward", c.storedDay);
    // The leave time must be exactly one day back for the stored day to move on: 3 stored and left
    // yesterday makes day 4 due today.
    LocalDateTime yesterday = today.AddDays(-1);
    PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(yesterday));
    Launch();
    const int day = c.storedDay + 1;
    ASSERT_EQ(DailyRewards::LevelReward, day);
    ASSERT_EQ(MenuManager::activeMenu, "DailyReward");
    for (int n = 1; n <= 6; ++n) ASSERT_EQ(Part(n, "Lid").color.a, 0) << "a lid flies before the tap, tile " << n;
    // Taken before the tap, so the last check can tell the closed box's sprite from the one the
    // animation puts in its place.
    const auto closed = Part(day, "Image").sprite;

    ASSERT_TRUE(Tap("ButtonCollect"));
    const float lidFrom = Tile(day).transform().Find("Lid")->position().y;
    float lidHighest = lidFrom, lidSeen = 0;
    int stars = 0;
    // The peaks are kept over the whole run because the lid and the stars may come and go within
    // it; a look at the end alone could miss them.
    for (int i = 0; i < 40; ++i) {  // two thirds of a second: the box opens as the coins roll
      Step();
      lidHighest = std::max(lidHighest, Tile(day).transform().Find("Lid")->position().y);
      lidSeen = std::max(lidSeen, Part(day, "Lid").color.a);
      stars = std::max(stars, Tile(day).transform().Find("Stars")->gameObject().GetComponent<ParticleSystem>()->particleCount());
    }
    EXPECT_EQ(Tile(day).GetComponent<Animator>()->currentState(), "OpenGift");
    EXPECT_GT(lidSeen, 0.9f) << "the lid shows as it comes off";
    EXPECT_GT(lidHighest - lidFrom, 0.5f) << "the lid flies up (world units)";
    EXPECT_GT(stars, 10) << "stars burst out";
    EXPECT_NE(Part(day, "Image").sprite, closed) << "the tile now shows the open box";
    // The other five tiles must stay shut, which catches an animation started on a fixed tile or
    // one day off.
    for (int n = 1; n <= 6; ++n) {
      if (n == day) continue;
      EXPECT_NE(Tile(n).GetComponent<Animator>()->currentState(), "OpenGift") << "tile " << n << " opened too";
      EXPECT_EQ(Part(n, "Lid").color.a, 0);
    }
  }
}

}  // namespace
