#include "platform/app/App.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/app/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/store/PlayerPrefs.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sc {
namespace {
std::map<int, App::EventListener> g_listeners;
int g_nextListener = 1;
std::vector<std::function<void()>> g_atShutdown;
bool g_sdlUp = false;

// What --dump-prefs prints: one "key = value" a line, sorted; new lines are escaped so a
// value stays on its line.
std::string Escape(const std::string& s) {
  std::string out;
  for (char ch : s) {
    if (ch == '\\') out += "\\\\";
    else if (ch == '\n') out += "\\n";
    else if (ch == '\r') out += "\\r";
    else out += ch;
  }
  return out;
}

std::chrono::steady_clock::time_point g_last;
long long g_frames = 0;

// One frame, the same on the desktop and in the browser; false when the run is over.
bool RunFrame() {
  const EngineConfig& c = EngineConfig::Current();
  App::PumpEvents();
  if (Application::IsQuitRequested()) return false;
  double dt = c.fixedStep;
  if (!c.headless) {
    const auto now = std::chrono::steady_clock::now();
    dt = std::chrono::duration<double>(now - g_last).count();
    g_last = now;
  }
  Engine::Step(dt);
  ++g_frames;
  if (c.frames && g_frames >= *c.frames) return false;
  if (c.seconds && Time::timeAsDouble() + 1e-9 >= *c.seconds) return false;
  return true;
}

int DumpPrefs(const std::string& dir) {
  const std::string path = (std::filesystem::path(dir) / "prefs.dat").string();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::fprintf(stderr, "sugarcloud: no saved preferences in %s\n", dir.c_str());
    return 1;
  }
  std::map<std::string, PlayerPrefs::Value> entries;
  std::string error;
  if (!PlayerPrefs::ReadFile(path, entries, error)) {
    std::fprintf(stderr, "sugarcloud: the preference file %s %s\n", path.c_str(), error.c_str());
    return 1;
  }
  for (auto& [k, v] : entries) {
    const std::string value = std::holds_alternative<int>(v) ? std::to_string(std::get<int>(v)) : Escape(std::get<std::string>(v));
    std::printf("%s = %s\n", Escape(k).c_str(), value.c_str());
  }
  return 0;
}
}  // namespace

std::string App::DefaultDataDir() {
  if (char* p = SDL_GetPrefPath("Sugarcloud", "sugarcloud")) {
    std::string s = p;
    SDL_free(p);
    return s;
  }
  return ".";
}

int App::Init(int argc, char** argv) {
  EngineConfig& c = EngineConfig::Current();
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  if (!ParseCommandLine(args, c, error)) {
    std::fprintf(stderr, "sugarcloud: %s\n", error.c_str());
    return 2;
  }
  if (c.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (c.dataDir.empty()) c.dataDir = DefaultDataDir();
  if (c.dumpPrefs) return DumpPrefs(c.dataDir);

  std::error_code ec;
  std::filesystem::create_directories(c.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "sugarcloud: can't create the data folder %s: %s\n", c.dataDir.c_str(), ec.message().c_str());
    return 1;
  }
  // One game per data folder; a second one leaves the folder's files alone, the log too.
  if (std::string inUse; !PlayerPrefs::LockFolder(c.dataDir, inUse)) {
    std::fprintf(stderr, "sugarcloud: %s\n", inUse.c_str());
    if (!c.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sugarcloud", inUse.c_str(), nullptr);
    return 1;
  }
  Log::SetFile((std::filesystem::path(c.dataDir) / "sugarcloud.log").string());
  if (c.headless) {
    // No window and no sound card: SDL's stand-in drivers.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "sugarcloud: SDL can't start: %s\n", SDL_GetError());
    return 1;
  }
  g_sdlUp = true;
  Screen::SetSize(c.width, c.height);
  Random::InitState(c.seed ? *c.seed : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  PlayerPrefs::Open(c.dataDir);
  Log::Info("data folder: " + c.dataDir);
  return -1;
}

int App::AddEventListener(EventListener listener) {
  const int t = g_nextListener++;
  g_listeners[t] = std::move(listener);
  return t;
}

void App::RemoveEventListener(int token) { g_listeners.erase(token); }

void App::AtShutdown(std::function<void()> fn) { g_atShutdown.push_back(std::move(fn)); }

void App::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Application::NotifyPause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Application::NotifyPause(false);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::PressBack();
        if (e.key.keysym.sym == SDLK_F11) Input::PressF11();
        break;
      default:
        break;
    }
    auto copy = g_listeners;
    for (auto& [t, l] : copy) l(e);
  }
}

int App::Run(const std::string& firstScene) {
  const EngineConfig& c = config();
  // --scene names where the game's own start-up goes on to; it must exist.
  LoadResult r = c.startScene.empty() || SceneManager::HasScene(c.startScene)
                     ? SceneManager::LoadSceneImmediate(firstScene)
                     : LoadResult{false, "scene \"" + c.startScene + "\" does not exist"};
  if (!r) {
    std::fprintf(stderr, "sugarcloud: can't start: %s (scenes: ", r.error.c_str());
    bool first = true;
    for (auto& n : SceneManager::SceneNames()) {
      std::fprintf(stderr, "%s%s", first ? "" : ", ", n.c_str());
      first = false;
    }
    std::fprintf(stderr, ")\n");
    Shutdown();
    return 2;
  }
  g_last = std::chrono::steady_clock::now();
  g_frames = 0;
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: one frame per animation frame, and Run never returns.
  emscripten_set_main_loop([] {
    if (Application::IsQuitRequested() || !RunFrame()) {
      emscripten_cancel_main_loop();
      Shutdown();
      emscripten_force_exit(0);
    }
  }, 0, true);
#endif
  while (!Application::IsQuitRequested() && RunFrame()) continue;
  Shutdown();
  return 0;
}

void App::Shutdown() {
  Application::RunQuitSequence();
  // Scenes go first: their components still talk to the modules while they are destroyed.
  Engine::Reset();
  for (auto it = g_atShutdown.rbegin(); it != g_atShutdown.rend(); ++it) (*it)();
  g_atShutdown.clear();
  Log::SetFile("");
  if (g_sdlUp) SDL_Quit();
  g_sdlUp = false;
}

}  // namespace sc
