// Normalised positions, their clamping, and scrolling by dragging.
#include <cmath>

#include "platform/ui/ScrollRect.h"
#include "ui/UiFixture.h"

using namespace sc;
using sctest::UiTest;

namespace {

class ScrollRectTest : public UiTest {
 protected:
  // A 400 × 200 view with content 1200 wide whose left edge starts at the view's left edge.
  ScrollRect& MakeStrip(ScrollRect::MovementType type, float contentWidth = 1200) {
    auto& view = Panel("View", *canvasObj, {0, 0}, {400, 200}).gameObject();
    auto& content = Rt(Node("Content", view, {0, 0}, {contentWidth, 200}));
    content.SetAnchors({0, 0.5f}, {0, 0.5f});
    content.SetPivot({0, 0.5f});
    auto& s = view.AddComponent<ScrollRect>();
    s.content = &content;
    s.vertical = false;
    s.movementType = type;
    Step();  // the scroll view starts
    return s;
  }
};

TEST_F(ScrollRectTest, NormalisedPositionMapsTheContentsTravel) {
  ScrollRect& s = MakeStrip(ScrollRect::MovementType::Elastic);
  RectTransform& content = *s.content;
  EXPECT_NEAR(s.horizontalNormalizedPosition(), 0, 1e-4f);
  struct Case {
    float set, wantX;
  };
  for (const Case c : {Case{1, -800}, Case{0.5f, -400}, Case{0.25f, -200}, Case{0, 0}}) {
    s.SetHorizontalNormalizedPosition(c.set);
    EXPECT_NEAR(content.anchoredPosition().x, c.wantX, 1e-3f) << c.set;
    EXPECT_NEAR(s.horizontalNormalizedPosition(), c.set, 1e-4f);
  }
}

TEST_F(ScrollRectTest, OutOfRangePositionsAreClampedOrSpringBack) {
  {
    SCOPED_TRACE("clamped");
    ScrollRect& s = MakeStrip(ScrollRect::MovementType::Clamped);
    s.SetHorizontalNormalizedPosition(1.5f);
    EXPECT_NEAR(s.horizontalNormalizedPosition(), 1, 1e-4f);
    s.SetHorizontalNormalizedPosition(-0.3f);
    EXPECT_NEAR(s.horizontalNormalizedPosition(), 0, 1e-4f);
    GameObject::DestroyImmediate(&s.gameObject());
  }
  {
    SCOPED_TRACE("elastic");
    ScrollRect& s = MakeStrip(ScrollRect::MovementType::Elastic);
    s.SetHorizontalNormalizedPosition(1.5f);
    EXPECT_NEAR(s.horizontalNormalizedPosition(), 1.5f, 1e-4f);
    Advance(1.0);
    EXPECT_NEAR(s.horizontalNormalizedPosition(), 1, 1e-3f);
    EXPECT_EQ(s.velocity().x, 0);
  }
}

TEST_F(ScrollRectTest, ContentNoWiderThanTheViewSitsAtAnEnd) {
  ScrollRect& s = MakeStrip(ScrollRect::MovementType::Elastic, 300);
  EXPECT_EQ(s.horizontalNormalizedPosition(), 0);
  s.SetHorizontalNormalizedPosition(1);
  Advance(0.5);
  EXPECT_NEAR(s.content->anchoredPosition().x, 0, 0.5f);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentAndReleaseCoastsToRest) {
  ScrollRect& s = MakeStrip(ScrollRect::MovementType::Elastic);
  RectTransform& content = *s.content;
  const Vec2 p = At(s.gameObject());
  const float y0 = content.anchoredPosition().y;
  // 1080 px screen on a 1080-unit canvas: one pixel is one UI unit. The drag begins on the
  // first 15-pixel step (past the threshold); from there the content follows the finger.
  PointerDriver::Down(p);
  for (int i = 1; i <= 20; ++i) PointerDriver::MoveTo({p.x - 15.0f * i, p.y + 3.0f * i});
  EXPECT_NEAR(content.anchoredPosition().x, -285, 0.01f);
  EXPECT_EQ(content.anchoredPosition().y, y0);  // vertical scrolling is off
  PointerDriver::Up({p.x - 300, p.y + 60});
  EXPECT_LT(s.velocity().x, -100);              // still coasting left after the release
  const float released = content.anchoredPosition().x;
  Advance(0.2);
  EXPECT_LT(content.anchoredPosition().x, released);
  Advance(4);
  EXPECT_EQ(s.velocity().x, 0);
  EXPECT_GE(s.horizontalNormalizedPosition(), -1e-3f);
  EXPECT_LE(s.horizontalNormalizedPosition(), 1 + 1e-3f);
}

TEST_F(ScrollRectTest, ElasticEdgeGivesLessThanTheFingerMoves) {
  ScrollRect& s = MakeStrip(ScrollRect::MovementType::Elastic);
  const Vec2 p = At(s.gameObject());
  PointerDriver::Down(p);
  for (int i = 1; i <= 10; ++i) PointerDriver::MoveTo({p.x + 20.0f * i, p.y});  // 200 px to the right: past the left end
  const float x = s.content->anchoredPosition().x;
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 200);
  PointerDriver::Up({p.x + 200, p.y});
  Advance(1);
  EXPECT_NEAR(s.content->anchoredPosition().x, 0, 0.5f);
}

}  // namespace
