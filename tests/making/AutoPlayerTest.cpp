// The built-in player on every screen shape: from the splash through a whole candy and back
// home, finding what to touch on the screen, then ending the run by itself.
#include <string>

#include "app/GameOptions.h"
#include "autoplay/AutoPlayer.h"
#include "support/SceneFixture.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/RenderModule.h"
#include "platform/services/Application.h"

using namespace sc;

namespace {

using sctest::kScreenShapes;
using sctest::ScreenShape;

class AutoPlayerTest : public sctest::GameSceneTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  AutoPlayerTest() : GameSceneTest(GetParam().width, GetParam().height) {}
  void SetUp() override {
    GameSceneTest::SetUp();
    Application::ResetForTests();
    EngineConfig c;
    c.headless = true;
    c.width = GetParam().width;
    c.height = GetParam().height;
    ASSERT_TRUE(RenderModule::Install(c));  // the capture draws the candy that is eaten
    GameOptions::Current().autoplay = true;
  }
  void TearDown() override {
    GameOptions::Current().autoplay = false;
    GameSceneTest::TearDown();
    RenderModule::Shutdown();
    Application::ResetForTests();
  }
};

TEST_P(AutoPlayerTest, MakesDecoratesAndEatsACandyThenEndsTheRunAtHome) {
  for (uint32_t seed : {1u, 2u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Engine::Reset();
    ResetGameStatics();
    Application::ResetForTests();
    Random::InitState(seed);
    ::testing::internal::CaptureStdout();
    SceneManager::LoadSceneImmediate(kFirstScene);
    const bool ended = WaitUntil([] { return Application::IsQuitRequested(); }, 300);
    const std::string out = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ended) << "the player never ended the run; stuck in " << SceneName();
    EXPECT_EQ(Application::exitCode(), 0);
    EXPECT_EQ(SceneName(), "HomeScene");
    EXPECT_EQ(out.rfind("autoplay: a candy made and eaten in ", 0), 0u) << out;
    EXPECT_NE(out.find(" bites\n"), std::string::npos) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one summary line: " << out;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, AutoPlayerTest, ::testing::ValuesIn(kScreenShapes), sctest::ShapeName);
// The biggest tablets: a pulsing button moves the most pixels there, and must still count as
// ready to tap.
constexpr ScreenShape kBigScreens[] = {{"3:4", 2048, 2732}, {"1:1", 2048, 2048}};
INSTANTIATE_TEST_SUITE_P(BigScreens, AutoPlayerTest, ::testing::ValuesIn(kBigScreens), sctest::ShapeName);

// A step that cannot finish ends the run with the stuck code: here the player waits for a home
// screen that never comes.
class AutoPlayerStuckTest : public sctest::GameSceneTest {};

TEST_F(AutoPlayerStuckTest, GivesUpOnAStepThatNeverFinishes) {
  Application::ResetForTests();
  GameOptions::Current().autoplay = true;
  EngineConfig::Current().startScene = "Gameplay2";
  SceneManager::LoadSceneImmediate(kFirstScene);
  const bool ended = WaitUntil([] { return Application::IsQuitRequested(); }, AutoPlayer::kStepLimit + 5);
  GameOptions::Current().autoplay = false;
  ASSERT_TRUE(ended);
  EXPECT_EQ(Application::exitCode(), AutoPlayer::kStuckExitCode);
  EXPECT_GT(Time::time(), AutoPlayer::kStepLimit) << "gave up before its time";
  Application::ResetForTests();
}

}  // namespace
