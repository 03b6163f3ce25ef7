/*
 * Plays one whole candy by itself, from the home screen through making, decorating and eating, and
 * back home. Start launches a single coroutine, Play, which repeats one pattern: wait until the
 * scene, a phase or a flag says the game is ready, pause a little, then tap an object found by its
 * path. Taps and drags go through Touch, so the game's own input handling does the rest. Many
 * waits give up when the scene's controller is gone, which ends the run instead of leaving it
 * stuck.
 */
#include "app/AutoPlayer.h"

#include <cmath>
#include <vector>

#include "app/MenuManager.h"
#include "data/GameData.h"
#include "eating/GamepalyEatCotton.h"
#include "making/CottonStick.h"
#include "making/Gameplay.h"
#include "platform/app/WebPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerDriver.h"
#include "platform/ui/ScrollRect.h"

namespace {
std::string ActiveScene() { return sc::SceneManager::GetActiveScene().name(); }

// Looks on the main camera's object, so null means there is no camera or the scene has no Gameplay
// there. Callers treat that as "the scene has ended".
Gameplay* CurrentGameplay() {
  sc::Camera* cam = sc::Camera::main();
  return cam ? cam->gameObject().GetComponent<Gameplay>() : nullptr;
}

// A finger on the screen. In a browser under test the page sends it back as a real touch.
void Touch(sc::WebPage::Pointer phase, sc::Vec2 at) {
  // Once the page takes the event it comes back as a touch of its own; feeding Input here as well
  // would count it twice.
  if (sc::WebPage::RelayPointer(phase, at)) return;
  switch (phase) {
    case sc::WebPage::Pointer::Down: sc::Input::PointerDown(at); break;
    case sc::WebPage::Pointer::Move: sc::Input::PointerMove(at); break;
    case sc::WebPage::Pointer::Up: sc::Input::PointerUp(at); break;
  }
}

void Tap(sc::Vec2 at) {
  Touch(sc::WebPage::Pointer::Down, at);
  Touch(sc::WebPage::Pointer::Up, at);
}

// Returns a number counted from 1, as the button names are: with only entries 0 and 2 unlocked the
// choices are 1 and 3. With nothing unlocked it falls back to 1.
int PickUnlocked(const UnlockArray& unlocked) {
  std::vector<int> choices;
  for (size_t i = 0; i < unlocked.size(); ++i)
    if (unlocked[i]) choices.push_back(static_cast<int>(i) + 1);
  return choices.empty() ? 1 : choices[static_cast<size_t>(sc::Random::Range(0, static_cast<int>(choices.size())))];
}
}  // namespace

void AutoPlayer::Start() {
  // Play runs on this object across several scene changes, so the object has to outlive them.
  sc::GameObject::DontDestroyOnLoad(gameObject());
  StartCoroutine(Play());
}

// The position is read at the moment of the call, so an object still sliding in would be tapped
// where it was; hence the pauses before most calls. A missing object gives a warning and false,
// which only the decorating stages act on.
bool AutoPlayer::QueueTap(const std::string& path) const {
  sc::GameObject* obj = sc::GameObject::Find(path);
  if (!obj) {
    sc::Log::Warning("autoplay: nothing to tap at \"" + path + "\"");
    return false;
  }
  Tap(sc::PointerDriver::ScreenPointOf(*obj));
  return true;
}

// Steps of a whole candy; each waits for the game to be ready before the next tap.
sc::Routine AutoPlayer::Play() {
  // Gameplay is accepted too, so a run that begins there skips the home screen steps.
  sc::Log::Info("autoplay: waiting for the home screen");
  while (ActiveScene() != "HomeScene" && ActiveScene() != "Gameplay") co_await sc::NextFrame{};
  if (ActiveScene() == "HomeScene") {
    co_await sc::WaitForSeconds{1.5f};
    // The first arrival may bring a pop-up over Play: collect the gift as a child would;
    // leave the rate prompt unanswered (back key), so a demo run doesn't answer for the player.
    if (MenuManager::activeMenu == "DailyReward") {
      QueueTap("ButtonCollect");
      while (!MenuManager::activeMenu.empty()) co_await sc::NextFrame{};
      co_await sc::WaitForSeconds{0.8f};
    } else if (MenuManager::activeMenu == "PopUpRate") {
      sc::Input::PressBack();
      co_await sc::WaitForSeconds{0.8f};
    }
    QueueTap("ButtonPlay");
    while (ActiveScene() != "Gameplay") co_await sc::NextFrame{};
  }
  co_await sc::WaitForSeconds{1.6f};

  const int shape = sc::Random::Range(1, 5);
  sc::Log::Info("autoplay: shape " + std::to_string(shape));
  QueueTap("ShapeButton" + std::to_string(shape));
  while (CurrentGameplay() && CurrentGameplay()->GamePhase < 2) co_await sc::NextFrame{};
  co_await sc::WaitForSeconds{5.0f};

  const int stick = PickUnlocked(GameData::UnlockedSticks);
  sc::Log::Info("autoplay: stick " + std::to_string(stick));
  QueueTap("StickButton" + std::to_string(stick));
  co_await sc::WaitForSeconds{5.8f};

  const int flavor = PickUnlocked(GameData::UnlockedFlavors);
  sc::Log::Info("autoplay: flavour " + std::to_string(flavor));
  QueueTap("FlavorButton" + std::to_string(flavor));

  // The machine arrives; press the switch once it is live.
  for (;;) {
    // Fetched again on every pass, since the scene may change during the wait and leave an old
    // pointer dangling.
    Gameplay* gp = CurrentGameplay();
    if (!gp) co_return;
    if (gp->ButtonMachineOn && gp->ButtonMachineOn->enabled()) break;
    co_await sc::NextFrame{};
  }
  co_await sc::WaitForSeconds{0.8f};
  sc::Log::Info("autoplay: switching the machine on");
  QueueTap("Switch");

  // Then gather: hold the stick and stir around the bowl until the cotton is done.
  for (;;) {
    Gameplay* gp = CurrentGameplay();
    if (!gp) co_return;
    if (gp->cottonStick && gp->cottonStick->gameObject().activeInHierarchy() && CottonStick::bEnableDrag) break;
    co_await sc::NextFrame{};
  }
  co_await sc::WaitForSeconds{0.5f};
  sc::Log::Info("autoplay: gathering the cotton");
  sc::GameObject* grip = sc::GameObject::Find("StickHolder/Grip");
  if (!grip) co_return;
  // The press gets a frame to itself before the first move, so that the drag starts on the grip.
  Touch(sc::WebPage::Pointer::Down, sc::PointerDriver::ScreenPointOf(*grip));
  co_await sc::NextFrame{};
  sc::Camera* cam = sc::Camera::main();
  const float start = sc::Time::time();
  while (CurrentGameplay() && !CurrentGameplay()->cottonStick->bFinished && cam) {
    // Time counts from the press, so the path begins at x = -0.4 + 1.1 = 0.7, y = -5.7. The
    // vertical wave runs twice as fast as the horizontal one, which draws a figure eight lying on
    // its side, x from -1.5 to 0.7, about every 2.9 seconds.
    const float t = sc::Time::time() - start;
    // The finger holds the stick's lower end; its top circles in the bowl.
    const sc::Vec3 world{-0.4f + 1.1f * std::cos(t * 2.2f), -5.7f + 0.35f * std::sin(t * 4.4f), 0};
    const sc::Vec3 screen = cam->WorldToScreenPoint(world);
    Touch(sc::WebPage::Pointer::Move, {screen.x, screen.y});
    co_await sc::NextFrame{};
  }
  // Lifts the finger where it last was, however the loop ended, so that no press is left held.
  Touch(sc::WebPage::Pointer::Up, sc::Input::mousePosition().xy());
  sc::Log::Info("autoplay: the cotton is done");
  while (CurrentGameplay() && CurrentGameplay()->GamePhase < 10) co_await sc::NextFrame{};
  sc::Log::Info("autoplay: decorating");

  // Decorate: in each stage open some groups and take an unlocked item of each; then Next.
  struct Pick {
    int group;
    int item;  // index in the strip, unlocked from the start (even)
  };
  const std::vector<Pick> stages[2] = {
      {{1, 2 * sc::Random::Range(0, 8)}, {3, 2 * sc::Random::Range(0, 12)}, {2, 2 * sc::Random::Range(0, 8)}},
      {{4, 2 * sc::Random::Range(0, 8)}, {5, 2 * sc::Random::Range(0, 4)}, {6, 2 * sc::Random::Range(0, 8)},
       {7, 2 * sc::Random::Range(0, 8)}},
  };
  for (int stage = 0; stage < 2; ++stage) {
    co_await sc::WaitForSeconds{1.5f};
    for (const Pick& p : stages[stage]) {
      // Groups 1 to 3 sit under Decorations1 and the others under Decorations2: group 5 gives
      // "UIFooterHolder1/Decorations2/ButtonDecoration5".
      const std::string bottom = std::string("UIFooterHolder1/Decorations") + (p.group <= 3 ? "1" : "2");
      // A missing group button ends this stage's picks, but Next is still tried.
      if (!QueueTap(bottom + "/ButtonDecoration" + std::to_string(p.group))) break;
      co_await sc::WaitForSeconds{1.6f};
      sc::GameObject* strip = sc::GameObject::Find("DecorationsButtonsHolder");
      if (!strip || p.item >= strip->transform().childCount()) continue;
      // Bring the item into view, then tap it.
      if (auto* scroll = strip->GetComponentInParent<sc::ScrollRect>()) {
        // The scroll position runs from 0 to 1: item 6 of 13 gives 6 / 12 = 0.5. A single item
        // would divide by zero, so it uses 0.
        const int n = strip->transform().childCount();
        scroll->SetHorizontalNormalizedPosition(n > 1 ? static_cast<float>(p.item) / static_cast<float>(n - 1) : 0.0f);
      }
      // Gives the strip time to move before the item's place on the screen is read.
      co_await sc::NextFrame{};
      co_await sc::NextFrame{};
      Tap(sc::PointerDriver::ScreenPointOf(strip->transform().GetChild(p.item)->gameObject()));
      sc::Log::Info("autoplay: group " + std::to_string(p.group) + " item " + std::to_string(p.item + 1));
      co_await sc::WaitForSeconds{1.2f};
    }
    co_await sc::WaitForSeconds{1.0f};
    // Without Next the following scene would not come, and the wait for it below has no other way
    // out.
    if (!QueueTap("ButtonNext")) co_return;
  }
  while (ActiveScene() != "Gameplay2") co_await sc::NextFrame{};
  sc::Log::Info("autoplay: eating");
  co_await sc::WaitForSeconds{2.2f};
  QueueTap("ButtonTapToEat");
  GamepalyEatCotton* eat = nullptr;
  for (;;) {
    sc::Camera* cam = sc::Camera::main();
    eat = cam ? cam->gameObject().GetComponent<GamepalyEatCotton>() : nullptr;
    if (!eat) co_return;
    if (eat->bEnableEat) break;
    co_await sc::NextFrame{};
  }
  // Bite wherever cotton is left, until the end pop-up comes.
  for (int bites = 0; bites < 200 && !(eat->EndMenu && eat->EndMenu->activeInHierarchy()); ++bites) {
    while (!eat->bEnableEat && !(eat->EndMenu && eat->EndMenu->activeInHierarchy())) co_await sc::NextFrame{};
    // The wait above also ends when the pop-up opens, and then there is nothing more to bite.
    if (eat->EndMenu && eat->EndMenu->activeInHierarchy()) break;
    const std::vector<uint8_t> cells = eat->texCopy ? eat->texCopy->GetRawTextureData() : std::vector<uint8_t>{};
    const int w = eat->texCopy ? eat->texCopy->width() : 0;
    std::vector<int> left;
    // Looking at every seventh cell keeps the list short. The index has to stay a true cell
    // number, because column and row are worked out from it.
    for (size_t i = 0; i < cells.size(); i += 7)
      if (cells[i] > eat->alphaLimit) left.push_back(static_cast<int>(i));
    // Also guards the division by the width below when there is no texture.
    if (left.empty() || w == 0) break;
    // With a width of 256, cell 700 is column 188, row 2; adding 0.5 aims at the cell's middle,
    // and dividing by screenScale turns it into screen units.
    const int cell = left[static_cast<size_t>(sc::Random::Range(0, static_cast<int>(left.size())))];
    const sc::Vec2 at{(static_cast<float>(cell % w) + 0.5f) / eat->screenScale,
                      (static_cast<float>(cell / w) + 0.5f) / eat->screenScale};
    Tap(at);
    // Lets the tap be handled before the cells are read again for the next bite.
    co_await sc::NextFrame{};
    co_await sc::NextFrame{};
  }
  sc::Log::Info("autoplay: all eaten");
  co_await sc::WaitForSeconds{2.5f};
  QueueTap("ButtonHome");
  while (ActiveScene() != "HomeScene") co_await sc::NextFrame{};
  sc::Log::Info("autoplay: back home; done");
}

const sc::MessageTable& AutoPlayer::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<AutoPlayer>();
  return t;
}
