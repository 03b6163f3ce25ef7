// The transform tool and the placed decorations on the real making scene: selection by a
// pointer going down, the handle's scale and turn, delete, and dragging against the outlines.
#include <cmath>
#include <functional>
#include <vector>

#include "app/MenuManager.h"
#include "decorating/DecoratingFixture.h"
#include "rewards/RewardedVideoProvider.h"

using namespace sc;

namespace {

using sctest::DecoratingSceneTest;

// Reads the tool's state through its canvas group. Shown and Hidden both ask for exact end values,
// so in the middle of a fade neither is true and a test has to advance time before asking.
class DecorationToolTest : public DecoratingSceneTest {
 protected:
  static CanvasGroup& Group() { return *Tool().canvasGroup; }
  static Vec2 BoxSize() { return static_cast<RectTransform&>(Tool().BoxImage->transform()).sizeDelta(); }
  static bool Shown() { return Group().alpha == 1 && Group().interactable; }
  static bool Hidden() { return Group().alpha == 0 && !Group().interactable; }
  static bool LockedShown(int i) { return Strip().GetChild(i)->GetChild(1)->gameObject().GetComponent<Image>()->enabled(); }
  /// Two stickers, apart, the second one active with the tool shown.
  void TwoStickers(GameObject*& a, GameObject*& b) {
    MakeCandy();
    PickGroup(1);
    PickItem(0);
    a = &LastSticker();
    PickItem(2);
    b = &LastSticker();
    // Placing leaves the exact spot open, so both are moved to fixed points far enough apart for a
    // tap to mean just one of them.
    PutAt(*a, {-0.7f, 1.3f});
    PutAt(*b, {0.6f, 0.6f});
    // The second sticker is already active from being placed; the tap links it to the tool and
    // brings the tool to its new position.
    TapWorld({0.6f, 0.6f});
    Advance(0.4);
  }
};

// The cases run in order in one scene, each starting from the state the one before left behind.
// Moving or removing one changes what the next ones test.
TEST_F(DecorationToolTest, PointerDownSelectsReshowsOrHides) {
  GameObject *a, *b;
  TwoStickers(a, b);
  ASSERT_EQ(Tool().ActiveDecoration.get(), b);
  ASSERT_TRUE(Shown());
  // Taken while the second sticker is active. Hiding the tool and showing it again for the same
  // decoration must not resize the box.
  const Vec2 boxBefore = BoxSize();
  Transform& holder = *Menu().StickDecorationsHolder;

  struct Case {
    const char* name;
    std::function<void()> act;
    GameObject* active;
    bool shown;
  };
  const Case cases[] = {
      {"empty space hides, the decoration stays active", [&] { TapWorld({-1.5f, -1.2f}); }, b, false},
      {"the same one shows again", [&] { TapWorld({0.6f, 0.6f}); }, b, true},
      {"another one is picked", [&] { TapWorld({-0.7f, 1.3f}); }, a, true},
      {"hide again", [&] { TapWorld({-1.5f, -1.2f}); }, a, false},
      {"where the hidden handle lies, nothing", [&] { TapWorld(Tool().ButtonScale->position().xy()); }, a, false},
      {"with a pop-up open, only hides", [&] {
         // The first tap shows the tool again, so the second has something to hide. The menu name
         // is static state and is cleared inside the case, or the following taps would still meet
         // an open pop-up.
         TapWorld({-0.7f, 1.3f});
         Advance(0.4);
         MenuManager::activeMenu = "PopUpMessage";
         TapWorld({0.6f, 0.6f});
         MenuManager::activeMenu.clear();
       },
       a, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    // Lets the fade finish; before that both checks below would read false.
    Advance(0.5);
    EXPECT_EQ(Tool().ActiveDecoration.get(), c.active);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Hidden(), !c.shown);
    if (c.active == b) {
      EXPECT_EQ(BoxSize(), boxBefore) << "the box is left as it was";
    }
  }
  // The pick in the middle moved a above b and gave it the box.
  EXPECT_EQ(a->transform().position().z, -1);
  // Only one decoration is raised at a time, so picking the first must have put the second back to
  // 0.
  EXPECT_EQ(b->transform().position().z, 0);
  EXPECT_EQ(a->transform().GetSiblingIndex(), holder.childCount() - 5) << "just below the holder's last four";
  // The box is the decoration's size plus a fixed margin, and it is taken over from the newly
  // picked one.
  EXPECT_EQ(BoxSize(), SizeOf(*a) + Tool().offsetSizeDelta);
  EXPECT_TRUE(a->GetComponent<Decoration>()->decorationTransform);
  EXPECT_FALSE(b->GetComponent<Decoration>()->decorationTransform);
}

// Where two decorations overlap, the finger must get the one that is drawn later. Each kind is
// tried in the order of placing and with that order reversed by an earlier pick.
TEST_F(DecorationToolTest, TheFingerGetsTheDecorationDrawnOnTop) {
  struct Case {
    const char* name;
    bool toys;
    bool liftOlder;  // the older one was picked once, which brings it above the newer
  };
  const Case cases[] = {
      {"a newer sticker over an older one", false, false},
      {"an older sticker lifted over a newer one", false, true},
      {"a newer toy over an older one", true, false},
      {"an older toy lifted over a newer one", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    MakeCandy();
    if (c.toys) SecondStage();
    PickGroup(c.toys ? 6 : 1);
    // The explicit return type keeps this a reference to the placed object; a deduced one would
    // drop the reference and ask for a copy. The items used are even, so none of them is locked.
    auto place = [&](int item) -> GameObject& {
      PickItem(item);
      return c.toys ? LastToy() : LastSticker();
    };
    GameObject& older = place(0);
    GameObject& newer = place(2);
    GameObject& elsewhere = place(4);
    // The point x = 0 lies 0.3 from the middle of each, so both cover it. The point -0.5 is only
    // 0.2 from the older one but 0.8 from the newer, so a tap there lifts the older one alone.
    PutAt(older, {-0.3f, 0.6f});
    PutAt(newer, {0.3f, 0.6f});
    PutAt(elsewhere, {0.0f, 1.7f});
    GameObject& top = c.liftOlder ? older : newer;
    GameObject& under = c.liftOlder ? newer : older;
    if (c.liftOlder) {
      TapWorld({-0.5f, 0.6f});  // older's side that newer doesn't cover
      Advance(0.4);
      ASSERT_EQ(Tool().ActiveDecoration.get(), &older);
    }
    // An active decoration sits at z -1. Handing the tool to a third one puts both candidates back
    // to 0, so the result depends on their drawing order and not on which was active last.
    TapWorld({0.0f, 1.7f});  // the tool is on a third one, away from both
    Advance(0.4);
    ASSERT_EQ(Tool().ActiveDecoration.get(), &elsewhere);
    // Read after the third one was picked, since each pick reorders the siblings.
    const int topIndex = top.transform().GetSiblingIndex(), underIndex = under.transform().GetSiblingIndex();
    ASSERT_GT(topIndex, underIndex) << "drawn later, so on top";

    TapWorld({0.0f, 0.6f});  // where both lie, the one on top seen
    Advance(0.4);
    EXPECT_EQ(Tool().ActiveDecoration.get(), &top);
    EXPECT_EQ(top.transform().position().z, -1);
    EXPECT_EQ(under.transform().position().z, 0);
    EXPECT_GT(top.transform().GetSiblingIndex(), under.transform().GetSiblingIndex()) << "the hidden one stays under";
    EXPECT_TRUE(top.GetComponent<Decoration>()->decorationTransform);
    EXPECT_FALSE(under.GetComponent<Decoration>()->decorationTransform);
  }
}

// Presses and drags over a sticker that lies under the video. The selection, the tool and the
// sticker's position must all stay as they were, and the same point must work again once the video
// is closed.
TEST_F(DecorationToolTest, NothingUnderTheVideoTakesATap) {
  GameObject *a, *b;
  TwoStickers(a, b);
  ASSERT_EQ(Tool().ActiveDecoration.get(), b);
  // A locked sticker asks for the video, which covers the screen.
  ASSERT_TRUE(LockedShown(1));
  PointerDriver::TapObject(Strip().GetChild(1)->gameObject());
  ASSERT_TRUE(RewardedVideoProvider::Current()->IsShowing());
  Advance(0.6);

  const Vec2 at = ScreenOfWorld({-0.7f, 1.3f, 0});  // a, under the video
  PointerDriver::Down(at);
  // Six moves of 20 pixels make this a real drag of 120, so dragging is ruled out along with
  // tapping.
  for (int i = 1; i <= 6; ++i) PointerDriver::MoveTo(at + Vec2{20.0f * i, 0});
  PointerDriver::Up(at + Vec2{120, 0});
  Advance(0.5);
  EXPECT_EQ(Tool().ActiveDecoration.get(), b) << "a tap on the video picks nothing";
  EXPECT_TRUE(Shown()) << "nor hides the tool";
  EXPECT_FALSE(a->GetComponent<Decoration>()->decorationTransform);
  EXPECT_LT(Vec2::Distance(a->transform().position().xy(), {-0.7f, 1.3f}), 1e-4f) << "nor drags it";

  ASSERT_TRUE(Tap("ButtonCloseVideo"));
  Advance(0.6);
  // Taps the point that was ignored before. Without this the checks above would also pass if the
  // point had simply missed the sticker.
  TapWorld({-0.7f, 1.3f});
  Advance(0.5);
  EXPECT_EQ(Tool().ActiveDecoration.get(), a) << "the scene takes taps again";
}

TEST_F(DecorationToolTest, HandleScalesAndTurnsTheBoxWithinItsLimits) {
  GameObject *a, *b;
  TwoStickers(a, b);
  const float perWorld = Tool().WorldToCanvasPercent;
  // The handle sits on a corner, so its distance from the centre is half the diagonal. With 1920 /
  // 10 = 192 units per world unit, multiplying by about 1.41 turns that distance directly into the
  // box's side, which gives about 271.
  EXPECT_NEAR(perWorld, 1.41f * 1920 / 10, 1.0f) << "UI units per world unit, from the handle's corner";
  // About 0.74 world units: the distance from the centre at which the handle makes a box of 200.
  const float sizeAt200 = 200 / perWorld;
  struct Case {
    const char* name;
    Vec2 offset;  // from the tool's centre, world units
    float box;
    float rotation;
  };
  // The side is distance times 271, kept between 150 and 230: 0.02 would give 5 and becomes 150, 3
  // would give 812 and becomes 230. The turn is the direction plus 45 degrees, so right (0) gives
  // 45, down (-90) gives -45 and down right (-45) gives 0.
  const Case cases[] = {
      {"down right", Vec2{1, -1} * (sizeAt200 / std::sqrt(2.0f)), 200, 0},
      {"onto the centre", {0.02f, 0}, 150, 45},
      {"far to the right", {3, 0}, 230, 45},
      {"straight down", {0, -sizeAt200}, 200, -45},
      {"back to the corner", Vec2{1, -1} * (190 / perWorld / std::sqrt(2.0f)), 190, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read again for every case, because the offsets are measured from the tool's present centre
    // and the handle is wherever the last case left it.
    const Vec2 centre = Tool().transform().position().xy();
    const Vec2 from = PointerDriver::ScreenPointOf(Tool().ButtonScale->gameObject());
    const Vec2 to = ScreenOfWorld(Vec3(centre + c.offset));
    // Out past the drag threshold first, then to the point of the case.
    const Vec2 detour = from + Vec2{60, -60};
    PointerDriver::Down(from);
    for (int i = 1; i <= 5; ++i) PointerDriver::MoveTo(from + (detour - from) * (i / 5.0f));
    for (int i = 1; i <= 5; ++i) PointerDriver::MoveTo(detour + (to - detour) * (i / 5.0f));
    PointerDriver::Up(to);
    EXPECT_TRUE(Tool().bDecorationTransformButtonDown);
    EXPECT_NEAR(BoxSize().x, c.box, 1.0f);
    EXPECT_EQ(BoxSize().x, BoxSize().y);
    EXPECT_NEAR(Tool().BoxImage->transform().rotation(), c.rotation, 0.5f);
    EXPECT_EQ(SizeOf(*b), BoxSize() - Tool().offsetSizeDelta);
    EXPECT_EQ(b->transform().rotation(), Tool().BoxImage->transform().rotation());
    // The button is turned back against the box, so it must read 0 even when the box stands at 45
    // degrees.
    EXPECT_NEAR(Tool().ButtonDelete->rotation(), 0, 1e-3f) << "the delete button stays upright";
    EXPECT_LT(Vec2::Distance(b->transform().position().xy(), {0.6f, 0.6f}), 1e-4f) << "the handle never drags it";
  }
}

// Two stickers and two toys are placed first, so that a delete in the second menu can be seen to
// take one toy and leave both stickers alone.
TEST_F(DecorationToolTest, DeleteRemovesTheActiveDecorationFromItsMenuOnly) {
  MakeCandy();
  PickGroup(2);
  PickItem(0);
  PickItem(2);
  SecondStage();
  PickGroup(6);
  PickItem(0);
  PickItem(2);
  struct Case {
    const char* name;
    bool letGoFirst;  // the bottom menu changed: the tool hides and holds nothing
    size_t stickers, toys;
  };
  // The cases build on each other: the first leaves one toy, and the second expects that count to
  // stay at one because nothing is held when delete is called.
  const Case cases[] = {
      {"a toy", false, 2, 1},
      {"nothing held", true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A Ref can still be asked whether its object was destroyed, which a plain pointer could not
    // answer after the delete.
    Ref<GameObject> target = Tool().ActiveDecoration;
    if (c.letGoFirst) {
      // The delete before this left the tool empty, so the remaining toy is handed to it directly,
      // without a tap.
      Tool().ActiveDecoration = &LastToy();
      Tool().ShowDecorationTransformTool();
      Advance(0.4);
      ASSERT_TRUE(Shown());
      Menu().ChangeBottomMenu(2);
      target = nullptr;
      EXPECT_FALSE(Group().interactable) << "the tool stays with the stage it belonged to";
      // Called directly because the tool no longer takes input and its button could not be tapped.
      // With no active decoration the call must leave both lists unchanged.
      Tool().ButtonDeleteClicked();  // a press already on its way: nothing to delete
    } else {
      ASSERT_TRUE(Shown());
      ASSERT_TRUE(Tap("ButtonDelete"));
    }
    Advance(0.5);
    EXPECT_FALSE(Tool().ActiveDecoration);
    if (target) {
      EXPECT_TRUE(target.IsDestroyed());
    }
    EXPECT_EQ(Menu().decorationsGroup1.size(), c.stickers);
    EXPECT_EQ(Menu().decorationsGroup2.size(), c.toys);
    EXPECT_EQ(Menu().ToysHolder->childCount(), static_cast<int>(c.toys));
    EXPECT_TRUE(Hidden());
    Tool().ShowDecorationTransformTool();
    Advance(0.4);
  }
}

// Drags a decoration far past its limit and checks where it ends up. Toys have their target itself
// limited to a box, while a sticker's target follows the finger and only the sticker's own
// position is held back.
TEST_F(DecorationToolTest, DraggedDecorationsStopAtTheirLimits) {
  struct Case {
    const char* name;
    bool toy;
    Vec2 start, finger;  // world units
    std::function<void(const Decoration&)> check;
  };
  const Case cases[] = {
      {"a toy far to the right stops its target at 1.6", true, {0.5f, 0.5f}, {4.5f, 0.5f},
       [](const Decoration& d) {
         // The target must be exactly at the limit. The body is pulled towards it over several
         // frames, so its position gets a small tolerance.
         EXPECT_FLOAT_EQ(d.destintaion.x, 1.6f);
         EXPECT_NEAR(d.transform().position().x, 1.6f, 0.02f);
       }},
      {"a toy far down stops at -1.1", true, {0.5f, 0.5f}, {0.5f, -4.0f},
       [](const Decoration& d) { EXPECT_NEAR(d.transform().position().y, -1.1f, 0.02f); }},
      {"a sticker far up stops at 2.2, also after its release", false, {0.0f, 1.6f}, {0.0f, 4.5f},
       [](const Decoration& d) {
         // The target is well above the limit, which shows that 2.2 is applied to the position and
         // not to the target.
         EXPECT_GT(d.destintaion.y, 4) << "no box for stickers";
         EXPECT_FLOAT_EQ(d.transform().position().y, 2.2f);
       }},
      {"a sticker far to the right is held by the outline", false, {0.2f, 1.0f}, {4.5f, 1.0f},
       [](const Decoration& d) {
         EXPECT_GT(d.destintaion.x, 3) << "no box for stickers";
         // The lower bound shows that the sticker did move from 0.2 towards the finger; the upper
         // one shows that it was stopped long before 4.5.
         EXPECT_GT(d.transform().position().x, 0.8f);
         EXPECT_LT(d.transform().position().x, 1.45f) << "inside the cloud's outline";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    MakeCandy();
    if (c.toy) SecondStage();
    PickGroup(c.toy ? 6 : 1);
    PickItem(0);
    GameObject& g = c.toy ? LastToy() : LastSticker();
    Decoration& d = *g.GetComponent<Decoration>();
    PutAt(g, c.start);
    Step();

    // Down on it (the tool links it), then a quick drag: the pull is capped at 10 units a second.
    const Vec2 from = ScreenOfWorld(Vec3(c.start));
    const Vec2 to = ScreenOfWorld(Vec3(c.finger));
    PointerDriver::Down(from);
    float fastest = 0;
    for (int i = 1; i <= 6; ++i) {
      PointerDriver::MoveTo(from + (to - from) * (i / 6.0f));
      // Sampled after every move and again while holding, since the highest speed can fall in
      // either part.
      fastest = std::max(fastest, d.rigdbody->velocity().Length());
    }
    EXPECT_TRUE(d.bMove);
    // While dragged it must collide with the outline. At rest it becomes a kinematic trigger
    // again, so that decorations can lie over each other without being pushed apart.
    EXPECT_FALSE(d.collider->isTrigger()) << "solid while dragged";
    // The finger stays down for 90 more frames so that the capped pull has time to bring the
    // decoration to its limit before the release.
    for (int i = 0; i < 90; ++i) {
      PointerDriver::Hold();
      fastest = std::max(fastest, d.rigdbody->velocity().Length());
    }
    EXPECT_LE(fastest, 10.0f + 1e-3f);
    PointerDriver::Up(to);
    EXPECT_FALSE(d.bMove);
    EXPECT_TRUE(d.collider->isTrigger()) << "a trigger again at rest";
    EXPECT_TRUE(d.rigdbody->isKinematic());
    const Vec3 rest = g.transform().position();
    Advance(0.5);
    // Compared exactly: any speed left over from the drag would show up as a drift during this
    // half second.
    EXPECT_EQ(g.transform().position(), rest) << "it stays where it was let go";
    EXPECT_LT(Vec2::Distance(Tool().transform().position().xy(), rest.xy()), 1e-4f) << "the tool came along";
    // Runs last, so the limits are checked on the resting position as well as on the last target.
    c.check(d);
  }
}

}  // namespace

namespace {

// The tool goes with its decoration: a stage change or a decoration that is no longer drawn
// takes the box, the handle and the cross away.
TEST_F(DecorationToolTest, TheToolLeavesWhenItsDecorationIsNotOnScreen) {
  MakeCandy();
  // Inside this test the local type hides the fixture's Step function, so time is moved on with
  // Advance.
  struct Step {
    const char* name;
    std::function<void()> act;
    bool shown;
  };
  // Filled in by the first step. The lambdas capture it by reference, because it is still null
  // when the array is built.
  GameObject* sticker = nullptr;
  const Step steps[] = {
      {"a sticker placed", [&] { PickGroup(1); PickItem(0); sticker = &LastSticker(); }, true},
      {"next stage", [&] { SecondStage(); }, false},
      {"a toy placed", [&] { PickGroup(6); PickItem(0); }, true},
      {"back to the stickers", [&] { FirstStage(); }, false},
      {"the sticker picked again", [&] { TapWorld(sticker->transform().position().xy()); }, true},
      {"the sticker no longer drawn", [&] { sticker->SetActive(false); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.act();
    // Gives the tool time to fade. In the last step only the sticker is switched off and no menu
    // or tool method is called, so the tool has to notice by itself within this time.
    Advance(0.5);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(Hidden(), !s.shown);
  }
}

}  // namespace
