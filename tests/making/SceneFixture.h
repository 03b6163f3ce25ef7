#pragma once
// The real game's scenes in a test: engine modules installed headless, a fresh store.
#include <functional>
#include <string>

#include "making/CottonStick.h"
#include "making/Gameplay.h"
#include "platform/anim/AnimModule.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/SceneManager.h"
#include "platform/fx/FxModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/UIModule.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace sctest {

class GameSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sc::UIModule::Install();
    sc::AnimModule::Install();
    sc::FxModule::Install();
    sc::PhysicsModule::Install();
    sc::Screen::SetSize(1080, 1920);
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

  sctest::TempDir dir;
};

/// The making scene, with steps that pick and make the way a child does.
class MakingSceneTest : public GameSceneTest {
 protected:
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
};

}  // namespace sctest
