// The game's own panels and dimmers, drawn by its real scenes: every solid picture drawn
// upright goes to the renderer as a filled rectangle, none as a stretched texture.
#include <algorithm>
#include <functional>

#include "support/SceneFixture.h"
#include "platform/render/Texture2D.h"
#include "support/RecordingDrawContext.h"

using namespace sc;
using sctest::RecordingDrawContext;

namespace {

class SolidPanelsTest : public sctest::MakingSceneTest {
 protected:
  /// Stretched solid textures in a frame of the main camera; the fills go to `fills`.
  static int StretchedSolids(int& fills, std::vector<Color>& fillColours) {
    RecordingDrawContext rec(*Camera::main());
    rec.DrawFrame(*Camera::main());
    int stretched = 0;
    for (const auto& d : rec.draws) {
      if (d.fill) {
        fillColours.push_back(d.color);
        continue;
      }
      if (!d.texture || d.vertices.size() != 4 || !d.texture->IsSolidOpaque()) continue;
      // Upright: the first edge along x, the second along y.
      const Vec2 a = d.vertices[0].position, b = d.vertices[1].position, c = d.vertices[2].position;
      if (std::fabs(a.y - b.y) < 1e-4f && std::fabs(b.x - c.x) < 1e-4f) ++stretched;
    }
    fills = rec.fills();
    return stretched;
  }
};

TEST_F(SolidPanelsTest, TheGiftPopUpsDimmerAndTheShelfBoardsAreFilledRects) {
  struct Case {
    const char* what;
    int w, h;
    std::function<void()> reach;
  };
  const Case cases[] = {
      {"the home screen under the first-day gift", 1080, 1920, [&] { Enter("HomeScene"); Advance(2.5); }},
      {"the home screen under the first-day gift", 1200, 1600, [&] { Enter("HomeScene"); Advance(2.5); }},
      {"the stick shelf", 1080, 1920, [&] { Enter("Gameplay"); PickShape(1); Advance(1.5); }},
      {"the flavour shelf", 900, 2000, [&] { Enter("Gameplay"); PickShape(2); PickStick(3); Advance(1.5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.w) + "x" + std::to_string(c.h));
    Engine::Reset();
    ResetGameStatics();
    sctest::TempDir store;  // a first start: the gift is due
    PlayerPrefs::Open(store.path());
    Screen::SetSize(c.w, c.h);
    c.reach();
    int fills = 0;
    std::vector<Color> colours;
    EXPECT_EQ(StretchedSolids(fills, colours), 0);
    // A see-through board or dimmer among them.
    EXPECT_TRUE(std::any_of(colours.begin(), colours.end(), [](Color k) { return k.a > 0.2f && k.a < 0.9f; }))
        << fills << " fills in " << SceneName();
    PlayerPrefs::Open(dir.path());
  }
  Screen::SetSize(1080, 1920);
}

}  // namespace
