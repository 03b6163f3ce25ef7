// Images of one opaque colour (or none) drawn upright become filled rectangles; anything else
// stays textured triangles.
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "support/RecordingDrawContext.h"
#include "ui/UiFixture.h"

using namespace sc;
using sctest::RecordingDrawContext;
using sctest::UiTest;

namespace {

// Checks when an image reaches the draw context as a plain filled rectangle and when as textured
// triangles. SpriteOf and Solid build small 8 × 8 sprites, the tests put them on a panel, and
// Frame records what the camera draws. The fill's colour and rectangle are then compared with
// worked values or with the textured quad of the same image. Pixel edits are followed by Apply
// before a frame is recorded.
std::shared_ptr<Sprite> SpriteOf(std::function<void(Texture2D&)> paint) {
  auto t = std::make_shared<Texture2D>(8, 8);
  paint(*t);
  t->Apply();
  return Sprite::Create(t);
}
std::shared_ptr<Sprite> Solid(Color c) {
  return SpriteOf([c](Texture2D& t) { t.Fill(c); });
}

class ImageFillTest : public UiTest {
 protected:
  // Each call renders anew into a local recorder and returns a copy of its draws, so an earlier
  // result stays usable after the image changes and another frame is recorded.
  std::vector<RecordingDrawContext::Draw> Frame() {
    RecordingDrawContext rec(*camera);
    rec.DrawFrame(*camera);
    return rec.draws;
  }
};

TEST_F(ImageFillTest, SolidUprightImagesAreFilledRectsOfTheTintedColour) {
  struct Case {
    const char* name;
    std::shared_ptr<Sprite> sprite;
    // Multiplied into the sprite's colour channel by channel: (200, 100, 50) under (1, 0.5, 1, 1)
    // gives (200, 50, 50, 255), and an alpha of 0.6 over opaque white gives 0.6 × 255 = 153.
    Color tint;
    std::function<void(Image&)> setup;
    bool fill;
    // Left empty and not read when fill is false.
    Color32 expect;  // the fill's colour
  };
  auto none = [](Image&) {};
  const Case cases[] = {
      {"a white square as a dimmer", Solid(Color::White()), Color(0, 0, 0, 0.6f), none, true, {0, 0, 0, 153}},
      {"a coloured square, tinted", Solid(Color::FromBytes(200, 100, 50)), Color(1, 0.5f, 1, 1), none, true,
       {200, 50, 50, 255}},
      {"no sprite: a plain rectangle", nullptr, Color::FromBytes(51, 102, 153), none, true, {51, 102, 153, 255}},
      {"mirrored", Solid(Color::White()), Color::White(),
       [](Image& i) { i.transform().SetLocalScale({-1, 1, 1}); }, true, {255, 255, 255, 255}},
      {"one pixel of another colour",
       SpriteOf([](Texture2D& t) {
         t.Fill(Color::White());
         // Five steps in the blue channel of a single pixel are enough to make the picture count
         // as not solid.
         t.SetPixel(3, 4, Color::FromBytes(255, 255, 250));
       }),
       Color::White(), none, false, {}},
      {"one pixel not opaque",
       SpriteOf([](Texture2D& t) {
         t.Fill(Color::White());
         // The colour matches the rest and only the alpha differs, so a test on red, green and
         // blue alone would miss it.
         t.SetPixel(7, 0, Color(1, 1, 1, 0.5f));
       }),
       Color::White(), none, false, {}},
      {"turned", Solid(Color::White()), Color::White(), [](Image& i) { i.transform().SetLocalRotation(30); },
       false, {}},
      {"a radial fill", Solid(Color::White()), Color::White(),
       [](Image& i) {
         i.type = Image::Type::Filled;
         i.fillAmount = 0.4f;
       },
       false, {}},
  };
  // The same image with a picture that is not solid: where its quad lands.
  auto noisy = SpriteOf([](Texture2D& t) {
    // The colour changes with both x and y, up to 7 × 30 = 210, which still fits in a byte.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) t.SetPixel(x, y, Color::FromBytes(x * 30, y * 30, 7));
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image& img = Panel(c.name, *canvasObj, {-123.5f, 77.25f}, {301, 199});
    img.color = c.tint;
    c.setup(img);
    img.sprite = c.sprite;
    const auto draws = Frame();
    // One draw is expected because the panels of the earlier cases were switched off at the end of
    // their rounds.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].fill, c.fill);
    if (c.fill) {
      EXPECT_EQ(Color32::From(draws[0].color), c.expect);
      // Only the sprite is swapped, so position, size and scale stay as they were and the textured
      // quad gives the area that the fill has to cover.
      img.sprite = noisy;
      const auto textured = Frame();
      ASSERT_EQ(textured.size(), 1u);
      ASSERT_FALSE(textured[0].fill);
      // Starting from inverted extremes, the loop takes the bounding box of the vertices. The box
      // does not depend on vertex order, so it also serves the mirrored image, whose x scale is
      // -1.
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const DrawVertex& v : textured[0].vertices) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
      }
      const Rect r = draws[0].rect;
      EXPECT_NEAR(r.x, x0, 1e-4f);
      EXPECT_NEAR(r.y, y0, 1e-4f);
      EXPECT_NEAR(r.x + r.width, x1, 1e-4f);
      EXPECT_NEAR(r.y + r.height, y1, 1e-4f);
    } else {
      // Reached only by cases that have a sprite; the case with a null sprite expects a fill.
      EXPECT_EQ(draws[0].texture, c.sprite->texture.get());
    }
    img.gameObject().SetActive(false);
  }
}

TEST_F(ImageFillTest, HorizontalAndVerticalFillsCutTheRectangle) {
  Image& bar = Panel("Bar", *canvasObj, {0, 0}, {400, 100});
  bar.sprite = Solid(Color::White());
  bar.type = Image::Type::Filled;
  // Measured before the amount is reduced, so the expected cuts below are fractions of a rectangle
  // in the recorder's own coordinates. It also shows that the Filled type by itself does not rule
  // out a plain fill.
  const auto whole = Frame();
  ASSERT_EQ(whole.size(), 1u);
  ASSERT_TRUE(whole[0].fill);
  const Rect r = whole[0].rect;
  bar.fillAmount = 0.25f;
  struct Case {
    Image::FillMethod method;
    // Origin 0 keeps the part at the low edge of the axis and origin 1 the part at the high edge.
    // With an amount of 0.25 the latter starts at 1 - 0.25 = 0.75 of the length.
    int origin;
    Rect expect;
  } cases[] = {
      {Image::FillMethod::Horizontal, 0, {r.x, r.y, r.width / 4, r.height}},
      {Image::FillMethod::Horizontal, 1, {r.x + r.width * 0.75f, r.y, r.width / 4, r.height}},
      {Image::FillMethod::Vertical, 0, {r.x, r.y, r.width, r.height / 4}},
      {Image::FillMethod::Vertical, 1, {r.x, r.y + r.height * 0.75f, r.width, r.height / 4}},
  };
  for (const auto& c : cases) {
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    const auto draws = Frame();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_TRUE(draws[0].fill);
    EXPECT_NEAR(draws[0].rect.x, c.expect.x, 1e-4f);
    EXPECT_NEAR(draws[0].rect.y, c.expect.y, 1e-4f);
    EXPECT_NEAR(draws[0].rect.width, c.expect.width, 1e-4f);
    EXPECT_NEAR(draws[0].rect.height, c.expect.height, 1e-4f);
  }
}

// Whether a picture is solid must be judged again after Apply, in both directions: one black pixel
// ends the fill, and repainting the whole texture in one colour brings it back with the new
// colour. A result kept from the first draw would fail here.
TEST_F(ImageFillTest, APictureRepaintedAfterItsFirstDrawIsDrawnAsItNowIs) {
  Image& img = Panel("Panel", *canvasObj, {0, 0}, {200, 200});
  img.sprite = Solid(Color::White());
  ASSERT_TRUE(Frame()[0].fill);
  img.sprite->texture->SetPixel(0, 0, Color::Black());
  img.sprite->texture->Apply();
  EXPECT_FALSE(Frame()[0].fill);
  img.sprite->texture->Fill(Color::FromBytes(10, 20, 30));
  img.sprite->texture->Apply();
  const auto draws = Frame();
  ASSERT_TRUE(draws[0].fill);
  EXPECT_EQ(Color32::From(draws[0].color), (Color32{10, 20, 30, 255}));
}

}  // namespace
