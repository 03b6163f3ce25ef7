// The wisp of the magic flavour: its colour cycle shows as a soft shimmer on the cotton.
#include <algorithm>
#include <cmath>
#include <set>

#include "making/CottonStick.h"
#include "support/SceneFixture.h"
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

}  // namespace
