#include "autoplay/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/BlockClicks.h"
#include "app/CandyAlbum.h"
#include "app/CandyShelf.h"
#include "app/EscapeButtonManager.h"
#include "app/GameOptions.h"
#include "app/MenuManager.h"
#include "eating/GamepalyEatCotton.h"
#include "making/CottonStick.h"
#include "making/Gameplay.h"
#include "platform/app/Replay.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/services/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "autoplay/Scenes.h"

namespace {
constexpr SDL_TouchID kTouch = 1;

using autoplay::ActiveScene;
using autoplay::CurrentEating;
using autoplay::CurrentGameplay;

// The object that takes a press or a drag at `obj`, as the event system finds it.
sc::GameObject* HandlerOf(sc::GameObject* obj, bool& drags) {
  drags = false;
  for (sc::GameObject* g = obj; g; g = g->parent()) {
    const bool drag = sc::ExecuteEvents::CanHandle<sc::IBeginDragHandler>(*g) || sc::ExecuteEvents::CanHandle<sc::IDragHandler>(*g);
    if (drag || sc::ExecuteEvents::CanHandle<sc::IPointerClickHandler>(*g) ||
        sc::ExecuteEvents::CanHandle<sc::IPointerDownHandler>(*g)) {
      drags = drag;
      return g;
    }
  }
  return nullptr;
}

sc::Camera* CameraFor(sc::GameObject& obj) {
  if (sc::Canvas* cv = obj.GetComponentInParent<sc::Canvas>())
    if (sc::Camera* cam = cv->rootCanvas()->eventCamera()) return cam;
  return sc::Camera::main();
}

// What the screen shows of a UI element, in pixels (y up); empty when it can't be seen.
sc::Rect ScreenRect(sc::GameObject& obj) {
  sc::Camera* cam = CameraFor(obj);
  if (!cam) return {};
  auto* rt = dynamic_cast<sc::RectTransform*>(&obj.transform());
  if (!rt) {
    const sc::Vec3 p = cam->WorldToScreenPoint(obj.transform().position());
    return {p.x, p.y, 0, 0};
  }
  sc::Vec3 corners[4];
  rt->GetWorldCorners(corners);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const sc::Vec3& c : corners) {
    const sc::Vec3 p = cam->WorldToScreenPoint(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool OnScreen(sc::Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(sc::Screen::width()) &&
         p.y < static_cast<float>(sc::Screen::height());
}

sc::Rect Clip(sc::Rect r) {
  const float x0 = std::max(0.0f, r.x), y0 = std::max(0.0f, r.y);
  const float x1 = std::min(static_cast<float>(sc::Screen::width()), r.x + r.width);
  const float y1 = std::min(static_cast<float>(sc::Screen::height()), r.y + r.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void Monkey::Awake() { sc::GameObject::DontDestroyOnLoad(gameObject()); }

void Monkey::SendBackIfSafe() {
  if (!backDue_) return;
  const SDL_Keycode key = backDue_;
  backDue_ = 0;
  // At home with nothing open the back key leaves the game, and the run would end there. This
  // runs once the frame is over (a scene it loaded is in), so the next frame, which takes the
  // key, starts where this one ended.
  const std::string* top = EscapeButtonManager::TopEscapeButonFunction();
  if (ActiveScene() == "HomeScene" && (!top || *top == "ExitGame")) return;
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  down.key.keysym.sym = key;
  Push(down);
  SDL_Event up = down;
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  steps_.push_back({Between(1, 6), [this, up] { Push(up); }});
}

void Monkey::Start() {
  const sc::EngineConfig& c = sc::EngineConfig::Current();
  total_ = GameOptions::Current().monkeyEvents;
  const uint32_t seed = c.seed ? *c.seed : 0;
  // Its own numbers: the game's stream stays the game's, so a replay without the monkey matches.
  rng_.seed(seed ^ 0x6d6f6e6bu);
  const std::string file = sc::ReplayRecorder::path();
  sc::ReplayRecorder::SetCrashReport("sugarcloud monkey: FAILED, a crash at event ",
                                     " (seed " + std::to_string(seed) + "); replay: sugarcloud --replay " + file +
                                         " --data-dir EMPTY_FOLDER\n");
  sc::Ref<Monkey> self = this;
  logSink_ = sc::Log::AddSink([self](sc::Log::Level level, std::string_view line) {
    if (level == sc::Log::Level::Error && self && self->figures_.failure.empty())
      self->Fail("an error in the log: " + std::string(line));
  });
  sceneToken_ = sc::SceneManager::SubscribeSceneLoaded([self](sc::Scene& scene) {
    if (!self) return;
    ++self->figures_.scenes[scene.name()];
    self->eatenSeen_ = false;
    if (scene.name() == "HomeScene") {
      self->homeSampleDue_ = true;
      self->albumWaited_ = 0;
      self->homeSince_ = sc::Time::time();
    }
  });
  ++figures_.scenes[ActiveScene()];
  endOfFrameHook_ = sc::Engine::AddHook(sc::FrameStage::SceneLoad, [self] {
    if (self) self->SendBackIfSafe();
  }, 1000);
  sc::Log::Info("monkey: " + std::to_string(total_) + " events, seed " + std::to_string(seed) + ", recorded in " + file);
}

void Monkey::OnDestroy() {
  if (logSink_) sc::Log::RemoveSink(logSink_);
  if (sceneToken_) sc::SceneManager::UnsubscribeSceneLoaded(sceneToken_);
  if (endOfFrameHook_) sc::Engine::RemoveHook(endOfFrameHook_);
  logSink_ = sceneToken_ = endOfFrameHook_ = 0;
}

void Monkey::Update() {
  if (done_) return;
  Watch();
  if (done_) return;
  // Steps of the gesture under way, each after its frames.
  while (!steps_.empty()) {
    if (steps_.front().frames > 0) {
      --steps_.front().frames;
      break;
    }
    const auto act = std::move(steps_.front().act);
    steps_.erase(steps_.begin());
    act();
  }
  if (!steps_.empty()) return;
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (figures_.events < total_) {
    NextGesture();
    return;
  }
  if (!finishing_) {
    finishing_ = true;
    finishAt_ = sc::Time::time() + 2.0f;  // what the last events set off runs to its end
  } else if (sc::Time::time() >= finishAt_) {
    Finish();
  }
}

// ---- what the screen offers ----

std::vector<Monkey::Target> Monkey::Controls() {
  std::vector<Target> out;
  std::set<uint64_t> seen;
  const std::vector<sc::Graphic*> graphics = sc::Graphic::AllEnabled();
  for (sc::Graphic* g : graphics) {
    if (!g->raycastTarget || !g->isActiveAndEnabled() || !g->canvas()) continue;
    bool drags = false;
    sc::GameObject* handler = HandlerOf(&g->gameObject(), drags);
    if (!handler || !sc::CanvasGroup::AllowsInteraction(*handler)) continue;
    const sc::Rect area = Clip(ScreenRect(g->gameObject()));
    if (area.width < 2 || area.height < 2) continue;
    // Reachable: a tap in its middle lands on it, not on something drawn over it.
    const sc::RaycastResult top = sc::EventSystem::RaycastTop(area.center());
    bool topDrags = false;
    if (!top.gameObject || HandlerOf(top.gameObject.get(), topDrags) != handler) continue;
    if (!seen.insert(handler->GetInstanceID()).second) continue;
    // The ways back (home, start again) are there on every screen; pressed as often as the
    // rest, no run would get far enough to eat a candy.
    const std::string& name = handler->name();
    const bool leaves = name.find("Home") != std::string::npos || name.find("Replay") != std::string::npos;
    out.push_back({area.center(), area, handler->GetInstanceID(), drags, leaves ? 0.08f : 1.0f});
  }
  return out;
}

std::vector<Monkey::Target> Monkey::WorldTargets() {
  std::vector<Target> out;
  // Placed decorations and their handles: colliders the decorating tools pick by the pointer.
  for (sc::Scene* s : sc::SceneManager::LoadedScenes())
    for (auto& root : s->roots()) {
      std::vector<sc::Collider2D*> colliders;
      root->GetComponentsInChildren<sc::Collider2D>(colliders, false);
      for (sc::Collider2D* c : colliders) {
        if (!c->isActiveAndEnabled()) continue;
        const sc::Rect r = ScreenRect(c->gameObject());
        const sc::Vec2 at = r.center();
        if (!OnScreen(at)) continue;
        out.push_back({at, {at.x - 40, at.y - 40, 80, 80}, 0, false});
      }
    }
  return out;
}

bool Monkey::CandyPoint(sc::Vec2& at) {
  GamepalyEatCotton* eat = CurrentEating();
  if (!eat || !eat->bEnableEat || !eat->texCopy) return false;
  const std::vector<uint8_t>& cells = eat->texCopy->GetRawTextureData();
  const int w = eat->texCopy->width();
  if (w <= 0 || cells.empty() || eat->screenScale <= 0) return false;
  // Where cotton is left, however little: a child sees the last crumb and goes for it.
  const std::vector<int> left = LeftToEat(cells, eat->alphaLimit);
  if (left.empty()) return false;
  const int i = left[static_cast<size_t>(Between(0, static_cast<int>(left.size()) - 1))];
  at = eat->ScreenOfCell({static_cast<float>(i % w) + Uniform(0, 1), static_cast<float>(i / w) + Uniform(0, 1)});
  return true;
}

std::vector<int> Monkey::LeftToEat(const std::vector<uint8_t>& mask, int alphaLimit) {
  // Every cell is looked at: what is left can be a sliver one cell wide.
  std::vector<int> left;
  for (size_t i = 0; i < mask.size(); ++i)
    if (mask[i] > alphaLimit) left.push_back(static_cast<int>(i));
  return left;
}

bool Monkey::StirArea(sc::Rect& area) {
  Gameplay* gp = CurrentGameplay();
  if (!gp || !gp->cottonStick || !gp->cottonStick->gameObject().activeInHierarchy() || !CottonStick::bEnableDrag)
    return false;
  sc::GameObject* back = sc::GameObject::Find("Machine/BowlBack");
  sc::GameObject* front = sc::GameObject::Find("Machine/BowlFront");
  if (!back || !front) return false;
  const sc::Rect a = ScreenRect(*back), b = ScreenRect(*front);
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  // The finger holds the stick's lower end; the tip it stirs with is above it.
  const CottonStick& stick = *gp->cottonStick;
  sc::Camera* cam = sc::Camera::main();
  if (!cam || !stick.AddCottonTarget) return false;
  const sc::Vec2 tip = (cam->WorldToScreenPoint(stick.AddCottonTarget->position()) -
                        cam->WorldToScreenPoint(stick.transform().position()))
                           .xy();
  area = {x0 - tip.x, y0 - tip.y, x1 - x0, y1 - y0};
  return true;
}

// ---- gestures ----

sc::Vec2 Monkey::RandomPoint() {
  return {Uniform(0, static_cast<float>(sc::Screen::width())), Uniform(0, static_cast<float>(sc::Screen::height()))};
}

sc::Vec2 Monkey::PointIn(const sc::Rect& r) {
  // Mostly near the middle, where a child aims; sometimes at the edge.
  const float spread = Chance(0.8f) ? 0.3f : 0.5f;
  return {r.center().x + Uniform(-spread, spread) * r.width, r.center().y + Uniform(-spread, spread) * r.height};
}

Monkey::Offer Monkey::Look() {
  Offer o;
  o.controls = Controls();
  o.world = WorldTargets();
  o.eating = CandyPoint(o.candy);
  o.stirring = StirArea(o.bowl);
  o.canStir = o.stirring || std::any_of(o.controls.begin(), o.controls.end(), [](const Target& t) { return t.drag; });
  return o;
}

// How often each gesture comes, against the others; one the screen does not allow counts 0.
// The order is part of a seed's run: a recording replays the same draws.
const std::vector<Monkey::GestureWeight>& Monkey::Gestures() {
  static const std::vector<GestureWeight> table = {
      {&Monkey::TapTarget, 34},
      {&Monkey::TapAnywhere, 6},
      {&Monkey::MultiTap, 5},
      {&Monkey::TwoFingers, 3},
      {&Monkey::DragAbout, 12},
      {&Monkey::Stir, 12, &Offer::canStir},
      {&Monkey::LongPress, 6},
      {&Monkey::BackKey, 6},
      {&Monkey::LoseFocus, 2.5f},
      {&Monkey::ResizeWindow, 1},
      {&Monkey::Bite, 40, &Offer::eating},
      {&Monkey::Idle, 2},
  };
  return table;
}

void Monkey::NextGesture() {
  ++figures_.events;
  sc::ReplayRecorder::SetEventNumber(figures_.events);
  wait_ = Chance(0.3f) ? 0 : Between(1, 20);
  const Offer offer = Look();
  auto weightOf = [&](const GestureWeight& g) { return !g.allowed || offer.*g.allowed ? g.weight : 0.0f; };
  float sum = 0;
  for (const GestureWeight& g : Gestures()) sum += weightOf(g);
  float roll = Uniform(0, sum);
  Gesture gesture = &Monkey::TapTarget;
  for (const GestureWeight& g : Gestures()) {
    if (roll < weightOf(g)) {
      gesture = g.make;
      break;
    }
    roll -= weightOf(g);
  }
  (this->*gesture)(offer);
}

// A control by its weight, a collider or, now and then, no target at all (a random place):
// when only a way back is on the screen it is not pressed at once.
const Monkey::Target* Monkey::Pick(const Offer& o) {
  constexpr float kWorldWeight = 0.4f, kNowhereWeight = 0.3f;
  float sum = kNowhereWeight + kWorldWeight * static_cast<float>(o.world.size());
  for (const Target& t : o.controls) sum += t.weight;
  float roll = Uniform(0, sum);
  for (const Target& t : o.controls) {
    if (roll < t.weight) return &t;
    roll -= t.weight;
  }
  for (const Target& t : o.world) {
    if (roll < kWorldWeight) return &t;
    roll -= kWorldWeight;
  }
  return nullptr;
}

sc::Vec2 Monkey::Aim(const Target* t) { return t ? PointIn(t->area) : RandomPoint(); }

void Monkey::TapTarget(const Offer& o) {
  const Target* t = Pick(o);
  if (t && t->id) tried_.insert(t->id);
  Tap(Aim(t), Between(1, 6));
}

void Monkey::TapAnywhere(const Offer&) { Tap(RandomPoint(), Between(1, 4)); }

void Monkey::MultiTap(const Offer& o) {
  const Target* t = Pick(o);
  const sc::Vec2 at = Aim(t);
  if (t && t->id) tried_.insert(t->id);
  const int taps = Between(2, 4);
  for (int i = 0; i < taps; ++i) {
    Tap(at + sc::Vec2{Uniform(-6, 6), Uniform(-6, 6)}, Between(1, 3));
    steps_.push_back({Between(1, 8), [] {}});
  }
}

// A second finger while the first is down: only the first one may drive the game.
void Monkey::TwoFingers(const Offer& o) {
  const sc::Vec2 a = Aim(Pick(o)), b = Aim(Pick(o));
  steps_.push_back({0, [this, a] { Push(Finger(SDL_FINGERDOWN, 1, a)); }});
  steps_.push_back({Between(0, 4), [this, b] { Push(Finger(SDL_FINGERDOWN, 2, b)); }});
  steps_.push_back({Between(1, 10), [this, b] { Push(Finger(SDL_FINGERMOTION, 2, b + sc::Vec2{15, -10})); }});
  if (Chance(0.5f)) {
    steps_.push_back({Between(1, 10), [this, a] { Push(Finger(SDL_FINGERUP, 1, a)); }});
    steps_.push_back({Between(1, 10), [this, b] { Push(Finger(SDL_FINGERUP, 2, b)); }});
  } else {
    steps_.push_back({Between(1, 10), [this, b] { Push(Finger(SDL_FINGERUP, 2, b)); }});
    steps_.push_back({Between(1, 10), [this, a] { Push(Finger(SDL_FINGERUP, 1, a)); }});
  }
}

void Monkey::DragAbout(const Offer& o) {
  const Target* from = Chance(0.7f) ? Pick(o) : nullptr;
  if (from && from->id) tried_.insert(from->id);
  std::vector<sc::Vec2> path{Aim(from)};
  const int legs = Between(1, 4);
  const float reach = Chance(0.5f) ? 0.15f : 0.6f;  // a nudge or a sweep
  for (int i = 0; i < legs; ++i) {
    const sc::Vec2 last = path.back();
    path.push_back(Chance(0.3f) ? Aim(Pick(o))
                                : last + sc::Vec2{Uniform(-reach, reach) * static_cast<float>(sc::Screen::width()),
                                                  Uniform(-reach, reach) * static_cast<float>(sc::Screen::height())});
  }
  Drag(path, Between(1, 30));  // a flick to a slow pull
}

// Hold what takes drags (the stick above all) and move it about, for a while.
void Monkey::Stir(const Offer& o) {
  sc::Vec2 start;
  if (o.stirring) {
    sc::GameObject* grip = sc::GameObject::Find("StickHolder/Grip");
    start = grip ? ScreenRect(*grip).center() : o.bowl.center();
  } else {
    std::vector<const Target*> drags;
    for (const Target& t : o.controls)
      if (t.drag) drags.push_back(&t);
    const Target* t = drags[static_cast<size_t>(Between(0, static_cast<int>(drags.size()) - 1))];
    tried_.insert(t->id);
    start = PointIn(t->area);
  }
  std::vector<sc::Vec2> path{start};
  const int legs = Between(3, 30);
  for (int i = 0; i < legs; ++i)
    path.push_back(o.stirring && Chance(0.85f) ? PointIn(o.bowl) : RandomPoint());
  Drag(path, Between(3, 20));
}

void Monkey::LongPress(const Offer& o) {
  const Target* t = Pick(o);
  if (t && t->id) tried_.insert(t->id);
  Tap(Aim(t), Between(30, 150));
}

void Monkey::BackKey(const Offer&) {
  backTried_ = true;
  // At home with a pop-up open, first a rest: what the last taps set off closes first.
  const int rest = ActiveScene() == "HomeScene" ? Between(240, 300) : Between(2, 10);
  steps_.push_back({rest, [this, key = Chance(0.8f) ? SDLK_AC_BACK : SDLK_ESCAPE] { backDue_ = key; }});
}

void Monkey::LoseFocus(const Offer&) { FocusLoss(); }
void Monkey::ResizeWindow(const Offer&) { Resize(); }

void Monkey::Bite(const Offer& o) {
  const int bites = Between(1, 6);
  for (int i = 0; i < bites; ++i) {
    sc::Vec2 at = o.candy;
    if (i > 0 && !CandyPoint(at)) at = o.candy;
    Tap(at, Between(1, 3));
    steps_.push_back({Between(1, 10), [] {}});
  }
}

void Monkey::Idle(const Offer&) { wait_ = Between(10, 120); }

void Monkey::Tap(sc::Vec2 at, int holdFrames, SDL_FingerID finger) {
  steps_.push_back({0, [this, at, finger] { Push(Finger(SDL_FINGERDOWN, finger, at)); }});
  // A finger wobbles a little while it rests.
  if (holdFrames > 20)
    steps_.push_back({holdFrames / 2, [this, at, finger] { Push(Finger(SDL_FINGERMOTION, finger, at + sc::Vec2{2, -1})); }});
  steps_.push_back({holdFrames > 20 ? holdFrames - holdFrames / 2 : holdFrames,
                    [this, at, finger] { Push(Finger(SDL_FINGERUP, finger, at)); }});
}

void Monkey::Drag(const std::vector<sc::Vec2>& path, int framesPerLeg) {
  steps_.push_back({0, [this, p = path.front()] { Push(Finger(SDL_FINGERDOWN, 1, p)); }});
  for (size_t i = 1; i < path.size(); ++i) {
    const sc::Vec2 a = path[i - 1], b = path[i];
    for (int f = 1; f <= framesPerLeg; ++f) {
      const float t = static_cast<float>(f) / static_cast<float>(framesPerLeg);
      steps_.push_back({1, [this, p = a + (b - a) * t] { Push(Finger(SDL_FINGERMOTION, 1, p)); }});
    }
  }
  steps_.push_back({Between(1, 3), [this, p = path.back()] { Push(Finger(SDL_FINGERUP, 1, p)); }});
}

void Monkey::FocusLoss() {
  // The phone's home button, a call, another app: focus goes, or the app goes to the background.
  const int how = Between(0, 2);
  SDL_Event away{}, back{};
  if (how == 2) {
    away.type = SDL_APP_WILLENTERBACKGROUND;
    back.type = SDL_APP_DIDENTERFOREGROUND;
  } else {
    away.type = back.type = SDL_WINDOWEVENT;
    away.window.event = how == 0 ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_MINIMIZED;
    back.window.event = how == 0 ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_RESTORED;
  }
  steps_.push_back({0, [this, away] { Push(away); }});
  steps_.push_back({Between(1, 180), [this, back] { Push(back); }});
}

void Monkey::Resize() {
  // Mostly a turn of the tablet (the other orientation, in one of the shapes the game is laid
  // out for), sometimes any window at all.
  int w = Between(200, 1600), h = Between(200, 1600);
  if (Chance(0.75f)) {
    static constexpr float kPortrait[] = {9.0f / 20, 9.0f / 16, 2.0f / 3, 3.0f / 4};
    static constexpr float kLandscape[] = {1.0f, 4.0f / 3, 16.0f / 9, 20.0f / 9, 21.0f / 9};
    const bool toLandscape = sc::Screen::width() < sc::Screen::height();
    const float aspect = toLandscape ? kLandscape[Between(0, 4)] : kPortrait[Between(0, 3)];
    const int longSide = Between(600, 1600);
    w = aspect >= 1 ? longSide : static_cast<int>(longSide * aspect);
    h = aspect >= 1 ? static_cast<int>(longSide / aspect) : longSide;
  }
  steps_.push_back({0, [w, h] {
                      sc::Renderer* r = sc::Renderer::Current();
                      if (r && r->window() && !r->headless()) {
                        SDL_SetWindowSize(r->window(), w, h);
                        return;
                      }
                      SDL_Event e{};
                      e.type = SDL_WINDOWEVENT;
                      e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
                      e.window.data1 = w;
                      e.window.data2 = h;
                      SDL_PushEvent(&e);
                    }});
}

void Monkey::Push(const SDL_Event& e) {
  SDL_Event copy = e;
  SDL_PushEvent(&copy);
}

SDL_Event Monkey::Finger(Uint32 type, SDL_FingerID finger, sc::Vec2 screen) {
  // Screen pixels (y up) to the window's 0..1 (y down) through the letterbox.
  float nx = screen.x / static_cast<float>(sc::Screen::width());
  float ny = 1.0f - screen.y / static_cast<float>(sc::Screen::height());
  if (sc::Renderer* r = sc::Renderer::Current()) {
    const int ow = r->outputWidth(), oh = r->outputHeight();
    if (ow > 0 && oh > 0) {
      const auto& box = r->letterbox().box();
      nx = (static_cast<float>(box.x) + nx * static_cast<float>(box.width)) / static_cast<float>(ow);
      ny = (static_cast<float>(box.y) + ny * static_cast<float>(box.height)) / static_cast<float>(oh);
    }
  }
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = kTouch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
  return e;
}

// ---- the watch ----

void Monkey::Watch() {
  const float now = sc::Time::time();
  // Input held by the game on purpose, for longer than it ever holds it.
  const bool blocked = BlockClicks::Instance && BlockClicks::Instance->IsBlocking();
  if (blocked && blockedSince_ >= 0) longestBlock_ = std::max(longestBlock_, now - blockedSince_);
  if (!blocked) {
    blockedSince_ = -1;
  } else if (blockedSince_ < 0) {
    blockedSince_ = now;
  } else if (now - blockedSince_ > kLongestBlock + kMargin) {
    Fail("the input has been blocked for " + std::to_string(static_cast<int>(now - blockedSince_)) + " s in " +
         ActiveScene());
    return;
  }

  if (GamepalyEatCotton* eat = CurrentEating(); eat && eat->EndMenu && eat->EndMenu->activeInHierarchy()) {
    if (!eatenSeen_) ++figures_.candies;
    eatenSeen_ = true;
  }

  if (homeSampleDue_ && now - homeSince_ > 1.5f && ActiveScene() == "HomeScene") {
    // The album's worker first: thumbnails it is still making are not yet the shelf's.
    if (albumWaited_ == 0) CandyAlbum::WaitForWork();
    if (++albumWaited_ > 2) SampleMemory();
  }
  if (++watchFrame_ % 10 != 0) return;

  // A way out: something reachable to press, the candy to bite or the stick to stir.
  const std::vector<Target> controls = Controls();
  sc::Vec2 candy;
  sc::Rect bowl;
  const bool wayOut = !controls.empty() || CandyPoint(candy) || StirArea(bowl);
  if (wayOut || blocked) {
    noWayOutSince_ = -1;
  } else if (noWayOutSince_ < 0) {
    noWayOutSince_ = now;
  } else if (now - noWayOutSince_ > kLongestBlock + kMargin) {
    Fail("nothing on the screen can be pressed for " + std::to_string(static_cast<int>(now - noWayOutSince_)) +
         " s in " + ActiveScene() + (MenuManager::activeMenu.empty() ? "" : " (" + MenuManager::activeMenu + " open)"));
    return;
  }

  // And it answers: when every reachable control has been pressed and the back key too, and
  // nothing has changed, there is no way out of this screen.
  std::set<uint64_t> reachable;
  for (const Target& t : controls) reachable.insert(t.id);
  std::string state = ActiveScene() + "|" + MenuManager::activeMenu;
  if (Gameplay* gp = CurrentGameplay()) {
    state += "|phase " + std::to_string(gp->GamePhase);
    if (gp->cottonStick) state += "|cotton " + std::to_string(static_cast<int>(gp->cottonStick->percent * 20));
  }
  if (GamepalyEatCotton* eat = CurrentEating(); eat && eat->texCopy) {
    long left = 0;
    for (uint8_t v : eat->texCopy->GetRawTextureData()) left += v > eat->alphaLimit;
    state += "|left " + std::to_string(left);
  }
  for (uint64_t id : reachable) state += "," + std::to_string(id);
  if (state != state_ || blocked) {
    state_ = state;
    lastChange_ = now;
    tried_.clear();
    backTried_ = false;
    return;
  }
  bool allTried = backTried_;
  for (uint64_t id : reachable) allTried = allTried && tried_.count(id);
  if (allTried && now - lastChange_ > kLongestBlock + kMargin)
    Fail("no way out of " + ActiveScene() + (MenuManager::activeMenu.empty() ? "" : " (" + MenuManager::activeMenu + " open)") +
         ": every control and the back key were pressed, and nothing changed for " +
         std::to_string(static_cast<int>(now - lastChange_)) + " s");
}

// Resident memory of a headless run that skips undrawn frames is not what a device holds.
bool Monkey::EveryFrameDrawn() {
  const sc::Renderer* r = sc::Renderer::Current();
  return r && r->drawsEveryFrame();
}

void Monkey::SampleMemory() {
  homeSampleDue_ = false;
  albumWaited_ = 0;
  homeObjects_.push_back(static_cast<double>(sc::Object::LiveCount()));
  // The shelf gains a thumbnail a candy up to its slots: those are counted apart.
  const CandyShelf* shelf = sc::GameObject::FindObjectOfType<CandyShelf>();
  const size_t thumbnails = shelf ? shelf->shown().size() : 0;
  homeTextures_.push_back(static_cast<double>(sc::Texture2D::Live().textures - thumbnails));
  homeRssMiB_.push_back(static_cast<double>(sc::ReadResidentMemory().nowKb) / 1024);
  sc::Log::Info("monkey: home visit " + std::to_string(homeObjects_.size()) + ": " +
                std::to_string(static_cast<long>(homeObjects_.back())) + " live objects, " +
                std::to_string(static_cast<long>(homeTextures_.back())) + " live textures and " +
                std::to_string(thumbnails) + " thumbnails on the shelf, " +
                std::to_string(static_cast<long>(homeRssMiB_.back())) + " MiB resident");
  if (const std::string leak = Growth(homeObjects_, kObjectRoom); !leak.empty())
    Fail("memory grows: live objects at home " + leak);
  else if (const std::string tex = Growth(homeTextures_, kObjectRoom, kCandyTextures); !tex.empty())
    Fail("memory grows: live textures at home " + tex);
  else if (const std::string rss = Growth(homeRssMiB_, kResidentRoom, kCandyMiB);
           kJudgeResident && EveryFrameDrawn() && !rss.empty())
    Fail("memory grows: MiB resident at home " + rss);
}

std::string Monkey::Growth(const std::vector<double>& visits, double room, double more) {
  // The first visit comes before any candy; the second and third set what a visit holds, with
  // room for what a run leaves open. A leak passes that bound sooner or later; a visit that
  // found a pop-up open doesn't.
  if (visits.size() < 4 || visits[1] < 0 || visits[2] < 0) return {};
  const double bound = std::max(visits[1], visits[2]) * (1 + room) + more;
  if (visits.back() <= bound) return {};
  char text[200];
  std::snprintf(text, sizeof text, "%.0f on visit %zu, above %.0f (visits 2 and 3 plus %.0f%%", visits.back(),
                visits.size(), bound, room * 100);
  return text + (more > 0 ? " and " + std::to_string(static_cast<long>(more)) : std::string()) + ")";
}

void Monkey::Fail(const std::string& why) {
  if (!figures_.failure.empty() || done_) return;
  figures_.failure = why;
  Finish();
}

void Monkey::Finish() {
  if (done_) return;
  done_ = true;
  const uint32_t seed = sc::EngineConfig::Current().seed.value_or(0);
  std::string scenes;
  for (const auto& [name, visits] : figures_.scenes)
    scenes += (scenes.empty() ? "" : ", ") + name + " " + std::to_string(visits);
  const std::string summary = "monkey: " + std::to_string(figures_.events) + " events sent (seed " +
                              std::to_string(seed) + "); scenes visited: " + scenes + "; candies finished: " +
                              std::to_string(figures_.candies) + "; input held at most " +
                              std::to_string(longestBlock_).substr(0, 4) + " s";
  std::printf("%s\n", summary.c_str());
  if (figures_.failure.empty()) {
    sc::Log::Info(summary);
    std::fflush(stdout);
    sc::Application::Quit(0);
    return;
  }
  std::string line = "sugarcloud monkey: FAILED at event " + std::to_string(figures_.events) + " (seed " +
                     std::to_string(seed) + "): " + figures_.failure;
  if (sc::ReplayRecorder::active())
    line += "; replay: sugarcloud --replay " + sc::ReplayRecorder::path() + " --data-dir EMPTY_FOLDER";
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stdout);
  sc::Application::Quit(kFailExitCode);
}

const sc::MessageTable& Monkey::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<Monkey>();
  return t;
}
