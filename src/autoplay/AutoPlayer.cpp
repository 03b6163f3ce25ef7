#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/BlockClicks.h"
#include "app/CandyAlbum.h"
#include "app/CandyShelf.h"
#include "app/GameOptions.h"
#include "app/MenuManager.h"
#include "data/GameData.h"
#include "decorating/CaptureCottonStickImg.h"
#include "eating/GamepalyEatCotton.h"
#include "making/CottonStick.h"
#include "making/Gameplay.h"
#include "platform/app/WebPage.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ProcessMemory.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/services/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/RectTransform.h"
#include "autoplay/Scenes.h"

namespace {
using autoplay::ActiveScene;
using autoplay::CurrentEating;
using autoplay::CurrentGameplay;
int Phase() { return CurrentGameplay() ? CurrentGameplay()->GamePhase : 0; }
bool InputFree() { return !BlockClicks::Instance || !BlockClicks::Instance->IsBlocking(); }

// A finger on the screen. In a browser under test the page sends it back as a real touch.
void Touch(sc::WebPage::Pointer phase, sc::Vec2 at) {
  if (sc::WebPage::RelayPointer(phase, at)) return;
  switch (phase) {
    case sc::WebPage::Pointer::Down: sc::Input::PointerDown(at); break;
    case sc::WebPage::Pointer::Move: sc::Input::PointerMove(at); break;
    case sc::WebPage::Pointer::Up: sc::Input::PointerUp(at); break;
  }
}

void TapAt(sc::Vec2 at) {
  Touch(sc::WebPage::Pointer::Down, at);
  Touch(sc::WebPage::Pointer::Up, at);
}

double MiB(double bytes) { return bytes / (1024.0 * 1024.0); }

// What the screen shows of a UI element (or the point of anything else), in pixels.
sc::Rect ScreenRect(sc::GameObject& obj) {
  auto* rt = dynamic_cast<sc::RectTransform*>(&obj.transform());
  if (!rt) {
    const sc::Vec2 p = sc::PointerDriver::ScreenPointOf(obj);
    return {p.x, p.y, 0, 0};
  }
  sc::Canvas::ForceUpdateCanvases();
  sc::Camera* cam = nullptr;
  if (sc::Canvas* cv = obj.GetComponentInParent<sc::Canvas>()) cam = cv->rootCanvas()->eventCamera();
  if (!cam) cam = sc::Camera::main();
  if (!cam) return {};
  sc::Vec3 corners[4];
  rt->GetWorldCorners(corners);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const sc::Vec3& c : corners) {
    const sc::Vec3 p = cam->WorldToScreenPoint(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
sc::Rect Union(sc::Rect a, sc::Rect b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}
bool OnScreen(sc::Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(sc::Screen::width()) && p.y < static_cast<float>(sc::Screen::height());
}
sc::Vec2 ScreenOf(const sc::Transform& t) {
  sc::Camera* cam = sc::Camera::main();
  return cam ? cam->WorldToScreenPoint(t.position()).xy() : sc::Vec2{};
}
}  // namespace

void AutoPlayer::Start() {
  sc::GameObject::DontDestroyOnLoad(gameObject());
  StartCoroutine(Play());
}

void AutoPlayer::Update() {
  if (over_ || step_.empty()) return;
  if (sc::Time::time() - stepStarted_ > stepLimit_)
    GiveUp("it did not finish in " + std::to_string(static_cast<int>(stepLimit_)) + " s of game time");
}

void AutoPlayer::Begin(const std::string& name, float limit) {
  step_ = name;
  stepStarted_ = sc::Time::time();
  stepLimit_ = limit;
  sc::Log::Info("autoplay: " + name);
}

void AutoPlayer::GiveUp(const std::string& why) {
  if (over_) return;
  over_ = true;
  StopAllCoroutines();
  const std::string line = "autoplay: stuck " + step_ + " at " + std::to_string(sc::Time::time()) + " s: " + why;
  sc::Log::Error(line);  // also the one line on standard error
  sc::Application::Quit(kStuckExitCode);
}

bool AutoPlayer::Tap(const std::string& path) {
  sc::GameObject* obj = sc::GameObject::Find(path);
  if (!obj) {
    GiveUp("nothing to tap at \"" + path + "\"");
    return false;
  }
  return TapObject(*obj, path);
}

bool AutoPlayer::TapObject(sc::GameObject& obj, const std::string& what) {
  const sc::Vec2 at = ScreenRect(obj).center();
  if (!OnScreen(at)) {
    GiveUp("\"" + what + "\" is off the screen");
    return false;
  }
  TapAt(at);
  return true;
}

bool AutoPlayer::Steady(const std::string& path) {
  sc::GameObject* obj = InputFree() ? sc::GameObject::Find(path) : nullptr;
  const sc::Rect r = obj ? ScreenRect(*obj) : sc::Rect{};
  // Judged against the button's own size: a pulsing button grows and shrinks by more pixels
  // the bigger the screen, but never moves its centre, while one sliding in does.
  const float side = std::max(r.width, r.height);
  const float still = std::max(0.5f, 0.002f * side), breathing = std::max(0.5f, 0.02f * side);
  const bool same = std::fabs(r.center().x - lastSeen_.center().x) < still &&
                    std::fabs(r.center().y - lastSeen_.center().y) < still &&
                    std::fabs(r.width - lastSeen_.width) < breathing && std::fabs(r.height - lastSeen_.height) < breathing;
  lastSeen_ = r;
  if (!obj || !OnScreen(r.center()) || r.width < 1 || r.height < 1 || !same) {
    steadyFrames_ = 0;
    return false;
  }
  return ++steadyFrames_ >= 8;
}

// Steps of a whole candy, for each candy asked for; each waits for the game to be ready before the next tap.
// A step that gives up has ended the run: the ones after it don't start.
sc::Routine AutoPlayer::Play() {
  const sc::EngineConfig& config = sc::EngineConfig::Current();
  const long long candies = std::max(1LL, GameOptions::Current().candies);
  const uint32_t seed = config.seed.value_or(0);
  Begin("waiting for the home screen");
  while (ActiveScene() != "HomeScene" && ActiveScene() != "Gameplay") co_await sc::NextFrame{};
  for (candy_ = 1; candy_ <= candies; ++candy_) {
    // A new seed each candy: other shapes, sticks, flavours and decorations.
    rng_.seed(seed + static_cast<uint32_t>(candy_ - 1));
    co_await LeaveHome();
    if (over_) co_return;
    co_await Choose();
    if (over_) co_return;
    co_await Spin();
    if (over_) co_return;
    co_await Decorate();
    if (over_) co_return;
    co_await Eat();
    if (over_) co_return;
    co_await GoHome();
    if (over_) co_return;
  }
  over_ = true;
  Report(seed);
#ifndef __EMSCRIPTEN__
  sc::Application::Quit(0);  // a page has no process to end: there the game stays at home
#endif
}

sc::Routine AutoPlayer::LeaveHome() {
  if (ActiveScene() != "HomeScene") co_return;
  Begin("leaving the home screen");
  co_await sc::WaitForSeconds{1.5f};
  // An arrival may bring a pop-up over Play, sooner or later (slow frames delay it): collect
  // the gift as a child would; leave the rate prompt unanswered (back key), so a demo run
  // doesn't answer for the player.
  for (Unsteady(); !Steady("ButtonPlay");) {
    if (MenuManager::activeMenu == "DailyReward") {
      for (Unsteady(); !Steady("ButtonCollect");) co_await sc::NextFrame{};
      if (!Tap("ButtonCollect")) co_return;
      while (!MenuManager::activeMenu.empty()) co_await sc::NextFrame{};
      co_await sc::WaitForSeconds{0.8f};
      Unsteady();
    } else if (MenuManager::activeMenu == "PopUpRate") {
      sc::Input::PressBack();
      co_await sc::WaitForSeconds{0.8f};
      Unsteady();
    }
    co_await sc::NextFrame{};
  }
  if (!Tap("ButtonPlay")) co_return;
  while (ActiveScene() != "Gameplay") co_await sc::NextFrame{};
}

// Each choice is drawn once the one before has been taken: what is open may have changed.
sc::Routine AutoPlayer::Choose() {
  const int shape = Pick(1, 5);
  co_await ChooseOne("shape", "ShapeButton", shape, 2);
  if (over_) co_return;
  const int stick = PickUnlocked(GameData::UnlockedSticks);
  co_await ChooseOne("stick", "StickButton", stick, 3);
  if (over_) co_return;
  const int flavor = PickUnlocked(GameData::UnlockedFlavors);
  co_await ChooseOne("flavour", "FlavorButton", flavor, 4);
  if (over_) co_return;
  choices_ = "shape " + std::to_string(shape) + ", stick " + std::to_string(stick) + ", flavour " + std::to_string(flavor);
}

sc::Routine AutoPlayer::ChooseOne(std::string what, std::string buttonPrefix, int number, int nextPhase) {
  Begin("choosing " + what + " " + std::to_string(number));
  const std::string button = buttonPrefix + std::to_string(number);
  for (Unsteady(); !Steady(button);) co_await sc::NextFrame{};
  if (!Tap(button)) co_return;
  while (Phase() < nextPhase) co_await sc::NextFrame{};
}

sc::Routine AutoPlayer::Spin() {
  // The machine arrives; press the switch once it is live and still.
  Begin("switching the machine on");
  for (;;) {
    Gameplay* gp = CurrentGameplay();
    if (gp && gp->ButtonMachineOn && gp->ButtonMachineOn->enabled()) break;
    co_await sc::NextFrame{};
  }
  // The switch itself pulses while its hint plays: wait for the machine to stand still.
  for (Unsteady(); !Steady("Machine");) co_await sc::NextFrame{};
  if (!Tap("Machine/Switch")) co_return;

  Begin("waiting for the stick");
  for (;;) {
    Gameplay* gp = CurrentGameplay();
    if (gp && gp->cottonStick && gp->cottonStick->gameObject().activeInHierarchy() && CottonStick::bEnableDrag) break;
    co_await sc::NextFrame{};
  }
  co_await sc::WaitForSeconds{0.5f};

  // Hold the stick and stir: the finger moves so the stick's tip circles in the middle of the
  // bowl, as the screen shows them.
  Begin("gathering the cotton");
  sc::GameObject* grip = sc::GameObject::Find("StickHolder/Grip");
  sc::GameObject* back = sc::GameObject::Find("Machine/BowlBack");
  sc::GameObject* front = sc::GameObject::Find("Machine/BowlFront");
  Gameplay* gp = CurrentGameplay();
  if (!grip || !back || !front || !gp || !gp->cottonStick) {
    GiveUp("no stick or bowl to be seen");
    co_return;
  }
  const sc::Vec2 hold = ScreenRect(*grip).center();
  if (!OnScreen(hold)) {
    GiveUp("the stick is off the screen");
    co_return;
  }
  const sc::Rect bowl = Union(ScreenRect(*back), ScreenRect(*front));
  CottonStick& cottonStick = *gp->cottonStick;
  // The stick's lower end follows the finger; the tip is this far from it on the screen.
  const sc::Vec2 tip = ScreenOf(*cottonStick.AddCottonTarget) - ScreenOf(cottonStick.transform());
  Touch(sc::WebPage::Pointer::Down, hold);
  co_await sc::NextFrame{};
  const float start = sc::Time::time();
  while (CurrentGameplay() == gp && !cottonStick.bFinished) {
    const float t = sc::Time::time() - start;
    const sc::Vec2 inBowl{bowl.center().x + 0.3f * bowl.width * std::cos(t * 2.2f),
                          bowl.center().y + 0.15f * bowl.height * std::sin(t * 4.4f)};
    Touch(sc::WebPage::Pointer::Move, inBowl - tip);
    co_await sc::NextFrame{};
  }
  Touch(sc::WebPage::Pointer::Up, sc::Input::mousePosition().xy());
}

// Decorate: in each stage open some groups and take an open item of each; then Next.
sc::Routine AutoPlayer::Decorate() {
  Begin("waiting for the decorations");
  while (Phase() < 10) co_await sc::NextFrame{};
  const std::vector<int> stages[2] = {{1, 3, 2}, {4, 5, 6, 7}};
  std::string decorations;
  for (int stage = 0; stage < 2; ++stage) {
    for (const int group : stages[stage]) {
      co_await DecorateFromGroup(group, decorations);
      if (over_) co_return;
    }
    Begin(stage == 0 ? "going to the second stage" : "finishing the candy");
    for (Unsteady(); !Steady("TopBar/ButtonNext");) co_await sc::NextFrame{};
    if (!Tap("TopBar/ButtonNext")) co_return;
    if (stage == 0)
      while (Phase() < 11) co_await sc::NextFrame{};
  }
  choices_ += ", decorations " + decorations;
}

// `taken` lives in the awaiting routine's frame, which outlasts this one.
sc::Routine AutoPlayer::DecorateFromGroup(int group, std::string& taken) {
  const std::string set = group <= 3 ? "Decorations1" : "Decorations2";
  const std::string groupButton = "UIFooterHolder1/" + set + "/ButtonDecoration" + std::to_string(group);
  Begin("opening decoration group " + std::to_string(group));
  for (Unsteady(); !Steady(groupButton);) co_await sc::NextFrame{};
  if (!Tap(groupButton)) co_return;
  co_await sc::WaitForSeconds{1.6f};
  sc::GameObject* strip = sc::GameObject::Find("DecorationsButtonsHolder");
  sc::GameObject* view = sc::GameObject::Find("UIHeaderHolder/ScrollView");
  if (!strip || !view) {
    GiveUp("no strip of items to be seen");
    co_return;
  }
  // An item without a padlock, picked at random.
  std::vector<int> open;
  for (int i = 0; i < strip->transform().childCount(); ++i) {
    sc::Transform* lock = strip->transform().GetChild(i)->Find("Lock");
    const sc::Image* padlock = lock ? lock->gameObject().GetComponent<sc::Image>() : nullptr;
    if (!padlock || !padlock->isActiveAndEnabled()) open.push_back(i);
  }
  if (open.empty()) co_return;
  const int item = open[static_cast<size_t>(Pick(0, static_cast<int>(open.size())))];
  sc::GameObject& button = strip->transform().GetChild(item)->gameObject();
  Begin("bringing item " + std::to_string(item + 1) + " of group " + std::to_string(group) + " into view");
  co_await BringIntoView(button, *view);
  if (over_) co_return;
  Begin("taking item " + std::to_string(item + 1) + " of group " + std::to_string(group));
  for (int f = 0; f < 3; ++f) co_await sc::NextFrame{};
  while (!InputFree()) co_await sc::NextFrame{};
  if (!TapObject(button, "item " + std::to_string(item + 1))) co_return;
  taken += (taken.empty() ? "" : " ") + std::to_string(group) + ":" + std::to_string(item + 1);
  co_await sc::WaitForSeconds{1.2f};
}

// Holds an arrow until the item is in view.
sc::Routine AutoPlayer::BringIntoView(sc::GameObject& button, sc::GameObject& view) {
  for (;;) {
    const sc::Rect shown = ScreenRect(view);
    const sc::Rect r = ScreenRect(button);
    const bool left = r.x < shown.x, right = r.x + r.width > shown.x + shown.width;
    if (!left && !right) break;
    const char* arrow = left ? "UIHeaderHolder/ButtonLeft" : "UIHeaderHolder/ButtonRight";
    sc::GameObject* a = sc::GameObject::Find(arrow);
    if (!a) {
      GiveUp("no arrow to scroll the strip");
      co_return;
    }
    const sc::Vec2 at = ScreenRect(*a).center();
    Touch(sc::WebPage::Pointer::Down, at);
    for (;;) {
      co_await sc::NextFrame{};
      const sc::Rect now = ScreenRect(button);
      if (left ? now.x >= shown.x + 10 : now.x + now.width <= shown.x + shown.width - 10) break;
    }
    Touch(sc::WebPage::Pointer::Up, at);
    co_await sc::WaitForSeconds{0.2f};
  }
}

sc::Routine AutoPlayer::Eat() {
  Begin("waiting for the eating scene");
  while (ActiveScene() != "Gameplay2") co_await sc::NextFrame{};
  Begin("unwrapping");
  for (Unsteady(); !Steady("ButtonTapToEat");) co_await sc::NextFrame{};
  if (!Tap("ButtonTapToEat")) co_return;
  while (!CurrentEating() || !CurrentEating()->bEnableEat) co_await sc::NextFrame{};

  // Bite wherever cotton is left, until the end pop-up comes.
  Begin("eating", 2 * kStepLimit);
  GamepalyEatCotton* eat = CurrentEating();
  auto eaten = [&] { return eat->EndMenu && eat->EndMenu->activeInHierarchy(); };
  while (!eaten()) {
    while (!eat->bEnableEat && !eaten()) co_await sc::NextFrame{};
    if (eaten()) break;
    const std::vector<uint8_t> cells = eat->texCopy ? eat->texCopy->GetRawTextureData() : std::vector<uint8_t>{};
    const int w = eat->texCopy ? eat->texCopy->width() : 0;
    std::vector<int> left;
    for (size_t i = 0; i < cells.size(); i += 7)
      if (cells[i] > eat->alphaLimit) left.push_back(static_cast<int>(i));
    // The last crumbs can fall between the sampled cells (a short mask, on a wide screen).
    for (size_t i = 0; left.empty() && i < cells.size(); ++i)
      if (cells[i] > eat->alphaLimit) left.push_back(static_cast<int>(i));
    if (left.empty() || w == 0) {
      co_await sc::NextFrame{};  // nothing left to see: the end is on its way
      continue;
    }
    const int cell = left[static_cast<size_t>(Pick(0, static_cast<int>(left.size())))];
    const sc::Vec2 at = eat->ScreenOfCell({static_cast<float>(cell % w) + 0.5f, static_cast<float>(cell / w) + 0.5f});
    TapAt(at);
    ++bites_;
    co_await sc::NextFrame{};
    co_await sc::NextFrame{};
  }
  sc::Log::Info("autoplay: all eaten");
}

sc::Routine AutoPlayer::GoHome() {
  Begin("going home");
  for (Unsteady(); !Steady("ButtonHome");) co_await sc::NextFrame{};
  if (!Tap("ButtonHome")) co_return;
  while (ActiveScene() != "HomeScene") co_await sc::NextFrame{};
  sc::Log::Info("autoplay: back home; done");
  if (!GameOptions::Current().candies) co_return;
  // What is left once home has settled and the album has written the candy and put it on the
  // shelf.
  co_await sc::WaitForSeconds{2.0f};
  // The save's end makes the shelf ask for its thumbnails again; the reading's end fills it.
  for (int round = 0; round < 2; ++round) {
    CandyAlbum::WaitForWork();
    for (int f = 0; f < 3; ++f) co_await sc::NextFrame{};
  }
  Measure();
}

void AutoPlayer::Report(uint32_t seed) const {
  char summary[64];
  std::snprintf(summary, sizeof summary, "%.1f s of game time", sc::Time::time());
  if (GameOptions::Current().candies) {
    const Sample& last = samples_.back();
    const char* judged = GameOptions::Current().candies >= 4 ? "nothing grew from the third on" : "too few to compare a fourth";
    std::printf("soak: %lld %s made and eaten in %s (seeds %u to %u), %s; at home after the last: %zu live objects, "
                "%zu live textures of %.1f MiB (%.1f MiB in the renderer), %zu thumbnails on the shelf, "
                "%.1f MiB resident\n",
                GameOptions::Current().candies, GameOptions::Current().candies == 1 ? "candy" : "candies", summary, seed,
                seed + static_cast<uint32_t>(GameOptions::Current().candies - 1), judged, last.objects,
                last.textures, MiB(static_cast<double>(last.pixelBytes)), MiB(static_cast<double>(last.rendererBytes)),
                last.thumbnails, static_cast<double>(last.residentKb) / 1024.0);
  } else {
    std::printf("autoplay: a candy made and eaten in %s: %s, %d bites\n", summary, choices_.c_str(), bites_);
  }
  std::fflush(stdout);
}

int AutoPlayer::Pick(int min, int max) {
  return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(rng_);
}

int AutoPlayer::PickUnlocked(const std::vector<bool>& unlocked) {
  std::vector<int> choices;
  for (size_t i = 0; i < unlocked.size(); ++i)
    if (unlocked[i]) choices.push_back(static_cast<int>(i) + 1);
  return choices.empty() ? 1 : choices[static_cast<size_t>(Pick(0, static_cast<int>(choices.size())))];
}

std::string AutoPlayer::Growth(const Sample& third, const Sample& now) {
  std::string grew;
  auto check = [&](const char* what, long long was, long long is) {
    if (is > was) grew += sc::Log::Format(grew.empty() ? "" : ", ", what, " ", was, " to ", is);
  };
  using L = long long;
  check("live objects", static_cast<L>(third.objects), static_cast<L>(now.objects));
  check("live textures", static_cast<L>(third.textures), static_cast<L>(now.textures));
  check("bytes of pixels", static_cast<L>(third.pixelBytes), static_cast<L>(now.pixelBytes));
  // Headless, no frame is drawn, so the renderer never finds a copy idle: one made for a
  // candy's picture of art the run shows anyway (the cartoon's toys) stays to the end. That
  // stops at one copy of each live texture; more than that is a leak, and so is resident
  // memory that grows past what those copies, the shelf's new thumbnails and a bigger last
  // candy take.
  check("bytes in the renderer (one copy of each live texture)", static_cast<L>(now.copyBytes),
        static_cast<L>(now.rendererBytes));
  auto more = [](size_t was, size_t is) { return is > was ? is - was : 0; };
  const size_t allowed = more(third.rendererBytes, now.rendererBytes) + more(third.thumbnailBytes, now.thumbnailBytes) +
                         more(third.lastCandyBytes, now.lastCandyBytes);
  if (kJudgeResident && now.everyFrameDrawn)
    check("KiB resident (with its slack)",
          static_cast<L>(third.residentKb + kResidentSlackKb + static_cast<long>(allowed / 1024)),
          static_cast<L>(now.residentKb));
  return grew;
}

bool AutoPlayer::Measure() {
  // The last candy stays in memory until the next one is made: its pictures, its bag, bow,
  // background and stick, for the eating scene's replay button. What only that hand-over holds
  // is counted apart (art that something else shows too stays in), and so are the shelf's
  // thumbnails, which grow to its slots.
  std::vector<const sc::Texture2D*> lastCandy;
  auto keep = [&](const std::shared_ptr<sc::Texture2D>& t) {
    if (t && t.use_count() == 1) lastCandy.push_back(t.get());
  };
  keep(CaptureCottonStickImg::cottonStickFinished);
  keep(CaptureCottonStickImg::cottonStickToys);
  for (const auto* sprite : {&GamepalyEatCotton::BackgroundSprite, &GamepalyEatCotton::CottonBagSprite,
                             &GamepalyEatCotton::BowSprite, &GamepalyEatCotton::StickSprite})
    if (*sprite && sprite->use_count() == 1) keep((*sprite)->texture);
  // A copy in the renderer is width × height × 4 bytes.
  auto copyOf = [](const sc::Texture2D& t) {
    return t.gpu().texture ? static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * 4 : 0;
  };
  size_t lastPixels = 0, lastCopies = 0;
  for (const sc::Texture2D* t : lastCandy) lastPixels += t->pixelBytes(), lastCopies += copyOf(*t);

  size_t slots = 0, thumbnails = 0, thumbnailPixels = 0, thumbnailCopies = 0;
  if (CandyShelf* shelf = sc::GameObject::FindObjectOfType<CandyShelf>()) {
    slots = shelf->slots.size();
    for (const auto& slot : shelf->slots) {
      sc::Transform* picture = slot ? slot->transform().Find("Picture") : nullptr;
      const sc::RawImage* image = picture ? picture->gameObject().GetComponent<sc::RawImage>() : nullptr;
      if (image && image->texture)
        ++thumbnails, thumbnailPixels += image->texture->pixelBytes(), thumbnailCopies += copyOf(*image->texture);
    }
  }

  const sc::Texture2D::LiveTotals t = sc::Texture2D::Live();
  Sample now;
  now.objects = sc::Object::LiveCount();
  now.textures = t.textures - lastCandy.size() - thumbnails;
  now.pixelBytes = t.pixelBytes - lastPixels - thumbnailPixels;
  now.rendererBytes = t.rendererBytes - lastCopies - thumbnailCopies;
  now.lastCandyBytes = lastPixels + lastCopies;
  now.residentKb = sc::ReadResidentMemory().nowKb;
  now.everyFrameDrawn = sc::Renderer::Current() && sc::Renderer::Current()->drawsEveryFrame();
  now.copyBytes = t.copyBytes;
  now.thumbnails = thumbnails;
  now.thumbnailBytes = thumbnailPixels + thumbnailCopies;
  sc::Log::Info(sc::Log::Format("soak: candy ", candy_, ": ", now.objects, " live objects, ", now.textures,
                                " live textures, ", now.pixelBytes, " bytes of pixels, ", now.rendererBytes,
                                " bytes in the renderer, ", now.residentKb, " KiB resident; on the shelf ",
                                thumbnails, " of ", slots, " thumbnails, ", now.thumbnailBytes,
                                " bytes; the candy kept for its replay: ", lastCandy.size(), " textures, ",
                                now.lastCandyBytes, " bytes (", choices_, ")"));
  samples_.push_back(now);
  if (samples_.size() < 4) return true;
  // A picture freed on another thread can still be counted for a candy; a leak stays.
  Sample judged = now;
  judged.residentKb = std::min(now.residentKb, samples_[samples_.size() - 2].residentKb);
  const std::string grew = Growth(samples_[2], judged);
  if (grew.empty()) return true;
  over_ = true;
  StopAllCoroutines();
  sc::Log::Error("soak: memory grows from the third candy on, at candy " + std::to_string(candy_) + ": " + grew);
  sc::Application::Quit(kGrowthExitCode);
  return false;
}

const sc::MessageTable& AutoPlayer::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<AutoPlayer>();
  return t;
}
