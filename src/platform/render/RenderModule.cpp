#include "platform/render/RenderModule.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resources.h"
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
  std::string exitAtFirstFrameOf;  // SUGARCLOUD_FIRST_FRAME_EXIT
  // The screen takes the window's shape, at about the pixels it started with.
  bool turnWithWindow = false;
  long long screenPixels = 0;
  // The primary pointer: the mouse, or the first finger down.
  bool mouseDown = false;
  bool fingerDown = false;
  SDL_FingerID finger = 0;
  SDL_TouchID touch = 0;
  Vec2 last{};
  // Where a finger was last lifted, when (SDL ticks): a browser follows a tap with mouse events
  // of its own at the same point, which must not tap a second time.
  bool fingerLifted = false;
  Vec2 liftedAt{};
  Uint32 liftedTicks = 0;
  // Wall time of whole frames, from one Input stage to the next.
  std::chrono::steady_clock::time_point frameStart{};
  bool timing = false;
  long long timedFrame = 0;
  std::string frameScenes;  // the scene(s) the timed frame ran in
  double longestMs = 0;
  long long longestFrame = 0;
  std::string longestScenes;
  int slowFrames = 0;
  // Art of the scene being played, for the log at the next scene load.
  std::string artScene;
  Resources::ArtTotals artNow, artPeak;
  bool listArt = false;
  std::vector<Resources::ArtEntry> artListing;
};
// What the module keeps for the runtime it is installed in.
State& G() { return Runtime::Get().Module<State>(); }

// Frames longer than this are logged: a stall a player sees.
constexpr double kSlowFrameMs = 100;

// Closes the timing of the frame that just ended and opens the next one's.
void TimeFrames() {
  const auto now = std::chrono::steady_clock::now();
  const std::string scene = SceneManager::GetActiveScene().name();
  if (G().timing && G().timedFrame > 1) {  // the first frame builds the first scene: not a stall
    const double ms = std::chrono::duration<double, std::milli>(now - G().frameStart).count();
    if (ms > G().longestMs) {
      G().longestMs = ms;
      G().longestFrame = G().timedFrame;
      G().longestScenes = G().frameScenes;
    }
    if (ms > kSlowFrameMs) {
      ++G().slowFrames;
      Log::Info(Log::Format("slow frame ", G().timedFrame, ": ", static_cast<long long>(ms), " ms in ", G().frameScenes));
    }
  }
  G().timing = true;
  G().frameStart = now;
  G().timedFrame = Time::frameCount();
  G().frameScenes = scene;
}

void LogFrameSummary() {
  if (G().longestFrame == 0) return;
  Log::Info(Log::Format("frames: the longest after the first took ", static_cast<long long>(G().longestMs), " ms (frame ",
                        G().longestFrame, ", in ", G().longestScenes, "); ", G().slowFrames, " over ",
                        static_cast<long long>(kSlowFrameMs), " ms"));
}

std::string ShotName(const std::string& scene) {
  char frame[32];
  std::snprintf(frame, sizeof frame, "%06lld", Time::frameCount());
  std::string safe = scene.empty() ? "scene" : scene;
  for (char& c : safe)
    if (c == '/' || c == '\\') c = '_';
  return std::string(frame) + "_" + safe + ".png";
}

void TakeShot() {
  if (G().shotsFailed) return;
  std::error_code ec;
  std::filesystem::create_directories(G().shotsDir, ec);
  const std::string path = (std::filesystem::path(G().shotsDir) / ShotName(SceneManager::GetActiveScene().name())).string();
  if (!RenderModule::SaveScreenshot(path)) {
    Log::Error("screenshots stopped: " + path + " can't be written");
    G().shotsFailed = true;
  }
}

// The start benchmark: the first frame of the scene named in SUGARCLOUD_FIRST_FRAME_EXIT is
// drawn, its moment printed (CLOCK_MONOTONIC, nanoseconds) and the run ends.
void ExitAtFirstFrame(Renderer& r) {
  if (G().exitAtFirstFrameOf.empty() || SceneManager::GetActiveScene().name() != G().exitAtFirstFrameOf) return;
  r.EnsureScreenFrame();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::printf("first frame %s %lld\n", G().exitAtFirstFrameOf.c_str(),
              static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  std::fflush(stdout);
  G().exitAtFirstFrameOf.clear();
  Application::Quit();
}

// Whether this frame's picture is written, deciding the next one's time.
bool ShotDue() {
  if (G().shotsDir.empty() || G().shotsFailed) return false;
  const double now = Time::timeAsDouble();
  if (G().sceneShotDue || (G().shotsEvery > 0 && now + 1e-9 >= G().nextShot)) {
    G().sceneShotDue = false;
    G().nextShot = now + G().shotsEvery;
    return true;
  }
  return false;
}

double MiB(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

std::string Describe(const Resources::ArtTotals& t) {
  char text[160];
  std::snprintf(text, sizeof text, "%d pictures, %d decoded (%.1f MiB), %d uploaded (%.1f MiB)", t.textures, t.decoded,
                MiB(t.pixelBytes), t.uploaded, MiB(t.rendererBytes));
  return text;
}

// The process's resident memory now and at its peak, in MiB; empty where the system doesn't say.
std::string ProcessMemory() {
  const ResidentMemory m = ReadResidentMemory();
  if (m.nowKb < 0 || m.peakKb < 0) return {};
  char text[96];
  std::snprintf(text, sizeof text, "; the process holds %.1f MiB (at most %.1f)", m.nowKb / 1024.0, m.peakKb / 1024.0);
  return text;
}

bool ListAllArt() {
  const char* e = std::getenv("SUGARCLOUD_ASSETS");
  return e && *e && *e != '0';
}

// The art a scene had when it was drawn last, and the most it held at once.
void KeepArtFigures(const Resources::ArtTotals& now) {
  G().artNow = now;
  if (now.pixelBytes + now.rendererBytes > G().artPeak.pixelBytes + G().artPeak.rendererBytes) G().artPeak = now;
  if (G().listArt) G().artListing = Resources::LoadedArt();
}

// Memory the last scene freed goes back to the system, behind the curtain: glibc keeps freed
// picture-sized blocks in its heap otherwise, and a run creeps up candy by candy.
void ReturnFreedMemory() {
  if (Renderer* r = Renderer::Current()) r->ReleaseScratch();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void LogArt(const Scene& loaded) {
  if (!G().artScene.empty()) {
    Log::Info("art: " + G().artScene + " ended with " + Describe(G().artNow) + "; at most " + Describe(G().artPeak));
    for (const auto& e : G().artListing)
      Log::Info(Log::Format("art:   ", e.name, " ", e.width, "x", e.height, ": ", e.pixelBytes / 1024, " KiB pixels, ",
                            e.rendererBytes / 1024, " KiB uploaded"));
  }
  G().artScene = loaded.name();
  const Resources::ArtTotals start = Resources::Totals(Resources::LoadedArt());
  Log::Info("art: " + G().artScene + " starts with " + Describe(start) + ProcessMemory());
  G().artPeak = start;
}

// Frames drawn live bring in about this many pixels of new art each (half a screen, some
// 20 ms of uploading in software), so a scene full of new art comes in over a few frames,
// not in one long one.
constexpr long long kNewArtPixelsPerFrame = 1080 * 1920 / 2;

void OnRender() {
  Renderer* r = Renderer::Current();
  if (!r) return;
  // A picture that is written must be whole; a frame only shown may leave out art still coming in.
  const bool shot = ShotDue();
  Texture2D::SetDeferredDrawing(!shot, kNewArtPixelsPerFrame);
  r->OnRenderStage();
  Texture2D::SetDeferredDrawing(false);
  ExitAtFirstFrame(*r);  // drawn whole, as a screenshot is
  if (shot) TakeShot();
  KeepArtFigures(Resources::ReleaseUploadedPixels());
}

// The pointer is let go when the game goes to the background, so no drag is left hanging.
void ReleasePointer() {
  if (G().mouseDown || G().fingerDown) Input::PointerUp(G().last);
  G().mouseDown = G().fingerDown = false;
}

// The mouse press a browser makes up after a tap: at the lifted finger's point, soon after.
bool EmulatedAfterTouch(Vec2 p, Uint32 ticks) {
  if (!G().fingerLifted) return false;
  G().fingerLifted = false;  // one copy per tap; a press elsewhere is the mouse's own
  const float near = 0.02f * static_cast<float>(std::max(Screen::width(), Screen::height()));
  return ticks - G().liftedTicks < 2000 && std::fabs(p.x - G().liftedAt.x) <= near && std::fabs(p.y - G().liftedAt.y) <= near;
}

// The window resized or turned, shown, hidden or its picture lost.
void HandleWindowEvent(Renderer* r, const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      if (G().turnWithWindow) {
        int ww = e.window.data1, wh = e.window.data2;
        if (r->window()) SDL_GetWindowSize(r->window(), &ww, &wh);
        const ScreenSize now{r->width(), r->height()};
        const ScreenSize want = ScreenForWindow(now, G().screenPixels, ww, wh);
        if ((want.width != now.width || want.height != now.height) && r->ResizeScreen(want.width, want.height)) {
          ReleasePointer();  // a drag does not go on across a turn
          Screen::SetSize(want.width, want.height);
          Log::Info(Log::Format("screen turned: ", want.width, "x", want.height));
        }
      }
      r->UpdateLetterbox();
      break;
    case SDL_WINDOWEVENT_EXPOSED:  // the window's picture was lost: the next frame shows it
      FrameSignature::Invalidate();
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
}

}  // namespace

bool RenderModule::installed() { return G().installed; }

void RenderModule::LeaveOutWait(std::chrono::steady_clock::duration waited) {
  if (G().timing) G().frameStart += waited;
}

bool RenderModule::Install(const EngineConfig& config) {
  if (G().installed) return true;
#ifdef __GLIBC__
  // Pictures, captures and decode buffers are big blocks made and freed scene by scene. glibc
  // raises its mmap threshold to the largest block freed (up to 32 MiB), after which such blocks
  // come from the heap and stay there when freed: a drawn candy peaked at 92 MiB so, 68 MiB with
  // the threshold fixed (which also stops that raising).
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
  Screen::SetSize(config.width, config.height);
  Renderer::Options o;
  o.headless = config.headless;
  o.width = config.width;
  o.height = config.height;
  Renderer* r = Renderer::Create(o);
  if (!r) return false;
  // Headless frames are drawn only when something looks at them; this draws them all, as a
  // window does, to see a run's drawing cost and memory without one.
  if (const char* every = std::getenv("SUGARCLOUD_DRAW_EVERY_FRAME"); every && *every && *every != '0') {
    r->SetAlwaysDraw(true);
    Log::Info("renderer: drawing every frame (SUGARCLOUD_DRAW_EVERY_FRAME)");
  }
  G() = State{};
  G().installed = true;
  G().turnWithWindow = config.turnWithWindow;
  G().screenPixels = static_cast<long long>(config.width) * config.height;
  G().shotsDir = config.shotsDir;
  G().shotsEvery = config.shotsEvery;
  if (const char* scene = SDL_getenv("SUGARCLOUD_FIRST_FRAME_EXIT")) G().exitAtFirstFrameOf = scene;
  G().renderHook = Engine::AddHook(FrameStage::Render, [] { OnRender(); });
  // After Input::BeginFrame, which the Input stage runs before its hooks.
  G().inputHook = Engine::AddHook(FrameStage::Input, [] {
    TimeFrames();
    Renderer* r = Renderer::Current();
    if (!r) return;
    r->BeginFrame();
    if (Input::GetKeyDown(KeyCode::F11)) r->ToggleFullscreen();
  });
  G().listArt = ListAllArt();
  G().loadedToken = SceneManager::SubscribeSceneLoaded([](Scene& scene) {
    G().sceneShotDue = true;
    if (Renderer* r = Renderer::Current()) r->DecodeArtAhead();
    ReturnFreedMemory();
    LogArt(scene);
    if (G().timing) G().frameScenes += " -> " + scene.name();
  });
  return true;
}

void RenderModule::Shutdown() {
  // Nothing left to shut down once the runtime it was installed in has gone.
  if (!Runtime::Current() || !G().installed) return;
  LogFrameSummary();
  Engine::RemoveHook(G().renderHook);
  Engine::RemoveHook(G().inputHook);
  SceneManager::UnsubscribeSceneLoaded(G().loadedToken);
  RenderTexture::SetActive(nullptr);
  Renderer::DestroyCurrent();
  G() = State{};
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
      HandleWindowEvent(r, e);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || G().fingerDown) break;
      {
        const Vec2 p = box.WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        if (!box.InsideScreen(p)) break;  // a click on the bars
        if (EmulatedAfterTouch(p, e.button.timestamp)) break;
        G().mouseDown = true;
        G().last = p;
        Input::PointerDown(p);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || G().fingerDown || (G().fingerLifted && !G().mouseDown)) break;
      G().last = box.WindowToScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      Input::PointerMove(G().last);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !G().mouseDown) break;
      G().mouseDown = false;
      G().last = box.WindowToScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      Input::PointerUp(G().last);
      break;
    case SDL_FINGERDOWN:
      // Only the first finger drives the pointer, with multi-touch on or off.
      if (G().fingerDown || G().mouseDown) break;
      {
        const Vec2 p = box.NormalizedToScreen({e.tfinger.x, e.tfinger.y});
        if (!box.InsideScreen(p)) break;
        G().fingerDown = true;
        G().finger = e.tfinger.fingerId;
        G().touch = e.tfinger.touchId;
        G().last = p;
        Input::PointerDown(p);
      }
      break;
    case SDL_FINGERMOTION:
      if (!G().fingerDown || e.tfinger.fingerId != G().finger || e.tfinger.touchId != G().touch) break;
      G().last = box.NormalizedToScreen({e.tfinger.x, e.tfinger.y});
      Input::PointerMove(G().last);
      break;
    case SDL_FINGERUP:
      if (!G().fingerDown || e.tfinger.fingerId != G().finger || e.tfinger.touchId != G().touch) break;
      G().fingerDown = false;
      G().last = box.NormalizedToScreen({e.tfinger.x, e.tfinger.y});
      G().fingerLifted = true;
      G().liftedAt = G().last;
      G().liftedTicks = e.tfinger.timestamp;
      Input::PointerUp(G().last);
      break;
    default:
      break;
  }
}

}  // namespace sc
