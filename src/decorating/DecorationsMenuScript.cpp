/*
 * Fills a scrolling strip with the item buttons of a decoration group and turns a tap on one into
 * a placed decoration, a new bag, bow or background picture, or a request for a video. A group tap
 * only sets selectedGroup and plays an animation; CreateDecorations has to run after it to load
 * items, unlocked and shownGroup, which the item tap and Picture then rely on. Placed decorations
 * share one DecorationTransform, so a new decoration or a menu change first releases the one it
 * held. The arrow handlers leave their orders in scrollMenu and glideTo_, and Update carries them
 * out frame by frame.
 */
#include "decorating/DecorationsMenuScript.h"

#include <algorithm>
#include <cmath>

#include "app/BlockClicks.h"
#include "audio/SoundManager.h"
#include "decorating/Decoration.h"
#include "decorating/DecorationTransform.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rewards/Shop.h"

using sc::GameObject;
using sc::Transform;
using sc::Vec3;

namespace {
// Null in gives null out, so the result of a failed Find can be passed straight in.
sc::Image* ImageOf(Transform* t) { return t ? t->gameObject().GetComponent<sc::Image>() : nullptr; }

// Sets world depth and keeps x and y. A newly placed decoration goes to -1 and one the tool lets
// go returns to 0.
void SetZ(GameObject& g, float z) {
  const Vec3 p = g.transform().position();
  g.transform().SetPosition({p.x, p.y, z});
}

// The lock badge of an item button.
void ShowLock(Transform* button, bool locked) {
  // The badge is child 1, so a button needs at least two children; one with only an icon is left
  // alone.
  if (!button || button->childCount() <= DecorationsMenuScript::kButtonLock) return;
  if (sc::Image* lock = ImageOf(button->GetChild(DecorationsMenuScript::kButtonLock))) lock->SetEnabled(locked);
}
}  // namespace

// The images are made clear, not disabled: ChangeSpite starts from the current alpha, so the first
// pick skips the fade-out and only fades in.
void DecorationsMenuScript::Start() {
  animDecorations = GetComponent<sc::Animator>();
  // No bag and no bow until the child picks one.
  if (CottonBag) CottonBag->color = sc::Color(1, 1, 1, 0);
  if (Bow) Bow->color = sc::Color(1, 1, 1, 0);
}

void DecorationsMenuScript::ShowBotttomMenu() {
  if (animDecorations) animDecorations->Play("ShowDecorationsBottom");
}

void DecorationsMenuScript::ChangeBottomMenu(int _MenuNo) {
  MenuNo = _MenuNo;
  if (animDecorations) animDecorations->Play("ShowDecorationsBottom" + std::to_string(MenuNo));
  bTopMenuVisible = false;
  if (SelectedGroupButton) SelectedGroupButton->sprite = buttonOffSprite;
  SelectedGroupButton = nullptr;
  // With 0 here ButtonSelectDecoration refuses item taps, whatever shownGroup is, until a group is
  // chosen and the strip refilled.
  selectedGroup = 0;
  SetLinksAndColliders(decorationsGroup1, MenuNo == 1);
  SetLinksAndColliders(decorationsGroup2, MenuNo == 2);
  // Release the held decoration completely: depth back to 0, its link to the tool cut, then the
  // tool's own reference cleared.
  if (decorationTransform && decorationTransform->ActiveDecoration) {
    GameObject& active = *decorationTransform->ActiveDecoration;
    SetZ(active, 0);
    if (auto* d = active.GetComponent<Decoration>()) d->decorationTransform = nullptr;
    decorationTransform->ActiveDecoration = nullptr;
  }
  // The other stage's decoration is no longer the tool's.
  if (decorationTransform) decorationTransform->HideDecorationTransformTool();
}

// The link to the tool is cleared whether the list is switched on or off, so no listed decoration
// keeps one across a menu change. Null entries can occur, since a copy without a circle collider
// is still pushed to its list.
void DecorationsMenuScript::SetLinksAndColliders(std::vector<sc::Ref<sc::CircleCollider2D>>& list, bool on) {
  for (auto& col : list) {
    if (!col) continue;
    col->SetEnabled(on);
    if (auto* d = col->gameObject().GetComponent<Decoration>()) d->decorationTransform = nullptr;
  }
}

// Groups 1 to 3 sit under Decorations1 and higher ones under Decorations2, so group 5 gives
// "UIFooterHolder1/Decorations2/ButtonDecoration5". The names must match the scene, or the result
// is null and no button lights up.
sc::Image* DecorationsMenuScript::GroupButtonImage(int group) const {
  const std::string path = std::string(group <= 3 ? "UIFooterHolder1/Decorations1/ButtonDecoration"
                                                  : "UIFooterHolder1/Decorations2/ButtonDecoration") +
                           std::to_string(group);
  Transform* button = transform().Find(path);
  if (!button) sc::Log::Warning("DecorationsMenuScript: no group button at " + path);
  return ImageOf(button);
}

void DecorationsMenuScript::ButtonDecorationsGroupClicked(int group) {
  SoundManager::Click();
  // The old button is switched off before the reference is replaced, as nothing else records which
  // one is lit.
  if (SelectedGroupButton) SelectedGroupButton->sprite = buttonOffSprite;
  selectedGroup = group;
  SelectedGroupButton = GroupButtonImage(group);
  if (SelectedGroupButton) SelectedGroupButton->sprite = buttonOnSprite;
  if (!animDecorations) return;
  if (bTopMenuVisible) {
    animDecorations->Play("HideAndShowDecorationsTop", 0, 0);
  } else {
    bTopMenuVisible = true;
    animDecorations->Play("ShowDecorationsTop", 0, 0);
  }
}

// Refills the strip by reusing its buttons. Going from 4 items to 6 takes two from the hidden
// pool; going from 6 to 4 refills the first four and returns the other two.
void DecorationsMenuScript::CreateDecorations() {
  items = Pearls;
  switch (selectedGroup) {
    case 1: items = Pearls; break;
    case 2: items = FruitsCakes; break;
    case 3: items = HeartsFlowers; break;
    case 4: items = CottonBagSpites; break;
    case 5: items = BowSpites; break;
    case 6: items = ToysSpites; break;
    case 7: items = BackgroundSpites; break;
    default: break;
  }
  if (selectedGroup >= 1 && selectedGroup <= 7) unlocked = GameData::ArrayOfFamily(selectedGroup);
  // A group outside 1 to 7 is stored as 0. The strip then shows the pearls set above, but item
  // taps are refused.
  shownGroup = selectedGroup >= 1 && selectedGroup <= 7 ? selectedGroup : 0;
  if (!DecorationsButtonsHolder || !HiddenButtonsHolder) return;
  Transform& strip = *DecorationsButtonsHolder;
  const int count = static_cast<int>(items.size());
  // Eight items make the content 1200 units wide. HiddenWidth works from the same kItemWidth, so
  // scrolling stays right only while both use it.
  if (auto* rect = dynamic_cast<sc::RectTransform*>(&strip)) rect->SetSizeDelta({kItemWidth * count, kStripHeight});

  for (int i = 0; i < count; ++i) {
    Transform* button = nullptr;
    if (strip.childCount() > i) {
      button = strip.GetChild(i);
    } else if (HiddenButtonsHolder->childCount() > 0) {
      // Reached only when the strip holds exactly i buttons, all filled, so the one added now
      // belongs to item i.
      button = HiddenButtonsHolder->GetChild(0);
      button->SetParent(&strip, false);
    } else {
      sc::Log::Warning("DecorationsMenuScript: the pool has no button left for item " + std::to_string(i + 1));
      break;
    }
    if (button->childCount() > kButtonIcon)
      if (sc::Image* icon = ImageOf(button->GetChild(kButtonIcon))) icon->sprite = items[static_cast<size_t>(i)];
    // An item with no entry in the unlock array counts as locked.
    const bool open = unlocked && static_cast<size_t>(i) < unlocked->size() && (*unlocked)[static_cast<size_t>(i)];
    ShowLock(button, !open);
    if (auto* b = button->gameObject().GetComponent<sc::Button>()) {
      // A reused button still carries the listener of its earlier item; left in place, one tap
      // would select twice.
      b->onClick.RemoveAllListeners();
      sc::Ref<DecorationsMenuScript> self = this;
      b->onClick.AddListener([self, i] {
        if (self) self->ButtonSelectDecoration(i);
      });
    }
  }
  // Counting down keeps the remaining indices valid while children leave the strip.
  for (int k = strip.childCount() - 1; k >= count; --k) {
    Transform* spare = strip.GetChild(k);
    spare->SetParent(HiddenButtonsHolder.get(), false);
    spare->SetLocalPosition({0, 0, 0});
  }
  // An unfinished glide was aimed at the old content and would pull the new strip away from its
  // start.
  glideTo_ = -1;
  if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
}

void DecorationsMenuScript::ButtonSelectDecoration(int i) {
  // Between a group tap and the refill the buttons still show the old group: a tap there
  // would index the new group's lists with the old one's numbers and locks.
  if (shownGroup == 0 || shownGroup != selectedGroup) {
    sc::Log::Info("DecorationsMenuScript: item " + std::to_string(i) + " tapped while the strip still shows group " +
                  std::to_string(shownGroup) + ", not " + std::to_string(selectedGroup));
    return;
  }
  // Comes after the stale-strip check, so a refused tap blocks nothing, but before the lock check,
  // so a tap on a locked item does.
  BlockClicks::Block(true);
  BlockClicks::BlockDelay(0.5f, false);
  if (i < 0 || i >= static_cast<int>(items.size())) {
    sc::Log::Warning("DecorationsMenuScript: no item " + std::to_string(i) + " in group " + std::to_string(selectedGroup));
    return;
  }
  const auto index = static_cast<size_t>(i);
  // Tested again at tap time, because a video can unlock an item without a refill. Only one
  // request is kept: tapping another locked item replaces it.
  if (!unlocked || index >= unlocked->size() || !(*unlocked)[index]) {
    decorationToUnlock = i;
    groupToUnlock = selectedGroup;
    if (Shop::Instance) Shop::Instance->WatchVideo();
    return;
  }
  if (selectedGroup == 4) {
    StartCoroutine(ChangeSpite(CottonBag, Picture(index)));
  } else if (selectedGroup == 5) {
    StartCoroutine(ChangeSpite(Bow, Picture(index)));
  } else if (selectedGroup == 6) {
    if (!ToysHolder) return;
    if (GameObject* toy = PlaceDecoration(*ToysHolder, kToyRadius, i)) {
      toy->transform().SetAsLastSibling();
      // Toys go to list 2 and stickers to list 1, the lists whose colliders ChangeBottomMenu
      // enables for menus 2 and 1.
      decorationsGroup2.push_back(toy->GetComponent<sc::CircleCollider2D>());
      SetZ(*toy, -1);
    }
  } else if (selectedGroup == 7) {
    if (Background) Background->sprite = Picture(index);
  } else if (selectedGroup <= 3) {
    if (!StickDecorationsHolder) return;
    // The new copy already counts as a child: with 10 children it gets index 5, leaving 6 to 9
    // above it.
    if (GameObject* sticker = PlaceDecoration(*StickDecorationsHolder, kStickerRadius, i)) {
      // Directly below the holder's last four children, which stay on top of every sticker.
      sticker->transform().SetSiblingIndex(StickDecorationsHolder->childCount() - 5);
      decorationsGroup1.push_back(sticker->GetComponent<sc::CircleCollider2D>());
      SetZ(*sticker, -1);
    }
  } else {
    return;
  }
  SoundManager::PlayFromStart(&SoundManager::SelectDecoration);
}

// Copies the template to a random point within `radius` of the parent's centre and hands it to the
// tool. Returns null when nothing was made; otherwise the caller still has to set the sibling
// order, list the collider and raise the depth.
GameObject* DecorationsMenuScript::PlaceDecoration(Transform& parent, float radius, int index) {
  if (!prefabDecoration || !decorationTransform) {
    sc::Log::Warning("DecorationsMenuScript: no decoration template or tool to place item " + std::to_string(index + 1));
    return nullptr;
  }
  GameObject& copy = GameObject::Instantiate(*prefabDecoration, &parent.gameObject());
  const sc::Vec2 at = sc::Random::insideUnitCircle() * radius;
  copy.transform().SetLocalPosition({at.x, at.y, 0});
  copy.transform().SetLocalScale({1, 1, 1});
  if (auto* img = copy.GetComponent<sc::Image>()) img->sprite = Picture(static_cast<size_t>(index));
  // A tool box of 200 by 200 at the start gives a decoration of 180 by 180.
  if (auto* rect = dynamic_cast<sc::RectTransform*>(&copy.transform()))
    rect->SetSizeDelta(decorationTransform->startSizeDelta - sc::Vec2{20, 20});
  // The template rests inactive so it is never seen or picked; its copies live.
  copy.SetActive(true);

  DecorationTransform& tool = *decorationTransform;
  if (tool.ActiveDecoration) {
    SetZ(*tool.ActiveDecoration, 0);
    if (auto* d = tool.ActiveDecoration->GetComponent<Decoration>()) d->decorationTransform = nullptr;
  }
  // Set before the next two calls, which take no argument to tell them which decoration is meant.
  tool.ActiveDecoration = &copy;
  tool.ResetDecorationTransform();
  tool.ShowDecorationTransformTool();
  return &copy;
}

// The list order must follow the group numbers: group 4 reads lists[3], the bags. If the index is
// beyond the thumbnails too, the result is null.
std::shared_ptr<sc::Sprite> DecorationsMenuScript::Picture(size_t index) const {
  const std::vector<std::string>* lists[] = {&PearlPictures, &FruitsCakePictures, &HeartsFlowerPictures,
                                             &CottonBagPictures, &BowPictures, &ToyPictures, &BackgroundPictures};
  const std::vector<std::string>* names = shownGroup >= 1 && shownGroup <= 7 ? lists[shownGroup - 1] : nullptr;
  if (names && index < names->size() && !(*names)[index].empty()) return sc::Resources::LoadSprite((*names)[index]);
  sc::Log::Warning("DecorationsMenuScript: item " + std::to_string(index + 1) + " of group " +
                   std::to_string(shownGroup) + " has no full picture; showing its thumbnail");
  return index < items.size() ? items[index] : nullptr;
}

sc::Routine DecorationsMenuScript::ChangeSpite(sc::Ref<sc::Image> _img, std::shared_ptr<sc::Sprite> _sprite) {
  if (!_img) co_return;
  float alpha = _img->color.a;
  _img->SetEnabled(true);
  while (alpha > 0) {
    alpha -= 5 * sc::Time::deltaTime();
    _img->color = sc::Color(1, 1, 1, alpha);
    co_await sc::WaitForEndOfFrame{};
    // The image may go away while the coroutine waits, so it is tested after each wait before
    // being touched.
    if (!_img) co_return;
  }
  // Swapped only once alpha has reached 0 or less, so the change itself is not seen.
  _img->sprite = _sprite;
  while (alpha < 1) {
    alpha += 2 * sc::Time::deltaTime();
    _img->color = sc::Color(1, 1, 1, alpha);
    co_await sc::WaitForEndOfFrame{};
    if (!_img) co_return;
  }
  // The last step can overshoot, for example from 0.95 to 1.05; this leaves exactly 1.
  _img->color = sc::Color::White();
}

void DecorationsMenuScript::EndWatchingVideoDecoration() {
  // The video answers the request it was asked for, even if another group is shown by now.
  UnlockArray* array = GameData::ArrayOfFamily(groupToUnlock);
  // With no request waiting, group 0 and item -1 fail here, so a second call for the same video
  // changes nothing.
  if (groupToUnlock < 1 || groupToUnlock > 7 || !array || decorationToUnlock < 0 ||
      static_cast<size_t>(decorationToUnlock) >= array->size()) {
    sc::Log::Warning("DecorationsMenuScript: a video ended but no decoration was waiting for it");
    return;
  }
  (*array)[static_cast<size_t>(decorationToUnlock)] = true;
  // The badge is touched only if the strip shows that group now; otherwise the next refill reads
  // the new state from the array.
  if (groupToUnlock == shownGroup && DecorationsButtonsHolder &&
      decorationToUnlock < DecorationsButtonsHolder->childCount())
    ShowLock(DecorationsButtonsHolder->GetChild(decorationToUnlock), !(*array)[static_cast<size_t>(decorationToUnlock)]);
  GameData::SaveUnlocekedItemsToPP(groupToUnlock, *array);
  decorationToUnlock = -1;
  groupToUnlock = 0;
}

// Searches only the current menu's list, so it has to be called before MenuNo changes. A collider
// that is not listed is ignored.
void DecorationsMenuScript::RemoveFromDecorationsList(sc::CircleCollider2D* col) {
  auto& list = MenuNo == 2 ? decorationsGroup2 : decorationsGroup1;
  auto it = std::find_if(list.begin(), list.end(), [col](const auto& c) { return c.get() == col; });
  if (it != list.end()) list.erase(it);
}

void DecorationsMenuScript::ButtonPointerDown(std::string menu) {
  scrollMenu = std::move(menu);
  SoundManager::Click();
  const int buttons = DecorationsButtonsHolder ? DecorationsButtonsHolder->childCount() : 0;
  // Hidden items set the speed: 8 buttons give 3 / 5 = 0.6 per second. In a view three items wide
  // that is 450 units, or three items, a second, whatever the count. Below 4 buttons the division
  // would hit zero or turn negative.
  speedSubMenu = buttons < 4 ? 1.0f : 3.0f / static_cast<float>(buttons - 3);
  glideTo_ = -1;
  // Kept in UI units, not normalised, so that ButtonPointerUp can add or subtract a whole item
  // width.
  pressedAt_ = scrollRect ? scrollRect->horizontalNormalizedPosition() * HiddenWidth() : 0;
}

// Eight buttons in a view 450 wide leave 1200 - 450 = 750. Any missing part gives 0, which also
// turns the glide off.
float DecorationsMenuScript::HiddenWidth() const {
  if (!scrollRect || !scrollRect->viewport || !DecorationsButtonsHolder) return 0;
  const float content = kItemWidth * static_cast<float>(DecorationsButtonsHolder->childCount());
  return std::max(0.0f, content - scrollRect->viewport->rect().width);
}

// An offset past either end lands on that end, and a strip that fits entirely gives 0 instead of a
// division by zero.
float DecorationsMenuScript::NormalizedOf(float offset) const {
  const float hidden = HiddenWidth();
  return hidden > 0 ? std::clamp(offset / hidden, 0.0f, 1.0f) : 0.0f;
}

void DecorationsMenuScript::ButtonPointerUp() {
  // A press too short to scroll a whole item still moves the strip on to the next item's
  // edge, one item at least: a tap on an arrow shows something new.
  const float hidden = HiddenWidth();
  if (scrollRect && hidden > 0 && (scrollMenu == "MoveLeft" || scrollMenu == "MoveRight")) {
    const float now = scrollRect->horizontalNormalizedPosition() * hidden;
    constexpr float kSlack = 1;  // UI units: an edge already reached counts
    if (scrollMenu == "MoveRight") {
      // Pressed at 150 and released at 170: the larger of 170 and 300 is 300, less the slack 299,
      // rounded up to the edge at 300. Released at 310 it goes on to 450, but at 300.6 the slack
      // keeps it at 300.
      const float edge = std::ceil((std::max(now, pressedAt_ + kItemWidth) - kSlack) / kItemWidth) * kItemWidth;
      glideTo_ = NormalizedOf(edge);
    } else {
      // The mirror case: pressed at 300 and released at 280 gives 150, and released at 140 gives
      // 0.
      const float edge = std::floor((std::min(now, pressedAt_ - kItemWidth) + kSlack) / kItemWidth) * kItemWidth;
      glideTo_ = NormalizedOf(edge);
    }
  }
  // Ends the held scrolling in Update and lets a glide set above begin.
  scrollMenu.clear();
}

void DecorationsMenuScript::Update() {
  if (scrollRect && scrollMenu.empty() && glideTo_ >= 0) {
    const float now = scrollRect->horizontalNormalizedPosition();
    // Covers a share of the remaining distance, about 27% in a frame of 1/60 s. The cap of 1 stops
    // a frame longer than 1/16 s from overshooting.
    const float next = now + (glideTo_ - now) * std::min(1.0f, 16 * sc::Time::deltaTime());
    // Easing alone only creeps closer, so within half a UI unit the strip snaps to the target and
    // the glide ends.
    const bool there = std::fabs(glideTo_ - next) * std::max(1.0f, HiddenWidth()) < 0.5f;
    scrollRect->SetHorizontalNormalizedPosition(there ? glideTo_ : next);
    if (there) glideTo_ = -1;
  }
  if (!scrollRect || scrollMenu.empty()) return;
  // At speed 0.6 a frame of 1/60 s moves the strip by 0.01 of its range; the limits below stop it
  // at the ends.
  const float step = speedSubMenu * sc::Time::deltaTime();
  if (scrollMenu == "MoveLeft") {
    scrollRect->SetHorizontalNormalizedPosition(std::max(0.0f, scrollRect->horizontalNormalizedPosition() - step));
  } else if (scrollMenu == "MoveRight") {
    scrollRect->SetHorizontalNormalizedPosition(std::min(1.0f, scrollRect->horizontalNormalizedPosition() + step));
  }
}

const sc::MessageTable& DecorationsMenuScript::Messages() const {
  // Built once, on the first call, and shared by all instances. Callers find handlers by these
  // exact strings, so the three t's in "ShowBotttomMenu" have to match on both sides.
  static const sc::MessageTable t =
      sc::MessageTable::For<DecorationsMenuScript>()
          .Handler("ShowBotttomMenu", &DecorationsMenuScript::ShowBotttomMenu)
          .Handler("ChangeBottomMenu", &DecorationsMenuScript::ChangeBottomMenu)
          .Handler("ButtonDecorationsGroupClicked", &DecorationsMenuScript::ButtonDecorationsGroupClicked)
          .Handler("CreateDecorations", &DecorationsMenuScript::CreateDecorations)
          .Handler("ButtonSelectDecoration", &DecorationsMenuScript::ButtonSelectDecoration)
          .Handler("EndWatchingVideoDecoration", &DecorationsMenuScript::EndWatchingVideoDecoration)
          .Handler("ButtonPointerDown", &DecorationsMenuScript::ButtonPointerDown)
          .Handler("ButtonPointerUp", &DecorationsMenuScript::ButtonPointerUp);
  return t;
}
