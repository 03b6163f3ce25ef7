// The gathering wisp and the bowl's glow take the flavour: a paler strand of the flavour's
// pastel, and for the magic flavour a soft shimmer that runs through the colours.
#include <algorithm>
#include <cmath>
#include <set>

#include "making/CottonStick.h"
#include "support/SceneFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDriver.h"

using namespace sc;

namespace {

using sctest::MakingSceneTest;

TEST_F(MakingSceneTest, MagicWispShimmersInLightColoursWhileGathering) {
  PlayerPrefs::SetString("Data9", "3");  // the magic flavour, unlocked earlier
  MakeUpToTheStick(1, 1, 4);
  CottonStick& stick = *G().cottonStick;
  PointerDriver::Down(PointerDriver::ScreenPointOf(*GameObject::Find("StickHolder/Grip")));

  // Stirring in the bowl for four seconds, then resting for one: the cycle runs all along.
  double darkest = 1;
  std::set<int> hues;  // 24 buckets
  for (int i = 0; i < 300 && !stick.bFinished; ++i) {
    const float t = i * static_cast<float>(kStep);
    if (i < 240) PointerDriver::MoveTo(ScreenOfWorld({-0.4f + std::cos(t * 3), -5.8f, 0}));
    else PointerDriver::Hold();
    const Color c = stick.AddCottonImage->color;
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    darkest = std::min(darkest, static_cast<double>(hi + lo) / 2);
    if (hi - lo > 0.1f) {
      float h = hi == c.r ? std::fmod((c.g - c.b) / (hi - lo) + 6, 6.0f)
                : hi == c.g ? (c.b - c.r) / (hi - lo) + 2
                            : (c.r - c.g) / (hi - lo) + 4;
      hues.insert(static_cast<int>(h * 4) % 24);
    }
  }
  EXPECT_GT(stick.percent, 0.4f) << "the stick gathered";
  EXPECT_GE(darkest, 0.75) << "the wisp turned dark on the cotton";
  EXPECT_GE(hues.size(), 12u) << "the wisp should run through the colours";
}

// Lightness as the eye takes it in a pastel: the mean of the highest and lowest channel.
float Lightness(Color c) { return (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2; }

TEST_F(MakingSceneTest, TheWispIsAPalerStrandOfTheFlavour) {
  for (int flavor : {1, 2, 3}) {  // strawberry, blueberry, lemon
    SCOPED_TRACE(flavor);
    Engine::Reset();
    ResetGameStatics();
    PlayerPrefs::SetString("Data9", "1");  // blueberry, unlocked earlier
    MakeUpToTheStick(1, 1, flavor);
    const Color wisp = G().cottonStick->AddCottonImage->color;
    const Color cotton = G().cottonStick->CottonShape->color;
    const float spread = std::max({wisp.r, wisp.g, wisp.b}) - std::min({wisp.r, wisp.g, wisp.b});
    EXPECT_GT(spread, 0.05f) << "the wisp is plain white, not the flavour";
    EXPECT_GT(Lightness(wisp), Lightness(cotton)) << "the wisp should be paler than the candy";
    EXPECT_GE(Lightness(wisp), 0.8f);
    // The same hue: the channel the flavour leans to most is the wisp's strongest too.
    const float c[] = {cotton.r, cotton.g, cotton.b}, w[] = {wisp.r, wisp.g, wisp.b};
    EXPECT_EQ(std::max_element(c, c + 3) - c, std::max_element(w, w + 3) - w);
  }
}

TEST_F(MakingSceneTest, TheMagicGlowShimmersInLightColours) {
  PlayerPrefs::SetString("Data9", "3");  // the magic flavour, unlocked earlier
  MakeUpToTheStick(1, 1, 4);
  Image& glow = *G().CottonImages[7];
  float darkest = 1;
  std::set<int> hues;  // 12 buckets
  for (int i = 0; i < 300; ++i) {
    Step();
    const Color c = glow.color;
    darkest = std::min(darkest, Lightness(c));
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo > 0.1f) {
      const float h = hi == c.r ? std::fmod((c.g - c.b) / (hi - lo) + 6, 6.0f)
                      : hi == c.g ? (c.b - c.r) / (hi - lo) + 2
                                  : (c.r - c.g) / (hi - lo) + 4;
      hues.insert(static_cast<int>(h * 2) % 12);
    }
  }
  EXPECT_GE(darkest, 0.75f) << "the glow turned dark";
  EXPECT_GE(hues.size(), 8u) << "the glow should drift through the colours";
}

}  // namespace
