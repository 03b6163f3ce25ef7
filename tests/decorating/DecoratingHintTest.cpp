// The idle hint of the decorating stages on the real making scene: after 5 s untouched a hand
// carries a sticker onto the candy and taps the next button; the first touch takes it away.
#include <algorithm>
#include <string>

#include "decorating/DecoratingFixture.h"
#include "decorating/DecoratingHint.h"

using namespace sc;

namespace {

using sctest::DecoratingSceneTest;

class DecoratingHintTest : public DecoratingSceneTest {
 protected:
  static DecoratingHint& Hint() { return *Find("DecoratingHint")->GetComponent<DecoratingHint>(); }
  static float HandAlpha() { return Hint().hand->color.a; }
};

TEST_F(DecoratingHintTest, AfterFiveSecondsUntouchedAHandShowsWhatToDoAndTheFirstTouchEndsIt) {
  MakeCandy();
  struct Stage {
    const char* name;
    std::function<void()> enter;
  };
  const Stage stages[] = {{"stickers", [] {}}, {"bags, bows and toys", [this] { SecondStage(); }}};
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.name);
    s.enter();
    TapWorld({-2.2f, -0.5f});  // a touch on the background: the wait starts now
    for (double t = 0; t < DecoratingHint::kIdleSeconds - 0.1; t += kStep) {
      Step();
      ASSERT_EQ(HandAlpha(), 0) << "the hand came after " << t << " s";
    }
    const Vec3 candy = Menu().StickDecorationsHolder->position();
    const Vec3 next = Find("ButtonNext")->transform().position();
    float nearCandy = 1e9f, nearNext = 1e9f, carriedOnCandy = 0, shown = 0;
    for (double t = 0; t < 0.2 + DecoratingHint::kLoopSeconds; t += kStep) {
      Step();
      const Vec3 at = Hint().hand->transform().position();
      const float toCandy = Vec2::Distance(at.xy(), candy.xy()), toNext = Vec2::Distance(at.xy(), next.xy());
      if (HandAlpha() > 0.5f) {
        shown += kStep;
        nearCandy = std::min(nearCandy, toCandy);
        nearNext = std::min(nearNext, toNext);
        if (toCandy < 0.2f) carriedOnCandy = std::max(carriedOnCandy, Hint().carried->color.a);
      }
    }
    EXPECT_GT(shown, 2.5) << "the hand hardly showed";
    EXPECT_LT(nearCandy, 0.1f) << "the hand never reached the candy";
    EXPECT_GT(carriedOnCandy, 0.5f) << "no sticker carried onto the candy";
    EXPECT_TRUE(Hint().carried->sprite) << "the sticker has no picture";
    EXPECT_LT(nearNext, 0.1f) << "the hand never went to the next button";

    // The first touch ends it at once, and the wait starts again.
    Advance(0.8);
    ASSERT_TRUE(Hint().showing());
    PointerDriver::Down(ScreenOfWorld({-2.2f, -0.5f, 0}));
    Step();
    EXPECT_EQ(HandAlpha(), 0) << "still there at the first touch";
    EXPECT_EQ(Hint().carried->color.a, 0);
    PointerDriver::Up(ScreenOfWorld({-2.2f, -0.5f, 0}));
    Advance(DecoratingHint::kIdleSeconds - 0.3);
    EXPECT_EQ(HandAlpha(), 0) << "back before 5 s";
    Advance(1.0);
    EXPECT_TRUE(Hint().showing()) << "not back after 5 s";
  }
}

}  // namespace
