// Art from files: decoded when first drawn or read, one copy once the renderer has it, gone
// when nothing holds it, and brought in over a few frames when a frame is shown live.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderFixture.h"
#include "platform/render/PngFile.h"
#include "platform/render/Resources.h"
#include "platform/render/SdlDrawContext.h"
#include "support/TempDir.h"

using namespace sc;

namespace {

// Each test writes single-colour PNGs into its own folder, places them as sprites, draws frames
// and compares screen pixels with what the textures and the resource cache report about memory.
// Place loads art and sizes it to one unit, and DrawAndLook renders a frame before reading one
// pixel, so calling it counts as drawing. The tests share static state in Resources and Texture2D,
// which the fixture resets around each one. ReleaseUploadedPixels is called by hand wherever a
// test needs memory given up, and WaitForBackgroundDecoding wherever a result would otherwise hang
// on thread timing.
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kMagenta{255, 0, 255, 255};

// A sprite drawn inside a clip, the way a scrolling strip draws its items.
class ClippedSprite : public SpriteRenderer {
 public:
  Rect clip;  // screen pixels
  void Draw(DrawContext& ctx) override {
    // The clip is pushed and popped around the base draw, so it limits this sprite alone and not
    // what is drawn after it.
    ctx.PushClipRect(clip);
    SpriteRenderer::Draw(ctx);
    ctx.PopClipRect();
  }
};

// A see-through panel: drawn twice over, it would come out darker.
class Panel : public Component, public Drawable {
 public:
  void Draw(DrawContext& ctx) override { ctx.FillRect({-1, -4, 2, 1}, Color(1, 1, 1, 0.5f)); }
  // Drawing depends on this registration, and OnDisable undoes it so that a disabled panel is not
  // left registered.
  void OnEnable() override { RegisterWorld(this, this); }
  void OnDisable() override { UnregisterWorld(this); }
};

class ArtLoadingTest : public sctest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Tests reuse names such as "red" and "jar" for different files, so the path is pointed at
    // this test's folder and the cache emptied before anything loads.
    Resources::SetSearchPath({art_.path()});
    Resources::ClearCache();
  }
  void TearDown() override {
    // Deferred drawing is static and would outlast the test; left on, it would make a later test's
    // first frame miss its art.
    Texture2D::SetDeferredDrawing(false);
    Resources::ClearCache();
    RenderTest::TearDown();
  }
  void WritePng(const std::string& name, int w, int h, Color32 c) {
    std::string error;
    // A failed ASSERT returns only from this helper, so the test body still runs on. The cast
    // makes the pixel count a size_t product before it can overflow an int.
    ASSERT_TRUE(PngFile::Write(art_.File(name + ".png"), w, h, std::vector<Color32>(static_cast<size_t>(w) * h, c),
                               error))
        << error;
  }
  /// A 1-unit square of file art at `pos` (the camera shows 10 units up and down).
  static SpriteRenderer& Place(const std::string& art, Vec3 pos, int order = 0) {
    auto& go = GameObject::Create(art);
    go.transform().SetPosition(pos);
    auto& sr = go.AddComponent<SpriteRenderer>();
    auto tex = Resources::LoadTexture(art);
    // Pixels per unit equals the width, so the art is one unit wide whatever its size: 16 x 16
    // gives a unit square, 32 x 16 gives 1 by 0.5. Asking for the size does not decode the file.
    sr.sprite = Sprite::Create(tex, {0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                               {0.5f, 0.5f}, static_cast<float>(tex->width()));
    sr.SetSortingOrder(order);
    return sr;
  }
  /// Draws a new frame and reads the screen pixel at a world point.
  static Color32 DrawAndLook(Vec2 world) {
    Renderer::Current()->RenderFrame();
    const Vec3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    std::vector<Color32> px;
    EXPECT_TRUE(Renderer::Current()->ReadPixels(nullptr, {static_cast<int>(s.x), static_cast<int>(s.y), 1, 1}, px));
    // A failed read has already been reported by the EXPECT; the default colour only avoids
    // indexing an empty vector.
    return px.empty() ? Color32{} : px[0];
  }
  static const Resources::ArtEntry* Entry(const std::vector<Resources::ArtEntry>& art, const std::string& name) {
    // The result points into the caller's vector, so the vector must outlive it. Null means that
    // no loaded art has that name.
    for (const auto& e : art)
      if (e.name == name) return &e;
    return nullptr;
  }
  sctest::TempDir art_;
};

TEST_F(ArtLoadingTest, LoadingReadsOnlyTheSizeAndAReadDecodesThePixels) {
  WritePng("jar", 6, 3, kRed);
  auto jar = Resources::LoadSprite("jar");
  ASSERT_TRUE(jar && jar->texture);
  const Texture2D& t = *jar->texture;
  EXPECT_EQ(t.width(), 6);
  EXPECT_EQ(t.height(), 3);
  EXPECT_EQ(jar->rect, (Rect{0, 0, 6, 3}));
  EXPECT_FALSE(t.pixelsLoaded());
  EXPECT_EQ(t.pixelBytes(), 0u);
  EXPECT_FALSE(t.readable());
  // (5, 2) is the last column and row of the 6 x 3 picture. This read is what triggers the decode,
  // after which 6 * 3 * 4 = 72 bytes are held.
  EXPECT_EQ(t.GetPixel32(5, 2), kRed);
  EXPECT_TRUE(t.pixelsLoaded());
  EXPECT_FALSE(t.IsStandIn());
  EXPECT_EQ(t.pixelBytes(), 6u * 3 * 4);
  EXPECT_TRUE(t.readable()) << "art something reads keeps its pixels";
}

TEST_F(ArtLoadingTest, DrawnArtLetsGoOfItsPixelsAndIsDecodedAgainOnlyWhenRead) {
  WritePng("red", 16, 16, kRed);
  auto& sr = Place("red", {0, 0, 0});
  MakeCamera();
  const Texture2D& t = *sr.sprite->texture;
  EXPECT_TRUE(Near(DrawAndLook({0, 0}), kRed));
  ASSERT_TRUE(t.pixelsLoaded()) << "drawing decoded it";
  Resources::ReleaseUploadedPixels();
  EXPECT_FALSE(t.pixelsLoaded()) << "the renderer's copy is the only one";
  // The list is kept in a local because the entry found below points into it.
  const auto art = Resources::LoadedArt();
  const auto* e = Entry(art, "red");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->pixelBytes, 0u);
  EXPECT_EQ(e->rendererBytes, 16u * 16 * 4);

  EXPECT_TRUE(Near(DrawAndLook({0, 0}), kRed)) << "drawn again from the renderer's copy";
  EXPECT_FALSE(t.pixelsLoaded()) << "not decoded again to be drawn";

  // Reading differs from drawing: it marks the art as readable, so the release that follows must
  // leave the pixels alone, unlike the one after the first draw.
  EXPECT_EQ(t.GetPixel32(3, 3), kRed) << "a read decodes the file again";
  Resources::ReleaseUploadedPixels();
  EXPECT_TRUE(t.pixelsLoaded()) << "what was read stays readable";
}

TEST_F(ArtLoadingTest, ArtChangedInCodeKeepsItsPixelsAndShowsTheChange) {
  WritePng("red", 16, 16, kRed);
  auto& sr = Place("red", {0, 0, 0});
  MakeCamera();
  EXPECT_TRUE(Near(DrawAndLook({0, 0}), kRed));
  Resources::ReleaseUploadedPixels();
  Texture2D& t = *sr.sprite->texture;
  // The pixels were just released, so the change starts from art held only by the renderer. Once
  // changed, the file no longer matches, and dropping the pixels would lose the blue for good.
  t.Fill(Color(0, 0, 1));
  t.Apply();
  EXPECT_TRUE(t.file().empty()) << "it no longer follows its file";
  EXPECT_TRUE(Near(DrawAndLook({0, 0}), kBlue));
  Resources::ReleaseUploadedPixels();
  EXPECT_TRUE(t.pixelsLoaded()) << "nothing to decode it from again";
  EXPECT_EQ(t.GetPixel32(0, 0), kBlue);
}

TEST_F(ArtLoadingTest, ArtNothingShowsIsNotDecoded) {
  WritePng("red", 16, 16, kRed);
  WritePng("blue", 16, 16, kBlue);
  // Three sprites go unseen for different reasons: one outside the camera's view, one with zero
  // alpha, one wholly outside its clip.
  auto& off = Place("red", {20, 0, 0});  // the camera sees x within about ±5.6
  auto& clear = Place("blue", {0, 0, 0});
  clear.color = Color(1, 1, 1, 0);
  WritePng("green", 16, 16, {0, 255, 0, 255});
  auto& go = GameObject::Create("clipped");
  go.transform().SetPosition({0, 2, 0});
  auto& clipped = go.AddComponent<ClippedSprite>();
  clipped.sprite = Sprite::Create(Resources::LoadTexture("green"), {0, 0, 16, 16}, {0.5f, 0.5f}, 16);
  // At 192 pixels a unit, a sprite centred on y = 2 covers rows 1248 to 1440 from the bottom, well
  // above the clip's top at 400.
  clipped.clip = {0, 0, 1080, 400};  // the bottom of the screen; the sprite is above the middle
  MakeCamera();
  EXPECT_TRUE(Near(DrawAndLook({0, 0}), kBlack));
  EXPECT_TRUE(Near(DrawAndLook({0, 2}), kBlack));
  for (const SpriteRenderer* sr : {&off, &clear, static_cast<SpriteRenderer*>(&clipped)}) {
    EXPECT_FALSE(sr->sprite->texture->pixelsLoaded()) << sr->gameObject().name();
    // No renderer texture may exist either, which shows the art was skipped before upload and not
    // merely drawn invisibly.
    EXPECT_FALSE(sr->sprite->texture->gpu().texture) << sr->gameObject().name();
  }
}

TEST_F(ArtLoadingTest, ArtNotDrawnForAWhileGivesUpItsRendererCopyAndComesBackWhenShown) {
  Install(64, 64);  // many frames, quickly
  WritePng("red", 16, 16, kRed);
  WritePng("blue", 16, 16, kBlue);
  auto& shown = Place("blue", {2, 0, 0});
  auto& hidden = Place("red", {0, 0, 0});
  MakeCamera();
  EXPECT_TRUE(Near(DrawAndLook({0, 0}), kRed));
  hidden.gameObject().SetActive(false);  // scrolled away, say
  // The hidden art was last drawn by the look above. After 299 frames without it a release must
  // keep the renderer's copy, and after 301 it must drop it, so the limit lies between the two.
  for (int i = 0; i < 299; ++i) Renderer::Current()->RenderFrame();
  Resources::ReleaseUploadedPixels();
  EXPECT_TRUE(hidden.sprite->texture->gpu().texture) << "not yet idle long enough";
  Renderer::Current()->RenderFrame();
  Renderer::Current()->RenderFrame();
  Resources::ReleaseUploadedPixels();
  EXPECT_FALSE(hidden.sprite->texture->gpu().texture) << "idle art gives up the renderer's copy";
  EXPECT_TRUE(shown.sprite->texture->gpuCurrent()) << "art drawn all along keeps it";
  hidden.gameObject().SetActive(true);
  EXPECT_TRUE(Near(DrawAndLook({0, 0}), kRed)) << "shown again, from its file";
}

TEST_F(ArtLoadingTest, AFrameShownLiveBringsNewArtInOverTheNextFrames) {
  WritePng("red", 16, 16, kRed);
  WritePng("blue", 16, 16, kBlue);
  // The sorting orders make red come before blue, which decides who gets the room when only one
  // picture fits.
  Place("red", {-2, 0, 0}, 0);
  Place("blue", {2, 0, 0}, 1);
  MakeCamera();
  // One picture's worth of new art a frame.
  Texture2D::SetDeferredDrawing(true, 16 * 16);
  EXPECT_TRUE(Near(DrawAndLook({-2, 0}), kBlack)) << "the first frame doesn't wait for the decoding";
  // Waiting here makes sure both files are decoded, so the only thing that can still hold a
  // picture back is the room.
  Texture2D::WaitForBackgroundDecoding();
  // Calling this again renews the room. Both looks below share one allowance of 256 pixels: red
  // uses all of it, so blue stays black until the next call.
  Texture2D::SetDeferredDrawing(true, 16 * 16);
  EXPECT_TRUE(Near(DrawAndLook({-2, 0}), kRed));
  EXPECT_TRUE(Near(DrawAndLook({2, 0}), kBlack)) << "no room left in this frame for the second picture";
  Texture2D::SetDeferredDrawing(true, 16 * 16);
  EXPECT_TRUE(Near(DrawAndLook({2, 0}), kBlue));
  EXPECT_TRUE(Near(DrawAndLook({-2, 0}), kRed));
}

TEST_F(ArtLoadingTest, AFrameSaysHowMuchArtItLeftOutAndAScreenfulMadeInCodeWaitsForRoom) {
  WritePng("red", 16, 16, kRed);
  Place("red", {-2, 0, 0}, 0);
  // A composed picture of a screen's size, made in code, drawn over the right half.
  auto picture = std::make_shared<Texture2D>(1000, 1000);
  picture->Fill(Color(0, 0, 1));
  picture->Apply();
  auto& go = GameObject::Create("picture");
  go.transform().SetPosition({2, 0, 0});
  go.AddComponent<SpriteRenderer>().sprite = Sprite::Create(picture, {0, 0, 1000, 1000}, {0.5f, 0.5f}, 1000);
  // A small one made in code (a label, say) never waits.
  MakeSprite("label", kRed, {0, 3, 0});
  MakeCamera();
  struct FrameCase {
    long long room;  // pixels of new art
    Color32 left, right, top;
    int leftOut;
  };
  const FrameCase frames[] = {
      {16 * 16, kBlack, kBlue, kRed, 1},  // the file is asked for; the picture takes the room
      {16 * 16, kRed, kBlue, kRed, 0},    // the file's turn; the picture is in
  };
  int n = 0;
  for (const FrameCase& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(++n));
    Texture2D::SetDeferredDrawing(true, f.room);
    EXPECT_TRUE(Near(DrawAndLook({-2, 0}), f.left));
    // The count is read straight after the first look, because the looks below draw further frames
    // and would replace it.
    EXPECT_EQ(Texture2D::ArtLeftOutOfLastFrame(), f.leftOut);
    EXPECT_TRUE(Near(DrawAndLook({2, 0}), f.right));
    EXPECT_TRUE(Near(DrawAndLook({0, 3}), f.top));
  }
  // A frame without room leaves the new screenful out, and says so; drawn whole, it shows.
  auto second = std::make_shared<Texture2D>(1000, 1000);
  second->Fill(Color(0, 1, 0));
  second->Apply();
  go.GetComponent<SpriteRenderer>()->sprite = Sprite::Create(second, {0, 0, 1000, 1000}, {0.5f, 0.5f}, 1000);
  // With no room at all even art made in code is left out, so the new picture is missing and
  // counted. Turning deferral off then brings it in within a single frame.
  Texture2D::SetDeferredDrawing(true, 0);
  EXPECT_TRUE(Near(DrawAndLook({2, 0}), kBlack));
  EXPECT_EQ(Texture2D::ArtLeftOutOfLastFrame(), 1);
  Texture2D::SetDeferredDrawing(false);
  EXPECT_TRUE(Near(DrawAndLook({2, 0}), (Color32{0, 255, 0, 255})));
  EXPECT_EQ(Texture2D::ArtLeftOutOfLastFrame(), 0);
}

TEST_F(ArtLoadingTest, AFrameSomethingLooksAtIsDrawnWhole) {
  WritePng("red", 16, 16, kRed);
  WritePng("blue", 16, 16, kBlue);
  Place("red", {-2, 0, 0});
  Place("blue", {2, 0, 0});
  MakeCamera();
  // Deferral is off here, so the very first frame must already hold the art, with no waiting and
  // no second try.
  EXPECT_TRUE(Near(DrawAndLook({-2, 0}), kRed));
  EXPECT_TRUE(Near(DrawAndLook({2, 0}), kBlue));
}

TEST_F(ArtLoadingTest, AWholeFrameOfANewSceneFindsItsArtFirstAndDrawsNothingTwice) {
  WritePng("red", 16, 16, kRed);
  WritePng("blue", 16, 16, kBlue);
  WritePng("green", 16, 16, {0, 255, 0, 255});
  Place("red", {-2, 0, 0});
  Place("blue", {2, 0, 0});
  auto& off = Place("green", {20, 0, 0});
  GameObject::Create("panel").AddComponent<Panel>();
  MakeCamera();
  // Unlike DrawAndLook this only reads, so the checks see the very frame that was recorded and not
  // a fresh one.
  auto look = [](Vec2 world) {
    const Vec3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    std::vector<Color32> px;
    EXPECT_TRUE(Renderer::Current()->ReadPixels(nullptr, {static_cast<int>(s.x), static_cast<int>(s.y), 1, 1}, px));
    return px.empty() ? Color32{} : px[0];
  };
  std::vector<SdlCall> ahead, plain;
  Renderer::Current()->DecodeArtAhead();  // what a scene load asks for
  SdlDrawContext::RecordInto(&ahead);
  Renderer::Current()->RenderFrame();
  SdlDrawContext::RecordInto(nullptr);
  EXPECT_TRUE(Near(look({-2, 0}), kRed));
  EXPECT_TRUE(Near(look({2, 0}), kBlue));
  // White at half alpha over black gives about 128; a second blend would give about 191.
  EXPECT_TRUE(Near(look({0, -3.5f}), {128, 128, 128, 255})) << "the panel blended once";
  // Without this wait the check below could pass merely because a decode was still running.
  Texture2D::WaitForBackgroundDecoding();
  EXPECT_FALSE(off.sprite->texture->pixelsReady()) << "art off the screen is not decoded ahead";

  SdlDrawContext::RecordInto(&plain);
  Renderer::Current()->RenderFrame();  // all of it in the renderer now
  SdlDrawContext::RecordInto(nullptr);
  // This must be an ASSERT, since the loop indexes both lists by the same number.
  ASSERT_EQ(ahead.size(), plain.size()) << "finding the art made SDL calls of its own";
  for (size_t i = 0; i < plain.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ahead[i].kind, plain[i].kind);
    EXPECT_EQ(ahead[i].texture, plain[i].texture);
    EXPECT_TRUE(SDL_RectEquals(&ahead[i].rect, &plain[i].rect));
    EXPECT_EQ(ahead[i].vertices.size(), plain[i].vertices.size());
  }
}

TEST_F(ArtLoadingTest, ArtGoesWhenNothingHoldsItAndIsSharedWhileSomethingDoes) {
  WritePng("jar", 8, 8, kRed);
  auto sprite = Resources::LoadSprite("jar");
  std::weak_ptr<Texture2D> texture = sprite->texture;
  EXPECT_TRUE(Entry(Resources::LoadedArt(), "jar"));
  EXPECT_EQ(Resources::LoadSprite("jar"), sprite);
  // This reference is taken before the sprite is let go; otherwise the texture would go with it
  // and the next load would make a new one.
  auto held = sprite->texture;
  sprite.reset();
  EXPECT_EQ(Resources::LoadTexture("jar"), held) << "still in use: the same picture";
  held.reset();
  EXPECT_TRUE(texture.expired()) << "the cache doesn't keep it";
  EXPECT_FALSE(Entry(Resources::LoadedArt(), "jar"));
}

TEST_F(ArtLoadingTest, ArtDamagedPastItsHeaderShowsTheCheckerAtItsSizeAndLogsOnce) {
  WritePng("torn", 32, 16, kRed);
  // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 keeps the size readable and
  // cuts off the picture data.
  std::filesystem::resize_file(art_.File("torn.png"), 40);  // the header survives, the pixels don't
  LogCapture log;
  auto& sr = Place("torn", {0, 0, 0});
  const Texture2D& t = *sr.sprite->texture;
  EXPECT_NE(&t, Resources::StandInTexture().get()) << "its own checker, at its size";
  EXPECT_TRUE(Resources::IsStandIn(&t)) << "whoever reads it as data must know it is no art";
  EXPECT_TRUE(t.IsStandIn());
  EXPECT_EQ(t.width(), 32);
  EXPECT_EQ(t.height(), 16);
  EXPECT_EQ(t.GetPixel32(0, 0), kMagenta);
  EXPECT_EQ(t.GetPixel32(8, 0), (Color32{255, 255, 255, 255}));
  MakeCamera();
  // Drawing, releasing and reading again each give the decoder a chance to fail and log a second
  // time.
  DrawAndLook({0, 0});
  Resources::ReleaseUploadedPixels();
  t.GetPixel32(1, 1);
  const std::string& text = log.text();
  const size_t at = text.find("torn.png");
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(text.find("torn.png", at + 1), std::string::npos) << "logged more than once: " << text;
}

}  // namespace
