// The real executable and its store: a second game on a folder, a store it can't read.
#ifdef SUGARCLOUD_EXE
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using sc::PlayerPrefs;

namespace {

using Result = sctest::GameRun;
using sctest::RunGame;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

class GameStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { sc::Log::SetConsole(false); }
  void TearDown() override {
    PlayerPrefs::Close();
    sc::Log::SetConsole(true);
  }
  sctest::TempDir dir;
};

// This test holds the folder as a running game would: the game started on it says so in one
// line, exits with 1, and writes nothing there, not even its log.
TEST_F(GameStoreTest, ASecondGameOnTheFolderSaysItIsInUseAndLeavesIt) {
  Result first = RunGame("--headless --seconds 3 --data-dir " + dir.path());
  ASSERT_EQ(first.code, 0) << first.out;
  const std::string store = Slurp(dir.File("prefs.dat"));
  const std::string log = Slurp(dir.File("sugarcloud.log"));
  ASSERT_FALSE(store.empty());

  std::string error;
  ASSERT_TRUE(PlayerPrefs::LockFolder(dir.path(), error)) << error;
  Result second = RunGame("--headless --seconds 3 --data-dir " + dir.path());
  EXPECT_EQ(second.code, 1) << second.out;
  EXPECT_EQ(Lines(second.out), 1) << second.out;
  EXPECT_NE(second.out.find("is in use by another Sugarcloud"), std::string::npos) << second.out;
  EXPECT_EQ(Slurp(dir.File("prefs.dat")), store);
  EXPECT_EQ(Slurp(dir.File("sugarcloud.log")), log);
  PlayerPrefs::Close();

  Result third = RunGame("--headless --seconds 3 --data-dir " + dir.path());
  EXPECT_EQ(third.code, 0) << "free again: " << third.out;
  Result dump = RunGame("--dump-prefs --data-dir " + dir.path());
  EXPECT_NE(dump.out.find("appStartedNumber = 2\n"), std::string::npos) << dump.out;
}

// A store the game can't read is left alone: one warning, the game plays, and it writes no
// fresh store over it at the quit.
TEST_F(GameStoreTest, AStoreThatCannotBeReadIsLeftAloneAndTheRunPlaysWithoutSaving) {
  fs::create_directories(dir.File("prefs.dat/kept"));
  Result r = RunGame("--headless --seconds 3 --data-dir " + dir.path());
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(Lines(r.out), 1) << r.out;
  EXPECT_NE(r.out.find("left as it is and this run doesn't save"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_directory(dir.File("prefs.dat/kept")));
  for (auto& e : fs::directory_iterator(dir.path())) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name == "prefs.dat" || name == "prefs.lock" || name == "sugarcloud.log") << name;
  }
  EXPECT_NE(Slurp(dir.File("sugarcloud.log")).find("Scene loaded: HomeScene"), std::string::npos) << "it plays";
}

}  // namespace
#endif
