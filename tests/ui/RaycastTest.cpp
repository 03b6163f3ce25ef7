// Which graphic a tap lands on: canvas groups, the hit-test filter, order, masks.
#include <functional>
#include <string>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/RectMask2D.h"
#include "ui/UiFixture.h"

using namespace sc;
using sctest::UiTest;

namespace {

/// Makes its graphic transparent to taps.
class IgnoreTaps : public Component, public ICanvasRaycastFilter {
 public:
  // Refuses the graphic at every point, so the raycast goes on to whatever lies beneath.
  bool IsRaycastLocationValid(Vec2, const Camera*) override { return false; }
};

class RaycastTest : public UiTest {
 protected:
  // Brings the canvases up to date first, because the tests change the hierarchy and ask for the
  // top object without running a frame in between. The name is read only from a valid result, and
  // a miss gives a readable string for the failure message.
  std::string TopAt(Vec2 p) {
    Canvas::ForceUpdateCanvases();
    RaycastResult r = EventSystem::RaycastTop(p);
    return r.isValid() ? r.gameObject->name() : std::string("(nothing)");
  }
};

// The blocker covers the whole screen and is made last, so it wins unless a case takes it out of
// the raycast. The hit and the click are checked apart, since a button can be hit and still not
// click.
TEST_F(RaycastTest, BlockerAndCanvasGroupsDecideWhetherTheButtonGetsTheTap) {
  struct Case {
    const char* name;
    std::function<void(GameObject& blocker, GameObject& holder)> setUp;
    const char* wantTop;
    int wantClicks;
  };
  const Case cases[] = {
      {"blocking panel swallows the tap", [](GameObject& b, GameObject&) { b.AddComponent<CanvasGroup>(); }, "BlockAll", 0},
      {"blocksRaycasts off lets it through",
       [](GameObject& b, GameObject&) { b.AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Play", 1},
      {"a transparent blocker still blocks",
       [](GameObject& b, GameObject&) { b.GetComponent<Image>()->color = Color::Clear(); }, "BlockAll", 0},
      {"raycastTarget off", [](GameObject& b, GameObject&) { b.GetComponent<Image>()->raycastTarget = false; }, "Play", 1},
      {"blocker inactive", [](GameObject& b, GameObject&) { b.SetActive(false); }, "Play", 1},
      {"blocker image disabled", [](GameObject& b, GameObject&) { b.GetComponent<Image>()->SetEnabled(false); }, "Play", 1},
      {"hit-test filter on the blocker", [](GameObject& b, GameObject&) { b.AddComponent<IgnoreTaps>(); }, "Play", 1},
      {"disabled group has no say",
       [](GameObject& b, GameObject&) {
         // Were the group enabled, blocksRaycasts = false would let the tap through to Play.
         // Disabled, its settings are ignored and the blocker's image takes the hit as usual.
         auto& g = b.AddComponent<CanvasGroup>();
         g.blocksRaycasts = false;
         g.SetEnabled(false);
       },
       "BlockAll", 0},
      {"group above the button passes taps to the background",
       [](GameObject& b, GameObject& h) {
         // With the blocker out of the way only the holder's group matters: it covers its child
         // Play as well, so the tap passes both and lands on the background.
         b.SetActive(false);
         h.AddComponent<CanvasGroup>().blocksRaycasts = false;
       },
       "Background", 0},
      {"group above the button not interactable: hit, no click",
       [](GameObject& b, GameObject& h) {
         b.SetActive(false);
         // Interactable does not affect the raycast, so Play is still the top object; only its
         // click is withheld.
         h.AddComponent<CanvasGroup>().interactable = false;
       },
       "Play", 0},
      {"a group that ignores its parents",
       [](GameObject& b, GameObject& h) {
         b.SetActive(false);
         h.AddComponent<CanvasGroup>().blocksRaycasts = false;
         // Play's own group keeps its default of blocking raycasts, and ignoring the parents cuts
         // it off from the holder's setting, so the button can be hit again.
         h.transform().Find("Play")->gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
       },
       "Play", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    EventSystem::current().Reset();
    MakeScene(1080, 1920);
    FullScreen("Background", *canvasObj);
    auto& holder = Node("Holder", *canvasObj, {0, 0}, {1080, 1920});
    int clicks = 0;
    Button& play = CountingButton("Play", holder, clicks, {0, -300});
    GameObject& blocker = FullScreen("BlockAll", *canvasObj).gameObject();
    // Runs after the whole hierarchy exists, because one case looks Play up by name under the
    // holder.
    c.setUp(blocker, holder);
    const Vec2 p = At(play.gameObject());
    EXPECT_EQ(TopAt(p), c.wantTop);
    PointerDriver::TapAt(p);
    EXPECT_EQ(clicks, c.wantClicks);
  }
}

TEST_F(RaycastTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  Image& a = Panel("A", *canvasObj, {0, 0}, {300, 300});
  Image& b = Panel("B", *canvasObj, {50, 0}, {300, 300});
  // A's centre is covered by both panels: B is shifted 50 to the right but reaches 150 to either
  // side. The same point therefore serves for each change of order below.
  const Vec2 p = At(a.gameObject());
  EXPECT_EQ(TopAt(p), "B");
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(TopAt(p), "A");
  // A child is drawn after its parent.
  Panel("A child", a.gameObject(), {0, 0}, {50, 50});
  EXPECT_EQ(TopAt(p), "A child");

  // A second canvas made later but sorted lower stays below; raised, it is on top.
  auto& second = GameObject::Create<RectTransform>("Canvas 2");
  Canvas& c2 = second.AddComponent<Canvas>();
  c2.worldCamera = camera;
  second.AddComponent<CanvasScaler>();
  c2.sortingOrder = -1;
  Panel("Popup", second, {0, 0}, {600, 600});
  EXPECT_EQ(TopAt(p), "A child");
  c2.sortingOrder = 5;
  EXPECT_EQ(TopAt(p), "Popup");
}

// A nested canvas's sortingOrder has no effect until overrideSorting is set. Until then Nested is
// placed by its sibling order, so Later, added after it, covers Raised despite the order of 10.
TEST_F(RaycastTest, NestedCanvasSortsWithItsParentUnlessItOverrides) {
  auto& nestedObj = Node("Nested", *canvasObj, {0, 0}, {600, 600});
  Canvas& nested = nestedObj.AddComponent<Canvas>();
  nested.sortingOrder = 10;
  Image& raised = Panel("Raised", nestedObj, {0, 0}, {200, 200});
  Panel("Later", *canvasObj, {0, 0}, {300, 300});
  const Vec2 p = At(raised.gameObject());
  EXPECT_EQ(TopAt(p), "Later");
  nested.overrideSorting = true;
  EXPECT_EQ(TopAt(p), "Raised");
}

TEST_F(RaycastTest, MasksAndShrunkElementsTakeNoTaps) {
  auto& view = Node("View", *canvasObj, {0, 0}, {400, 200});
  view.AddComponent<RectMask2D>();
  Image& inside = Panel("Inside", view, {0, 0}, {100, 100});
  // The view reaches 200 from its centre, while this panel spans 350 to 450, wholly outside the
  // mask. Its centre therefore hits nothing, although the panel itself is active.
  Image& outside = Panel("Outside", view, {400, 0}, {100, 100});
  EXPECT_EQ(TopAt(At(inside.gameObject())), "Inside");
  EXPECT_EQ(TopAt(At(outside.gameObject())), "(nothing)");

  Image& popping = Panel("Popping", *canvasObj, {0, 600}, {300, 300});
  // Taken at full scale, since the point has to stay fixed while the panel shrinks. At zero scale
  // the panel has no area to hit; at half scale it is still 150 wide around the point.
  const Vec2 p = At(popping.gameObject());
  popping.transform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(TopAt(p), "(nothing)");
  popping.transform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(TopAt(p), "Popping");
}

TEST_F(RaycastTest, WorldSpaceCanvasIsHitThroughItsCamera) {
  auto& world = GameObject::Create<RectTransform>("Capture Canvas");
  Canvas& wc = world.AddComponent<Canvas>();
  wc.renderMode = RenderMode::WorldSpace;
  wc.worldCamera = camera;
  Rt(world).SetSizeDelta({200, 200});
  // One canvas unit becomes 0.01 world units, so the 100-wide target is 1 unit wide, or 192
  // pixels. It reaches 96 pixels from its centre, which is why a tap 110 pixels to the right
  // misses.
  world.transform().SetLocalScale({0.01f, 0.01f, 1});
  world.transform().SetPosition({2, 3, 0});
  Image& target = Panel("Target", world, {0, 0}, {100, 100});
  // (2, 3) in the world is right of and above the centre: 1080/2 + 2 × 192 px, 960 + 3 × 192.
  const Vec2 p = At(target.gameObject());
  EXPECT_NEAR(p.x, 540 + 2 * 192.0f, 0.01f);
  EXPECT_NEAR(p.y, 960 + 3 * 192.0f, 0.01f);
  EXPECT_EQ(TopAt(p), "Target");
  EXPECT_EQ(TopAt({p.x + 110, p.y}), "(nothing)");  // 0.57 units right: past the 1-unit image
}

}  // namespace
