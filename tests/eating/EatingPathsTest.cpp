// The eating scene's paths a child can take that no other test walks: what it sounds like
// bite by bite, and that taps wait while the scene opens and while the wrapping comes off.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/BlockClicks.h"
#include "audio/SoundManager.h"
#include "eating/EatingFixture.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/render/Resources.h"
#include "platform/core/Time.h"

using namespace sc;

namespace {

using sctest::EatingSceneTest;

bool Blocking() { return BlockClicks::Instance && BlockClicks::Instance->IsBlocking(); }

class EatingPathsTest : public EatingSceneTest {
 protected:
  /// Into "Gameplay2" and no further: the test sees the scene from its first frame.
  void Arrive(std::shared_ptr<Texture2D> cotton) {
    CaptureCottonStickImg::cottonStickFinished = std::move(cotton);
    EngineConfig::Current().startScene = "Gameplay2";
    SceneManager::LoadSceneImmediate(kFirstScene);
    ASSERT_TRUE(WaitUntil([] { return SceneName() == "Gameplay2"; }, 2)) << "still in " << SceneName();
  }
  bool Wrapped() { return Find("ButtonTapToEat") != nullptr; }
};

TEST_F(EatingPathsTest, EachBiteIsHeardAndSoIsTheLastOne) {
  struct Case {
    const char* name;
    std::function<int(int x, int y)> cotton;  // alpha per screen pixel
    bool last;
  };
  const int w = Screen::width(), h = Screen::height();
  const Case cases[] = {
      {"a bite with cotton left", [](int, int) { return 255; }, false},
      {"the bite that eats the rest",
       [w, h](int x, int y) { return (std::abs(x - w / 2) < 30 && std::abs(y - h / 2) < 30) ? 255 : 0; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    EnterWith(Capture(c.cotton));
    Unwrap();
    SoundManager& sound = *SoundManager::Instance();
    ASSERT_FALSE(sound.Bite->isPlaying());
    PointerDriver::TapAt({w / 2.0f, h / 2.0f});
    EXPECT_TRUE(sound.Bite->isPlaying()) << "the bite, at once";
    EXPECT_FALSE(sound.EatingCompleted->isPlaying());
    Advance(0.32);
    EXPECT_EQ(sound.EatingCompleted->isPlaying(), c.last);
    EXPECT_EQ(E().EndMenu->activeSelf(), c.last);
    EXPECT_EQ(E().bEnableEat, !c.last);
  }
}

TEST_F(EatingPathsTest, TapsWaitWhileTheSceneOpensAndWhileTheWrappingComesOff) {
  struct Case {
    const char* name;
    std::function<void()> start;  // what starts the wait
    double blocked;               // seconds from then on
    bool opening;
  };
  const Case cases[] = {
      // The opening blocks for 1 s, and the curtain opening at 0.8 s renews it for 1 s.
      {"the opening", [this] { Arrive(FullCapture()); }, 1.8, true},
      {"tap to eat",
       [this] {
         EnterWith(FullCapture());
         ASSERT_TRUE(Tap("ButtonTapToEat"));
       },
       2.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    c.start();
    const double t0 = Time::timeAsDouble();
    auto since = [t0] { return Time::timeAsDouble() - t0; };
    Advance(0.2);
    EXPECT_TRUE(Blocking()) << "free at once";
    if (c.opening) PointerDriver::TapObject(*Find("ButtonTapToEat"));  // too early: nothing yet
    while (since() < c.blocked - 0.05) {
      EXPECT_TRUE(Blocking()) << "free at " << since() << " s";
      if (!Blocking()) break;
      Step();
    }
    Advance(0.1);
    EXPECT_FALSE(Blocking()) << "free again at " << since() << " s";
    if (c.opening) {
      EXPECT_TRUE(Wrapped()) << "the early tap unwrapped nothing";
      EXPECT_FALSE(E().bEnableEat);
    }
  }
}

// A bite mask that reads as a picture but not as pixels (cut after its header, or garbage)
// must not leave a candy that cannot be eaten: the plain bite takes over.
TEST_F(EatingPathsTest, ABiteMaskThatFailsToDecodeGivesThePlainBite) {
  const std::string real = Resources::FindFile("bite_mask");
  ASSERT_FALSE(real.empty()) << "the game's bite mask is not found";
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  };
  const Case cases[] = {
      {"cut after its header", [&](const std::string& path) {
         std::filesystem::copy_file(real, path);
         std::filesystem::resize_file(path, 60);
       }},
      {"garbage after a good header", [&](const std::string& path) {
         std::filesystem::copy_file(real, path);
         std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(40);
         for (int i = 0; i < 2000; ++i) f.put(static_cast<char>(i * 37));
       }},
  };
  const std::vector<std::string> searchPath = Resources::SearchPath();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    sctest::TempDir art;
    c.damage(art.File("bite_mask.png"));
    std::vector<std::string> path = searchPath;
    path.insert(path.begin(), art.path());
    Resources::SetSearchPath(path);
    Resources::ClearCache();
    LogCapture log;
    EnterWith(FullCapture());
    Resources::SetSearchPath(searchPath);
    Resources::ClearCache();
    EXPECT_TRUE(log.Contains("plain bite")) << log.text();
    Unwrap();
    BiteCell(200, 300);
    EXPECT_EQ(Mask(200, 300), 0) << "the tap bit nothing";
    EXPECT_GT(CountBelow(255), 2000) << "a bite a child sees";
  }
}

// The plain candy served without a capture reads the shape's art as pixels: art cut after its
// header must give a plain ball of cotton, not its checker.
TEST_F(EatingPathsTest, ShapeArtThatFailsToDecodeServesAPlainBallNotAChecker) {
  const std::string real = Resources::FindFile("shape_1");
  ASSERT_FALSE(real.empty());
  const std::vector<std::string> searchPath = Resources::SearchPath();
  sctest::TempDir art;
  std::filesystem::copy_file(real, art.File("shape_1.png"));
  std::filesystem::resize_file(art.File("shape_1.png"), 60);
  std::vector<std::string> path = searchPath;
  path.insert(path.begin(), art.path());
  Resources::SetSearchPath(path);
  Resources::ClearCache();
  EnterWith(nullptr);
  Resources::SetSearchPath(searchPath);
  Resources::ClearCache();
  const Texture2D& picture = *E().cottonImage->texture;
  int checker = 0;
  for (int y = 0; y < picture.height(); y += 3)
    for (int x = 0; x < picture.width(); x += 3) {
      const Color32 c = picture.GetPixel32(x, y);
      checker += c.a == 255 && c.r > 100 && c.g == 0;  // the checker's magenta, tinted, keeps no green
    }
  EXPECT_EQ(checker, 0) << "the missing art's checker is served as the candy";
  EXPECT_GT(E().activePixelsCount, 10000) << "a candy a child sees";
}

}  // namespace

