// A frame's SDL calls, recorded and made again by SDL alone, draw the same picture: the
// benchmarks' bare-SDL reference draws exactly what the engine draws.
#include <functional>

#include "platform/render/SdlDrawContext.h"
#include "render/RenderFixture.h"

using namespace sc;
using sctest::RenderTest;

namespace {

// Draws a frame of sprites, see-through quads, a fill and clips through the engine while its SDL
// calls are recorded, then replays that list on a cleared target and asks for identical pixels.
// The painter component carries the draws made straight on the context, as a function the test
// sets. Recording has to be on before RenderFrame and off before the read-back, and the target is
// wiped in between, so the second picture must come from the replay.
class Painter : public Component, public Drawable {
 public:
  std::function<void(DrawContext&)> paint;
  void Draw(DrawContext& ctx) override {
    if (paint) paint(ctx);
  }
  void OnEnable() override { RegisterWorld(this, this); }
  void OnDisable() override { UnregisterWorld(this); }
};

class SdlReplayTest : public RenderTest {};

TEST_F(SdlReplayTest, AReplayedFrameIsTheFrame) {
  MakeCamera({0, 0, -10}, Color::FromBytes(30, 60, 90));
  MakeSprite("upright", {200, 100, 50, 255}, {-1, 2, 0}, 2);
  auto& turned = MakeSprite("turned", {20, 200, 120, 180}, {1, -1, 0}, 3);
  turned.transform().SetLocalRotation(25);
  auto picture = sctest::SolidTexture(4, 4, {250, 250, 10, 255});
  // One black texel keeps the picture from being a single solid colour.
  picture->SetPixel(0, 0, Color::Black());
  picture->Apply();
  // A see-through picture drawn faded, texel for texel, whole and under a clip.
  auto faded = std::make_shared<Texture2D>(64, 48);
  // A fixed seed and wrapping 32-bit arithmetic give the same noise on each run, alpha included.
  uint32_t seed = 11;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      seed = seed * 1664525u + 1013904223u;
      faded->SetPixel(x, y, Color::FromBytes(seed >> 24, (seed >> 16) & 255, (seed >> 8) & 255, (seed >> 4) & 255));
    }
  faded->Apply();
  auto& painter = GameObject::Create("Painter").AddComponent<Painter>();
  painter.paint = [&](DrawContext& ctx) {
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const float x : {0.0f, -1.0f}) {
      const Vec2 at[4] = {{x, 1}, {x + 64 / 192.0f, 1}, {x + 64 / 192.0f, 1 + 48 / 192.0f}, {x, 1 + 48 / 192.0f}};
      // At 192 pixels a unit the second quad starts at x = 540 - 192 = 348, so a clip starting at
      // 350 cuts two pixels off its left side.
      if (x < 0) ctx.PushClipRect({350, 1150, 40, 20});
      ctx.DrawQuad(faded.get(), at, uvs, Color(1, 1, 1, 0.45f));
      if (x < 0) ctx.PopClipRect();
    }
    ctx.FillRect({-2.2f, -4.1f, 3.3f, 1.7f}, Color(1, 0, 1, 0.5f));
    ctx.PushClipRect({300, 200, 400, 300});
    const Vec2 corners[4] = {{-3, -5}, {3, -5}, {3, 0}, {-3, 0}};
    ctx.DrawQuad(picture.get(), corners, uvs, Color(1, 1, 1, 0.7f));
    ctx.PopClipRect();
  };
  Renderer& r = *Renderer::Current();
  std::vector<SdlCall> calls;
  SdlDrawContext::RecordInto(&calls);
  r.RenderFrame();
  // Recording stops before the read-back, so the list holds just the frame's calls.
  SdlDrawContext::RecordInto(nullptr);
  const std::vector<Color32> engine = ReadBack(1080, 1920).GetPixels32();
  int kinds[6] = {};
  for (const SdlCall& c : calls) ++kinds[c.kind];
  EXPECT_GE(kinds[SdlCall::Copy], 1);
  EXPECT_GE(kinds[SdlCall::Geometry], 1);
  EXPECT_EQ(kinds[SdlCall::Fill], 1);
  EXPECT_GE(kinds[SdlCall::Clip], 2);

  SDL_SetRenderTarget(r.sdl(), nullptr);
  SDL_SetRenderDrawColor(r.sdl(), 0, 0, 0, 255);
  SDL_RenderClear(r.sdl());
  const std::vector<Color32> cleared = ReadBack(1080, 1920).GetPixels32();
  // If the cleared target already matched, the last comparison would prove nothing.
  ASSERT_NE(cleared, engine);
  SdlDrawContext::Replay(r.sdl(), calls);
  SDL_RenderFlush(r.sdl());
  EXPECT_EQ(ReadBack(1080, 1920).GetPixels32(), engine);
}

}  // namespace
