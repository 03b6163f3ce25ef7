#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "ui/FPS_Counter.h"
#include "ui/StringLoggingExtensions.h"

using namespace sc;

namespace {

TEST(StringLoggingExtensionsTest, WrapsInTags) {
  using S = StringLoggingExtensions;
  EXPECT_EQ(S::Colored("hi", Colors::red), "<color=red>hi</color>");
  EXPECT_EQ(S::Colored("", Colors::lightblue), "<color=lightblue></color>");
  EXPECT_EQ(S::Colored("x", "#FF8FC7"), "<color=#FF8FC7>x</color>");
  EXPECT_EQ(S::Sized("big", 40), "<size=40>big</size>");
  EXPECT_EQ(S::Bold(S::Italics("both")), "<b><i>both</i></b>");
  EXPECT_STREQ(S::NameOf(Colors::aqua), "aqua");
  EXPECT_STREQ(S::NameOf(Colors::yellow), "yellow");
}

class FpsCounterTest : public sctest::EngineTest {};

TEST_F(FpsCounterTest, ShowsTheMeanRateColouredByHowGoodItIs) {
  struct Case {
    double frameTime;
    const char* text;
    Color color;
  } cases[] = {
      {1.0 / 25, "25.00 FPS", Color(0, 1, 0)},
      {1.0 / 15, "15.00 FPS", Color(1, 0.92f, 0.016f)},
      {1.0 / 10, "10.00 FPS", Color(1, 0, 0)},
  };
  for (const auto& c : cases) {
    Engine::Reset();
    auto& go = GameObject::Create<RectTransform>("FPS");
    auto& text = go.AddComponent<Text>();
    text.text = "untouched";
    go.AddComponent<FPS_Counter>();
    Engine::Step(c.frameTime);
    EXPECT_EQ(text.text, "untouched") << "nothing before the first half second";
    for (int i = 0; i < 12; ++i) Engine::Step(c.frameTime);
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(text.color, c.color);
  }
}

}  // namespace
