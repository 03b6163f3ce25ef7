/*
 * Drives the making scene as one run of phases: GamePhase 1 to 3 wait for a shape, a stick and a
 * flavour, 4 to 6 fill and present the machine, 10 and 11 are the two decorating menus, and 12
 * takes the pictures and leaves. A tap handler checks the phase, records the pick in GameData,
 * moves the phase on at once and starts a coroutine for the slow part. Those coroutines share the
 * holder, the vignette and the click block, so a step that blocks clicks relies on a later one to
 * release them. The machine stage advances through handlers registered by name in Messages.
 */
#include "making/Gameplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "app/BlockClicks.h"
#include "app/LevelTransition.h"
#include "content/Flavors.h"
#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "decorating/CaptureCottonStickImg.h"
#include "decorating/DecorationTransform.h"
#include "decorating/DecorationsMenuScript.h"
#include "eating/GamepalyEatCotton.h"
#include "making/CottonStick.h"
#include "making/GameplayChildren.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "rewards/Shop.h"

using sc::GameObject;
using sc::Ref;
using sc::Transform;
using sc::Vec3;
using sc::WaitForEndOfFrame;
using sc::WaitForSeconds;

namespace {
// May be null, so callers test it before using the instance.
SoundManager* Sound() { return SoundManager::Instance(); }

// Short names for static functions. Play takes a pointer to a SoundManager member, so a caller can
// name a sound without holding the instance.
constexpr auto Block = &BlockClicks::Block;
constexpr auto BlockDelay = &BlockClicks::BlockDelay;
constexpr auto Click = &SoundManager::Click;
constexpr auto Play = &SoundManager::Play;
namespace children = gameplay_children;
float Dt() { return sc::Time::deltaTime(); }

// Two decimals for the log, so 3.456 gives "3.46 s"; snprintf cuts anything longer than the
// buffer.
std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", s);
  return text;
}

// Null for a null transform or one without an Image. Callers that read the sprite straight from
// the result need the image to be there.
sc::Image* ImageOf(Transform* t) { return t ? t->gameObject().GetComponent<sc::Image>() : nullptr; }

// A picked item goes back where it came from, at rest.
void PutBack(Transform& item, Transform* parent) {
  // Position and scale are reset but rotation is not, so whatever turns an item has to restore the
  // angle itself, as Rock does.
  item.SetParent(parent, true);
  item.SetLocalPosition({0, 0, 0});
  item.SetLocalScale({1, 1, 1});
}
}  // namespace

// Keeps the item's place on screen and draws it above everything else in the holder.
void Gameplay::MoveIntoHolder(Transform& item) {
  // The world position is kept through the change of parent, so the flight that follows starts
  // where the item was tapped.
  item.SetParent(&SelectedItemHolder->transform(), true);
  item.SetAsLastSibling();
}

// --- phases and top buttons -------------------------------------------------------------

void Gameplay::Start() { StartCoroutine(StartRoutine()); }

// Root object of a stage: the parent of its animator, or the grandparent for the machine (index
// 3), whose animator sits one level deeper. Gives null for an index out of range, an animator that
// is gone, or a missing parent.
GameObject* Gameplay::PanelOf(int index) const {
  if (index < 0 || index >= static_cast<int>(AnimMiniGames.size()) || !AnimMiniGames[index]) return nullptr;
  GameObject* g = AnimMiniGames[index]->gameObject().parent();
  if (index == 3 && g) g = g->parent();
  return g;
}

// Clears the last candy's picks, where 0 means nothing chosen; the tap handlers test for that 0,
// so a stale value would make the shelves ignore taps. Only the shape panel is left active.
sc::Routine Gameplay::StartRoutine() {
  SetUIBittons("H");
  GameData::SelectedStick = 0;
  GameData::SelectedShape = 0;
  GameData::SelectedFlavor = 0;
  SetUnlockedSticks();
  SetUnlockedFlavors();
  if (auto* p = PanelOf(0)) p->SetActive(true);
  for (int i : {1, 2, 3})
    if (auto* p = PanelOf(i)) p->SetActive(false);
  for (int i : {1, 2})
    if (auto* g = AnimMiniGames[i]->GetComponent<sc::CanvasGroup>()) g->alpha = 0;
  if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
  Vignete->alpha = 0;
  Vignete->gameObject().SetActive(false);
  AnimMiniGames[0]->Play("ChooseShapeScreenArrival");
  // Speed 0 holds the arrival animation at its start while the scene is being revealed; it is let
  // go 0.8 s later.
  AnimMiniGames[0]->speed = 0;
  Block(true);
  BlockDelay(1.1f, false);
  co_await WaitForSeconds{0.8f};
  AnimMiniGames[0]->speed = 1;
  cottonStick->gameObject().SetActive(false);
}

// Each call sets all four buttons: a letter in the string shows its button and a missing letter
// hides it. "HNR" shows Home, Next and Replay and hides Back; the order of letters does not
// matter.
void Gameplay::SetUIBittons(const std::string& s) {
  auto show = [&](const Ref<GameObject>& button, char letter) {
    if (button) button->SetActive(s.find(letter) != std::string::npos);
  };
  show(ButtonHome, 'H');
  show(ButtonBack, 'B');
  show(ButtonNext, 'N');
  show(ButtonReplay, 'R');
}

// Acts only in the two decorating phases: 10 moves on to the second menu, 11 starts the capture.
// Since the phase changes before anything else, a repeated tap in phase 12 falls through and
// cannot start a second capture.
void Gameplay::ButtonNextClicked() {
  Click();
  if (GamePhase == 10) {
    GamePhase = 11;
    SetUIBittons("HNRB");
    // SelectedShape counts from 1 and the colliders from 0, so shape 3 uses entry 2. Entry 4
    // belongs to the second menu, and exactly one of the two is meant to be active at a time.
    shapeEdgeColliders[GameData::SelectedShape - 1]->SetActive(false);
    shapeEdgeColliders[4]->SetActive(true);
    if (decorationsMenu) decorationsMenu->ChangeBottomMenu(2);
    Block(true);
    BlockDelay(1, false);
    GameData::IncrementButtonBackForwardClickedCount();
  } else if (GamePhase == 11) {
    GamePhase = 12;
    Block(true);
    BlockDelay(3, false);
    StartCoroutine(CaptureAndLoadNext());
  }
}

// Undoes the step from phase 10 to 11: buttons, menu and colliders return to their earlier state.
// The click sounds in any phase, but nothing else happens outside 11.
void Gameplay::ButtonBackClicked() {
  Click();
  if (GamePhase != 11) return;
  GamePhase = 10;
  SetUIBittons("HNR");
  if (decorationsMenu) decorationsMenu->ChangeBottomMenu(1);
  shapeEdgeColliders[GameData::SelectedShape - 1]->SetActive(true);
  shapeEdgeColliders[4]->SetActive(false);
  Block(true);
  BlockDelay(1, false);
  GameData::IncrementButtonBackForwardClickedCount();
}

void Gameplay::btnHomeClicked() {
  if (auto* s = Sound()) {
    s->Play_ButtonClick();
    s->Stop_Sound(s->CottonMachine);
  }
  // Ends running routines before leaving, so a pending one, such as the capture about to ask for
  // "Gameplay2", cannot request another scene after this.
  StopAllCoroutines();
  if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
  Block(true);
  BlockDelay(1, false);
  GameData::IncrementButtonHomeClickedCount();
}

// Loads the same scene again; its StartRoutine then clears the shape, stick and flavour, which
// GameData would otherwise carry over.
void Gameplay::ButtonReplayClicked() {
  Click();
  if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("Gameplay");
  Block(true);
  BlockDelay(1, false);
  GameData::IncrementButtonRestartClickedCount();
}

// Takes two pictures half a second apart, hands the chosen sprites to the eating scene and asks
// for that scene about 1.2 s after the tap. The decoration handles are hidden first so that they
// are not in the pictures.
sc::Routine Gameplay::CaptureAndLoadNext() {
  if (decorationTransform) decorationTransform->gameObject().SetActive(false);
  Ref<CaptureCottonStickImg> capture = GetComponent<CaptureCottonStickImg>();
  StartCoroutine(CaptureFlash());
  if (capture) capture->Screenshot1();
  co_await WaitForSeconds{0.5f};
  if (capture) capture->Screenshot2();
  co_await WaitForSeconds{0.5f};
  // These are static members, so they outlast this scene's objects. A missing background, bow or
  // bag is passed on as null, which also clears a sprite left from an earlier candy.
  if (decorationsMenu) {
    GamepalyEatCotton::BackgroundSprite = decorationsMenu->Background ? decorationsMenu->Background->sprite : nullptr;
    GamepalyEatCotton::BowSprite = decorationsMenu->Bow ? decorationsMenu->Bow->sprite : nullptr;
    GamepalyEatCotton::CottonBagSprite = decorationsMenu->CottonBag ? decorationsMenu->CottonBag->sprite : nullptr;
  }
  if (auto* stickImage = ImageOf(cottonStick->transform().GetChild(children::kStickBack)))
    GamepalyEatCotton::StickSprite = stickImage->sprite;
  co_await WaitForSeconds{0.2f};
  if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("Gameplay2");
  GameData::IncrementButtonBackForwardClickedCount();
  Block(true);
  BlockDelay(1, false);
}

// Two soft photo flashes while the pictures are taken, so the wait shows what is happening.
// The flash sits on the main canvas, which the capture camera does not see.
sc::Routine Gameplay::CaptureFlash() {
  GameObject* canvas = GameObject::Find("Canvas");
  if (!canvas) co_return;
  auto& go = GameObject::Create<sc::RectTransform>("CaptureFlash", canvas);
  auto& rt = static_cast<sc::RectTransform&>(go.transform());
  // Anchors at opposite corners with no extra size stretch the image over the whole canvas.
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  go.SetLayer(canvas->layer());
  auto& image = go.AddComponent<sc::Image>();
  image.raycastTarget = false;
  // Held as a handle because the image can be destroyed with its canvas during a wait; each use
  // after a wait tests it again.
  Ref<sc::Image> flash = &image;
  constexpr float kPeak = 0.7f, kFade = 0.45f;
  for (int n = 0; n < 2 && flash; ++n) {
    for (float t = 0; flash && t < kFade; t += Dt()) {
      const float left = 1 - t / kFade;
      // The square makes the flash drop fast and then trail off: halfway through the fade, left is
      // 0.5 and alpha is 255 * 0.7 * 0.25, about 45.
      flash->color = sc::Color::FromBytes(0xFF, 0xF6, 0xE5, static_cast<int>(std::lround(255 * kPeak * left * left)));
      co_await WaitForEndOfFrame{};
    }
    if (flash) flash->color = sc::Color(1, 1, 1, 0);
    // Fills each flash up to 0.5 s, the same length as the waits around the two screenshots, so
    // each flash goes with one picture.
    co_await WaitForSeconds{0.5f - kFade};
  }
  if (flash) GameObject::Destroy(&flash->gameObject());
}

// The phase tells which item the video was for: a tap on a locked stick or flavour leaves the
// phase at 2 or 3 and stores the zero-based index. The unlock is set in GameData, shown by hiding
// the lock, then saved.
void Gameplay::EndWatchingVideo() {
  if (GamePhase == 10 || GamePhase == 11) {
    if (decorationsMenu) decorationsMenu->EndWatchingVideoDecoration();
  } else if (GamePhase == 2) {
    GameData::UnlockedSticks[static_cast<size_t>(stickToUnlock)] = true;
    Transform* lock = StickButton(stickToUnlock + 1)->GetChild(children::kItem)->GetChild(children::kStickLock);
    lock->gameObject().SetActive(false);
    GameData::SaveUnlocekedItemsToPP(8, GameData::UnlockedSticks);
  } else if (GamePhase == 3) {
    GameData::UnlockedFlavors[static_cast<size_t>(flavorToUnlock)] = true;
    Transform* lock = FlavorButton(flavorToUnlock + 1)->GetChild(children::kItem)->GetChild(children::kFlavorLock);
    lock->gameObject().SetActive(false);
    GameData::SaveUnlocekedItemsToPP(9, GameData::UnlockedFlavors);
  }
  SoundManager::PlayFromStart(&SoundManager::UnlockedDecoration);
}

// --- choosing shape, stick and flavour -------------------------------------------------

Transform* Gameplay::StickButton(int n) const { return AnimMiniGames[1]->transform().GetChild(n); }
// Buttons are counted from 1, unlike the unlock tables, so entry i of a table belongs to button i
// + 1. Valid only while the panel exists; ShowMakeCottonGame destroys the shelves.
Transform* Gameplay::FlavorButton(int n) const { return AnimMiniGames[2]->transform().GetChild(n); }

// Shows a lock on each of the twelve sticks whose entry in the unlock table is false.
void Gameplay::SetUnlockedSticks() {
  for (int i = 0; i < 12; ++i) {
    Transform* lock = StickButton(i + 1)->GetChild(children::kItem)->GetChild(children::kStickLock);
    lock->gameObject().SetActive(!GameData::UnlockedSticks[static_cast<size_t>(i)]);
  }
}

void Gameplay::SetUnlockedFlavors() {
  for (int i = 0; i < 12; ++i) {
    Transform* lock = FlavorButton(i + 1)->GetChild(children::kItem)->GetChild(children::kFlavorLock);
    lock->gameObject().SetActive(!GameData::UnlockedFlavors[static_cast<size_t>(i)]);
  }
}

// Puts a fully transparent image that takes no taps under the panel. HandOverToShelf destroys it
// through dummy_ once the old shelf is gone, so only one can be tracked at a time.
void Gameplay::AddDummy(sc::Animator& panelController) {
  auto& d = GameObject::Create<sc::RectTransform>("dummy", &panelController.gameObject());
  auto& img = d.AddComponent<sc::Image>();
  img.color = sc::Color(1, 1, 1, 0);
  img.raycastTarget = false;
  dummy_ = &d;
}

// Accepts one shape: the phase and the zero in SelectedShape both have to match, and both change
// here before the animation starts. The number is also the child index beside the particles, where
// the picture is looked up.
void Gameplay::ButtonChooseShapeClicked(int n) {
  if (GamePhase != 1 || GameData::SelectedShape != 0) return;
  Block(true);
  GameData::SelectedShape = n;
  Transform* picture = ParticlesSelectShape->transform().parent()->GetChild(n)->Find("ShapeHolder1/ShapeIcon");
  ParticlesSelectShape->transform().SetPosition(picture->position());
  ParticlesSelectShape->gameObject().SetActive(true);
  Click();
  Block(true);
  BlockDelay(3, false);
  GamePhase = 2;
  StartCoroutine(AnimateSelectShape(picture));
}

// The picked item flies into the holder over two seconds while the vignette comes up; the
// shape also grows, and each pick has its chime at its own moment of the flight.
sc::Routine Gameplay::FlyIntoHolder(Ref<Transform> item, Vec3 target, std::optional<Vec3> growTo,
                                    std::optional<std::pair<float, float>> chime) {
  // The item covers a share k of the distance still left in each frame, not of the whole way, so
  // it arrives early and eases in. The last pass has k = 1 and lands exactly on the target.
  Vignete->gameObject().SetActive(true);
  Vignete->alpha = 0;
  const float period = 2;
  for (float t = 0; t < 1;) {
    t += Dt() / period;
    const float k = std::clamp(t, 0.0f, 1.0f);
    item->SetPosition(item->position() + (target - item->position()) * k);
    ParticlesSelectShape->transform().SetPosition(item->position());
    if (growTo) item->SetLocalScale(item->localScale() + (*growTo - item->localScale()) * k);
    // The chime window is in fractions of the two seconds: 0.1 to 0.15 means 0.2 to 0.3 s after
    // the start.
    if (chime && t > chime->first && t < chime->second) Play(&SoundManager::SelectFlavor);
    // Reaches full at t = 0.25, half a second into the flight.
    if (Vignete->alpha < 1) Vignete->alpha = std::min(1.0f, 4 * t);  // all the way: a faded picture costs more
    co_await WaitForEndOfFrame{};
  }
}

// After a shape or a stick: the holder fades, the next shelf comes in, the item goes home.
sc::Routine Gameplay::HandOverToShelf(int next, Ref<Transform> item, Ref<Transform> home, bool unblockFirst) {
  // The argument next is the animator index of the arriving shelf, so next - 1 is the one being
  // left. With unblockFirst, taps are allowed before the new shelf arrives; otherwise they stay
  // blocked until the old one is hidden.
  co_await WaitForSeconds{0.5f};
  for (float t = 1; t > 0;) {
    t -= 2 * Dt();
    SelectedItemHolder->alpha = Vignete->alpha = t / 2;
    co_await WaitForEndOfFrame{};
  }
  // The last step of the fade can take t below zero, so the holder is set to exactly 0 here.
  SelectedItemHolder->alpha = 0;
  if (unblockFirst) Block(false);
  Vignete->gameObject().SetActive(false);
  PanelOf(next)->SetActive(true);
  AnimMiniGames[next]->SetEnabled(true);
  co_await WaitForEndOfFrame{};
  AddDummy(*AnimMiniGames[next]);
  Play(&SoundManager::ShowShelf);
  co_await WaitForSeconds{1};
  // The holder is invisible by now, so the item leaves it unseen. Hiding the old shelf follows
  // with no wait between, so no frame is drawn with the item back in its place there.
  PutBack(*item, home.get());
  PanelOf(next - 1)->SetActive(false);
  if (!unblockFirst) Block(false);
  co_await WaitForEndOfFrame{};
  GameObject::Destroy(dummy_.get());
}

// The old parent has to be read before MoveIntoHolder replaces it, or the picture could not go
// home. Rocking lasts 3 s to cover the 2 s flight, the 0.5 s pause and the 0.5 s fade.
sc::Routine Gameplay::AnimateSelectShape(Ref<Transform> picture) {
  co_await WaitForEndOfFrame{};
  Ref<Transform> parentOld = picture->parent();
  SelectedItemHolder->alpha = 1;
  MoveIntoHolder(*picture);
  Play(&SoundManager::SelectStick);
  // The flight settles early; the shape keeps rocking until the holder has faded.
  StartCoroutine(Rock(picture, 3.0f));
  co_await FlyIntoHolder(picture, {0, 0, 0}, Vec3{3, 3, 3}, std::pair{0.1f, 0.15f});
  co_await HandOverToShelf(1, picture, parentOld, true);
}

sc::Routine Gameplay::Rock(Ref<Transform> item, float seconds) {
  const float upright = item ? item->localRotation() : 0;
  constexpr float kDegrees = 5, kPeriod = 1.4f, kEase = 0.5f;
  for (float t = 0; item && t < seconds; t += Dt()) {
    // Swings up to 5 degrees each way every 1.4 s, growing over the first half second and dying
    // away over the last. At t = 0.35 the sine is 1 and the ease 0.7, giving 3.5 degrees.
    const float ease = std::min({1.0f, t / kEase, (seconds - t) / kEase});
    item->SetLocalRotation(upright + kDegrees * ease * std::sin(t / kPeriod * 2 * 3.1415927f));
    co_await WaitForEndOfFrame{};
  }
  if (item) item->SetLocalRotation(upright);
}

// A locked stick only stores its index and asks for the video; the phase stays at 2, so
// EndWatchingVideo knows which shelf to unlock and the child can tap again.
void Gameplay::ButtonChooseStickClicked(int n) {
  if (GamePhase != 2) return;
  if (!GameData::UnlockedSticks[static_cast<size_t>(n - 1)]) {
    stickToUnlock = n - 1;
    if (Shop::Instance) Shop::Instance->WatchVideo();
    return;
  }
  if (GameData::SelectedStick != 0) return;
  Block(true);
  Transform* item = StickButton(n)->GetChild(children::kItem);
  auto* itemAnim = item->gameObject().GetComponent<sc::Animator>();
  auto sprite = ImageOf(item->GetChild(children::kStickImage))->sprite;
  // Both images of the machine's stick take the chosen sprite, in white so that its own colours
  // show untinted.
  for (int child : {children::kStickBack, children::kStickFront}) {
    sc::Image* img = ImageOf(cottonStick->transform().GetChild(child));
    img->sprite = sprite;
    img->color = sc::Color::White();
  }
  if (itemAnim) itemAnim->SetTrigger("tStickSelected");
  GameData::SelectedStick = n;
  GamePhase = 3;
  StartCoroutine(AnimateSelectStick(item));
}

// One second is left for the selected animation before the flight. The chime falls inside that
// second, so the flight gets none, and no growth either.
sc::Routine Gameplay::AnimateSelectStick(Ref<Transform> item) {
  Play(&SoundManager::SelectStick);
  Ref<Transform> parentOld = item->parent();
  SelectedItemHolder->alpha = 1;
  MoveIntoHolder(*item);
  co_await WaitForSeconds{0.8f};
  Play(&SoundManager::SelectFlavor);
  co_await WaitForSeconds{0.2f};
  co_await FlyIntoHolder(item, {-0.11f, 0, 0}, std::nullopt, std::nullopt);
  co_await HandOverToShelf(2, item, parentOld, false);
}

// Works as the stick handler does, for phase 3. Clicks stay blocked from here through the whole
// machine introduction, and the time of the tap is kept for the log line in StartTutorial.
void Gameplay::ButtonChooseFlavorClicked(int n) {
  if (GamePhase != 3) return;
  if (!GameData::UnlockedFlavors[static_cast<size_t>(n - 1)]) {
    flavorToUnlock = n - 1;
    if (Shop::Instance) Shop::Instance->WatchVideo();
    return;
  }
  if (GameData::SelectedFlavor != 0) return;
  Block(true);
  Transform* item = FlavorButton(n)->GetChild(children::kItem);
  if (auto* a = item->gameObject().GetComponent<sc::Animator>()) a->SetTrigger("tFlavorSelected");
  GameData::SelectedFlavor = n;
  flavorTappedAt_ = sc::Time::time();
  GamePhase = 4;
  StartCoroutine(AnimateSelectFlavor(item));
}

sc::Routine Gameplay::AnimateSelectFlavor(Ref<Transform> item) {
  // The item and its parent are kept in members, not locals, because the jar stays in the holder
  // after this routine and ShowMakeCottonGame puts it back.
  tmp_selectedFlavor = item;
  Play(&SoundManager::SelectStick);
  tmp_parentOld = item->parent();
  SelectedItemHolder->alpha = 1;
  MoveIntoHolder(*item);
  co_await WaitForSeconds{1};
  co_await FlyIntoHolder(item, {0, 0, 0}, std::nullopt, std::pair{0.6f, 0.65f});
  float t = 1;
  co_await WaitForSeconds{2};
  Ref<Transform> ps = item->Find("Particle System");
  if (ps) {
    // Emission is stopped a second before the fade, so particles already in the air can die out
    // instead of vanishing with it.
    if (auto* p = ps->gameObject().GetComponent<sc::ParticleSystem>()) p->emission.enabled = false;
    if (ps->childCount() > 0)
      if (auto* p = ps->GetChild(0)->gameObject().GetComponent<sc::ParticleSystem>()) p->emission.enabled = false;
  }
  co_await WaitForSeconds{1};
  while (t > 0) {
    t -= Dt();
    Vignete->alpha = t;
    co_await WaitForEndOfFrame{};
  }
  Vignete->gameObject().SetActive(false);

  // Dresses the machine's jar like the chosen one. The text's size is copied along with its
  // sprite, as the flavour names need not be equally wide.
  FlavorCream->sprite = ImageOf(item->Find("FlavorCream"))->sprite;
  JarLabel->sprite = ImageOf(item->Find("Label"))->sprite;
  sc::Image* text = ImageOf(item->Find("Text"));
  JarText->sprite = text->sprite;
  JarText->rectTransform()->SetSizeDelta(text->rectTransform()->sizeDelta());
  // The flavour's colour comes from the item's own particles; white stands in when it has none.
  const sc::Color flavorColor =
      ps ? static_cast<sc::Color>(ps->gameObject().GetComponent<sc::ParticleSystem>()->main.startColor) : sc::Color::White();
  PSFlavor->main.startColor = flavorColor;
  sc::Image* shape = cottonStick->CottonShape.get();
  const int shapeIndex = GameData::SelectedShape - 1;
  // Flavour 4 uses ready-coloured sprites, so its images are set to white. The others share white
  // sprites tinted with the flavour's colour. Images 0 to 6 are the cotton and image 7 its glow,
  // so the list needs at least eight entries.
  if (GameData::SelectedFlavor == 4) {
    PSFlavor->transform().SetParent(psHolder.get(), true);
    // Into the jar at the place it has there, beside the cream: wherever it waited, it must
    // pour with the jar.
    PSFlavorMagic->transform().SetParent(FlavorCream->transform().parent(), false);
    for (int i = 0; i < 7; ++i) {
      CottonImages[i]->sprite = MagicCottonSprites[i];
      CottonImages[i]->color = sc::Color::White();
    }
    shape->sprite = ShapeSpritesMagic[static_cast<size_t>(shapeIndex)];
    shape->color = sc::Color::White();
    StartCoroutine(MagicGlow(CottonImages[7]));
  } else {
    CottonSpriteSugar->color = PSFlavor->main.startColor;
    for (int i = 0; i < 7; ++i) {
      CottonImages[i]->sprite = WhiteCottonSprites[i];
      CottonImages[i]->color = CottonSpriteSugar->color;
    }
    // The glow is halfway between white and the flavour: a channel of 0 becomes 0.5.
    CottonImages[7]->color = sc::Color::Lerp(sc::Color::White(), CottonSpriteSugar->color, 0.5f);
    shape->sprite = ShapeSprites[static_cast<size_t>(shapeIndex)];
    shape->color = CottonSpriteSugar->color;
    // The strand the stick pulls is thinner than the candy, so paler: the flavour, lightened.
    if (sc::Image* wisp = cottonStick->AddCottonImage.get()) {
      // A channel of 0 becomes 0.35 with the tint of 0.65. The wisp's alpha is carried over
      // unchanged, so its present visibility is not disturbed.
      const sc::Color pale = sc::Color::Lerp(sc::Color::White(), CottonSpriteSugar->color, kWispTint);
      wisp->color = sc::Color(pale.r, pale.g, pale.b, wisp->color.a);
    }
  }
  co_await WaitForSeconds{1};
  GamePhase = 5;
  StartCoroutine(ShowMakeCottonGame());
  Block(true);
}

// The magic cotton's glow drifts through the rainbow, each hue lifted to a pastel, as long
// as the glow is there.
sc::Routine Gameplay::MagicGlow(Ref<sc::Image> glow) {
  // A full turn of hue takes 4 s. The loop ends when the image is destroyed, which is why the
  // handle is tested after each wait.
  for (float hue = 0; glow;) {
    hue = std::fmod(hue + Dt() * kMagicGlowTurnsPerSecond, 1.0f);
    const float h = hue * 6;
    // One channel of a fully saturated hue, with h running from 0 to 6. At h = 0 the offsets 0, 4
    // and 2 give 255, 0 and 0, pure red; at h = 2 only green is full.
    auto channel = [h](float offset) {
      const float d = std::fabs(std::fmod(h + offset, 6.0f) - 3);
      return static_cast<int>(255 * std::clamp(d - 1, 0.0f, 1.0f));
    };
    // Lighter again than the wisp's shimmer: the glow is a wide haze over the lavender bowl.
    const content::Rgb8 c = content::MagicShimmer(channel(0), channel(4), channel(2));
    // Moves a channel halfway to white: 100 becomes 178 and 0 becomes 128.
    auto haze = [](unsigned char v) { return 255 - (255 - v) / 2; };
    glow->color = sc::Color::FromBytes(haze(c.r), haze(c.g), haze(c.b), static_cast<int>(std::lround(glow->color.a * 255)));
    co_await WaitForEndOfFrame{};
  }
}

// --- the machine stage ------------------------------------------------------------------

sc::Routine Gameplay::ShowMakeCottonGame() {
  GamePhase = 6;
  SetUIBittons("H");
  GameObject::Destroy(PanelOf(0));
  GameObject::Destroy(PanelOf(1));
  co_await WaitForSeconds{0.2f};
  while (SelectedItemHolder->alpha > 0) {
    SelectedItemHolder->alpha -= 2 * Dt();
    co_await WaitForEndOfFrame{};
  }
  SelectedItemHolder->alpha = 0;
  Play(&SoundManager::ShowShelf);
  // Handles, not pointers: the panels may be gone by the time each wait ends.
  Ref<GameObject> flavorPanel = PanelOf(2);
  if (auto* a = flavorPanel->GetComponent<sc::Animator>()) a->SetTrigger("tHideGame");
  else AnimMiniGames[2]->SetTrigger("tHideGame");
  PanelOf(3)->SetActive(true);
  Ref<sc::Animator> machine = AnimMiniGames[3];
  machine->SetEnabled(true);
  machine->Play("GameplayArrivalAnimation");
  co_await WaitForEndOfFrame{};
  // The animator runs for one frame to take up the arrival's first pose, then rests for a second
  // while the flavour shelf leaves.
  machine->SetEnabled(false);
  co_await WaitForSeconds{1};
  if (tmp_selectedFlavor) {
    // The item returns to its shelf before that panel is hidden and destroyed, so it does not stay
    // behind in the holder.
    PutBack(*tmp_selectedFlavor, tmp_parentOld.get());
  }
  machine->SetEnabled(true);
  co_await WaitForEndOfFrame{};
  flavorPanel->SetActive(false);
  GameObject::Destroy(flavorPanel.get());
  // The sugar is heard as the jar tips over the bowl; the stage's wait keeps its length.
  const float waitFrom = sc::Time::time();
  constexpr float kWait = 3.2f + 3.8f;
  Ref<Transform> jar = JarLabel ? JarLabel->transform().parent() : nullptr;
  // Waits for the tilt, but for 3.2 s at most, so an animation that never reaches the angle cannot
  // hold up the stage. Without a jar the sound plays at once.
  while (jar && jar->localRotation() < kJarTippedDegrees && sc::Time::time() - waitFrom < 3.2f)
    co_await WaitForEndOfFrame{};
  Play(&SoundManager::InsertSugar);
  sc::Log::Info("Gameplay: the sugar is heard " + Seconds(sc::Time::time() - waitFrom) + " into the machine's arrival, the jar tipped " +
                std::to_string(jar ? std::lround(jar->localRotation()) : 0) + " degrees");
  // Only the rest of the 7 s is waited: if the sugar was heard after 2.5 s, 4.5 s remain. The
  // floor at 0 guards against a negative wait after a very long frame.
  co_await WaitForSeconds{std::max(0.0f, kWait - (sc::Time::time() - waitFrom))};
  Play(&SoundManager::ShowShelf);
  co_await WaitForSeconds{1};
  Block(false);
  SetUIBittons("H");
}

// The stored TUTORIAL value is 0 before the first showing, 1 once the switch has been explained
// and 2 once the stick has. At 0 the hint plays at once; later it comes only if the switch is left
// alone for 9 s. The value is never lowered here.
void Gameplay::StartTutorial() {
  if (sc::PlayerPrefs::GetInt("TUTORIAL", 0) != 0) {
    StartCoroutine("DelayTutorial");
  } else {
    AnimMiniGames[3]->Play("MachineTutorial");
    sc::PlayerPrefs::SetInt("TUTORIAL", 1);
  }
  Block(false);
  ButtonMachineOn->SetEnabled(true);
  if (auto* c = ButtonMachineOn->gameObject().GetComponent<sc::CircleCollider2D>()) c->SetEnabled(true);
  if (flavorTappedAt_ >= 0)
    sc::Log::Info("Gameplay: the switch is live " + Seconds(sc::Time::time() - flavorTappedAt_) + " after the flavour tap");
}

sc::Routine Gameplay::DelayTutorial() {
  co_await WaitForSeconds{9};
  AnimMiniGames[3]->Play("MachineTutorial");
}

// The waiting hint is stopped first, or it would take over the machine's animation later. Button
// and collider both go off so that the switch cannot be pressed twice.
void Gameplay::ButtonMachineOnClicked() {
  StopCoroutine("DelayTutorial");
  Play(&SoundManager::MachineOn);
  ButtonMachineOn->SetEnabled(false);
  if (auto* c = ButtonMachineOn->gameObject().GetComponent<sc::CircleCollider2D>()) c->SetEnabled(false);
  AnimMiniGames[3]->Play("ScaleUp");
  Play(&SoundManager::CottonMachine);
}

// Brings back the stick that StartRoutine hid. With a stored value above 1 its tutorial is skipped
// by reporting it as finished straight away; otherwise it runs and the value becomes 2.
void Gameplay::MachineStarted() {
  cottonStick->gameObject().SetActive(true);
  Block(false);
  if (sc::PlayerPrefs::GetInt("TUTORIAL", 0) > 1) {
    cottonStick->TutorialCottonStickAnimationFinished();
  } else {
    cottonStick->StartTutorial();
    sc::PlayerPrefs::SetInt("TUTORIAL", 2);
  }
}

// Starts the finishing animation and the delayed menu together, and silences the machine's sound,
// which ButtonMachineOnClicked started.
void Gameplay::AddCottonFinished() {
  psAddCottonFinished->gameObject().SetActive(true);
  AnimMiniGames[3]->Play("AddCottonFinished");
  StartCoroutine(ShowBottomMenuDly());
  if (auto* s = Sound()) s->Stop_Sound(s->CottonMachine);
}

// The menu comes after 4 s and decorating opens a second later. Phase 10 is set only then,
// together with the buttons and the shape's collider, so Next has no effect before the decorations
// can be moved.
sc::Routine Gameplay::ShowBottomMenuDly() {
  co_await WaitForSeconds{4};
  if (decorationsMenu) decorationsMenu->ShowBotttomMenu();
  if (cottonStick && cottonStick->doneAt >= 0)
    sc::Log::Info("Gameplay: the decoration menu comes in " + Seconds(sc::Time::time() - cottonStick->doneAt) +
                  " after the cotton was done");
  co_await WaitForSeconds{1};
  AnimMiniGames[3]->gameObject().SetActive(false);
  if (decorationTransform) decorationTransform->bMoveDecoratins = true;
  SetUIBittons("HNR");
  Block(false);
  GamePhase = 10;
  shapeEdgeColliders[GameData::SelectedShape - 1]->SetActive(true);
  shapeEdgeColliders[4]->SetActive(false);
}

// Maps names to methods for calls made by name; the table is built once, on the first call. The
// strings are part of the contract: a method can be renamed freely, but a changed string no longer
// matches its callers, including the "DelayTutorial" start and stop above.
const sc::MessageTable& Gameplay::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<Gameplay>()
                                        .Handler("SetUIBittons", &Gameplay::SetUIBittons)
                                        .Handler("btnHomeClicked", &Gameplay::btnHomeClicked)
                                        .Handler("ButtonNextClicked", &Gameplay::ButtonNextClicked)
                                        .Handler("ButtonBackClicked", &Gameplay::ButtonBackClicked)
                                        .Handler("ButtonReplayClicked", &Gameplay::ButtonReplayClicked)
                                        .Handler("EndWatchingVideo", &Gameplay::EndWatchingVideo)
                                        .Handler("ButtonChooseShapeClicked", &Gameplay::ButtonChooseShapeClicked)
                                        .Handler("ButtonChooseStickClicked", &Gameplay::ButtonChooseStickClicked)
                                        .Handler("ButtonChooseFlavorClicked", &Gameplay::ButtonChooseFlavorClicked)
                                        .Handler("StartTutorial", &Gameplay::StartTutorial)
                                        .Handler("ButtonMachineOnClicked", &Gameplay::ButtonMachineOnClicked)
                                        .Handler("MachineStarted", &Gameplay::MachineStarted)
                                        .Handler("AddCottonFinished", &Gameplay::AddCottonFinished)
                                        // Stopped by name when the switch is pressed.
                                        .Routine("DelayTutorial", &Gameplay::DelayTutorial);
  return t;
}
