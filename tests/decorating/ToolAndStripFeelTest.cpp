// Small things a child's finger meets while decorating: a tap on a strip arrow shows a new
// item, the tool's handles are a fingertip wide wherever they are seen, and a deleted
// decoration goes with a poof and a sound.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "audio/SoundManager.h"
#include "decorating/DecoratingFixture.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

using namespace sc;

namespace {

using sctest::DecoratingSceneTest;

constexpr float kFingertip = 120;  // UI units

class StripArrowTest : public DecoratingSceneTest {
 protected:
  /// How far the strip has moved its items to the left, in UI units, as the screen shows it.
  static float ShownOffset() {
    return (ScreenRect(*Find("UIHeaderHolder/ScrollView")).x - ScreenRect(Strip().GetChild(0)->gameObject()).x) *
           UiPerPixel();
  }
  static void PressArrow(const char* arrow, double seconds) {
    const Vec2 at = PointerDriver::ScreenPointOf(*Find(std::string("UIHeaderHolder/") + arrow));
    PointerDriver::Down(at);
    for (double t = kStep; t < seconds; t += kStep) PointerDriver::Hold();
    PointerDriver::Up(at);
  }
};

TEST_F(StripArrowTest, ATapOnAnArrowMovesTheStripByAWholeItem) {
  MakeCandy();
  PickGroup(3);  // 24 items: the longest strip
  ASSERT_EQ(Strip().childCount(), 24);
  const float item = DecorationsMenuScript::kItemWidth;
  const float start = ShownOffset();
  struct Case {
    const char* name;
    const char* arrow;
    double held;   // seconds the finger stays down
    float atLeast;  // UI units moved, right positive
    float atMost;
  };
  const Case cases[] = {
      {"a tap right", "ButtonRight", 0, item, item},
      {"another tap right", "ButtonRight", 0, item, item},
      {"a tap left", "ButtonLeft", 0, -item, -item},
      {"held right for a second: it scrolls on, to an item's edge", "ButtonRight", 1.0, 3 * item, 24 * item},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float before = ShownOffset();
    PressArrow(c.arrow, c.held);
    Advance(0.5);
    const float moved = ShownOffset() - before;
    EXPECT_GE(moved, std::min(c.atLeast, c.atMost) - 1);
    EXPECT_LE(moved, std::max(c.atLeast, c.atMost) + 1);
    const float fromStart = ShownOffset() - start;
    EXPECT_NEAR(std::fmod(fromStart + 0.5f * item, item), 0.5f * item, 1.5f) << "it stops on an item's edge";
  }
  // At the right end a tap goes no further.
  Menu().scrollRect->SetHorizontalNormalizedPosition(1);
  Advance(0.1);
  const float end = ShownOffset();
  PressArrow("ButtonRight", 0);
  Advance(0.5);
  EXPECT_NEAR(ShownOffset(), end, 0.5f);
  EXPECT_LE(Menu().scrollRect->horizontalNormalizedPosition(), 1.0f);
}

// The handle and the delete button: what the screen shows of them is a fingertip wide, and
// a finger anywhere on what is shown takes them, on a tall phone and a tablet alike.
class ToolHandlesTest : public DecoratingSceneTest, public ::testing::WithParamInterface<sctest::ScreenShape> {
 protected:
  void SetUp() override {
    DecoratingSceneTest::SetUp();
    Screen::SetSize(GetParam().width, GetParam().height);
  }

  /// The part of the button's picture that is drawn (alpha above one half), as a fraction of
  /// the picture's width.
  static float DrawnFraction(const Image& img) {
    const Sprite& s = *img.sprite;
    const Texture2D& tex = *s.texture;
    int x0 = 1 << 30, x1 = -1;
    for (int y = static_cast<int>(s.rect.y); y < static_cast<int>(s.rect.y + s.rect.height); ++y)
      for (int x = static_cast<int>(s.rect.x); x < static_cast<int>(s.rect.x + s.rect.width); ++x)
        if (tex.GetPixel32(x, y).a > 127) x0 = std::min(x0, x), x1 = std::max(x1, x);
    return x1 < x0 ? 0.0f : static_cast<float>(x1 - x0 + 1) / s.rect.width;
  }
};

TEST_P(ToolHandlesTest, TheHandlesAreAFingertipWideAndTakeAFingerAnywhereOnThem) {
  MakeCandy();
  PickGroup(1);
  PickItem(0);
  ASSERT_EQ(Tool().canvasGroup->alpha, 1) << "the tool shows round the new sticker";
  for (const char* path : {"ButtonScale", "ButtonDelete"}) {
    SCOPED_TRACE(path);
    GameObject& button = *Find(path);
    const Image& img = *button.GetComponent<Image>();
    const Rect onScreen = ScreenRect(button);
    const float shown = onScreen.width * DrawnFraction(img) * UiPerPixel();
    EXPECT_GE(shown, kFingertip) << "shown " << shown << " UI units across";

    // A finger near the rim of the drawn disc, all round, lands on the button's collider.
    const Vec2 centre = onScreen.center();
    const float rim = 0.45f * onScreen.width * DrawnFraction(img);
    const int mask = Layers::GetMask("DecorationTransform");
    for (int k = 0; k < 8; ++k) {
      const float a = 0.785398f * k;
      const Vec2 screen = centre + Vec2{std::cos(a), std::sin(a)} * rim;
      const Vec3 world = Camera::main()->ScreenToWorldPoint({screen.x, screen.y, 10});
      const auto hits = Physics2D::OverlapCircleAll(world.xy(), 0.001f, mask);
      EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](Collider2D* c) { return &c->gameObject() == &button; }))
          << "a finger on the drawn button at " << k * 45 << " degrees misses it";
    }
    // And well beyond its picture, it does not.
    const Vec2 far = centre + Vec2{onScreen.width, 0};
    const Vec3 world = Camera::main()->ScreenToWorldPoint({far.x, far.y, 10});
    const auto hits = Physics2D::OverlapCircleAll(world.xy(), 0.001f, mask);
    EXPECT_FALSE(std::any_of(hits.begin(), hits.end(), [&](Collider2D* c) { return &c->gameObject() == &button; }))
        << "the collider is larger than the button";
  }
}

INSTANTIATE_TEST_SUITE_P(TallPhoneAndTablet, ToolHandlesTest,
                         ::testing::Values(sctest::ScreenShape{"9:20", 1080, 2400}, sctest::ScreenShape{"3:4", 768, 1024}),
                         sctest::ShapeName);

class DeletePoofTest : public DecoratingSceneTest {};

TEST_F(DeletePoofTest, ADeletedDecorationGoesInAPoofWithASound) {
  MakeCandy();
  SoundManager& sound = *SoundManager::Instance();
  ParticleSystem& poof = *Tool().deletePoof;
  struct Case {
    const char* name;
    std::function<void()> place;  // leaves the new decoration active, the tool round it
  };
  const Case cases[] = {
      {"a sticker", [this] { PickGroup(2); PickItem(2); }},  // open items: a locked one asks for a video
      {"a toy", [this] { SecondStage(); PickGroup(6); PickItem(0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.place();
    ASSERT_TRUE(Tool().ActiveDecoration);
    const Ref<GameObject> target = Tool().ActiveDecoration;
    const Vec2 was = target->transform().position().xy();
    ASSERT_EQ(poof.particleCount(), 0);
    ASSERT_FALSE(sound.PopUpHide->isPlaying());
    ASSERT_TRUE(Tap("ButtonDelete"));
    EXPECT_GE(poof.particleCount(), DecorationTransform::kPoofPuffs) << "no poof";
    EXPECT_LT(Vec2::Distance(poof.transform().position().xy(), was), 0.01f) << "the poof is where the decoration was";
    EXPECT_TRUE(sound.PopUpHide->isPlaying()) << "no sound";
    Advance(1.2);
    EXPECT_TRUE(target.IsDestroyed());
    EXPECT_EQ(poof.particleCount(), 0) << "the poof clears away";
  }
}

}  // namespace
