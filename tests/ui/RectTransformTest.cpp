// Anchored layout numbers, and where the camera-space canvas puts UI on the screen.
#include <cmath>

#include "ui/UiFixture.h"

using namespace sc;
using sctest::UiTest;

namespace {

// Checks the arithmetic of anchors, pivot, offsets and size on RectTransform, then how the canvas
// scale maps the results to the world and the screen. Most tests set values on a child of a 400 ×
// 200 parent and read back its position and size directly, without running a frame. The last two
// build scenes for particular screen sizes and compare screen points. ExpectVec does most of the
// comparing.
class RectTransformTest : public UiTest {};

// Uses EXPECT rather than ASSERT, so both components are reported and the test carries on after a
// mismatch.
void ExpectVec(Vec2 got, Vec2 want, float eps = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
}

TEST_F(RectTransformTest, AnchorsPlaceAndSizeChildrenAndFollowTheParentsSize) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    // The position runs from the parent's centre to the child's pivot. For the top-left corner,
    // the anchor (0, 1) lies at (-200, 100), and adding (5, -5) gives (-195, 95). Where the
    // anchors are apart, sizeDelta is added to the distance between them: the full stretch gets
    // 400 - 20 = 380 by 200 - 40 = 160.
    Vec2 wantPos, wantSize;            // in a 400 × 200 parent
    Vec2 wantPosBig, wantSizeBig;      // after the parent grows to 800 × 400
  };
  const Case cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 60}, {10, 20}, {50, 60}, {10, 20}, {50, 60}},
      {"full stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {380, 160}, {0, 0}, {780, 360}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 50}, {-195, 95}, {50, 50}, {-395, 195}, {50, 50}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {0, -90}, {400, 30}, {0, -190}, {800, 30}},
      {"right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {40, 40}, {190, 0}, {40, 40}, {390, 0}, {40, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& parent = Node("parent", *canvasObj, {0, 0}, {400, 200});
    auto& child = Rt(Node("child", parent));
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetAnchoredPosition(c.pos);
    child.SetSizeDelta(c.sizeDelta);
    ExpectVec(child.localPosition().xy(), c.wantPos);
    ExpectVec(child.size(), c.wantSize);
    // Only the parent changes here. The child must give new values at once, derived from its
    // stored anchors and deltas, with no layout step in between.
    Rt(parent).SetSizeDelta({800, 400});
    ExpectVec(child.localPosition().xy(), c.wantPosBig);
    ExpectVec(child.size(), c.wantSizeBig);
    GameObject::DestroyImmediate(&parent);
  }
}

// offsetMin is measured from the lower-left anchor and offsetMax from the upper-right one. In the
// 400 × 200 parent the lower-left corner is (-200 + 10, -100 + 20) = (-190, -80) and the
// upper-right one (200 - 30, 100 - 40) = (170, 60).
TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
  auto& parent = Node("parent", *canvasObj, {0, 0}, {400, 200});
  auto& child = Rt(Node("child", parent));
  child.SetAnchors({0, 0}, {1, 1});
  child.SetOffsetMin({10, 20});
  child.SetOffsetMax({-30, -40});
  ExpectVec(child.offsetMin(), {10, 20});
  ExpectVec(child.offsetMax(), {-30, -40});
  ExpectVec(child.size(), {360, 140});
  Vec3 corners[4];
  child.GetLocalCorners(corners);
  ExpectVec(corners[0].xy(), {-190, -80});
  ExpectVec(corners[2].xy(), {170, 60});
  // Resizing with the anchors kept leaves the pivot where it is.
  child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
  ExpectVec(child.size(), {100, 140});
  // The pivot was midway between the old corners, at (-190 + 170) / 2 = -10, and the narrower
  // child now runs from -60 to 40 around it.
  ExpectVec(child.localPosition().xy(), {-10, -10});
}

TEST_F(RectTransformTest, WorldPositionRoundTripsThroughTheCanvasScale) {
  auto& parent = Node("parent", *canvasObj, {100, -300}, {400, 200});
  Rt(parent).SetLocalRotation(30);
  auto& child = Rt(Node("child", parent));
  // Anchored to the parent's lower-left corner, so SetPosition has to undo the canvas scale, the
  // parent's 30-degree turn and the anchor's distance from the parent's centre.
  child.SetAnchors({0, 0}, {0, 0});
  child.SetPosition({1.25f, -2.5f, 0});
  const Vec3 p = child.position();
  EXPECT_NEAR(p.x, 1.25f, 1e-4f);
  EXPECT_NEAR(p.y, -2.5f, 1e-4f);
  // Moving the parent carries the child: anchoredPosition is what was stored.
  const Vec2 before = child.anchoredPosition();
  Rt(parent).SetAnchoredPosition({0, 0});
  ExpectVec(child.anchoredPosition(), before);
}

TEST_F(RectTransformTest, CanvasCoversTheCameraAndKeepsTheWidthOnTallerPhones) {
  struct Case {
    int w, h;
    float match;
    // Match 0 keeps the canvas 1080 wide and lets the height follow the screen. Match 1 keeps it
    // 1920 high: at 1080 × 2400 the scale is 2400 / 1920 = 1.25, so the width is 1080 / 1.25 =
    // 864.
    Vec2 wantCanvas;
  };
  const Case cases[] = {
      {1080, 1920, 0, {1080, 1920}},
      {1080, 2400, 0, {1080, 2400}},
      {540, 960, 0, {1080, 1920}},
      {1080, 2400, 1, {864, 1920}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
    Engine::Reset();
    MakeScene(c.w, c.h);
    canvasObj->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    // The match value was changed after MakeScene, so the canvas size and scale are worked out
    // again before they are read.
    canvas->UpdateRootTransform();
    ExpectVec(Rt(*canvasObj).size(), c.wantCanvas);
    // 10 world units (the camera's height) over the canvas's height; the plane at z = 0.
    EXPECT_NEAR(canvasObj->transform().lossyScale().y, 10.0f / c.wantCanvas.y, 1e-6f);
    EXPECT_NEAR(canvasObj->transform().position().z, 0.0f, 1e-6f);

    // A bar anchored to the top stays at the top of the screen, one anchored to the bottom at the bottom.
    auto& top = Rt(Node("top", *canvasObj, {0, 0}, {100, 100}));
    top.SetAnchors({0.5f, 1}, {0.5f, 1});
    top.SetPivot({0.5f, 1});
    auto& bottom = Rt(Node("bottom", *canvasObj, {0, 0}, {100, 100}));
    bottom.SetAnchors({0.5f, 0}, {0.5f, 0});
    bottom.SetPivot({0.5f, 0});
    // Screen pixels per canvas unit. Each bar is 100 high with its pivot on the screen edge, so
    // its centre is 50 units in: at 1.25 pixels per unit the top bar's centre is at 2400 - 62.5 =
    // 2337.5.
    const float pxPerUI = c.h / c.wantCanvas.y;
    ExpectVec(At(top.gameObject()), {c.w / 2.0f, c.h - 50 * pxPerUI}, 0.05f);
    ExpectVec(At(bottom.gameObject()), {c.w / 2.0f, 50 * pxPerUI}, 0.05f);
  }
}

TEST_F(RectTransformTest, FullWidthElementSpansTheScreen) {
  Engine::Reset();
  MakeScene(1080, 2400);
  auto& bar = Rt(Node("bar", *canvasObj, {0, 0}, {1080, 100}));
  Vec3 corners[4];
  bar.GetWorldCorners(corners);
  // Corner 0 is on the left and corner 2 on the right. They are in world space, so the camera has
  // to project them before they can be compared with the screen's edges.
  EXPECT_NEAR(camera->WorldToScreenPoint(corners[0]).x, 0.0f, 0.01f);
  EXPECT_NEAR(camera->WorldToScreenPoint(corners[2]).x, 1080.0f, 0.01f);
}

}  // namespace
