#include "platform/render/RenderModule.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"

namespace sc {
namespace {
struct State {
  bool installed = false;
  int renderHook = 0;
  int inputHook = 0;
  int loadedToken = 0;
  std::string shotsDir;
  double shotsEvery = 1.0;
  bool sceneShotDue = false;
  double nextShot = 0;
  bool shotsFailed = false;
  // The primary pointer: the mouse, or the first finger down.
  bool mouseDown = false;
  bool fingerDown = false;
  SDL_FingerID finger = 0;
  SDL_TouchID touch = 0;
  Vec2 last{};
};
State g;

std::string ShotName(const std::string& scene) {
  char frame[32];
  std::snprintf(frame, sizeof frame, "%06lld", Time::frameCount());
  std::string safe = scene.empty() ? "scene" : scene;
  for (char& c : safe)
    if (c == '/' || c == '\\') c = '_';
  return std::string(frame) + "_" + safe + ".png";
}

void TakeShot() {
  if (g.shotsFailed) return;
  std::error_code ec;
  std::filesystem::create_directories(g.shotsDir, ec);
  const std::string path = (std::filesystem::path(g.shotsDir) / ShotName(SceneManager::GetActiveScene().name())).string();
  if (!RenderModule::SaveScreenshot(path)) {
    Log::Error("screenshots stopped: " + path + " can't be written");
    g.shotsFailed = true;
  }
}

void OnRender() {
  Renderer* r = Renderer::Current();
  if (!r) return;
  r->OnRenderStage();
  if (g.shotsDir.empty()) return;
  const double now = Time::timeAsDouble();
  if (g.sceneShotDue) {
    g.sceneShotDue = false;
    g.nextShot = now + g.shotsEvery;
    TakeShot();
  } else if (g.shotsEvery > 0 && now + 1e-9 >= g.nextShot) {
    g.nextShot = now + g.shotsEvery;
    TakeShot();
  }
}

// The pointer is let go when the game goes to the background, so no drag is left hanging.
void ReleasePointer() {
  if (g.mouseDown || g.fingerDown) Input::PointerUp(g.last);
  g.mouseDown = g.fingerDown = false;
}
}  // namespace

bool RenderModule::installed() { return g.installed; }

bool RenderModule::Install(const EngineConfig& config) {
  if (g.installed) return true;
  Screen::SetSize(config.width, config.height);
  Renderer::Options o;
  o.headless = config.headless;
  o.width = config.width;
  o.height = config.height;
  if (!Renderer::Create(o)) return false;
  g = State{};
  g.installed = true;
  g.shotsDir = config.shotsDir;
  g.shotsEvery = config.shotsEvery;
  g.renderHook = Engine::AddHook(FrameStage::Render, [] { OnRender(); });
  // After Input::BeginFrame, which the Input stage runs before its hooks.
  g.inputHook = Engine::AddHook(FrameStage::Input, [] {
    Renderer* r = Renderer::Current();
    if (!r) return;
    r->BeginFrame();
    if (Input::GetKeyDown(KeyCode::F11)) r->ToggleFullscreen();
  });
  g.loadedToken = SceneManager::SubscribeSceneLoaded([](Scene&) { g.sceneShotDue = true; });
  return true;
}

void RenderModule::Shutdown() {
  if (!g.installed) return;
  Engine::RemoveHook(g.renderHook);
  Engine::RemoveHook(g.inputHook);
  SceneManager::UnsubscribeSceneLoaded(g.loadedToken);
  RenderTexture::SetActive(nullptr);
  Renderer::DestroyCurrent();
  g = State{};
}

bool RenderModule::SaveScreenshot(const std::string& path) {
  Renderer* r = Renderer::Current();
  if (!r) {
    Log::Error("screenshot " + path + ": no renderer");
    return false;
  }
  std::vector<Color32> px;
  if (!r->ReadPixels(nullptr, {0, 0, r->width(), r->height()}, px)) return false;
  std::string error;
  if (!PngFile::Write(path, r->width(), r->height(), px, error)) {
    Log::Error("screenshot " + path + ": " + error);
    return false;
  }
  return true;
}

void RenderModule::HandleEvent(const SDL_Event& e) {
  Renderer* r = Renderer::Current();
  if (!r) return;
  const Letterbox& box = r->letterbox();
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          r->UpdateLetterbox();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ReleasePointer();
          Application::NotifyPause(true);
          break;
        case SDL_WINDOWEVENT_SHOWN:  // a browser tab shown again
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Application::NotifyPause(false);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || g.fingerDown) break;
      {
        const Vec2 p = box.WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        if (!box.InsideScreen(p)) break;  // a click on the bars
        g.mouseDown = true;
        g.last = p;
        Input::PointerDown(p);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || g.fingerDown) break;
      g.last = box.WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      Input::PointerMove(g.last);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !g.mouseDown) break;
      g.mouseDown = false;
      g.last = box.WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      Input::PointerUp(g.last);
      break;
    case SDL_FINGERDOWN:
      // Only the first finger drives the pointer, with multi-touch on or off.
      if (g.fingerDown || g.mouseDown) break;
      {
        const Vec2 p = box.NormalizedToScreen({e.tfinger.x, e.tfinger.y});
        if (!box.InsideScreen(p)) break;
        g.fingerDown = true;
        g.finger = e.tfinger.fingerId;
        g.touch = e.tfinger.touchId;
        g.last = p;
        Input::PointerDown(p);
      }
      break;
    case SDL_FINGERMOTION:
      if (!g.fingerDown || e.tfinger.fingerId != g.finger || e.tfinger.touchId != g.touch) break;
      g.last = box.NormalizedToScreen({e.tfinger.x, e.tfinger.y});
      Input::PointerMove(g.last);
      break;
    case SDL_FINGERUP:
      if (!g.fingerDown || e.tfinger.fingerId != g.finger || e.tfinger.touchId != g.touch) break;
      g.fingerDown = false;
      g.last = box.NormalizedToScreen({e.tfinger.x, e.tfinger.y});
      Input::PointerUp(g.last);
      break;
    default:
      break;
  }
}

}  // namespace sc
