// Turning the tablet (the window's new shape, as the platform reports it) in the middle of the
// making scene: the screen takes the new shape at once, nothing made so far is lost, the candy,
// the machine and every placed decoration stay where they were in the world, and everything a
// child touches is on the new screen. Turned back, the same again.
#include <string>
#include <vector>

#include "decorating/DecoratingFixture.h"
#include "platform/render/Renderer.h"
#include "support/TurningScreen.h"

using namespace sc;

namespace {

struct Turn {
  const char* name;
  int width, height;  // the screen the scene is made on; turning swaps the window's sides
};

class TurnTheScreenTest : public sctest::DecoratingSceneTest, public ::testing::WithParamInterface<Turn> {
 protected:
  TurnTheScreenTest() : DecoratingSceneTest(GetParam().width, GetParam().height) {}

  void SetUp() override {
    DecoratingSceneTest::SetUp();
    ASSERT_TRUE(sctest::InstallTurningScreen(GetParam().width, GetParam().height));
  }

  /// The window is now `w` × `h`; one frame follows.
  void WindowBecomes(int w, int h) {
    sctest::TellWindowSize(w, h);
    Step();
  }
  /// Turns the screen a quarter round and checks it took the turned shape.
  void TurnSideways() {
    const int w = Screen::width(), h = Screen::height();
    WindowBecomes(h, w);
    ASSERT_EQ(Screen::width(), h);
    ASSERT_EQ(Screen::height(), w);
    ASSERT_EQ(Renderer::Current()->width(), h);
    ASSERT_EQ(Renderer::Current()->height(), w);
  }

  static void ExpectOnScreen(const std::vector<std::string>& paths) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    for (const std::string& path : paths) {
      GameObject* obj = Find(path);
      ASSERT_TRUE(obj && obj->activeInHierarchy()) << path << " is gone";
      const Rect r = ScreenRect(*obj);
      EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f)
          << path << " is off the " << w << "x" << h << " screen: " << r.x << ", " << r.y << " + " << r.width << " x "
          << r.height;
    }
  }

  /// Where a placed thing is in the world and how it is turned and sized.
  struct Pose {
    Vec3 at;
    float turn = 0;
    Vec2 size, scale;
  };
  static Pose PoseOf(GameObject& g) {
    auto& rt = static_cast<RectTransform&>(g.transform());
    return {rt.position(), rt.rotation(), rt.sizeDelta(), rt.lossyScale()};
  }
  static void ExpectSamePose(const Pose& was, const Pose& now, const std::string& what) {
    EXPECT_NEAR(now.at.x, was.at.x, 1e-3f) << what;
    EXPECT_NEAR(now.at.y, was.at.y, 1e-3f) << what;
    EXPECT_NEAR(now.turn, was.turn, 1e-2f) << what;
    EXPECT_NEAR(now.size.x, was.size.x, 1e-2f) << what;
    EXPECT_NEAR(now.size.y, was.size.y, 1e-2f) << what;
    EXPECT_NEAR(now.scale.x, was.scale.x, 1e-5f) << what << " changed its size in the world";
    EXPECT_NEAR(now.scale.y, was.scale.y, 1e-5f) << what << " changed its size in the world";
  }
};

TEST_P(TurnTheScreenTest, StirringGoesOnAcrossATurnInTheSameBowl) {
  ASSERT_NO_FATAL_FAILURE(MakeUpToTheStick());
  CottonStick& stick = *G().cottonStick;
  StirInTheBowl(1.5);
  const float grown = stick.percent;
  const int phase = G().GamePhase;
  ASSERT_GT(grown, 0);
  PointerDriver::Up(Input::mousePosition().xy());
  const Rect bowl = BowlWorldRect();
  const Pose machine = PoseOf(*Find("Machine/Body"));

  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn == 0 ? "sideways" : "back upright");
    ASSERT_NO_FATAL_FAILURE(TurnSideways());
    EXPECT_EQ(G().GamePhase, phase) << "the phase changed";
    EXPECT_FLOAT_EQ(stick.percent, grown) << "cotton was lost in the turn";
    ExpectSamePose(machine, PoseOf(*Find("Machine/Body")), "the machine");
    const Rect now = BowlWorldRect();
    EXPECT_NEAR(now.x, bowl.x, 1e-3f);
    EXPECT_NEAR(now.y, bowl.y, 1e-3f);
    ExpectOnScreen({"TopBar/ButtonHome", "Machine/Switch", "Machine/Body", "Machine/BowlBack", "Machine/BowlFront"});
  }
  // Turned once more, the stick still gathers where the bowl is seen.
  ASSERT_NO_FATAL_FAILURE(TurnSideways());
  StirInTheBowl(1);
  EXPECT_GT(stick.percent, grown + 0.05f) << "stirring after the turn gathers nothing";
}

TEST_P(TurnTheScreenTest, PlacedDecorationsAndTheCandyStayWhereTheyWere) {
  ASSERT_NO_FATAL_FAILURE(MakeCandy());
  PickGroup(1);
  PickItem(0);
  PickItem(2);
  PickItem(4);
  ASSERT_EQ(Menu().decorationsGroup1.size(), 3u);
  // Moved, one made bigger and turned as the tool does it.
  PutAt(Menu().decorationsGroup1[0]->gameObject(), {-0.6f, 1.2f});
  auto& turned = static_cast<RectTransform&>(Menu().decorationsGroup1[1]->gameObject().transform());
  turned.SetSizeDelta(turned.sizeDelta() * 1.4f);
  turned.SetLocalRotation(35);
  Advance(0.3);
  std::vector<Pose> placed;
  for (auto& d : Menu().decorationsGroup1) placed.push_back(PoseOf(d->gameObject()));
  const Pose candy = PoseOf(*Find("StickHolder/StickBack"));
  const Pose bag = PoseOf(*Find("DecorationsHolder/CottonBag"));

  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn == 0 ? "sideways" : "back upright");
    ASSERT_NO_FATAL_FAILURE(TurnSideways());
    EXPECT_EQ(G().GamePhase, 10);
    ASSERT_EQ(Menu().decorationsGroup1.size(), placed.size()) << "a sticker was lost";
    for (size_t i = 0; i < placed.size(); ++i)
      ExpectSamePose(placed[i], PoseOf(Menu().decorationsGroup1[i]->gameObject()), "sticker " + std::to_string(i));
    ExpectSamePose(candy, PoseOf(*Find("StickHolder/StickBack")), "the stick");
    ExpectSamePose(bag, PoseOf(*Find("DecorationsHolder/CottonBag")), "the bag");
    ExpectOnScreen({"TopBar/ButtonHome", "TopBar/ButtonReplay", "TopBar/ButtonNext", "Decorations1/ButtonDecoration1",
                    "Decorations1/ButtonDecoration2", "Decorations1/ButtonDecoration3", "UIHeaderHolder/ButtonLeft",
                    "UIHeaderHolder/ButtonRight", "ScrollView", "DecorationsHolder/CottonBag"});
  }

  // The next stage and a pick in it still work on the turned screen.
  ASSERT_NO_FATAL_FAILURE(TurnSideways());
  ASSERT_NO_FATAL_FAILURE(SecondStage());
  EXPECT_EQ(G().GamePhase, 11);
  ExpectOnScreen({"TopBar/ButtonBack", "Decorations2/ButtonDecoration4", "Decorations2/ButtonDecoration7"});
  for (size_t i = 0; i < placed.size(); ++i)
    ExpectSamePose(placed[i], PoseOf(Menu().decorationsGroup1[i]->gameObject()), "sticker " + std::to_string(i));
}

const Turn kTurns[] = {{"phone", 1080, 1920}, {"tablet", 1536, 2048}, {"sideways_tablet", 2048, 1536},
                       {"tall_phone", 1080, 2400}};

INSTANTIATE_TEST_SUITE_P(Turns, TurnTheScreenTest, ::testing::ValuesIn(kTurns),
                         [](const ::testing::TestParamInfo<Turn>& i) { return std::string(i.param.name); });

}  // namespace
