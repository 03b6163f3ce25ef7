// Turning the screen in the middle of eating: the bites taken stay, the candy stays where it
// was in the world, whole and unstretched, and a tap on the turned screen bites where the
// finger is on the candy, not where that point was on the upright screen.
#include <vector>

#include "eating/EatingFixture.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "support/TurningScreen.h"

using namespace sc;

namespace {

class TurnWhileEatingTest : public sctest::EatingSceneTest {
 protected:
  void SetUp() override {
    EatingSceneTest::SetUp();
    ASSERT_TRUE(sctest::InstallTurningScreen(1080, 1920));
  }
  void TearDown() override {
    RenderModule::Shutdown();
    EatingSceneTest::TearDown();
  }
  void WindowBecomes(int w, int h) {
    sctest::TellWindowSize(w, h);
    Step();
  }
  static std::vector<uint8_t> MaskBytes() { return E().texCopy->GetRawTextureData(); }
  /// A world point on the screen the candy was captured on (1080 × 1920, 10 units high).
  static Vec3 WorldOfCapturePixel(Vec2 p) {
    const Vec3 at = Camera::main()->transform().position();
    return {at.x + (p.x - 540) / 192, at.y + (p.y - 960) / 192, 0};
  }
};

TEST_F(TurnWhileEatingTest, BitesStayAndATapOnTheTurnedScreenBitesUnderTheFinger) {
  // A round candy in the middle of the upright screen.
  const auto disc = Capture([](int x, int y) { return (x - 540) * (x - 540) + (y - 900) * (y - 900) < 380 * 380 ? 255 : 0; });
  ASSERT_NO_FATAL_FAILURE(EnterWith(disc));
  ASSERT_NO_FATAL_FAILURE(Unwrap());
  BiteCell(200, 333);  // the middle of the candy
  const std::vector<uint8_t> bitten = MaskBytes();
  ASSERT_GT(CountBelow(255), 0) << "the first bite took nothing";
  const Rect picture = WorldRect(E().cottonImage->gameObject());

  WindowBecomes(1920, 1080);
  ASSERT_EQ(Screen::width(), 1920);
  ASSERT_EQ(Screen::height(), 1080);
  EXPECT_EQ(MaskBytes(), bitten) << "bites were lost in the turn";
  const Rect turned = WorldRect(E().cottonImage->gameObject());
  EXPECT_NEAR(turned.x, picture.x, 1e-3f);
  EXPECT_NEAR(turned.y, picture.y, 1e-3f);
  EXPECT_NEAR(turned.width, picture.width, 1e-3f) << "the candy was stretched";
  EXPECT_NEAR(turned.height, picture.height, 1e-3f) << "the candy was squashed";

  // A tap where the candy's right part is seen now takes that part, and only there.
  const Vec2 right{540 + 300, 900};
  const int cell = static_cast<int>(right.y * 400 / 1080) * 400 + static_cast<int>(right.x * 400 / 1080);
  const Vec2 left{540 - 300, 900};
  const int leftCell = static_cast<int>(left.y * 400 / 1080) * 400 + static_cast<int>(left.x * 400 / 1080);
  ASSERT_EQ(MaskBytes()[cell], 255);
  ASSERT_EQ(MaskBytes()[leftCell], 255);
  PointerDriver::TapAt(Camera::main()->WorldToScreenPoint(WorldOfCapturePixel(right)).xy());
  Advance(0.35);
  EXPECT_LT(MaskBytes()[cell], 255) << "the tap did not bite under the finger";
  EXPECT_EQ(MaskBytes()[leftCell], 255) << "the tap bit the other side";

  // Upright again: nothing lost either way.
  const std::vector<uint8_t> twice = MaskBytes();
  WindowBecomes(1080, 1920);
  ASSERT_EQ(Screen::width(), 1080);
  EXPECT_EQ(MaskBytes(), twice);
  const Rect back = WorldRect(E().cottonImage->gameObject());
  EXPECT_NEAR(back.x, picture.x, 1e-3f);
  EXPECT_NEAR(back.width, picture.width, 1e-3f);
}

}  // namespace
