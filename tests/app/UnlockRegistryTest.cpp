#include <gtest/gtest.h>

#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "support/TempDir.h"

using sc::PlayerPrefs;

namespace {

class UnlockRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sc::Log::SetConsole(false);
    GameData::ResetStatics();
    PlayerPrefs::Open(dir.path());
  }
  void TearDown() override {
    PlayerPrefs::Close();
    GameData::ResetStatics();
    sc::Log::SetConsole(true);
  }
  sctest::TempDir dir;
};

TEST_F(UnlockRegistryTest, FreshInstallHasTheInitialPatternsAndStoresNothing) {
  GameData::Init();
  struct Case {
    int family;
    const char* list;
  } cases[] = {
      {1, "0;2;4;6;8;10;12;14"}, {2, "0;2;4;6;8;10;12;14"}, {3, "0;2;4;6;8;10;12;14;16;18;20;22"},
      {4, "0;2;4;6;8;10;12;14"}, {5, "0;2;4;6"},           {6, "0;2;4;6;8;10;12;14"},
      {7, "0;2;4;6;8;10;12;14"}, {8, "0;2;5;7;8;10"},       {9, "0;2;5;7;8;10"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameData::ToUnlockList(*GameData::ArrayOfFamily(c.family)), c.list) << "family " << c.family;
    EXPECT_FALSE(PlayerPrefs::HasKey("Data" + std::to_string(c.family)));
  }
  EXPECT_EQ(GameData::UnlockedPearls.size(), 16u);
  EXPECT_EQ(GameData::UnlockedHeartsFlowers.size(), 24u);
  EXPECT_EQ(GameData::UnlockedBows.size(), 8u);
  EXPECT_EQ(GameData::UnlockedSticks.size(), 12u);
}

TEST_F(UnlockRegistryTest, MergeRules) {
  struct Case {
    const char* stored;
    const char* sticksAfter;
  } cases[] = {
      {"", "0;2;5;7;8;10"},
      {"1;3;", "0;1;2;3;5;7;8;10"},       // the trailing separator's empty piece changes nothing
      {"99", "0;2;5;7;8;10"},             // past the end: ignored
      {"12", "0;2;5;7;8;10"},             // exactly the size: ignored
      {"11", "0;2;5;7;8;10;11"},
      {"x;4;;abc", "0;2;4;5;7;8;10"},     // not a number: reads as 0
      {"-3;6", "0;2;5;6;7;8;10"},         // negative: ignored
      {" 9 ;+1", "0;1;2;5;7;8;9;10"},
      {"99999999999;3", "0;2;3;5;7;8;10"},  // too big for an int: reads as 0
      {"0", "0;2;5;7;8;10"},              // an old or shorter list never locks anything
  };
  for (const auto& c : cases) {
    GameData::ResetStatics();
    PlayerPrefs::SetString("Data8", c.stored);
    GameData::Init();
    EXPECT_EQ(GameData::ToUnlockList(GameData::UnlockedSticks), c.sticksAfter) << "stored \"" << c.stored << "\"";
  }
}

TEST_F(UnlockRegistryTest, EachKeyGoesToItsFamily) {
  // Backgrounds are declared among the others but are family 7.
  PlayerPrefs::SetString("Data7", "1");
  PlayerPrefs::SetString("Data4", "3");
  GameData::Init();
  EXPECT_TRUE(GameData::UnlockedBackgrounds[1]);
  EXPECT_TRUE(GameData::UnlockedCottonBags[3]);
  EXPECT_FALSE(GameData::UnlockedToys[1]);
  EXPECT_FALSE(GameData::UnlockedBows[3]);
}

TEST_F(UnlockRegistryTest, UnlockSaveAndReloadAfterRestart) {
  GameData::Init();
  GameData::UnlockedBows[1] = true;
  GameData::SaveUnlocekedItemsToPP(5, GameData::UnlockedBows);
  EXPECT_EQ(PlayerPrefs::GetString("Data5"), "0;1;2;4;6");
  GameData::UnlockedSticks[1] = true;
  GameData::SaveUnlocekedItemsToPP(8, GameData::UnlockedSticks);
  EXPECT_EQ(PlayerPrefs::GetString("Data8"), "0;1;2;5;7;8;10");

  // A new run, as after a crash: nothing else saved the store.
  PlayerPrefs::Close();
  GameData::ResetStatics();
  PlayerPrefs::Open(dir.path());
  GameData::Init();
  GameData::Init();  // a second shop object merges again: nothing changes
  EXPECT_TRUE(GameData::UnlockedBows[1]);
  EXPECT_TRUE(GameData::UnlockedSticks[1]);
  EXPECT_FALSE(GameData::UnlockedSticks[3]);
  EXPECT_EQ(GameData::ToUnlockList(GameData::UnlockedBows), "0;1;2;4;6");
}

}  // namespace
