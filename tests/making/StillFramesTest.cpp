// A whole candy as the built-in player makes, decorates and eats it, looked at every half
// second of game time: while the game makes the child wait (input blocked), the screen never
// stands still for a second or more. Where the child is asked to act (input free: a pop-up
// waiting for a tap, the switch, the stick, decorating, biting) stillness is the child's turn.
#include <cstdint>
#include <string>
#include <vector>

#include "app/BlockClicks.h"
#include "app/GameOptions.h"
#include "app/MenuManager.h"
#include "support/SceneFixture.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"

using namespace sc;

namespace {

struct Shape {
  int width, height;
};

class StillFramesTest : public sctest::GameSceneTest, public ::testing::WithParamInterface<Shape> {
 protected:
  StillFramesTest() : GameSceneTest(GetParam().width, GetParam().height) {}
  void SetUp() override {
    GameSceneTest::SetUp();
    Application::ResetForTests();
    EngineConfig c;
    c.headless = true;
    c.width = GetParam().width;
    c.height = GetParam().height;
    ASSERT_TRUE(RenderModule::Install(c));
    GameOptions::Current().autoplay = true;
  }
  void TearDown() override {
    GameOptions::Current().autoplay = false;
    GameSceneTest::TearDown();
    RenderModule::Shutdown();
    Application::ResetForTests();
  }
  /// The screen as drawn now, boiled down to a fingerprint (FNV-1a over its pixels).
  static uint64_t Fingerprint() {
    Renderer* r = Renderer::Current();
    std::vector<Color32> px;
    if (!r || !r->ReadPixels(nullptr, {0, 0, r->width(), r->height()}, px)) return 0;
    uint64_t h = 1469598103934665603ull;
    for (const Color32& c : px) {
      const uint32_t v = static_cast<uint32_t>(c.r) | c.g << 8 | c.b << 16 | static_cast<uint32_t>(c.a) << 24;
      h = (h ^ v) * 1099511628211ull;
    }
    return h;
  }
};

TEST_P(StillFramesTest, NoStillWaitThroughAWholeCandy) {
  Random::InitState(1);
  ::testing::internal::CaptureStdout();
  SceneManager::LoadSceneImmediate(kFirstScene);
  constexpr double kEvery = 0.5;
  double next = kEvery;
  std::vector<uint64_t> run;  // equal samples in a row
  std::vector<std::string> stills;
  bool ended = false;
  for (double t = 0; t < 300 && !ended; t += kStep) {
    Step();
    ended = Application::IsQuitRequested();
    if (Time::timeAsDouble() + 1e-9 < next) continue;
    next += kEvery;
    const bool waiting = BlockClicks::Instance && BlockClicks::Instance->IsBlocking();
    if (!waiting || !MenuManager::activeMenu.empty()) {
      run.clear();
      continue;
    }
    const uint64_t f = Fingerprint();
    if (!run.empty() && run.back() != f) run.clear();
    run.push_back(f);
    if (run.size() == 3)
      stills.push_back(SceneName() + " from " + std::to_string(Time::timeAsDouble() - 2 * kEvery) + " s (frame " +
                       std::to_string(Time::frameCount()) + ")");
  }
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ended) << "the player never ended the run; stuck in " << SceneName();
  EXPECT_EQ(out.rfind("autoplay: a candy made and eaten in ", 0), 0u) << out;
  std::string list;
  for (const std::string& s : stills) list += "\n  " + s;
  EXPECT_TRUE(stills.empty()) << "the screen stood still for a second in:" << list;
}

INSTANTIATE_TEST_SUITE_P(TabletAndPhone, StillFramesTest, ::testing::Values(Shape{768, 1024}, Shape{1080, 1920}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return "w" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
