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
  // The captured pictures are shown pixel for pixel where they were taken.
  const Texture2D& shot = *CaptureCottonStickImg::cottonStickFinished;
  const Rect shown = ScreenRect(e.cottonImage->gameObject());
  EXPECT_NEAR(shown.width, shot.width(), 0.01f);
  EXPECT_NEAR(shown.height, shot.height(), 0.01f);
  const Texture2D& toysShot = *CaptureCottonStickImg::cottonStickToys;
  const RectInt toysTaken = CaptureCottonStickImg::WhereTaken(&toysShot).block;
  const Rect toysShown = ScreenRect(e.toysImage->gameObject());
  EXPECT_NEAR(toysShown.x, toysTaken.x, 0.01f);
  EXPECT_NEAR(toysShown.y, toysTaken.y, 0.01f);
  EXPECT_NEAR(toysShown.width, toysShot.width(), 0.01f);
  EXPECT_NEAR(toysShown.height, toysShot.height(), 0.01f);
  // The captured cotton lies where the cotton was, and fills most of it.
  float x0 = W(), y0 = H(), x1 = -1, y1 = -1;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.GetPixel(x, y).a > 0.2f) {
        const float sx = shown.x + static_cast<float>(x), sy = shown.y + static_cast<float>(y);
        x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
      }
  ASSERT_GE(x1, 0) << "nothing was captured";
  EXPECT_GE(x0, cotton.x - 2);
  EXPECT_GE(y0, cotton.y - 2);
  EXPECT_LE(x1, cotton.x + cotton.width + 2);
  EXPECT_LE(y1, cotton.y + cotton.height + 2);
  EXPECT_GT((x1 - x0) * (y1 - y0), 0.5f * cotton.width * cotton.height) << "the cotton shrank on its way";

  // Over the cotton's middle: the bag, with nothing but the toys above it; the toys are drawn
  // after the bag (their picture covers only where the toys are).
  const Vec2 middle = cotton.center();
  const Texture2D* bagTexture = e.ImageCottonBag->sprite->texture.get();
  const Texture2D* toysTexture = e.toysImage->texture.get();
  std::vector<const Texture2D*> over;  // what is drawn over the middle, from the bag on
  int bagDrawn = -1, toysDrawn = -1, index = 0;
  for (const auto& draw : sctest::DrawnFrame().draws) {
    ++index;
    if (draw.alpha <= 0.01f) continue;
    if (draw.texture == bagTexture && bagDrawn < 0) bagDrawn = index;
    if (draw.texture == toysTexture) toysDrawn = index;
    if (!draw.Covers(middle)) continue;
    if (draw.texture == bagTexture || !over.empty()) over.push_back(draw.texture);
  }
  ASSERT_FALSE(over.empty()) << "the bag is not over the cotton";
  for (size_t i = 1; i < over.size(); ++i) EXPECT_EQ(over[i], toysTexture) << "something more than the toys is drawn over the bag";
  EXPECT_GT(toysDrawn, bagDrawn) << "the toys are not drawn over the bag";

  // What a finger needs here is on the screen: the button that unwraps, then the end's.
  ASSERT_TRUE(WaitUntil([] { return !BlockClicks::Instance->IsBlocking(); }, 3));
  ExpectReachable("ButtonTapToEat/Pill");
  ASSERT_TRUE(Tap("ButtonTapToEat"));
  ASSERT_TRUE(WaitUntil([&] { return e.bEnableEat; }, 3));
  // The cotton to eat, in mask cells over the whole screen, is where the cotton is.
  {
    const auto& cells = e.texCopy->GetRawTextureData();
    const int mw = e.texCopy->width();
    const float cell = 1 / e.screenScale;
    float cx0 = W(), cy0 = H(), cx1 = -1, cy1 = -1;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i] > e.alphaLimit) {
        const float sx = (static_cast<float>(i % mw) + 0.5f) * cell, sy = (static_cast<float>(i / mw) + 0.5f) * cell;
        cx0 = std::min(cx0, sx), cy0 = std::min(cy0, sy), cx1 = std::max(cx1, sx), cy1 = std::max(cy1, sy);
      }
    ASSERT_GE(cx1, 0) << "nothing to eat";
    EXPECT_GE(cx0, cotton.x - 2 * cell);
    EXPECT_GE(cy0, cotton.y - 2 * cell);
    EXPECT_LE(cx1, cotton.x + cotton.width + 2 * cell);
    EXPECT_LE(cy1, cotton.y + cotton.height + 2 * cell);
    EXPECT_GT((cx1 - cx0) * (cy1 - cy0), 0.5f * cotton.width * cotton.height) << "the cotton to eat shrank";
  }
  e.texCopy->LoadRawTextureData(std::vector<uint8_t>(e.texCopy->GetRawTextureData().size(), 0));  // all but eaten
  e.texCopy->Apply();
  PointerDriver::TapAt({W() / 2, H() / 2});
  ASSERT_TRUE(WaitUntil([] { return Find("EndMenu") && !BlockClicks::Instance->IsBlocking(); }, 3));
  ExpectReachable("EndMenu/AnimationHolder");
  for (const char* button : {"ButtonReplay", "ButtonHome"}) ExpectReachable(button);
}

INSTANTIATE_TEST_SUITE_P(EveryShape, CandyPlacementTest, ::testing::ValuesIn(kScreenShapes), sctest::ShapeName);

}  // namespace
