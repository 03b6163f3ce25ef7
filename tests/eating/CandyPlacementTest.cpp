// A candy made in the real making scene comes to the eating scene where it was made, on every
// screen shape: stick, cotton, bag and bow in their places, the toys on top, one wrapper.
#include <string>

#include "app/BlockClicks.h"
#include "eating/EatingFixture.h"
#include "platform/core/EngineConfig.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RawImage.h"

using namespace sc;

namespace {

using sctest::kScreenShapes;
using sctest::ScreenShape;

class CandyPlacementTest : public sctest::MakingSceneTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  CandyPlacementTest() : MakingSceneTest(GetParam().width, GetParam().height) {}
  void SetUp() override {
    MakingSceneTest::SetUp();
    EngineConfig c;
    c.headless = true;
    c.width = GetParam().width;
    c.height = GetParam().height;
    ASSERT_TRUE(RenderModule::Install(c));  // the capture draws the candy
  }
  void TearDown() override {
    MakingSceneTest::TearDown();
    RenderModule::Shutdown();
  }

  /// Opens decoration group `group` and takes its first item.
  void Take(int group) {
    ASSERT_TRUE(Tap("ButtonDecoration" + std::to_string(group))) << "group " << group;
    Advance(1.0);
    ASSERT_TRUE(Tap("DecorationsButtonsHolder/ItemButton1")) << "group " << group;
    Advance(1.0);
  }
  static float W() { return static_cast<float>(Screen::width()); }
  static float H() { return static_cast<float>(Screen::height()); }
  /// On the screen and at least a fingertip across (120 UI units).
  static void ExpectReachable(const std::string& path) {
    GameObject* obj = Find(path);
    ASSERT_TRUE(obj) << path;
    const Rect r = ScreenRect(*obj);
    EXPECT_GE(std::min(r.width, r.height) * UiPerPixel(), 119.5f) << path << " is too small for a finger";
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= W() + 0.5f && r.y + r.height <= H() + 0.5f)
        << path << " is off the screen";
  }
  static GamepalyEatCotton& E() { return *Camera::main()->gameObject().GetComponent<GamepalyEatCotton>(); }
  /// Two world rects are the same to a tenth of a UI unit.
  static void ExpectSameRect(Rect made, Rect eaten, const char* part) {
    const float tolerance = 0.1f / candy::Layout::Current().uiPerWorld;
    EXPECT_NEAR(made.x, eaten.x, tolerance) << part;
    EXPECT_NEAR(made.y, eaten.y, tolerance) << part;
    EXPECT_NEAR(made.width, eaten.width, tolerance) << part;
    EXPECT_NEAR(made.height, eaten.height, tolerance) << part;
  }
};

TEST_P(CandyPlacementTest, EatingShowsTheCandyWhereItWasMadeInOneWrapperWithTheToysOnTop) {
  ASSERT_NO_FATAL_FAILURE(MakeUpToTheStick(2, 1, 1));
  StirInTheBowl(20);
  ASSERT_TRUE(G().cottonStick->bFinished);
  PointerDriver::Up(Input::mousePosition().xy());
  ASSERT_TRUE(WaitUntil([] { return G().GamePhase == 10; }, 8));
  Advance(0.2);
  ASSERT_TRUE(Tap("ButtonNext"));
  Advance(1.1);
  for (int group : {4, 5, 6}) ASSERT_NO_FATAL_FAILURE(Take(group));  // a bag, a bow, a toy

  const Rect stick = WorldRect(*Find("StickHolder/StickBack"));
  const Rect cotton = ScreenRect(*Find("StickHolder/Cotton"));
  const Rect bag = WorldRect(*Find("DecorationsHolder/CottonBag"));
  const Rect bow = WorldRect(*Find("DecorationsHolder/Bow"));
  ASSERT_TRUE(Tap("ButtonNext"));
  ASSERT_TRUE(WaitUntil([] { return SceneName() == "Gameplay2" && Camera::main() && E().texCopy; }, 6));
  GamepalyEatCotton& e = E();

  ExpectSameRect(stick, WorldRect(e.ImageStick->gameObject()), "the stick");
  ExpectSameRect(bag, WorldRect(e.ImageCottonBag->gameObject()), "the bag");
  ExpectSameRect(bow, WorldRect(e.ImageBow->gameObject()), "the bow");
  // The captured cotton lies where the cotton was, and fills most of it.
  const Texture2D& shot = *CaptureCottonStickImg::cottonStickFinished;
  int x0 = shot.width(), y0 = shot.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.GetPixel(x, y).a > 0.2f) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  ASSERT_GE(x1, 0) << "nothing was captured";
  EXPECT_GE(x0, cotton.x - 2);
  EXPECT_GE(y0, cotton.y - 2);
  EXPECT_LE(x1, cotton.x + cotton.width + 2);
  EXPECT_LE(y1, cotton.y + cotton.height + 2);
  EXPECT_GT((x1 - x0) * (y1 - y0), 0.5f * cotton.width * cotton.height) << "the cotton shrank on its way";

  // Over the cotton's middle: the bag, then the toys above it, and no other wrapper.
  const Vec2 middle = cotton.center();
  const Texture2D* bagTexture = e.ImageCottonBag->sprite->texture.get();
  const Texture2D* toysTexture = e.toysImage->texture.get();
  std::vector<const Texture2D*> over;  // what is drawn over the middle, from the bag on
  for (const auto& draw : sctest::DrawnFrame().draws) {
    if (draw.alpha <= 0.01f || !draw.Covers(middle)) continue;
    if (draw.texture == bagTexture || !over.empty()) over.push_back(draw.texture);
  }
  ASSERT_FALSE(over.empty()) << "the bag is not over the cotton";
  ASSERT_EQ(over.size(), 2u) << "something more than the toys is drawn over the bag";
  EXPECT_EQ(over[1], toysTexture) << "the toys are not drawn over the bag";

  // What a finger needs here is on the screen: the button that unwraps, then the end's.
  ASSERT_TRUE(WaitUntil([] { return !BlockClicks::Instance->IsBlocking(); }, 3));
  ExpectReachable("ButtonTapToEat/Pill");
  ASSERT_TRUE(Tap("ButtonTapToEat"));
  ASSERT_TRUE(WaitUntil([&] { return e.bEnableEat; }, 3));
  e.texCopy->LoadRawTextureData(std::vector<uint8_t>(e.texCopy->GetRawTextureData().size(), 0));  // all but eaten
  e.texCopy->Apply();
  PointerDriver::TapAt({W() / 2, H() / 2});
  ASSERT_TRUE(WaitUntil([] { return Find("EndMenu") && !BlockClicks::Instance->IsBlocking(); }, 3));
  ExpectReachable("EndMenu/AnimationHolder");
  for (const char* button : {"ButtonReplay", "ButtonHome"}) ExpectReachable(button);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, CandyPlacementTest, ::testing::ValuesIn(kScreenShapes), sctest::ShapeName);

}  // namespace
