#pragma once
// The real game's scenes in a test: engine modules installed headless, a fresh store.
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "making/CottonStick.h"
#include "making/Gameplay.h"
#include "platform/anim/AnimModule.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/SceneManager.h"
#include "platform/fx/FxModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace sctest {

/// Everything the canvases draw for one frame of the main camera, in drawing order, each draw
/// with its texture, its tint's alpha and where its corners land on the screen.
class DrawnFrame : public sc::DrawContext {
 public:
  struct Draw {
    const sc::Texture2D* texture;
    float alpha;
    std::vector<sc::Vec2> screen;
    bool Covers(sc::Vec2 p) const {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (sc::Vec2 v : screen) x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
      return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    }
  };
  DrawnFrame() : camera_(*sc::Camera::main()) {
    sc::Canvas::ForceUpdateCanvases();
    std::vector<sc::RenderLayer*> layers = sc::RenderLayer::All();
    std::stable_sort(layers.begin(), layers.end(), [](auto* a, auto* b) { return a->renderOrder() < b->renderOrder(); });
    for (sc::RenderLayer* layer : layers) layer->RenderWith(camera_, *this);
  }
  const sc::Camera& camera() const override { return camera_; }
  void DrawTriangles(const sc::Texture2D* texture, const sc::DrawVertex* vertices, int count, const int*, int) override {
    Draw d{texture, 0, {}};
    for (int i = 0; i < count; ++i) {
      d.screen.push_back(camera_.WorldToScreenPoint(sc::Vec3(vertices[i].position)).xy());
      d.alpha = std::max(d.alpha, vertices[i].color.a);
    }
    draws.push_back(std::move(d));
  }
  void PushClipRect(sc::Rect) override {}
  void PopClipRect() override {}

  std::vector<Draw> draws;

 private:
  sc::Camera& camera_;
};

/// A portrait screen the game must hold.
struct ScreenShape {
  const char* name;
  int width, height;
};
inline std::ostream& operator<<(std::ostream& out, const ScreenShape& s) {
  return out << s.name << " " << s.width << "x" << s.height;
}
/// Every screen shape the layout is made for: tablets, older phones, today's tall phones.
inline constexpr ScreenShape kScreenShapes[] = {
    {"3:4", 1536, 2048}, {"3:4", 1200, 1600},  {"3:4", 768, 1024},    {"2:3", 320, 480},
    {"2:3", 1280, 1920}, {"10:16", 1600, 2560}, {"10:16", 800, 1280}, {"9:16", 720, 1280},
    {"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"9:20", 1080, 2400}, {"9:20", 1440, 3200},
    // Landscape, square to 20 : 9.
    {"4:3", 2732, 2048}, {"4:3", 2048, 1536}, {"4:3", 1024, 768}, {"16:9", 1920, 1080},
    {"20:9", 2400, 1080}, {"1:1", 2048, 2048},
};
/// A test name for each shape: "w768x1024".
inline std::string ShapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
  return "w" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class GameSceneTest : public EngineTest {
 protected:
  explicit GameSceneTest(int width = 1080, int height = 1920) : width_(width), height_(height) {}

  void SetUp() override {
    EngineTest::SetUp();
    sc::UIModule::Install();
    sc::AnimModule::Install();
    sc::FxModule::Install();
    sc::PhysicsModule::Install();
    sc::Screen::SetSize(width_, height_);
    sc::PlayerPrefs::Open(dir.path());
    ResetGameStatics();
    RegisterGameScenes();
  }
  void TearDown() override {
    sc::EngineConfig::Current().startScene.clear();
    EngineTest::TearDown();
    ResetGameStatics();
    sc::PlayerPrefs::Close();
  }

  /// Runs frames until `done` holds; false when `seconds` of game time pass first.
  bool WaitUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kStep) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  static std::string SceneName() { return sc::SceneManager::GetActiveScene().name(); }

  /// Start-up with the run-wide services, then straight into `scene`, its curtain open.
  void Enter(const std::string& scene) {
    sc::EngineConfig::Current().startScene = scene;
    sc::SceneManager::LoadSceneImmediate(kFirstScene);
    ASSERT_TRUE(WaitUntil([&] { return SceneName() == scene; }, 2)) << "still in " << SceneName();
    Advance(1.2);
  }
  static sc::GameObject* Find(const std::string& path) { return sc::GameObject::Find(path); }
  static bool Tap(const std::string& path) { return sc::PointerDriver::TapObject(path); }

  /// Where a UI element is seen, in screen pixels (origin lower left).
  static sc::Rect ScreenRect(sc::GameObject& obj) {
    sc::Canvas::ForceUpdateCanvases();
    auto& rt = static_cast<sc::RectTransform&>(obj.transform());
    sc::Camera* cam = nullptr;
    if (sc::Canvas* cv = obj.GetComponentInParent<sc::Canvas>()) cam = cv->rootCanvas()->eventCamera();
    if (!cam) cam = sc::Camera::main();
    sc::Vec3 corners[4];
    rt.GetWorldCorners(corners);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const sc::Vec3& c : corners) {
      const sc::Vec3 p = cam->WorldToScreenPoint(c);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  /// Where a UI element is in the world: its corners' bounds.
  static sc::Rect WorldRect(sc::GameObject& obj) {
    sc::Canvas::ForceUpdateCanvases();
    sc::Vec3 corners[4];
    static_cast<sc::RectTransform&>(obj.transform()).GetWorldCorners(corners);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const sc::Vec3& c : corners)
      x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  /// UI units in one screen pixel: a portrait canvas is 1080 units wide, a landscape one 1920
  /// tall.
  static float UiPerPixel() {
    const float w = static_cast<float>(sc::Screen::width()), h = static_cast<float>(sc::Screen::height());
    return w >= h ? 1920.0f / h : 1080.0f / w;
  }

  sctest::TempDir dir;

 private:
  int width_, height_;
};

/// The making scene, with steps that pick and make the way a child does.
class MakingSceneTest : public GameSceneTest {
 protected:
  using GameSceneTest::GameSceneTest;
  static Gameplay& G() { return *sc::Camera::main()->gameObject().GetComponent<Gameplay>(); }

  void PickShape(int n) {
    ASSERT_TRUE(Tap("ShapeButton" + std::to_string(n)));
    ASSERT_TRUE(WaitUntil([] { return !Find("ShapePanel"); }, 6)) << "the shape animation did not end";
    Step(2);
  }
  void PickStick(int n) {
    ASSERT_TRUE(Tap("StickButton" + std::to_string(n)));
    ASSERT_TRUE(WaitUntil([] { return !Find("StickPanel"); }, 7)) << "the stick animation did not end";
    Step(2);
  }
  void PickFlavor(int n) {
    ASSERT_TRUE(Tap("FlavorButton" + std::to_string(n)));
    ASSERT_TRUE(WaitUntil([] { return G().GamePhase >= 5; }, 10)) << "the flavour animation did not end";
  }
  /// Up to the switch being live.
  void WaitForMachine() {
    ASSERT_TRUE(WaitUntil([] { return G().ButtonMachineOn->enabled(); }, 12)) << "the switch never came on";
  }
  /// Presses the switch and waits for the stick to take drags.
  void StartMachine() {
    ASSERT_TRUE(Tap("Switch"));
    ASSERT_TRUE(WaitUntil([] { return G().cottonStick->gameObject().activeInHierarchy() && CottonStick::bEnableDrag; }, 5));
    Step();
  }
  void MakeUpToTheStick(int shape = 1, int stick = 1, int flavor = 1) {
    Enter("Gameplay");
    PickShape(shape);
    PickStick(stick);
    PickFlavor(flavor);
    WaitForMachine();
    StartMachine();
  }
  static sc::Vec2 ScreenOfWorld(sc::Vec3 world) { return sc::Camera::main()->WorldToScreenPoint(world).xy(); }

  /// The bowl as the child sees it: the machine's bowl pictures, in world units.
  static sc::Rect BowlWorldRect() {
    const sc::Rect back = WorldRect(*Find("Machine/BowlBack")), front = WorldRect(*Find("Machine/BowlFront"));
    const float x0 = std::min(back.x, front.x), y0 = std::min(back.y, front.y);
    const float x1 = std::max(back.x + back.width, front.x + front.width);
    const float y1 = std::max(back.y + back.height, front.y + front.height);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  /// Holds the stick and stirs, moving the finger so the stick's tip circles in the middle of
  /// the bowl, for `seconds` or until the cotton is done; `eachFrame` sees every frame. The
  /// finger stays down.
  void StirInTheBowl(double seconds, const std::function<void()>& eachFrame = {}) {
    CottonStick& stick = *G().cottonStick;
    const sc::Rect bowl = BowlWorldRect();
    const sc::Vec2 middle = bowl.center();
    // The stick's lower end follows the finger; its tip is this far above.
    const sc::Vec3 tip = stick.AddCottonTarget->position() - stick.transform().position();
    if (!stick.bDrag) sc::PointerDriver::Down(sc::PointerDriver::ScreenPointOf(*Find("StickHolder/Grip")));
    for (double t = 0; t < seconds && !stick.bFinished; t += kStep) {
      const float a = static_cast<float>(t) * 3;
      const sc::Vec2 at{middle.x + 0.3f * bowl.width * std::cos(a), middle.y + 0.15f * bowl.height * std::sin(2 * a)};
      sc::PointerDriver::MoveTo(ScreenOfWorld(sc::Vec3(at) - tip));
      if (eachFrame) eachFrame();
    }
  }
};

}  // namespace sctest
