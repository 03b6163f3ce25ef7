// The monkey's watch on the real home screen, its events going the window's way (SDL's queue,
// the render module, Input) frame by frame as in the game's loop; and the real game under it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameOptions.h"
#include "app/BlockClicks.h"
#include "autoplay/Monkey.h"
#include "eating/EatingFixture.h"
#include "platform/app/App.h"
#include "platform/app/Replay.h"
#include "platform/render/RenderModule.h"
#include "shell/ShellFixture.h"
#include "support/GameProcess.h"

namespace {
using sctest::ShellTest;

class MonkeyWatchTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    sc::EngineConfig c;
    c.headless = true;
    ASSERT_TRUE(sc::RenderModule::Install(c));
    listener_ = sc::App::AddEventListener(sc::RenderModule::HandleEvent);
    sc::PlayerPrefs::SetInt("alreadyRated", 1);
  }
  void TearDown() override {
    GameOptions::Current().monkeyEvents = 0;
    sc::EngineConfig::Current().seed.reset();
    sc::App::RemoveEventListener(listener_);
    ShellTest::TearDown();
    sc::RenderModule::Shutdown();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  /// The game's loop: the window's events, then a frame.
  void Run(double seconds) {
    for (double t = 0; t < seconds && !monkey->failure().size(); t += kStep) {
      sc::App::PumpEvents();
      Step();
    }
  }
  // After the launch: with --monkey the first scene would make one of its own.
  void StartMonkey() {
    GameOptions::Current().monkeyEvents = 1'000'000;
    sc::EngineConfig::Current().seed = 17;
    monkey = &sc::GameObject::Create("Monkey").AddComponent<Monkey>();
    Step();
  }
  /// A daily gift is due: the pop-up opens over Play on arrival.
  void GiftDue() {
    sc::LocalDateTime left = today.AddDays(-1);
    sc::PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(left));
    sc::PlayerPrefs::SetInt("LevelReward", 2);
  }
  Monkey* monkey = nullptr;
  int listener_ = 0;
};

constexpr double kLimit = Monkey::kLongestBlock + Monkey::kMargin;

TEST_F(MonkeyWatchTest, TheGiftPopUpTakesItsTapsAndTheRunGoesOn) {
  GiftDue();
  Launch();
  ASSERT_EQ(MenuManager::activeMenu, "DailyReward");
  StartMonkey();
  Run(3 * kLimit);
  EXPECT_EQ(monkey->failure(), "");
  EXPECT_GT(monkey->figures().events, 50);
  EXPECT_NE(MenuManager::activeMenu, "DailyReward") << "the monkey's taps never reached the gift";
}

// The fault of a gift pop-up whose tick and back key do nothing: the child is stuck behind it.
TEST_F(MonkeyWatchTest, APopUpThatAnswersNothingIsNoWayOut) {
  GiftDue();
  Launch();
  ASSERT_EQ(MenuManager::activeMenu, "DailyReward");
  Find("ButtonCollect")->GetComponent<sc::Button>()->onClick.RemoveAllListeners();
  EscapeButtonManager::EscapeButonFunctionStack.back() = "Nothing*";  // the back key answers nothing either
  StartMonkey();
  Run(kLimit - 1);
  EXPECT_EQ(monkey->failure(), "") << "failed before the longest hold had passed";
  Run(3 * kLimit);
  EXPECT_NE(monkey->failure().find("no way out of HomeScene (DailyReward open)"), std::string::npos)
      << monkey->failure();
  EXPECT_TRUE(sc::Application::IsQuitRequested());
  EXPECT_EQ(sc::Application::exitCode(), Monkey::kFailExitCode);
}

// The fault of a hold on all input that the game arms and never lets go.
TEST_F(MonkeyWatchTest, InputHeldPastTheGamesLongestHoldFails) {
  Launch();
  StartMonkey();
  BlockClicks::Instance->SetBlockAll(true);
  BlockClicks::Instance->SetBlockAllDelay(1e6f, false);
  Run(kLimit - 1);
  EXPECT_EQ(monkey->failure(), "") << "failed before the longest hold had passed";
  Run(2);
  EXPECT_NE(monkey->failure().find("the input has been blocked for"), std::string::npos) << monkey->failure();
}

TEST_F(MonkeyWatchTest, AnErrorInTheLogFailsAtOnce) {
  Launch();
  StartMonkey();
  Run(1);
  ASSERT_EQ(monkey->failure(), "");
  sc::Log::Error("something broke");
  EXPECT_EQ(monkey->failure(), "an error in the log: something broke");
}

// What a monkey run found (seed 201 at 720x1280 under the sanitizers, event 995): the last of a
// candy was a rim one cell wide, in a column the monkey never looked at; it saw no candy and no
// control, and called the scene a dead end. Every cell is looked at now.
class MonkeyEatingTest : public sctest::EatingSceneTest {
 protected:
  void SetUp() override {
    EatingSceneTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    sc::EngineConfig c;
    c.headless = true;
    ASSERT_TRUE(sc::RenderModule::Install(c));
    listener_ = sc::App::AddEventListener(sc::RenderModule::HandleEvent);
  }
  void TearDown() override {
    GameOptions::Current().monkeyEvents = 0;
    sc::EngineConfig::Current().seed.reset();
    sc::App::RemoveEventListener(listener_);
    EatingSceneTest::TearDown();
    sc::RenderModule::Shutdown();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    sc::Application::ResetForTests();
  }
  int listener_ = 0;
};

TEST(MonkeyEating, EveryCellWithCottonLeftIsSeen) {
  // A sliver one cell wide in each column of a 400-wide mask, one at a time.
  for (int column = 0; column < 400; ++column) {
    std::vector<uint8_t> mask(400 * 100, 0);
    for (int r = 40; r < 60; ++r) mask[static_cast<size_t>(r) * 400 + column] = 102;
    mask[static_cast<size_t>(70) * 400 + column] = 50;  // at the limit: eaten
    const std::vector<int> left = Monkey::LeftToEat(mask, 50);
    ASSERT_EQ(left.size(), 20u) << "column " << column;
    EXPECT_EQ(left.front(), 40 * 400 + column);
  }
}

TEST_F(MonkeyEatingTest, TheLastSliverOfTheCandyIsFoundAndEaten) {
  EnterWith(FullCapture());
  Unwrap();
  // What that run had left: 56 cells of rim in three slivers, just over the 0.2 % of 27,074.
  E().activePixelsCount = 27074;
  SetMask([](int c, int r) {
    const bool left = (c == 307 && r >= 444 && r <= 465) || (c == 308 && r >= 450 && r <= 468) ||
                      (c >= 106 && c <= 108 && r >= 454 && r <= 456) || (c == 167 && r >= 472 && r <= 480);
    return left ? 102 : 0;
  });
  GameOptions::Current().monkeyEvents = 1'000'000;
  sc::EngineConfig::Current().seed = 201;
  Monkey& monkey = sc::GameObject::Create("Monkey").AddComponent<Monkey>();
  for (double t = 0; t < 2 * kLimit && monkey.failure().empty() && !E().EndMenu->activeSelf(); t += kStep) {
    sc::App::PumpEvents();
    Step();
  }
  EXPECT_EQ(monkey.failure(), "");
  EXPECT_TRUE(E().EndMenu->activeSelf()) << "the sliver was never bitten";
}

TEST(MonkeyMemory, GrowthPastTheSecondAndThirdVisitsIsALeak) {
  struct Case {
    std::vector<double> visits;
    bool leak;
  };
  const Case cases[] = {
      {{396, 396, 396}, false},                      // too early to tell
      {{300, 396, 396, 396, 396, 396}, false},       // flat
      {{300, 396, 420, 440, 460}, false},            // a pop-up left open, within room
      {{400, 400, 400, 440}, false},                 // at the bound
      {{400, 400, 400, 441}, true},                  // past it
      {{396, 400, 404, 408, 412, 416, 420, 440, 460}, true},  // a slow leak gets there
      {{50, 900, 300, 990}, false},                  // the bound is the larger of visits 2 and 3
  };
  for (const Case& c : cases) {
    const std::string why = Monkey::Growth(c.visits, 0.10);
    EXPECT_EQ(!why.empty(), c.leak) << why << " after " << c.visits.size() << " visits";
  }
  // Resident memory: half again, and what a candy and a sanitizer's quarantine take besides.
  EXPECT_EQ(Monkey::Growth({150, 200, 180, 500}, 0.5, 200), "");
  EXPECT_EQ(Monkey::Growth({150, 200, 180, 501}, 0.5, 200), "501 on visit 4, above 500 (visits 2 and 3 plus 50% and 200)");
}

#ifdef SUGARCLOUD_EXE
using Result = sctest::GameRun;
using sctest::RunGame;

TEST(MonkeyRun, AFailureSaysTheSeedTheEventAndTheRecordingThatReplaysIt) {
  sctest::TempDir dir;
  // The screenshots can't be written: the game logs an error, a failure for the monkey.
  std::ofstream(dir.File("a-file")) << "x";
  const Result r = RunGame("--headless --monkey 5000 --seed 8 --shots " + dir.File("a-file/shots") + " --data-dir " +
                           dir.path());
  EXPECT_EQ(r.code, Monkey::kFailExitCode) << r.out;
  const std::string file = dir.File("monkey-8.replay");
  EXPECT_NE(r.out.find("sugarcloud monkey: FAILED at event "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" (seed 8): an error in the log: screenshot "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("replay: sugarcloud --replay " + file), std::string::npos) << r.out;
  sc::Recording rec;
  std::string error;
  EXPECT_TRUE(sc::Recording::ReadFile(file, rec, error)) << error;
}

TEST(MonkeyRun, ItSaysWhatItDidAndLogsMemoryAtEachVisitHome) {
  sctest::TempDir dir;
  const Result r = RunGame("--headless --monkey 200 --seed 4 --data-dir " + dir.path());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("monkey: 200 events sent (seed 4); scenes visited: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("HomeScene "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("; candies finished: "), std::string::npos) << r.out;
  std::ifstream log(dir.File("sugarcloud.log"));
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("monkey: home visit 1: "), std::string::npos) << text.str();
}
#endif

}  // namespace
