// A filled rectangle on the real renderer gives the pixels of a solid texture stretched over
// the same rect; and a texture knows, once per change, whether it is one opaque colour.
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/render/DrawContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlDrawContext.h"
#include "render/RenderFixture.h"

using namespace sc;
using sctest::RenderTest;

namespace {

/// Draws whatever the test hands it, in the world.
class Painter : public Component, public Drawable {
 public:
  std::function<void(DrawContext&)> paint;
  void Draw(DrawContext& ctx) override {
    // The function is empty until a test sets it, and calling an empty std::function throws.
    if (paint) paint(ctx);
  }
  void OnEnable() override { RegisterWorld(this, this); }
  void OnDisable() override { UnregisterWorld(this); }
};

// Makes an opaque texture of repeatable noise: the seed is fixed, so two calls with the same size
// give the same pixels. Neighbouring texels differ, which makes a shifted, stretched or wrongly
// blended picture show up in a comparison.
std::shared_ptr<Texture2D> Noise(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  uint32_t s = 7;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = t->RowData(y);
    for (int x = 0; x < w * 4; ++x) {
      s = s * 1664525u + 1013904223u;
      // Byte 3 of each pixel is alpha and stays 255; the generator still steps for it, so the
      // colours don't depend on the alpha rule.
      row[x] = (x % 4 == 3) ? 255 : static_cast<uint8_t>(s >> 24);
    }
  }
  // The bytes were written straight into the rows, so the changed area is marked by hand before
  // Apply.
  t->MarkChanged(t->bounds());
  t->Apply();
  return t;
}

// Stretches the whole texture over a world rect. Corners and texture coordinates run in the same
// order, from the lower left anticlockwise, so (0, 0) of the texture lands on the rect's
// lower-left corner.
void Quad(DrawContext& ctx, const Texture2D* tex, Rect r, Color c) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  ctx.DrawQuad(tex, corners, uvs, c);
}

// The common part of two rects. Where they don't meet, the size is held at zero instead of going
// negative: x 0 to 10 against x 20 to 25 gives x0 = 20, x1 = 10 and a width of 0. Callers test for
// that zero.
Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

class SolidFillTest : public RenderTest {};

// Each case is drawn three times over the same noise: without the panel, with a stretched white
// texture, and with FillRect. The last two must agree exactly, and the first tells what the panel
// was blended over.
TEST_F(SolidFillTest, AFilledRectIsTheStretchedWhiteSquarePixelForPixel) {
  MakeCamera();
  auto background = Noise(64, 64);
  auto white = sctest::SolidTexture(8, 8, {255, 255, 255, 255});
  auto& painter = GameObject::Create("Painter").AddComponent<Painter>();
  struct Case {
    const char* name;
    Rect world;  // the camera shows 10 units up, 192 pixels each
    Color tint;
    Rect clip{};  // screen pixels from the lower left; empty: none
  };
  const Case cases[] = {
      {"a white panel", {-1.2345f, -0.777f, 2.5f, 1.3f}, Color::White()},
      {"a tinted panel", {-2.0f, 1.01f, 3.3f, 2.2f}, Color(1.0f, 0.5f, 0.25f, 1.0f)},
      {"a dimmer over the whole screen", {-3.0f, -5.0f, 6.0f, 10.0f}, Color(0, 0, 0, 0.6f)},
      {"a see-through tint on fractional pixels", {0.1234f, -3.3333f, 0.77f, 0.41f}, Color(0.3f, 0.8f, 0.9f, 0.35f)},
      {"a board half off the screen", {1.5f, -6.0f, 4.0f, 3.0f}, Color(0.9f, 0.7f, 1.0f, 0.35f)},
      {"a dimmer inside a clip", {-3.0f, -5.0f, 6.0f, 10.0f}, Color(0.2f, 0.1f, 0.3f, 0.55f), {100.5f, 300.25f, 613, 777}},
      {"a panel wholly outside its clip", {-2.0f, -2.0f, 1.0f, 1.0f}, Color(1, 0, 0, 0.8f), {800, 1500, 100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    enum Mode { Bare, Stretched, Filled };
    // Draws one frame in the given mode and returns its pixels. The mode is captured by value
    // because the painter keeps the function after this call has returned.
    auto frame = [&](Mode mode) {
      painter.paint = [&, mode](DrawContext& ctx) {
        // 5.625 units at 192 pixels are 1080 pixels, so the noise covers the screen and wipes out
        // what the previous mode drew.
        Quad(ctx, background.get(), {-2.8125f, -5, 5.625f, 10}, Color::White());
        if (c.clip.width > 0) ctx.PushClipRect(c.clip);
        if (mode == Filled) ctx.FillRect(c.world, c.tint);
        if (mode == Stretched) Quad(ctx, white.get(), c.world, c.tint);
        if (c.clip.width > 0) ctx.PopClipRect();
      };
      Step();
      return ReadBack(1080, 1920).GetPixels32();
    };
    const std::vector<Color32> bare = frame(Bare), stretched = frame(Stretched), filled = frame(Filled);
    int differ = 0, worst = 0;
    for (size_t i = 0; i < filled.size(); ++i) {
      const Color32 a = stretched[i], b = filled[i];
      // The largest difference among the three colour channels; alpha is not compared.
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      differ += d > 0;
      worst = std::max(worst, d);
    }
    EXPECT_EQ(differ, 0) << "worst by " << worst;
    // And it is really there: the middle of what shows (on the screen, in the clip) has the tint
    // over the background; where nothing shows, nothing changed.
    Rect shown{540 + c.world.x * 192, 960 + c.world.y * 192, c.world.width * 192, c.world.height * 192};
    // The world rect is now in pixels from the lower left and is cut to the screen. The board at x
    // = 1.5, 4 wide, runs from 828 to 1596 and keeps 828 to 1080; from y = -192 to 384 it keeps 0
    // to 384, so the pixel looked at is (954, 192).
    shown = Intersect(shown, {0, 0, 1080, 1920});
    if (c.clip.width > 0) shown = Intersect(shown, c.clip);
    // The panel outside its clip spans x 156 to 348 while the clip starts at 800. There is no
    // middle pixel to look at, so the whole frame must equal the bare one.
    if (shown.width <= 0 || shown.height <= 0) {
      EXPECT_TRUE(filled == bare);
      continue;
    }
    // The middle is used because it lies away from edges that may cover a pixel partly.
    const int px = static_cast<int>(shown.x + shown.width / 2), py = static_cast<int>(shown.y + shown.height / 2);
    const Color32 under = bare[static_cast<size_t>(py) * 1080 + px], got = filled[static_cast<size_t>(py) * 1080 + px];
    // An opaque tint hides the background, so the expected colour is the tint alone.
    if (c.tint.a >= 1) {
      EXPECT_TRUE(Near(got, Color32::From(c.tint), 1));
    } else {
      const float a = c.tint.a;
      // Ordinary source-over blending: a black dimmer of alpha 0.6 over a channel of 200 leaves
      // 200 * 0.4 = 80. The tolerance of 2 allows for rounding in the background, the blend and
      // the expected value.
      EXPECT_TRUE(Near(got, Color32::From(Color(c.tint.r * a + under.r / 255.0f * (1 - a), c.tint.g * a + under.g / 255.0f * (1 - a),
                                                c.tint.b * a + under.b / 255.0f * (1 - a), 1)), 2));
    }
  }
}

// An opaque picture is copied without blending, which is cheaper and changes nothing; where a
// texel is clear or the picture is faded, what is under it still shows.
TEST_F(SolidFillTest, APictureOverTheSceneShowsWhatIsUnderItWhereverItIsNotOpaque) {
  MakeCamera();
  auto background = Noise(64, 64);
  auto& painter = GameObject::Create("Painter").AddComponent<Painter>();
  struct Case {
    const char* name;
    std::function<void(Texture2D&)> change;  // after the picture was drawn once, opaque
    float alpha;
    int clearX, clearY;  // a texel that ends up clear (-1: none)
  };
  const Case cases[] = {
      {"opaque", [](Texture2D&) {}, 1, -1, -1},
      {"opaque, faded", [](Texture2D&) {}, 0.5f, -1, -1},
      {"a hole punched in later", [](Texture2D& t) { t.SetPixel(5, 9, Color::Clear()); }, 1, 5, 9},
      {"cleared later", [](Texture2D& t) { t.Fill(Color::Clear()); }, 1, 20, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new picture for each case, so a hole or a clear from one case doesn't reach the next.
    auto picture = Noise(32, 32);
    // The picture sits texel for texel at (540, 960), 32 pixels a side (192 pixels a unit).
    const Rect at{0, 0, 32 / 192.0f, 32 / 192.0f};
    // Both kinds of frame start with the full-screen noise, so they differ only where the picture
    // is.
    auto frame = [&](bool withPicture) {
      painter.paint = [&, withPicture](DrawContext& ctx) {
        Quad(ctx, background.get(), {-2.8125f, -5, 5.625f, 10}, Color::White());
        if (withPicture) Quad(ctx, picture.get(), at, Color(1, 1, 1, c.alpha));
      };
      Step();
      return ReadBack(1080, 1920).GetPixels32();
    };
    const std::vector<Color32> bare = frame(false);
    // Draws the picture while it is still opaque. Without this frame the later cases would not
    // show that a texture once taken as opaque is looked at again after it changes.
    frame(true);
    c.change(*picture);
    picture->Apply();
    const std::vector<Color32> drawn = frame(true);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        // The picture's texel (x, y) lands on screen pixel (540 + x, 960 + y), with rows counted
        // from the bottom.
        const size_t i = static_cast<size_t>(960 + y) * 1080 + 540 + x;
        const Color32 texel = picture->GetPixel32(x, y), under = bare[i];
        // Texel alpha and quad alpha multiply. An opaque texel of 200 faded by 0.5 over 100 gives
        // 100 + 50 + 0.5, cut to 150; a clear texel gives the background whatever the fade.
        const float a = texel.a / 255.0f * c.alpha;
        const Color32 want{static_cast<uint8_t>(texel.r * a + under.r * (1 - a) + 0.5f),
                           static_cast<uint8_t>(texel.g * a + under.g * (1 - a) + 0.5f),
                           static_cast<uint8_t>(texel.b * a + under.b * (1 - a) + 0.5f), 255};
        ASSERT_TRUE(Near(drawn[i], want, 2)) << "at " << x << ", " << y;
      }
    }
    if (c.clearX >= 0) {
      const size_t i = static_cast<size_t>(960 + c.clearY) * 1080 + 540 + c.clearX;
      // A clear texel must leave the background exactly as it was, so no tolerance is given here.
      EXPECT_EQ(drawn[i], bare[i]);
    }
  }
}

// The camera's clear is left out only where an opaque picture covers all of it; wherever the
// first thing drawn leaves the screen showing, the clear colour is there, not the last frame.
TEST_F(SolidFillTest, TheCameraClearShowsWhereverTheFirstPictureLeavesTheScreenVisible) {
  const Color32 clear{200, 30, 40, 255};
  MakeCamera({0, 0, -10}, clear.ToColor());
  auto picture = Noise(64, 64);
  auto& painter = GameObject::Create("Painter").AddComponent<Painter>();
  // The world rect of the whole screen: 1080 / 192 = 5.625 wide and 10 high, centred on the
  // camera.
  const Rect screen{-2.8125f, -5, 5.625f, 10};
  struct Case {
    const char* name;
    std::function<void(DrawContext&)> paint;
    // Whether the frame's recorded calls must contain a clear. A see-through picture needs one
    // even though it covers the screen, because the previous frame would otherwise mix into it.
    bool clears;
    int x, y;  // a pixel that shows the clear colour (-1: none does)
  };
  const Case cases[] = {
      {"an opaque picture over the screen", [&](DrawContext& ctx) { Quad(ctx, picture.get(), screen, Color::White()); },
       false, -1, -1},
      {"an opaque picture over part of it",
       [&](DrawContext& ctx) { Quad(ctx, picture.get(), {-2.8125f, -5, 5.625f, 9}, Color::White()); }, true, 500, 1900},
      {"a see-through picture over the screen",
       [&](DrawContext& ctx) { Quad(ctx, picture.get(), screen, Color(1, 1, 1, 0.5f)); }, true, -1, -1},
      {"a clipped picture over the screen",
       [&](DrawContext& ctx) {
         // The clip keeps the lower 1000 rows, so the pixel at (20, 1500) lies above the picture
         // and has to show the clear colour.
         ctx.PushClipRect({0, 0, 1080, 1000});
         Quad(ctx, picture.get(), screen, Color::White());
         ctx.PopClipRect();
       },
       true, 20, 1500},
      {"a fill first", [&](DrawContext& ctx) { ctx.FillRect({0, 0, 1, 1}, Color(0, 0, 1, 1)); }, true, 10, 10},
      {"nothing", [](DrawContext&) {}, true, 10, 10},
  };
  Renderer& r = *Renderer::Current();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Last frame: green all over.
    painter.paint = [&](DrawContext& ctx) { ctx.FillRect(screen, Color(0, 1, 0, 1)); };
    // Leaves pure green in the target, so a pixel that the next frame neither clears nor paints
    // can be recognised.
    r.RenderFrame();
    painter.paint = c.paint;
    std::vector<SdlCall> calls;
    // Recording starts after the green frame, so a clear made for that one is not counted.
    SdlDrawContext::RecordInto(&calls);
    r.RenderFrame();
    SdlDrawContext::RecordInto(nullptr);
    const std::vector<Color32> got = ReadBack(1080, 1920).GetPixels32();
    const bool cleared = std::any_of(calls.begin(), calls.end(), [](const SdlCall& k) { return k.kind == SdlCall::Clear; });
    EXPECT_EQ(cleared, c.clears);
    if (c.x >= 0) {
      EXPECT_EQ(got[static_cast<size_t>(c.y) * 1080 + c.x], clear);
    }
    // Catches stale pixels anywhere on the screen, not just at the one sampled above.
    EXPECT_EQ(std::count(got.begin(), got.end(), Color32{0, 255, 0, 255}), 0) << "the last frame shows through";
  }
}

// The table covers both pixel formats and the edges of the rule: one differing pixel, alpha just
// below full (0.99 is 252 of 255, not opaque) and a texture without pixels, which counts as not
// solid. The second part changes one texture again and again to show that the answer follows the
// pixels.
TEST(SolidTexture, KnowsWhenEveryPixelIsOneOpaqueColourAndForgetsWhenChanged) {
  struct Case {
    const char* name;
    int w, h;
    TextureFormat format;
    std::function<void(Texture2D&)> paint;
    bool solid;
    Color32 colour;
  };
  const Case cases[] = {
      {"white 8 x 8", 8, 8, TextureFormat::ARGB32, [](Texture2D& t) { t.Fill(Color::White()); }, true, {255, 255, 255, 255}},
      {"one colour, large", 300, 200, TextureFormat::ARGB32, [](Texture2D& t) { t.Fill(Color::FromBytes(10, 20, 30)); },
       true, {10, 20, 30, 255}},
      {"one colour, not opaque", 8, 8, TextureFormat::ARGB32, [](Texture2D& t) { t.Fill(Color(1, 1, 1, 0.99f)); }, false, {}},
      {"the last pixel differs", 8, 8, TextureFormat::ARGB32,
       [](Texture2D& t) {
         t.Fill(Color::White());
         t.SetPixel(7, 7, Color::FromBytes(255, 255, 254));
       },
       false, {}},
      {"clear", 8, 8, TextureFormat::ARGB32, [](Texture2D&) {}, false, {}},
      {"an opaque mask", 4, 4, TextureFormat::Alpha8, [](Texture2D& t) { t.Fill(Color::White()); }, true, {255, 255, 255, 255}},
      {"a mask with a hole", 4, 4, TextureFormat::Alpha8,
       [](Texture2D& t) {
         t.Fill(Color::White());
         t.SetPixel(1, 2, Color::Clear());
       },
       false, {}},
      {"empty", 0, 0, TextureFormat::ARGB32, [](Texture2D&) {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture2D t(c.w, c.h, c.format);
    c.paint(t);
    t.Apply();
    // A start value that no case expects, so a solid answer that left the colour unwritten would
    // fail.
    Color32 got{1, 2, 3, 4};
    EXPECT_EQ(t.IsSolidOpaque(&got), c.solid);
    if (c.solid) {
      EXPECT_EQ(got, c.colour);
    }
  }
  // A change shows after its Apply, as on screen.
  Texture2D t(8, 8);
  t.Fill(Color::White());
  t.Apply();
  ASSERT_TRUE(t.IsSolidOpaque());
  t.SetPixel(3, 3, Color::Black());
  t.Apply();
  EXPECT_FALSE(t.IsSolidOpaque());
  // Putting the pixel back makes the texture solid again: the answer is worked out from the
  // current pixels, not just switched off by a change.
  t.SetPixel(3, 3, Color::White());
  t.Apply();
  EXPECT_TRUE(t.IsSolidOpaque());
  // A texture moved into another does not keep the other's answer.
  Texture2D other(8, 8);
  other.Fill(Color::Black());
  other.Apply();
  ASSERT_TRUE(other.IsSolidOpaque());
  Texture2D striped(8, 8);
  striped.SetPixel(0, 0, Color::White());
  striped.Apply();  // the same version number as `other`
  // With equal version numbers, an answer remembered by version alone would look current after the
  // move, and the black texture's "solid" would be given for the striped one.
  other = std::move(striped);
  EXPECT_FALSE(other.IsSolidOpaque());
}

}  // namespace
