// The shop is one run-wide object; a second one removes itself, but every shop created
// reloads the unlock registry from the store.
#include "ShellFixture.h"
#include "data/GameData.h"
#include "rewards/Shop.h"

using namespace sc;

namespace {

using sctest::ShellTest;

TEST_F(ShellTest, ASecondShopRemovesItselfAndStillReloadsTheUnlocks) {
  PlayerPrefs::SetInt("alreadyRated", 1);
  PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(today));
  Launch();
  const Ref<Shop> first = Shop::Instance;
  ASSERT_TRUE(first);
  ASSERT_EQ(first->gameObject().scene(), &SceneManager::RunWideScene());
  ASSERT_FALSE(GameData::UnlockedSticks[1]);
  ASSERT_FALSE(GameData::UnlockedFlavors[3]);

  // Saved since the registry was loaded (sticks 2 and 4, flavour 4).
  PlayerPrefs::SetString("Data8", "1;3");
  PlayerPrefs::SetString("Data9", "3");
  GameObject& second = GameObject::Create("Shop");
  second.AddComponent<Shop>();
  Step();

  EXPECT_EQ(Shop::Instance, first) << "the first shop stays the one";
  EXPECT_EQ(GameObject::FindObjectsOfType<Shop>().size(), 1u) << "the second one is gone";
  EXPECT_TRUE(first) << "and the first one lives on";
  EXPECT_TRUE(GameData::UnlockedSticks[1]);
  EXPECT_TRUE(GameData::UnlockedSticks[3]);
  EXPECT_TRUE(GameData::UnlockedFlavors[3]);
  EXPECT_TRUE(GameData::UnlockedSticks[0]) << "merged: nothing unlocked before is lost";
}

}  // namespace
