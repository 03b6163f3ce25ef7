/*
 * Checks two aids for watching the running game: rich-text tags wrapped round a string, and a
 * frame-rate display. The tag helpers are plain static calls compared with the exact markup. The
 * display is run in the engine with frame times chosen by the test, stepping until its text
 * changes, and then text and colour are compared. A reset before each case keeps one case's timing
 * out of the next.
 */
#include <vector>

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
  // Nested calls must close their tags in reverse order.
  EXPECT_EQ(S::Bold(S::Italics("both")), "<b><i>both</i></b>");
  EXPECT_STREQ(S::NameOf(Colors::aqua), "aqua");
  EXPECT_STREQ(S::NameOf(Colors::yellow), "yellow");
}

class FpsCounterTest : public sctest::EngineTest {};

TEST_F(FpsCounterTest, ShowsTheMeanOfTheFrameRatesColouredByTheRateItself) {
  // A rate of 15 is already yellow and 24 still is, while 25 is green. The colour follows the
  // unrounded rate: 14.996 reads 15.00 but stays red.
  const Color red(1, 0, 0), yellow(1, 0.92f, 0.016f), green(0, 1, 0);
  struct Case {
    const char* name;
    std::vector<double> frameTimes;  // repeated
    const char* text;
    Color color;
  } cases[] = {
      {"25 a second", {1.0 / 25}, "25.00 FPS", green},
      {"15 a second", {1.0 / 15}, "15.00 FPS", yellow},
      {"10 a second", {1.0 / 10}, "10.00 FPS", red},
      // Longer than the game's longest step: the real rate, not the cut one.
      {"4 a second", {0.25}, "4.00 FPS", red},
      {"just under 15", {1.0 / 14.996}, "15.00 FPS", red},
      // The mean of the rates, not frames over time (30.00 and 13.33 here).
      {"60 and 20 by turns", {1.0 / 60, 1.0 / 20}, "40.00 FPS", green},
      {"40 and 8 by turns", {1.0 / 40, 1.0 / 8}, "24.00 FPS", yellow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    auto& go = GameObject::Create<RectTransform>("FPS");
    auto& text = go.AddComponent<Text>();
    // A marker that the counter would not write itself, so any change shows its first update.
    text.text = "untouched";
    go.AddComponent<FPS_Counter>();
    Engine::Step(c.frameTimes[0]);
    EXPECT_EQ(text.text, "untouched") << "nothing before the first half second";
    double elapsed = c.frameTimes[0];
    // Starts at 1 because the first frame time is already spent, and goes round the list. The
    // limit of 200 makes a counter that never writes fail instead of looping for ever.
    for (size_t i = 1; text.text == "untouched" && i < 200; ++i) {
      const double dt = c.frameTimes[i % c.frameTimes.size()];
      Engine::Step(dt);
      elapsed += dt;
    }
    // The update waits for a frame to end, so it can come late by up to one frame; the tolerance
    // covers the 1/8 s one.
    EXPECT_NEAR(elapsed, 0.5, 0.13) << "shown after about half a second";
    EXPECT_EQ(text.text, c.text);
    EXPECT_EQ(text.color, c.color);
  }
}

}  // namespace
