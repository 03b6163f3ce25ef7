// What canvases draw, read back from the headless renderer.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "ui/UiFixture.h"
#include "platform/render/Resources.h"
#include "platform/ui/Font.h"

using namespace sc;
using sctest::UiTest;

namespace {

// Builds small canvases, reads the rendered screen back into a texture and checks its pixels.
// Tests add their widgets, take a picture with Screen(), then sample single points through Px or
// count drawn pixels with Inked. A change made after a read-back shows only once a new frame has
// begun, so the order of changing, stepping and reading matters. Pixel colours are compared with
// Near, which allows an inclusive slack on red, green and blue and ignores alpha, so a test that
// cares about alpha has to check it separately.
bool Near(Color32 a, Color32 b, int slack = 3) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= slack && d(a.g, b.g) <= slack && d(a.b, b.b) <= slack;
}
const Color32 kBlack{0, 0, 0, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};

// Adds a headless renderer to the UI fixture. Px and Inked take positions in UI units from the
// canvas centre and turn them into pixels of a 1080 × 1920 picture.
class DrawTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    EngineConfig c;
    c.headless = true;
    // ASSERT stops the set-up here, so a renderer that can't be installed fails the test before
    // any pixel is read.
    ASSERT_TRUE(RenderModule::Install(c));
  }
  void TearDown() override {
    // The renderer goes last, after the base fixture's own clean-up, in the reverse order of
    // SetUp.
    UiTest::TearDown();
    RenderModule::Shutdown();
  }
  // The screen as drawn now; (540, 960) is the canvas's centre, one pixel per UI unit.
  static Texture2D Screen() {
    Texture2D t(1080, 1920);
    t.ReadPixels({0, 0, 1080, 1920}, 0, 0);
    return t;
  }
  static Color32 Px(const Texture2D& t, float uiX, float uiY) {
    // Adds the centre, then drops any fraction: UI (-280, 0) reads pixel (260, 960). Points beyond
    // ±540 across or ±960 up fall outside the picture.
    return t.GetPixel32(static_cast<int>(540 + uiX), static_cast<int>(960 + uiY));
  }
  // Pixels in a UI-unit box that are not the black background.
  static int Inked(const Texture2D& t, Rect ui) {
    int n = 0;
    // The box's x and y are its low corner and its far edges are left out: {-300, -100, 600, 200}
    // covers x 240 to 839 and y 860 to 1059.
    for (int y = static_cast<int>(960 + ui.y); y < 960 + ui.y + ui.height; ++y)
      for (int x = static_cast<int>(540 + ui.x); x < 540 + ui.x + ui.width; ++x)
        if (!Near(t.GetPixel32(x, y), kBlack, 10)) ++n;
    return n;
  }
};

TEST_F(DrawTest, ImagesDrawInSiblingOrderWithGroupAlphaAndFill) {
  Image& red = Panel("Red", *canvasObj, {-200, 0}, {200, 200});
  red.color = Color(1, 0, 0);
  Image& green = Panel("Green", *canvasObj, {-150, 0}, {200, 200});
  green.color = Color(0, 1, 0);
  auto& faded = Node("Faded", *canvasObj, {250, 0}, {200, 200});
  // Red at half alpha over black comes out near 128, which shows that the group's alpha reaches
  // its child.
  faded.AddComponent<CanvasGroup>().alpha = 0.5f;
  Panel("Inside", faded, {0, 0}, {200, 200}).color = Color(1, 0, 0);
  Image& bar = Panel("Bar", *canvasObj, {0, -400}, {400, 50});
  bar.type = Image::Type::Filled;
  bar.fillMethod = Image::FillMethod::Horizontal;
  // The bar spans x -200 to 200, so a quarter fill covers -200 to -100: the probe at -150 is
  // inside it and the one at -50 is past its end.
  bar.fillAmount = 0.25f;
  Image& hidden = Panel("Hidden", *canvasObj, {0, 400}, {100, 100});
  hidden.SetEnabled(false);

  Texture2D t = Screen();
  // Red spans x -300 to -100 and green -250 to -50, so -280 lies on red alone while -175 lies on
  // both.
  EXPECT_TRUE(Near(Px(t, -280, 0), kRed));
  EXPECT_TRUE(Near(Px(t, -175, 0), kGreen));  // overlap: the later sibling on top
  EXPECT_TRUE(Near(Px(t, 250, 0), {128, 0, 0, 255}, 4));
  EXPECT_TRUE(Near(Px(t, -150, -400), Color32{255, 255, 255, 255}));  // first quarter of the bar
  EXPECT_TRUE(Near(Px(t, -50, -400), kBlack));
  EXPECT_TRUE(Near(Px(t, 0, 400), kBlack));
}

TEST_F(DrawTest, RectMaskClipsWhatScrollsOutOfView) {
  auto& view = Node("View", *canvasObj, {0, 0}, {400, 200});
  view.AddComponent<RectMask2D>();
  Panel("Wide", view, {0, 0}, {1000, 100}).color = Color(0, 1, 0);
  Texture2D t = Screen();
  // The view ends at x ±200 while its child reaches ±500. Probes 10 units either side of the edge
  // tell clipping from a child that is merely narrower.
  EXPECT_TRUE(Near(Px(t, 190, 0), kGreen));
  EXPECT_TRUE(Near(Px(t, 210, 0), kBlack));
  EXPECT_TRUE(Near(Px(t, -210, 0), kBlack));
}

TEST_F(DrawTest, RawImageShowsOnlyWhereItsMaskIsOpaque) {
  auto picture = std::make_shared<Texture2D>(4, 4);
  picture->Fill(Color(1, 0, 0));
  picture->Apply();
  auto mask = std::make_shared<Texture2D>(4, 4, TextureFormat::Alpha8);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) mask->SetPixel(x, y, Color(1, 1, 1, x < 2 ? 0.0f : 1.0f));
  mask->Apply();
  auto& raw = Node("Cotton", *canvasObj, {0, 0}, {400, 400}).AddComponent<RawImage>();
  raw.texture = picture;
  raw.material = std::make_shared<Material>("Masked");
  raw.material->SetTexture("_AlphaTex", mask);
  Texture2D t = Screen();
  EXPECT_TRUE(Near(Px(t, -100, 0), kBlack));
  EXPECT_TRUE(Near(Px(t, 100, 0), kRed));
}

TEST_F(DrawTest, TextDrawsInItsRectAndRendersItsTags) {
  auto& label = Node("Label", *canvasObj, {0, 0}, {600, 200}).AddComponent<Text>();
  label.text = "Hello <color=#FF0000>red</color> <size=80>big</size>";
  label.fontSize = 40;
  label.alignment = TextAnchor::MiddleCenter;
  Texture2D t = Screen();
  // The count is a low bar that shows glyphs were drawn, without tying the test to their exact
  // shapes.
  EXPECT_GT(Inked(t, {-300, -100, 600, 200}), 500);
  // The band above the label, across the whole screen, must stay empty: no text may spill out of
  // the rect.
  EXPECT_EQ(Inked(t, {-540, 200, 1080, 300}), 0);
  int reds = 0;
  // These bounds are the label's 600 × 200 rect in pixels. Only strongly red pixels count, so the
  // white words and the soft edges of glyphs don't.
  for (int y = 860; y < 1060; ++y)
    for (int x = 240; x < 840; ++x) {
      const Color32 c = t.GetPixel32(x, y);
      reds += c.r > 200 && c.g < 60 && c.b < 60;
    }
  EXPECT_GT(reds, 50);

  // Tags take no room: bold by tag is as wide as the same words in a bold label.
  auto& tagged = Node("Tagged", *canvasObj, {0, 500}, {600, 100}).AddComponent<Text>();
  tagged.text = "<b>Candy</b>";
  tagged.fontSize = 40;
  auto& bold = Node("Bold", *canvasObj, {0, -500}, {600, 100}).AddComponent<Text>();
  bold.text = "Candy";
  bold.fontSize = 40;
  bold.fontStyle = Text::FontStyle::Bold;
  Step();  // a frame is drawn once; the next read-back needs a new one
  Screen();
  ASSERT_TRUE(tagged.renderedTexture() && bold.renderedTexture());
  // Equal widths also show that the tag's own characters were not laid out as text.
  EXPECT_EQ(tagged.renderedTexture()->width(), bold.renderedTexture()->width());

  // Long text wraps at the rect's width.
  auto& wrapped = Node("Wrapped", *canvasObj, {0, -300}, {200, 400}).AddComponent<Text>();
  wrapped.text = "one two three four five six";
  wrapped.fontSize = 40;
  Step();
  Screen();
  ASSERT_TRUE(wrapped.renderedTexture());
  EXPECT_LE(wrapped.renderedTexture()->width(), 200);
  // Three lines at size 40 need at least 120 pixels of height, so text left on one line would fail
  // here.
  EXPECT_GE(wrapped.renderedTexture()->height(), 3 * 40);
}

// Without the game's faces (not installed, their folders gone) text is still drawn, in a face
// the system has, and the log says so once.
TEST_F(DrawTest, TextStillDrawsWhenComicNeueIsMissing) {
  sctest::TempDir nowhere;
  const std::vector<std::string> searchPath = Resources::SearchPath();
  const char* before = std::getenv("SUGARCLOUD_FONT_DIRS");
  // Copied before setenv, which may invalidate the pointer that getenv returned. `before` is
  // afterwards used only to tell whether the variable was set.
  const std::string saved = before ? before : "";
  // Both the font folders and the resource path point at an empty folder, so neither can supply
  // the game's faces.
  setenv("SUGARCLOUD_FONT_DIRS", nowhere.path().c_str(), 1);
  Resources::SetSearchPath({nowhere.path()});
  // Checks the premise: if the face were still found, the rest would pass without trying the
  // fallback.
  ASSERT_EQ(Font::FindFile("ComicNeue-Bold"), "") << "the faces are still found";
  LogCapture log;
  auto& question = Node("Question", *canvasObj, {0, 300}, {800, 200}).AddComponent<Text>();
  question.text = "7 <size=80>\u00D7</size> 8 = ?";
  question.fontSize = 60;
  // One label is bold and the other is not, so two styles go without the game's face, yet the log
  // may say "not found" only once.
  question.fontStyle = Text::FontStyle::Bold;
  auto& plain = Node("Plain", *canvasObj, {0, -300}, {800, 200}).AddComponent<Text>();
  plain.text = "Grown-ups only";
  plain.fontSize = 40;
  Texture2D t = Screen();
  EXPECT_GT(Inked(t, {-400, 200, 800, 200}), 500) << "the sum is not drawn";
  EXPECT_GT(Inked(t, {-400, -400, 800, 200}), 300) << "the plain text is not drawn";
  size_t lines = 0;
  for (size_t at = log.text().find("not found"); at != std::string::npos; at = log.text().find("not found", at + 1)) ++lines;
  EXPECT_EQ(lines, 1u) << log.text();
  EXPECT_TRUE(log.Contains("using the system's")) << log.text();
  // The environment belongs to the whole process, so the old values go back for the tests that
  // follow. A variable that was not set is removed, since an empty value is not the same as none.
  Resources::SetSearchPath(searchPath);
  if (before) setenv("SUGARCLOUD_FONT_DIRS", saved.c_str(), 1);
  else unsetenv("SUGARCLOUD_FONT_DIRS");
}

TEST_F(DrawTest, ButtonTintShowsPressAndDisabledWithoutTouchingTheImageColour) {
  int clicks = 0;
  Button& b = CountingButton("Button", *canvasObj, clicks, {0, 0}, {300, 300});
  // With no fade the tint takes its full value at once, so a read-back can't catch it halfway.
  b.colors.fadeDuration = 0;
  Image& img = *b.GetComponent<Image>();
  const Vec2 p = At(b.gameObject());
  PointerDriver::Down(p);
  EXPECT_TRUE(Near(Px(Screen(), 0, 0), {200, 200, 200, 255}));
  PointerDriver::Up(p);
  EXPECT_TRUE(Near(Px(Screen(), 0, 0), {255, 255, 255, 255}));
  b.interactable = false;
  // Setting the field runs no frame by itself; the step gives the button a new one in which to
  // show its disabled tint.
  Step();
  EXPECT_TRUE(Near(Px(Screen(), 0, 0), {100, 100, 100, 255}, 4));  // 0.78 × 0.5 alpha over black
  // The tint is applied when drawing and kept apart from the image's own colour, which stays white
  // through press, release and disabling.
  EXPECT_EQ(img.color, Color::White());
}

TEST_F(DrawTest, WorldCanvasShowsOnlyInTheCameraThatSeesItsLayer) {
  constexpr int kCaptureLayer = 8;
  // The two masks are complements: the main camera sees every layer but 8, the capture camera only
  // layer 8.
  camera->cullingMask = ~(1u << kCaptureLayer);
  auto& camObj = GameObject::Create("Capture Camera");
  camObj.transform().SetPosition({100, 0, -10});
  Camera& capture = camObj.AddComponent<Camera>();
  capture.cullingMask = 1u << kCaptureLayer;
  // A clear background leaves alpha 0 wherever nothing is drawn, which the corner check at the end
  // relies on.
  capture.backgroundColor = Color::Clear();
  auto target = std::make_shared<RenderTexture>(108, 192);
  capture.targetTexture = target;

  auto& world = GameObject::Create<RectTransform>("Capture Canvas");
  world.SetLayer(kCaptureLayer);
  world.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
  world.transform().SetPosition({100, 0, 0});
  // At this scale the 200-unit panel is 2 world units wide.
  world.transform().SetLocalScale({0.01f, 0.01f, 1});
  Panel("Cotton", world, {0, 0}, {200, 200}).color = Color(0, 1, 0);
  // The same spot in the main view is empty; the world canvas is far off to the side anyway,
  // so move the main camera over it to show the layer mask is what keeps it out.
  camera->transform().SetPosition({100, 0, -10});
  EXPECT_TRUE(Near(Px(Screen(), 0, 0), kBlack));

  capture.Render();
  // ReadPixels reads from the active target, so the capture texture is made active for this copy
  // and released again before the test drops its reference to it.
  RenderTexture::SetActive(target.get());
  Texture2D got(108, 192);
  got.ReadPixels({0, 0, 108, 192}, 0, 0);
  RenderTexture::SetActive(nullptr);
  EXPECT_TRUE(Near(got.GetPixel32(54, 96), kGreen));
  EXPECT_EQ(got.GetPixel32(5, 5).a, 0);
}

TEST_F(DrawTest, MissingFontIsReportedOnceAndASystemFaceDrawsItsText) {
  LogCapture log;
  auto& label = Node("Label", *canvasObj, {0, 0}, {600, 200}).AddComponent<Text>();
  label.text = "Hello";
  label.font = "NoSuchFamily";
  Texture2D t = Screen();
  // A second frame is drawn so that a report made on every draw would show up twice in the log.
  Step();
  Screen();
  EXPECT_GT(Inked(t, {-300, -100, 600, 200}), 100) << "the text vanished";
  const std::string& s = log.text();
  const size_t first = s.find("NoSuchFamily-Regular");
  ASSERT_NE(first, std::string::npos);
  // The search resumes one character past the first match, so any second mention fails the test.
  EXPECT_EQ(s.find("NoSuchFamily-Regular", first + 1), std::string::npos);
}

}  // namespace
