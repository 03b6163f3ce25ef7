#pragma once
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

class DecorationTransform;

/// The menu of the decorating phases: bottom menu 1 (three sticker groups) and bottom menu 2
/// (bags, bows, toys, backgrounds), and the strip of items of the chosen group above them.
/// An item places a sticker or a toy, or dresses the candy; a locked one asks for a video.
class DecorationsMenuScript : public sc::Behaviour {
 public:
  using SpriteList = std::vector<std::shared_ptr<sc::Sprite>>;

  sc::Ref<sc::Animator> animDecorations;
  std::shared_ptr<sc::Sprite> buttonOnSprite;
  std::shared_ptr<sc::Sprite> buttonOffSprite;
  bool bTopMenuVisible = false;
  SpriteList Pearls;
  SpriteList FruitsCakes;
  SpriteList HeartsFlowers;
  sc::Ref<sc::Image> Background;
  SpriteList BackgroundSpites;
  sc::Ref<sc::Image> CottonBag;
  SpriteList CottonBagSpites;
  sc::Ref<sc::Image> Bow;
  SpriteList BowSpites;
  sc::Ref<sc::Transform> ToysHolder;
  SpriteList ToysSpites;
  /// The strip shows thumbnails (the lists above); these name the full pictures in item order,
  /// each loaded only when it is picked (placed, or put on the candy).
  std::vector<std::string> PearlPictures, FruitsCakePictures, HeartsFlowerPictures, CottonBagPictures, BowPictures,
      ToyPictures, BackgroundPictures;
  sc::Ref<sc::Image> SelectedGroupButton;
  int selectedGroup = 0;
  /// The strip's content: its children are the item buttons shown, in item order.
  sc::Ref<sc::Transform> DecorationsButtonsHolder;
  /// Spare item buttons, not shown.
  sc::Ref<sc::Transform> HiddenButtonsHolder;
  sc::Ref<sc::ScrollRect> scrollRect;
  sc::Ref<DecorationTransform> decorationTransform;
  /// Copied for every new sticker or toy.
  sc::Ref<sc::GameObject> prefabDecoration;
  /// The items the strip shows.
  SpriteList items;
  /// The group the strip shows: it is refilled only when the panel is out of sight, a moment
  /// after `selectedGroup` changes, and takes no item taps until it shows the selected group.
  int shownGroup = 0;
  /// The shown group's unlock array in GameData itself, so a write reaches the registry.
  UnlockArray* unlocked = nullptr;
  /// The item a video was asked for, and its group; -1 and 0 while no video is awaited.
  int decorationToUnlock = -1;
  int groupToUnlock = 0;
  sc::Ref<sc::Transform> StickDecorationsHolder;
  std::vector<sc::Ref<sc::CircleCollider2D>> decorationsGroup1;
  std::vector<sc::Ref<sc::CircleCollider2D>> decorationsGroup2;
  int MenuNo = 1;
  std::string scrollMenu;
  /// Normalised scroll positions per second.
  float speedSubMenu = 1;

  /// Width of one item in the strip, and the strip's height (UI units).
  static constexpr float kItemWidth = 150, kStripHeight = 100;
  /// An item button's children, found by number: its icon, then its lock badge.
  static constexpr int kButtonIcon = 0, kButtonLock = 1;
  /// Placing radius around the holder's centre, UI units.
  static constexpr float kStickerRadius = 50, kToyRadius = 100;

  void Start() override;
  void Update() override;

  void ShowBotttomMenu();
  void ChangeBottomMenu(int _MenuNo);
  void ButtonDecorationsGroupClicked(int group);
  void CreateDecorations();
  void ButtonSelectDecoration(int decorationInex);
  void EndWatchingVideoDecoration();
  void RemoveFromDecorationsList(sc::CircleCollider2D* col);
  /// The cross-fade of a bag or bow image to a new sprite (not started).
  sc::Routine ChangeSpite(sc::Ref<sc::Image> _img, std::shared_ptr<sc::Sprite> _sprite);
  void ButtonPointerDown(std::string scrollMenu);
  void ButtonPointerUp();

  const sc::MessageTable& Messages() const override;
  /// The button of decoration group `group` (1 to 7), or null.
  sc::Image* GroupButtonImage(int group) const;

 private:
  /// The strip's scroll position that shows item boundary `offset` (UI units from its left end).
  float NormalizedOf(float offset) const;
  /// UI units of the strip hidden beyond the view (0 when it all fits).
  float HiddenWidth() const;
  // Where the strip stood when an arrow went down, and the scroll position it glides to after
  // a short press so that even a tap moves it by a whole item (negative: no glide).
  float pressedAt_ = 0;
  float glideTo_ = -1;
  sc::GameObject* PlaceDecoration(sc::Transform& parent, float radius, int index);
  /// The full picture of item `index` of the shown group; its thumbnail if it has none.
  std::shared_ptr<sc::Sprite> Picture(size_t index) const;
  void SetLinksAndColliders(std::vector<sc::Ref<sc::CircleCollider2D>>& list, bool on);
};
