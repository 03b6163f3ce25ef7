#pragma once
// The eating scene with a candy made in the test: a capture of the whole screen whose cotton
// the test paints, or the capture the real making scene takes of a candy made and decorated
// there; and steps that unwrap and bite the way a finger does.
#include <functional>
#include <memory>
#include <vector>

#include "app/BlockClicks.h"
#include "decorating/CaptureCottonStickImg.h"
#include "eating/GamepalyEatCotton.h"
#include "making/CottonStick.h"  // the shared fixture uses it
#include "platform/core/EngineConfig.h"
#include "platform/input/Input.h"
#include "platform/render/RenderModule.h"
#include "support/SceneFixture.h"
#include "platform/render/Texture2D.h"

namespace sctest {

class EatingSceneTest : public MakingSceneTest {
 protected:
  void TearDown() override {
    MakingSceneTest::TearDown();
    if (rendererInstalled_) sc::RenderModule::Shutdown();
    rendererInstalled_ = false;
  }

  /// The cotton picture the making scene hands over for a round cloud candy with a sticker,
  /// made once per run of the tests (at 1080 × 1920) through the real making and decorating
  /// scene, and where on the screen it was taken.
  struct RealCandy {
    std::shared_ptr<sc::Texture2D> picture;
    CaptureCottonStickImg::Taken at;
  };
  const RealCandy& MakeRealCandy() {
    static RealCandy made;
    if (made.picture) return made;
    [&] {
      ASSERT_EQ(sc::Screen::width(), 1080);
      sc::EngineConfig c;
      c.headless = true;
      c.width = 1080;
      c.height = 1920;
      ASSERT_TRUE(sc::RenderModule::Install(c)) << "the capture draws the candy";
      rendererInstalled_ = true;
      ASSERT_NO_FATAL_FAILURE(MakeUpToTheStick(1, 1, 1));
      StirInTheBowl(20);
      ASSERT_TRUE(G().cottonStick->bFinished) << "the cotton never finished";
      sc::PointerDriver::Up(sc::Input::mousePosition().xy());
      ASSERT_TRUE(WaitUntil([] { return G().GamePhase == 10; }, 8));
      Advance(0.2);
      ASSERT_TRUE(Tap("ButtonDecoration1"));
      Advance(1.0);
      ASSERT_TRUE(Tap("DecorationsButtonsHolder/ItemButton1")) << "a sticker";
      Advance(1.0);
      ASSERT_TRUE(Tap("ButtonNext"));
      Advance(1.1);
      ASSERT_TRUE(Tap("ButtonNext"));
      ASSERT_TRUE(WaitUntil([] { return CaptureCottonStickImg::cottonStickFinished != nullptr; }, 6)) << "no capture";
      made.picture = CaptureCottonStickImg::cottonStickFinished;
      made.at = CaptureCottonStickImg::WhereTaken(made.picture.get());
    }();
    sc::Engine::Reset();
    ResetGameStatics();
    return made;
  }
  /// Into "Gameplay2" with the real candy handed over.
  void EnterWithRealCandy() {
    const RealCandy& candy = MakeRealCandy();
    ASSERT_TRUE(candy.picture) << "the making scene made no candy";
    ASSERT_LT(candy.at.block.width, 1080) << "the capture keeps only the candy's part of the screen";
    CaptureCottonStickImg::AdoptCotton(candy.picture, candy.at);
    EnterWith(candy.picture);
  }
  /// A screen-sized capture; `cotton` says the alpha (0–255) of each screen pixel.
  static std::shared_ptr<sc::Texture2D> Capture(const std::function<int(int x, int y)>& cotton) {
    const int w = sc::Screen::width(), h = sc::Screen::height();
    auto tex = std::make_shared<sc::Texture2D>(w, h, sc::TextureFormat::ARGB32);
    for (int y = 0; y < h; ++y) {
      uint8_t* row = tex->RowData(y);
      for (int x = 0; x < w; ++x) {
        uint8_t* p = row + static_cast<size_t>(x) * 4;
        p[0] = 255, p[1] = 120, p[2] = 190, p[3] = static_cast<uint8_t>(cotton(x, y));
      }
    }
    tex->MarkChanged(tex->bounds());
    tex->Apply();
    return tex;
  }
  /// Cotton everywhere.
  static std::shared_ptr<sc::Texture2D> FullCapture() { return Capture([](int, int) { return 255; }); }

  /// Into "Gameplay2" with `cotton` handed over, up to the moment input is free.
  void EnterWith(std::shared_ptr<sc::Texture2D> cotton) {
    if (CaptureCottonStickImg::cottonStickFinished != cotton) CaptureCottonStickImg::cottonStickFinished = std::move(cotton);
    Enter("Gameplay2");
    ASSERT_TRUE(WaitUntil([] { return !BlockClicks::Instance || !BlockClicks::Instance->IsBlocking(); }, 3));
    ASSERT_TRUE(E().texCopy) << "the mask was not made";
  }
  void Unwrap() {
    ASSERT_TRUE(Tap("ButtonTapToEat"));
    ASSERT_TRUE(WaitUntil([] { return E().bEnableEat; }, 3)) << "the wrapping never came off";
  }

  static GamepalyEatCotton& E() { return *sc::Camera::main()->gameObject().GetComponent<GamepalyEatCotton>(); }
  static int MaskHeight() { return E().texCopy->height(); }
  /// Mask cells below `value`.
  static int CountBelow(int value) {
    const auto& m = E().texCopy->GetRawTextureData();
    int n = 0;
    for (uint8_t b : m) n += b < value;
    return n;
  }
  static int Mask(int c, int r) { return E().texCopy->GetRawTextureData()[static_cast<size_t>(r) * 400 + c]; }
  /// The screen point in the middle of mask cell (c, r).
  static sc::Vec2 ScreenOfCell(int c, int r) { return {(c + 0.5f) / E().screenScale, (r + 0.5f) / E().screenScale}; }
  /// A tap on cell (c, r); the bite's test has run when it returns.
  void BiteCell(int c, int r) {
    sc::PointerDriver::TapAt(ScreenOfCell(c, r));
    Advance(0.35);
  }
  /// Replaces the mask's bytes (and uploads them) as if bites had left this.
  static void SetMask(const std::function<int(int c, int r)>& value) {
    auto& m = *E().texCopy;
    std::vector<uint8_t> bytes(static_cast<size_t>(m.width()) * m.height());
    for (int r = 0; r < m.height(); ++r)
      for (int c = 0; c < m.width(); ++c) bytes[static_cast<size_t>(r) * m.width() + c] = static_cast<uint8_t>(value(c, r));
    m.LoadRawTextureData(bytes);
    m.Apply();
  }
  /// Whether cell (c, r) of the mask, with the opacity the picture gave it at the start
  /// (`start`), still shows: the picture through the mask at least 0.15 opaque.
  static bool Seen(const std::vector<uint8_t>& start, int c, int r) {
    const size_t i = static_cast<size_t>(r) * 400 + c;
    return Mask(c, r) / 255.0f * (start[i] / 255.0f) >= 0.15f;
  }
  /// A 128 × 128 stamp whose blue channel is `blue(x, y)`.
  static std::shared_ptr<sc::Texture2D> Stamp(const std::function<float(int x, int y)>& blue) {
    auto tex = std::make_shared<sc::Texture2D>(128, 128, sc::TextureFormat::ARGB32);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const float b = blue(x, y);
        tex->SetPixel(x, y, {b, b, b, 1});
      }
    tex->Apply();
    return tex;
  }

 private:
  bool rendererInstalled_ = false;
};

}  // namespace sctest
