/*
 * Gives each render test a headless 1080 × 1920 renderer, along with short ways to put a camera
 * and plain sprites in the scene and read the drawn pixels back. RenderTest installs the renderer
 * after the base fixture is set up and shuts it down after the base is torn down. A test adds its
 * objects, lets a frame run, then passes pixels from ReadBack to Near, which allows for rounding.
 * The renderer is reached through static calls on RenderModule, so one is installed at a time.
 */
#pragma once
// A headless renderer per test and the few objects the tests draw with.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "support/EngineFixture.h"

namespace sctest {

inline std::shared_ptr<sc::Texture2D> SolidTexture(int w, int h, sc::Color32 c) {
  auto t = std::make_shared<sc::Texture2D>(w, h);
  t->SetPixels32(std::vector<sc::Color32>(static_cast<size_t>(w) * h, c));
  t->Apply();
  return t;
}

class RenderTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Install(1080, 1920);
  }
  void TearDown() override {
    EngineTest::TearDown();
    sc::RenderModule::Shutdown();
  }
  // Shuts down the current renderer first, so a test can call this again for another size or to
  // have shots written.
  void Install(int w, int h, std::string shotsDir = {}, double shotsEvery = 1.0) {
    sc::RenderModule::Shutdown();
    sc::EngineConfig c;
    c.headless = true;
    c.width = w;
    c.height = h;
    c.shotsDir = std::move(shotsDir);
    c.shotsEvery = shotsEvery;
    ASSERT_TRUE(sc::RenderModule::Install(c));
  }
  static sc::Camera& MakeCamera(sc::Vec3 pos = {0, 0, -10}, sc::Color background = sc::Color::Black()) {
    auto& go = sc::GameObject::Create("Main Camera");
    go.transform().SetPosition(pos);
    auto& cam = go.AddComponent<sc::Camera>();
    cam.isMain = true;
    cam.backgroundColor = background;
    return cam;
  }
  /// A sprite of `sizeUnits` world units square at `pos`.
  static sc::SpriteRenderer& MakeSprite(const std::string& name, sc::Color32 c, sc::Vec3 pos, float sizeUnits = 1,
                                        int layer = 0) {
    auto& go = sc::GameObject::Create(name);
    go.SetLayer(layer);
    go.transform().SetPosition(pos);
    auto& sr = go.AddComponent<sc::SpriteRenderer>();
    // Pixels per unit come from the wanted size: for 4 units it is 16 / 4 = 4, and 16 pixels at 4
    // per unit span 4 units. sizeUnits must not be 0. The pivot of 0.5, 0.5 centres the sprite on
    // `pos`.
    sr.sprite = sc::Sprite::Create(SolidTexture(16, 16, c), {0, 0, 16, 16}, {0.5f, 0.5f}, 16 / sizeUnits);
    return sr;
  }
  /// The screen (or the active render texture) read back into a texture.
  static sc::Texture2D ReadBack(int w, int h) {
    sc::Texture2D t(w, h);
    t.ReadPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
    return t;
  }
};

}  // namespace sctest

// Colours compared with the rounding slack of SDL's software blending.
inline ::testing::AssertionResult Near(sc::Color32 got, sc::Color32 want, int slack = 2) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  // The slack holds for each channel apart, alpha included: with 2, a 253 passes for 255 and a 252
  // fails.
  if (d(got.r, want.r) <= slack && d(got.g, want.g) <= slack && d(got.b, want.b) <= slack && d(got.a, want.a) <= slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                       << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                       << int(want.b) << "," << int(want.a) << ")";
}
