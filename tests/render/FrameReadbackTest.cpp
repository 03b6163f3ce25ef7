#include <cmath>
// What the cameras draw, read back: positions, rows bottom-up, colours, order, layers, clips.
#include <memory>

#include "platform/render/DrawContext.h"
#include "render/RenderFixture.h"

using namespace sc;
using sctest::RenderTest;

namespace {
const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};
const Color32 kBlack{0, 0, 0, 255};

class FrameReadbackTest : public RenderTest {};

TEST_F(FrameReadbackTest, QuadInTheLowerHalfLandsInTheLowRows) {
  struct Case {
    const char* name;
    bool intoTexture;
    int w, h;
    Color background;
  };
  const Case cases[] = {
      {"screen", false, 1080, 1920, Color::Black()},
      {"render texture, clear background", true, 108, 192, Color(0.2f, 0.4f, 0.6f, 0.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    Camera& cam = MakeCamera({0, 0, -10}, c.background);
    MakeSprite("quad", kRed, {0, -2.5f, 0});
    std::shared_ptr<RenderTexture> rt;
    if (c.intoTexture) {
      rt = std::make_shared<RenderTexture>(c.w, c.h, 24);
      cam.targetTexture = rt;
      cam.Render();
    }
    RenderTexture::SetActive(rt.get());
    Texture2D got = ReadBack(c.w, c.h);
    RenderTexture::SetActive(nullptr);
    // y = -2.5 is a quarter of the way up; the same spot mirrored is empty.
    EXPECT_TRUE(Near(got.GetPixel32(c.w / 2, c.h / 4), kRed));
    EXPECT_TRUE(Near(got.GetPixel32(c.w / 2, 3 * c.h / 4), Color32::From(c.background)));
    // The quad is one unit: its edge sits half a unit from its centre.
    const float pxPerUnit = c.h / 10.0f;
    EXPECT_TRUE(Near(got.GetPixel32(c.w / 2 + static_cast<int>(pxPerUnit * 0.4f), c.h / 4), kRed));
    EXPECT_TRUE(Near(got.GetPixel32(c.w / 2 + static_cast<int>(pxPerUnit * 0.6f), c.h / 4), Color32::From(c.background)));
  }
}

TEST_F(FrameReadbackTest, ColourTintsTheTexture) {
  MakeCamera();
  auto& sr = MakeSprite("tinted", {200, 100, 50, 255}, {0, 0, 0});
  sr.color = Color(1, 0.5f, 1, 1);
  Texture2D got = ReadBack(1080, 1920);
  EXPECT_TRUE(Near(got.GetPixel32(540, 960), {200, 50, 50, 255}, 3));
}

TEST_F(FrameReadbackTest, HeadlessDrawsOnlyTheFramesLookedAt) {
  MakeCamera();
  MakeSprite("quad", kRed, {0, 0, 0});
  Renderer& r = *Renderer::Current();
  Advance(5.0);
  EXPECT_EQ(r.framesDrawn(), 0);
  Texture2D first = ReadBack(1080, 1920);
  EXPECT_EQ(r.framesDrawn(), 1);
  ReadBack(4, 4);  // same frame: already drawn
  EXPECT_EQ(r.framesDrawn(), 1);
  Step();
  ReadBack(4, 4);
  EXPECT_EQ(r.framesDrawn(), 2);
  EXPECT_TRUE(Near(first.GetPixel32(540, 960), kRed));
}

TEST_F(FrameReadbackTest, SortingOrderDepthAndCullingMask) {
  struct Sprite {
    Color32 color;
    int order;
    float z;
    int layer;
  };
  struct Case {
    const char* name;
    std::vector<Sprite> sprites;  // in creation order
    uint32_t cullingMask;
    Color32 centre;
  };
  const Case cases[] = {
      {"higher order on top, created first", {{kGreen, 1, 0, 0}, {kRed, 0, 0, 0}}, ~0u, kGreen},
      {"same order: the nearer one on top", {{kRed, 0, 0, 0}, {kGreen, 0, 1, 0}}, ~0u, kRed},
      {"same order and depth: the later one", {{kRed, 0, 0, 0}, {kBlue, 0, 0, 0}}, ~0u, kBlue},
      {"layer left out of the mask", {{kGreen, 0, 0, 0}, {kBlue, 10, 0, 5}}, ~(1u << 5), kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    Camera& cam = MakeCamera();
    cam.cullingMask = c.cullingMask;
    for (const Sprite& s : c.sprites) MakeSprite("s", s.color, {0, 0, s.z}, 1, s.layer).SetSortingOrder(s.order);
    Step();
    EXPECT_TRUE(Near(ReadBack(1080, 1920).GetPixel32(540, 960), c.centre));
  }
}

// A canvas-like layer: draws after the world, in world units, clipped in screen pixels.
class ClippedLayer : public RenderLayer {
 public:
  ClippedLayer() { Register(this); }
  ~ClippedLayer() override { Unregister(this); }
  void RenderWith(Camera& /*camera*/, DrawContext& ctx) override {
    ctx.PushClipRect({0, 0, 540, 960});  // the lower-left quarter of the screen
    const Vec2 corners[4] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ctx.DrawQuad(nullptr, corners, uvs, Color::White());
    ctx.PopClipRect();
  }
  int renderOrder() const override { return 0; }
};

TEST_F(FrameReadbackTest, RenderLayersDrawOverTheWorldInsideTheirClip) {
  MakeCamera();
  MakeSprite("world", kRed, {0, 0, 0}, 20);  // fills the view
  ClippedLayer layer;
  Texture2D got = ReadBack(1080, 1920);
  EXPECT_TRUE(Near(got.GetPixel32(100, 100), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(got.GetPixel32(100, 1800), kRed));
  EXPECT_TRUE(Near(got.GetPixel32(1000, 100), kRed));
}

}  // namespace

namespace {
TEST_F(FrameReadbackTest, FilteredEdgesFadeWithoutADarkFringe) {
  MakeCamera({0, 0, -10}, Color::White());
  auto tex = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, Color(1, 0, 0, 1));  // left half red, right half clear black
  tex->Apply();
  auto& go = GameObject::Create("edge");
  go.AddComponent<SpriteRenderer>().sprite = Sprite::Create(tex, {0, 0, 4, 4}, {0.5f, 0.5f}, 0.5f);  // 8 units wide
  Texture2D got = ReadBack(1080, 1920);
  int minRed = 255, faded = 0;
  for (int x = 540 - 300; x < 540 + 300; ++x) {
    const Color32 c = got.GetPixel32(x, 960);
    minRed = std::min<int>(minRed, c.r);
    faded += c.g > 20 && c.g < 235;
  }
  EXPECT_GT(faded, 10) << "no filtering across the edge";
  EXPECT_GE(minRed, 250) << "the edge darkened towards black";
}
}  // namespace

namespace {
TEST_F(FrameReadbackTest, PicturesTallerThanOneUploadKeepEveryRowInPlace) {
  // Pictures go to the renderer in bands of rows: each row must land where it belongs, for a
  // new picture and for a changed block that spans bands and starts off the bands' grid.
  Install(600, 300);
  MakeCamera();
  auto tex = std::make_shared<Texture2D>(600, 300);
  auto colourAt = [](int x, int y, int shift) {
    return Color32{static_cast<uint8_t>(y), static_cast<uint8_t>((x + shift) & 255), static_cast<uint8_t>(y / 2 + x / 5),
                   255};
  };
  auto paint = [&](RectInt block, int shift) {
    for (int y = block.y; y < block.y + block.height; ++y)
      for (int x = block.x; x < block.x + block.width; ++x) tex->SetPixel(x, y, colourAt(x, y, shift).ToColor());
    tex->Apply();
  };
  tex->filterMode = FilterMode::Point;
  paint(tex->bounds(), 0);
  auto& go = GameObject::Create("picture");
  go.AddComponent<SpriteRenderer>().sprite = Sprite::Create(tex, {0, 0, 600, 300}, {0.5f, 0.5f}, 30);  // the screen
  struct Case {
    const char* name;
    RectInt changed;
  };
  const Case cases[] = {{"the whole picture, new", {}}, {"a block over several bands", {37, 11, 501, 277}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.changed.empty()) paint(c.changed, 100);
    Renderer::Current()->RenderFrame();
    Texture2D got = ReadBack(600, 300);
    int wrong = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 600; ++x) {
        const bool moved = !c.changed.empty() && RectInt::Intersect(c.changed, {x, y, 1, 1}) == RectInt{x, y, 1, 1};
        wrong += !(got.GetPixel32(x, y) == colourAt(x, y, moved ? 100 : 0));
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(FrameReadbackTest, FlipsMirrorThePicture) {
  // A texture with a red lower-left quarter; flips move it to the other corners.
  auto tex = std::make_shared<Texture2D>(8, 8);
  tex->Fill(Color(0, 0, 1, 1));
  tex->SetPixels(0, 0, 4, 4, std::vector<Color>(16, Color(1, 0, 0, 1)));
  tex->filterMode = FilterMode::Point;
  tex->Apply();
  struct Case {
    bool flipX, flipY;
    float rotation;  // a turned sprite goes through triangles, an upright one may not
    int redX, redY;  // which screen quadrant around the centre holds the red corner (-1 / +1)
  };
  const Case cases[] = {{false, false, 0, -1, -1}, {true, false, 0, 1, -1}, {false, true, 0, -1, 1},
                        {true, true, 0, 1, 1},     {false, false, 180, 1, 1}, {true, false, 180, -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY << " rotation " << c.rotation);
    Engine::Reset();
    MakeCamera();
    auto& go = GameObject::Create("flipped");
    go.transform().SetRotation(c.rotation);
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = Sprite::Create(tex, {0, 0, 8, 8}, {0.5f, 0.5f}, 4);  // 2 units, 384 px
    sr.flipX = c.flipX;
    sr.flipY = c.flipY;
    Step();
    Texture2D got = ReadBack(1080, 1920);
    EXPECT_TRUE(Near(got.GetPixel32(540 + c.redX * 96, 960 + c.redY * 96), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(got.GetPixel32(540 - c.redX * 96, 960 - c.redY * 96), {0, 0, 255, 255}));
  }
}
}  // namespace

// SDL's software renderer maps a texture wrongly over large triangles; a big turned
// picture (a pop-up frame: 900 x 1100 with clear margins) must still show each part where it belongs.
TEST_F(FrameReadbackTest, LargeTurnedPictureKeepsEveryQuarterInPlace) {
  MakeCamera();
  constexpr int kW = 900, kH = 1100, kMargin = 40;
  auto tex = std::make_shared<Texture2D>(kW, kH);
  std::vector<Color32> px(static_cast<size_t>(kW) * kH, Color32{0, 0, 0, 0});
  const Color32 quarter[4] = {kRed, Color32{0, 255, 0, 255}, Color32{0, 0, 255, 255}, Color32{255, 255, 255, 255}};
  for (int y = kMargin; y < kH - kMargin; ++y)
    for (int x = kMargin; x < kW - kMargin; ++x)
      px[static_cast<size_t>(y) * kW + x] = quarter[(y >= kH / 2) * 2 + (x >= kW / 2)];
  tex->SetPixels32(px);
  tex->Apply();
  auto& go = GameObject::Create("big");
  go.transform().SetLocalRotation(-6);
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.sprite = Sprite::Create(tex, {0, 0, kW, kH}, {0.5f, 0.5f}, 192);  // one texel a pixel
  Texture2D got = ReadBack(1080, 1920);
  const float r = -6 * 3.14159265f / 180;
  for (int q = 0; q < 4; ++q) {
    for (float f : {0.3f, 0.8f}) {  // near the middle and out towards the corner
      const float lx = (q % 2 ? 1 : -1) * f * (kW / 2 - kMargin), ly = (q >= 2 ? 1 : -1) * f * (kH / 2 - kMargin);
      const float sx = 540 + lx * std::cos(r) - ly * std::sin(r), sy = 960 + lx * std::sin(r) + ly * std::cos(r);
      EXPECT_TRUE(Near(got.GetPixel32(static_cast<int>(sx), static_cast<int>(sy)), quarter[q], 8))
          << "quarter " << q << " at " << f;
    }
  }
}
