#include "platform/app/App.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/app/CommandLine.h"
#include "platform/app/FramePacing.h"
#include "platform/app/Replay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/FrameSignature.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include "platform/store/PlayerPrefs.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace sc {
namespace {
// The platform loop's part of the runtime.
struct AppState {
  std::map<int, App::EventListener> listeners;
  int nextListener = 1;
  std::vector<std::function<void()>> atShutdown;
  bool sdlUp = false;
  std::unique_ptr<ReplayPlayer> replay;
  std::chrono::steady_clock::time_point last;
  long long frames = 0;
  // The window's pacing: the last input, the last frame that could draw.
  std::chrono::steady_clock::time_point lastTouch, lastDraw;
  std::function<bool()> busy;
};
AppState& A() { return Runtime::Get().Module<AppState>(); }

// A replay builds the run its recording ran: the same screen, start scene and services, from
// the recording's flags; the rest (folders, files, how it ends) from this command line.
bool TakeRecordedFlags(const Recording& r, const std::vector<std::string>& args, EngineConfig& c,
                       std::string& error) {
  EngineConfig run;
  if (!ParseCommandLine(r.flags, run, error, [](const Option& o) { return o.replayTakes; })) return false;
  if (!ParseCommandLine(args, run, error, [](const Option& o) { return !o.replayTakes; })) return false;
  run.seed = r.seed;
  c = std::move(run);
  return true;
}

// Wayland's client library prints a line of its own when there is no XDG_RUNTIME_DIR, and without
// one there is no Wayland to find: SDL is not sent looking, so that a run with no display says so
// in the one line of the renderer. The stand-in drivers stay for when they are asked for by name.
void SkipWaylandWithoutRuntimeDir() {
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;  // the environment's SDL_VIDEODRIVER too
  std::error_code ec;
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir && std::filesystem::is_directory(dir, ec)) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string d = SDL_GetVideoDriver(i);
    if (d == "wayland" || d == "offscreen" || d == "dummy") continue;
    drivers += (drivers.empty() ? "" : ",") + d;
  }
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// A recorded or replayed run reads the local time from its own clock: the recording's start
// plus the game time run, so both see the same dates.
void UseRecordedClock(const LocalDateTime& start) {
  Application::SetClockForTests(
      [start] { return Recording::ClockAfter(start, static_cast<long long>(Time::unscaledTime())); });
}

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

std::string App::DefaultDataDir(std::string& why) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if ((xdg && *xdg) || (home && *home)) {
    if (char* p = SDL_GetPrefPath("Sugarcloud", "sugarcloud")) {
      std::string s = p;
      SDL_free(p);
      return s;
    }
    why = std::string("no data folder under HOME (") + SDL_GetError() + ")";
    return {};
  }
  // Without HOME the password database still knows this user's home; never the current folder,
  // where the next start, from another folder, wouldn't find the unlocks.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
    return (std::filesystem::path(pw->pw_dir) / ".local/share/Sugarcloud/sugarcloud/").string();
  why = "HOME is not set and this user has no home folder in the password database";
  return {};
}

// Step one: the flags, and the recording a replay reads whole before anything is touched, so a
// bad one changes nothing.
App::Started App::ReadFlags(const std::vector<std::string>& args) {
  EngineConfig& c = EngineConfig::Current();
  std::string error;
  if (!ParseCommandLine(args, c, error)) {
    std::fprintf(stderr, "sugarcloud: %s\n", error.c_str());
    return Started::BadInput();
  }
  if (c.help) {
    std::fputs(UsageText("sugarcloud", c.helpFormat).c_str(), stdout);
    return Started::Done();
  }
  if (c.replayFile.empty()) return Started::Run();
  auto recording = std::make_unique<Recording>();
  std::string why;
  const std::string file = c.replayFile;
  if (!Recording::ReadFile(file, *recording, why)) {
    std::fprintf(stderr, "sugarcloud: the recording %s%s%s\n", file.c_str(), why.rfind("line ", 0) == 0 ? ", " : " ",
                 why.c_str());
    return Started::BadInput();
  }
  if (!TakeRecordedFlags(*recording, args, c, why)) {
    std::fprintf(stderr, "sugarcloud: the recording %s, line 3: its flags don't read: %s\n", file.c_str(), why.c_str());
    return Started::BadInput();
  }
  A().replay = std::make_unique<ReplayPlayer>(std::move(*recording));
  return Started::Run();
}

// Step two: the data folder, ours alone, with the log in it; --dump-prefs ends here.
App::Started App::PrepareDataFolder() {
  EngineConfig& c = EngineConfig::Current();
  if (c.dataDir.empty()) {
    std::string why;
    c.dataDir = DefaultDataDir(why);
    if (c.dataDir.empty()) {
      std::fprintf(stderr, "sugarcloud: %s; give the game a folder for its data with --data-dir DIR\n", why.c_str());
      return Started::Failed();
    }
  }
  if (c.dumpPrefs) return DumpPrefs(c.dataDir) == 0 ? Started::Done() : Started::Failed();
  // A replay starts from the store it recorded, and a player's own store is never replaced by it.
  std::error_code exists;
  if (A().replay && std::filesystem::exists(std::filesystem::path(c.dataDir) / "prefs.dat", exists)) {
    std::fprintf(stderr,
                 "sugarcloud: a replay starts from the store of its recording, and %s has a store already; "
                 "give it an empty folder with --data-dir\n",
                 c.dataDir.c_str());
    return Started::Failed();
  }
  std::error_code ec;
  std::filesystem::create_directories(c.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "sugarcloud: can't create the data folder %s: %s\n", c.dataDir.c_str(), ec.message().c_str());
    return Started::Failed();
  }
  // One run per data folder; a second one leaves the folder's files alone, the log too.
  if (std::string inUse; !PlayerPrefs::LockFolder(c.dataDir, inUse)) {
    std::fprintf(stderr, "sugarcloud: %s\n", inUse.c_str());
    if (!c.headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Sugarcloud", inUse.c_str(), nullptr);
    return Started::Failed();
  }
  Log::SetFile((std::filesystem::path(c.dataDir) / "sugarcloud.log").string());
  return Started::Run();
}

// Step three: SDL's events and timer, the screen's size and the random numbers.
App::Started App::StartSdl() {
  EngineConfig& c = EngineConfig::Current();
  if (c.headless) {
    // No window and no sound card: SDL's stand-in drivers.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (!c.headless) SkipWaylandWithoutRuntimeDir();
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "sugarcloud: SDL can't start: %s\n", SDL_GetError());
    return Started::Failed();
  }
  A().sdlUp = true;
  Screen::SetSize(c.width, c.height);
  c.turnWithWindow = true;  // a turned tablet or a reshaped window lays the game out again
  if (!c.seed) c.seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  Random::InitState(*c.seed);
  return Started::Run();
}

// Step four: the store opened (a replay's put in it) and the input recording begun.
App::Started App::OpenStoreAndRecording() {
  EngineConfig& c = EngineConfig::Current();
  if (!c.keepInputAs.empty() && c.recordFile.empty())
    c.recordFile = (std::filesystem::path(c.dataDir) / (c.keepInputAs + "-" + std::to_string(*c.seed) + ".replay")).string();
  if (!c.recordFile.empty()) {
    std::string why;
    if (!ReplayRecorder::Open(c.recordFile, why)) {
      std::fprintf(stderr, "sugarcloud: %s\n", why.c_str());
      return Started::Failed();
    }
  }
  PlayerPrefs::Open(c.dataDir);
  Log::Info("data folder: " + c.dataDir);
  if (A().replay) {
    const Recording& r = A().replay->recording();
    PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : r.store) {
      if (std::holds_alternative<int>(value)) PlayerPrefs::SetInt(key, std::get<int>(value));
      else PlayerPrefs::SetString(key, std::get<std::string>(value));
    }
    UseRecordedClock(r.clock);
    Log::Info("replaying " + c.replayFile + ": " + std::to_string(r.endFrame) + " frames, seed " +
              std::to_string(r.seed));
  }
  if (c.openNoUrls) {
    // Input that is not a person's finds the rate prompt too; its address is noted, never opened.
    Application::SetUrlOpenerForTests([](const std::string& url) {
      Log::Info("not opening " + url);
      return true;
    });
  }
  if (ReplayRecorder::active()) {
    Recording header;
    header.seed = *c.seed;
    header.flags = RecordedFlags(c);
    header.clock = A().replay ? A().replay->recording().clock : Application::Now();
    header.store = PlayerPrefs::Entries();
    UseRecordedClock(header.clock);
    ReplayRecorder::Begin(header);
    Log::Info("recording the run's input to " + c.recordFile);
  }
  return Started::Run();
}

App::Started App::Init(int argc, char** argv) {
  Started s = ReadFlags(std::vector<std::string>(argv + 1, argv + argc));
  if (s.run()) s = PrepareDataFolder();
  if (s.run()) s = StartSdl();
  if (s.run()) s = OpenStoreAndRecording();
  return s;
}


int App::AddEventListener(EventListener listener) {
  const int t = A().nextListener++;
  A().listeners[t] = std::move(listener);
  return t;
}

void App::RemoveEventListener(int token) { A().listeners.erase(token); }

void App::SetBusyCheck(std::function<bool()> busy) { A().busy = std::move(busy); }

void App::AtShutdown(std::function<void()> fn) { A().atShutdown.push_back(std::move(fn)); }

namespace {
// While a recording plays, what the window's user does doesn't reach the game: only closing
// the window (which ends the replay) and what keeps the picture in the window.
bool LiveInputDuringReplay(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_MULTIGESTURE:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void Dispatch(const SDL_Event& e) {
  auto copy = A().listeners;
  for (auto& [t, l] : copy) l(e);
}

// A recorded pause, resume or resize, given to the game as the platform gave it.
void ReplayPlatformEvent(const ReplayEvent& e) {
  if (e.kind == ReplayEvent::Kind::Pause || e.kind == ReplayEvent::Kind::Resume) {
    Application::NotifyPause(e.kind == ReplayEvent::Kind::Pause);
    return;
  }
  Renderer* r = Renderer::Current();
  if (r && r->window()) {
    SDL_SetWindowSize(r->window(), e.width, e.height);  // the window's own events follow
    return;
  }
  SDL_Event size{};
  size.type = SDL_WINDOWEVENT;
  size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  size.window.data1 = e.width;
  size.window.data2 = e.height;
  Dispatch(size);
}
// One frame, the same on the desktop and in the browser; false when the run is over.
bool RunFrame() {
  const EngineConfig& c = EngineConfig::Current();
  if (A().replay && A().replay->done(A().frames)) return false;
  App::PumpEvents();
  if (Application::IsQuitRequested()) return false;
  double dt = c.fixedStep;
  if (!c.headless) {
    const auto now = std::chrono::steady_clock::now();
    dt = std::chrono::duration<double>(now - A().last).count();
    A().last = now;
  }
  if (A().replay) dt = A().replay->Feed(A().frames + 1, ReplayPlatformEvent);
  ReplayRecorder::BeginFrame(A().frames + 1, dt);
  Engine::Step(dt);
  ++A().frames;
  if (c.frames && A().frames >= *c.frames) return false;
  if (c.seconds && Time::timeAsDouble() + 1e-9 >= *c.seconds) return false;
  return true;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

static_assert(FramePacing::kIdleStep <= Time::kMaxDelta, "an idle step longer than a frame may be would slow game time");

// Whether the window is out of sight: minimised or hidden.
bool WindowHidden() {
  Renderer* r = Renderer::Current();
  return r && r->window() && (SDL_GetWindowFlags(r->window()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// Before a window's frame: waits for the frame's time or for an event, whichever comes first.
// Out of sight there are no frames at all, only events: game time stands still, as for a
// phone's game gone to the background, so no timed wait of the game fires late by it; the
// first frame back runs one frame's time.
void PaceWindowFrame() {
  using Clock = std::chrono::steady_clock;
  if (EngineConfig::Current().headless) return;
  if (WindowHidden()) {
    Log::Info("the window is out of sight: no frames until it is back");
    const Clock::time_point hid = Clock::now();
    while (WindowHidden() && !Application::IsQuitRequested()) {
      SDL_WaitEvent(nullptr);
      App::PumpEvents();
    }
    Log::Info(Log::Format("the window is back in sight after ", static_cast<long long>(Seconds(Clock::now() - hid)),
                          " s without a frame"));
    A().last = Clock::now() - std::chrono::microseconds(16667);
    A().lastTouch = A().lastDraw = Clock::now();
    FrameSignature::Invalidate();
    FrameSignature::Hold(false);
    return;
  }
  Clock::time_point now = Clock::now();
  const double wait = FramePacing::Wait(Seconds(now - A().last), Seconds(now - A().lastTouch));
  bool woken = false;
  if (const int ms = static_cast<int>(wait * 1000); ms > 0) {
    woken = SDL_WaitEventTimeout(nullptr, ms) == 1;
    const Clock::time_point waited = Clock::now();
    RenderModule::LeaveOutWait(waited - now);
    now = waited;
  }
  const bool draw = woken || FramePacing::Draws(Seconds(now - A().lastTouch), Seconds(now - A().lastDraw));
  if (draw) A().lastDraw = now;
  FrameSignature::Hold(!draw);
}

// After a frame: input in it, or the game being busy, keeps the loop at the display's pace.
void NoteTouches() {
  int count = 0;
  Input::FrameEvents(count);
  if (count || (A().busy && A().busy())) A().lastTouch = std::chrono::steady_clock::now();
}

#ifdef __EMSCRIPTEN__
// The browser calls at the display's pace and not at all for a hidden page; untouched for a
// while, most of its calls are let go, and the ones taken may leave the screen as it is.
bool WebFrameDue() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point now = Clock::now();
  NoteTouches();
  const double sinceTouch = Seconds(now - A().lastTouch);
  const bool woken = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
  if (sinceTouch >= FramePacing::kIdleAfter && !woken && Seconds(now - A().last) < FramePacing::kIdleStep - 0.008)
    return false;
  const bool draw = woken || FramePacing::Draws(sinceTouch, Seconds(now - A().lastDraw));
  if (draw) A().lastDraw = now;
  FrameSignature::Hold(!draw);
  return true;
}
#endif

// After the last frame: the final screen, the recording's end line.
void EndRun() {
  const EngineConfig& c = EngineConfig::Current();
  if (!c.shotsDir.empty() && RenderModule::installed()) {
    // The screen as the run ended: what a replay is compared by.
    std::error_code ec;
    std::filesystem::create_directories(c.shotsDir, ec);
    RenderModule::SaveScreenshot((std::filesystem::path(c.shotsDir) / "final.png").string());
  }
  ReplayRecorder::Finish(A().frames);
  if (A().replay) Log::Info("replay: done after " + std::to_string(A().frames) + " frames");
  A().replay.reset();
}

}  // namespace

void App::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (A().replay && e.type != SDL_QUIT && LiveInputDuringReplay(e)) continue;
    const bool wasPaused = Application::isPaused();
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
    Dispatch(e);
    // Pauses and resizes reach the game outside Input; the recording takes them here.
    if (ReplayRecorder::active() && !A().replay) {
      if (Application::isPaused() != wasPaused)
        ReplayRecorder::Platform(Application::isPaused() ? ReplayEvent::Kind::Pause : ReplayEvent::Kind::Resume);
      if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        ReplayRecorder::Platform(ReplayEvent::Kind::Resize, e.window.data1, e.window.data2);
    }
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
    ReplayRecorder::Finish(0, "no start");
    A().replay.reset();
    Shutdown();
    return 2;
  }
  A().last = A().lastTouch = A().lastDraw = std::chrono::steady_clock::now();
  A().frames = 0;
  // A new scene is something to look at, not ambient motion.
  const int loaded = SceneManager::SubscribeSceneLoaded([](Scene&) { A().lastTouch = std::chrono::steady_clock::now(); });
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: one frame per animation frame, and Run never returns.
  emscripten_set_main_loop([] {
    if (!WebFrameDue()) return;
    if (Application::IsQuitRequested() || !RunFrame()) {
      emscripten_cancel_main_loop();
      EndRun();
      Shutdown();
      emscripten_force_exit(0);
    }
  }, 0, true);
#endif
  while (!Application::IsQuitRequested()) {
    PaceWindowFrame();
    if (Application::IsQuitRequested() || !RunFrame()) break;
    NoteTouches();
  }
  SceneManager::UnsubscribeSceneLoaded(loaded);
  EndRun();
  Shutdown();
  return Application::exitCode();
}

void App::Shutdown() {
  Application::RunQuitSequence();
  // Scenes go first: their components still talk to the modules while they are destroyed.
  Engine::Reset();
  for (auto it = A().atShutdown.rbegin(); it != A().atShutdown.rend(); ++it) (*it)();
  A().atShutdown.clear();
  Log::SetFile("");
  if (A().sdlUp) SDL_Quit();
  A().sdlUp = false;
}

}  // namespace sc
