// The making scene on every screen shape: what a child must reach is on the screen, big
// enough for a finger and clear of the top bar; the machine is seen whole and its bowl is where
// the stick gathers.
#include <string>
#include <vector>

#include "making/CandyLayout.h"
#include "support/SceneFixture.h"

using namespace sc;

namespace {

using sctest::kScreenShapes;
using sctest::ScreenShape;

constexpr float kFingertip = 120;  // UI units

class MakingScreenShapesTest : public sctest::MakingSceneTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  MakingScreenShapesTest() : MakingSceneTest(GetParam().width, GetParam().height) {}

  static float W() { return static_cast<float>(Screen::width()); }
  static float H() { return static_cast<float>(Screen::height()); }
  /// The lower edge of the top bar, in screen pixels.
  static float TopBarBottom() { return ScreenRect(*Find("TopBar")).y; }

  /// On the screen, at least a fingertip across, and, unless it is in the top bar, below it.
  static void ExpectReachable(const std::string& path) {
    GameObject* obj = Find(path);
    ASSERT_TRUE(obj) << path;
    const Rect r = ScreenRect(*obj);
    const float ui = UiPerPixel();
    EXPECT_GE(std::min(r.width, r.height) * ui, kFingertip - 0.5f) << path << " is too small for a finger";
    EXPECT_GE(r.x, -0.5f) << path << " leaves the screen on the left";
    EXPECT_LE(r.x + r.width, W() + 0.5f) << path << " leaves the screen on the right";
    EXPECT_GE(r.y, -0.5f) << path << " leaves the screen at the bottom";
    const bool inTopBar = obj->transform().IsChildOf(Find("TopBar")->transform());
    EXPECT_LE(r.y + r.height, (inTopBar ? H() : TopBarBottom()) + 0.5f) << path << " is under the top bar";
  }
  /// Entirely on the screen.
  static void ExpectSeenWhole(const std::string& path) {
    GameObject* obj = Find(path);
    ASSERT_TRUE(obj) << path;
    const Rect r = ScreenRect(*obj);
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= W() + 0.5f && r.y + r.height <= H() + 0.5f)
        << path << " is cut off: " << r.x << ", " << r.y << " + " << r.width << " x " << r.height;
  }
  static void ExpectAllReachable(const char* prefix, int count) {
    for (int n = 1; n <= count; ++n) ExpectReachable(prefix + std::to_string(n));
  }
};

TEST_P(MakingScreenShapesTest, EverythingAChildTouchesIsOnTheScreenAndTheBowlIsWhereTheStickGathers) {
  ASSERT_NO_FATAL_FAILURE(Enter("Gameplay"));
  Advance(1.6);  // the shapes spring in
  ExpectReachable("TopBar/ButtonHome");
  ExpectAllReachable("ShapeButton", 4);
  ASSERT_NO_FATAL_FAILURE(PickShape(1));
  ExpectAllReachable("StickButton", 12);
  ASSERT_NO_FATAL_FAILURE(PickStick(1));
  Advance(0.5);
  ExpectAllReachable("FlavorButton", 12);
  ASSERT_NO_FATAL_FAILURE(PickFlavor(1));
  ASSERT_NO_FATAL_FAILURE(WaitForMachine());

  // The machine, whole, and its switch a fingertip clear of the lower edge.
  for (const char* part : {"Machine/Body", "Machine/BowlBack", "Machine/BowlFront"}) ExpectSeenWhole(part);
  ExpectReachable("Machine/Switch");
  EXPECT_GE(ScreenRect(*Find("Machine/Switch")).y * UiPerPixel(), kFingertip - 0.5f) << "the switch hugs the lower edge";

  // The bowl spans the box the stick's tip is kept in, all of it low enough to gather.
  const Rect bowl = BowlWorldRect();
  EXPECT_LE(bowl.x, CottonStick::kMinX);
  EXPECT_GE(bowl.x + bowl.width, CottonStick::kMaxX);
  EXPECT_LE(bowl.y, CottonStick::kMinY);
  EXPECT_GE(bowl.y + bowl.height, CottonStick::kMaxY);
  const Rect back = WorldRect(*Find("Machine/BowlBack"));
  EXPECT_LT(back.y + back.height, CottonStick::kGatherBelowY) << "the bowl's rim reaches above the gathering height";
  const Vec2 middle = bowl.center();
  EXPECT_TRUE(middle.x > CottonStick::kMinX && middle.x < CottonStick::kMaxX && middle.y > CottonStick::kMinY - 0.2f &&
              middle.y < CottonStick::kMaxY + 0.2f)
      << "the bowl's middle " << middle.x << ", " << middle.y << " is off the box";

  // Stirring in the bowl grows the cotton, and the tip never leaves the bowl.
  ASSERT_NO_FATAL_FAILURE(StartMachine());
  CottonStick& stick = *G().cottonStick;
  StirInTheBowl(0.6);  // the stick comes down into the bowl
  const float before = stick.percent;
  bool tipOutside = false;
  StirInTheBowl(2, [&] { tipOutside |= !bowl.Contains(stick.AddCottonTarget->position().xy()); });
  EXPECT_GT(stick.percent, before + 0.1f) << "stirring in the bowl gathers";
  EXPECT_FALSE(tipOutside) << "the cotton grows outside the bowl";
  StirInTheBowl(20);
  ASSERT_TRUE(stick.bFinished);
  PointerDriver::Up(Input::mousePosition().xy());
  ASSERT_TRUE(WaitUntil([] { return G().GamePhase == 10; }, 8));
  Advance(0.2);

  // Decorating: the candy stands between the top bar and the menus; every button is reachable.
  for (const char* b : {"TopBar/ButtonHome", "TopBar/ButtonReplay", "TopBar/ButtonNext"}) ExpectReachable(b);
  for (int g = 1; g <= 3; ++g) ExpectReachable("Decorations1/ButtonDecoration" + std::to_string(g));
  ASSERT_TRUE(Tap("ButtonDecoration1"));
  Advance(0.9);
  ExpectReachable("UIHeaderHolder/ButtonLeft");
  ExpectReachable("UIHeaderHolder/ButtonRight");
  const Rect view = ScreenRect(*Find("ScrollView"));
  Transform& strip = Find("DecorationsButtonsHolder")->transform();
  int shown = 0;
  for (int i = 0; i < strip.childCount(); ++i) {
    const Rect item = ScreenRect(strip.GetChild(i)->gameObject());
    if (item.x < view.x || item.x + item.width > view.x + view.width) continue;  // scrolled out of view
    ++shown;
    ExpectReachable("DecorationsButtonsHolder/" + strip.GetChild(i)->gameObject().name());
  }
  EXPECT_GE(shown, 4) << "the strip shows a handful of items";
  const Rect candyStick = ScreenRect(*Find("StickHolder/StickBack"));
  const Rect bag = ScreenRect(*Find("DecorationsHolder/CottonBag"));
  EXPECT_GE(candyStick.y, ScreenRect(*Find("UIHeaderHolder")).y + ScreenRect(*Find("UIHeaderHolder")).height - 0.5f)
      << "the strip covers the stick";
  EXPECT_LE(bag.y + bag.height, TopBarBottom() + 0.5f) << "the bag reaches under the top bar";
  EXPECT_NEAR(G().cottonStick->transform().position().y, candy::Layout::Current().parkedStickY, 1e-3f);

  ASSERT_TRUE(Tap("ButtonNext"));
  Advance(1.1);
  ExpectReachable("TopBar/ButtonBack");
  for (int g = 4; g <= 7; ++g) ExpectReachable("Decorations2/ButtonDecoration" + std::to_string(g));
}

INSTANTIATE_TEST_SUITE_P(EveryShape, MakingScreenShapesTest, ::testing::ValuesIn(kScreenShapes), sctest::ShapeName);

}  // namespace
