// The real executable, end to end: start-up through the splash to the home screen.
#ifdef SUGARCLOUD_EXE
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameProcess.h"
#include "support/TempDir.h"

namespace {

using Result = sctest::GameRun;
using sctest::RunGame;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(HeadlessRun, SplashCountsTheStartAndOpensTheHomeScreen) {
  sctest::TempDir dir;
  // Both runs share one data folder, so the second must read the count the first saved and raise
  // it to 2.
  for (int run = 1; run <= 2; ++run) {
    Result r = RunGame("--headless --seconds 3 --data-dir " + dir.path());
    ASSERT_EQ(r.code, 0) << r.out;
    Result dump = RunGame("--dump-prefs --data-dir " + dir.path());
    ASSERT_EQ(dump.code, 0) << dump.out;
    // The newline closes the number, so 1 cannot match the beginning of 10.
    EXPECT_NE(dump.out.find("appStartedNumber = " + std::to_string(run) + "\n"), std::string::npos) << dump.out;
  }
  const std::string log = ReadFile(dir.File("sugarcloud.log"));
  const size_t splash = log.find("Scene loaded: Splash");
  const size_t home = log.find("Scene loaded: HomeScene");
  ASSERT_NE(splash, std::string::npos) << log;
  ASSERT_NE(home, std::string::npos) << log;
  // The first mention of each scene is compared: the splash has to load before the home screen.
  EXPECT_LT(splash, home);
}

TEST(HeadlessRun, AutoplayerMakesACandyEatsItAndEndsTheRunAtHome) {
  sctest::TempDir dir;
  // The fixed seed makes the choices repeatable, and 400 s is the ceiling: the run is expected to
  // finish well below it.
  Result r = RunGame("--headless --autoplay --seed 7 --seconds 400 --data-dir " + dir.path(), true);
  ASSERT_EQ(r.code, 0) << r.out;
  // One line: the game time it took (well before --seconds), the choices and the bites.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  float seconds = 0;
  int bites = 0;
  // The return value is the number of values converted, so 1 means that the opening words matched
  // and the time was read.
  ASSERT_EQ(std::sscanf(r.out.c_str(), "autoplay: a candy made and eaten in %f s of game time", &seconds), 1) << r.out;
  EXPECT_GT(seconds, 30);
  EXPECT_LT(seconds, 300) << "it should end by itself at home";
  for (const char* choice : {"shape ", "stick ", "flavour ", "decorations "})
    EXPECT_NE(r.out.find(choice), std::string::npos) << choice << " missing in " << r.out;
  // The bites are the last item of the summary, so reading starts just past the last comma and
  // space.
  ASSERT_EQ(std::sscanf(r.out.c_str() + r.out.rfind(", ") + 2, "%d bites", &bites), 1) << r.out;
  EXPECT_GT(bites, 0);

  const std::string log = ReadFile(dir.File("sugarcloud.log"));
  size_t at = 0;
  // Each search starts where the previous step was found, so the steps must appear in this order.
  // The newline after Gameplay keeps that entry from matching Gameplay2.
  for (const char* step : {"Scene loaded: Gameplay\n", "autoplay: gathering the cotton", "Scene loaded: Gameplay2",
                           "autoplay: all eaten", "autoplay: back home; done"}) {
    const size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << step << " missing in\n" << log;
    at = found;
  }
  EXPECT_EQ(log.find("error:"), std::string::npos) << log;
  Result dump = RunGame("--dump-prefs --data-dir " + dir.path());
  // Playing through has to leave its mark in the saved preferences, read here by a separate
  // process.
  EXPECT_NE(dump.out.find("TUTORIAL = 2"), std::string::npos) << dump.out;
}

TEST(HeadlessRun, AutoplayStopsAtSecondsAndGivesUpOnAStuckStep) {
  sctest::TempDir dir;
  // --seconds still ends a run early, as a normal quit, with no summary.
  Result early = RunGame("--headless --autoplay --seed 7 --seconds 20 --data-dir " + dir.path(), true);
  EXPECT_EQ(early.code, 0);
  EXPECT_EQ(early.out, "");
  // Straight into the eating scene the player waits for a home screen that never comes.
  Result stuck = RunGame("--headless --autoplay --scene Gameplay2 --seconds 400 --data-dir " + dir.path());
  // Giving up has its own exit code, unlike the early end above, which counts as success and
  // prints nothing.
  EXPECT_EQ(stuck.code, 3) << stuck.out;
  EXPECT_EQ(std::count(stuck.out.begin(), stuck.out.end(), '\n'), 1) << stuck.out;
  EXPECT_NE(stuck.out.find("stuck waiting for the home screen"), std::string::npos) << stuck.out;
}

TEST(HeadlessRun, BadInputIsOneLineAndANonZeroExit) {
  sctest::TempDir dir;
  // The data folder is appended to each entry, so after a bare --frames the next flag stands where
  // its number should be. The last entry has well-formed flags and fails on the scene's name.
  const char* bad[] = {"--frobnicate", "--frames", "--frames 0", "--seconds abc", "--size 12", "--video=later",
                       "--headless --frames 2 --scene Nowhere"};
  for (const char* args : bad) {
    Result r = RunGame(std::string(args) + " --data-dir " + dir.path());
    EXPECT_NE(r.code, 0) << args;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
  }
  // Asking for help is no error: the exit code is zero and the text names the flags.
  Result help = RunGame("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

}  // namespace
#endif
