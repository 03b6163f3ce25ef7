#pragma once
// The game in a benchmark's own process: the engine modules headless on SDL's software
// renderer, a fresh store in a temporary folder, the real scenes.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/anim/AnimModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/fx/FxModule.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/UIModule.h"
#include "scenes/Scenes.h"

namespace bench {

class GameHarness {
 public:
  explicit GameHarness(int width = 1080, int height = 1920) {
    sc::Log::SetConsole(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "sugarcloud-bench-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    // A reference to the shared config: only these three fields change, so a value set earlier,
    // such as the autoplay flag in SceneBench.cpp, survives.
    sc::EngineConfig& c = sc::EngineConfig::Current();
    c.headless = true;
    c.width = width;
    c.height = height;
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    sc::Screen::SetSize(width, height);
    ok_ = sc::RenderModule::Install(c);
    sc::UIModule::Install();
    sc::AnimModule::Install();
    sc::FxModule::Install();
    sc::PhysicsModule::Install();
    sc::AudioModule::Install(c);
    sc::PlayerPrefs::Open(dir_);
    RegisterGameScenes();
  }
  ~GameHarness() {
    // The engine is reset while store, audio and renderer are still up, and the folder goes only
    // after the store has closed.
    sc::Engine::Reset();
    ResetGameStatics();
    sc::PlayerPrefs::Close();
    sc::AudioModule::Shutdown();
    sc::RenderModule::Shutdown();
    SDL_Quit();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  bool ok() const { return ok_; }
  static constexpr double kStep = 1.0 / 60;

  /// The game's own start-up, then straight into `scene`.
  bool Enter(const std::string& scene, double seconds = 3) {
    sc::EngineConfig::Current().startScene = scene;
    sc::SceneManager::LoadSceneImmediate(kFirstScene);
    return RunUntil([&] { return sc::SceneManager::GetActiveScene().name() == scene; }, seconds);
  }
  /// Frames until `done`; false when `seconds` of game time pass first.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    // The test comes before each step, so a condition that already holds costs no frame; 3 seconds
    // allow about 180 steps.
    for (double t = 0; t < seconds; t += kStep) {
      if (done()) return true;
      sc::Engine::Step(kStep);
    }
    // The last step has not been tested yet.
    return done();
  }

 private:
  sc::Runtime runtime_;  // first made, last gone: the whole run of the harness
  std::string dir_;
  bool ok_ = false;
};

}  // namespace bench
