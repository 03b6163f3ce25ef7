#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/CandyAlbum.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sc {
class GameObject;
class RawImage;
class RectTransform;
class ScrollRect;
class Texture2D;
}  // namespace sc
class MenuManager;

/// The home screen's shelf of the child's last candies: one thumbnail per kept picture,
/// newest first; a tap shows it big in "PopUps/CandyView", which the back key closes.
/// Pictures that can't be read are left out. The shelf hides while there is nothing on it
/// and fills up when a save finishes while it is shown.
class CandyShelf : public sc::Behaviour {
 public:
  /// Pixels of a thumbnail (the pictures' 3 : 4).
  static constexpr int kThumbWidth = 150, kThumbHeight = 200;

  // Set by the scene.
  /// The slots "Candy1" … in the strip, each a button with a RawImage "Picture"; as many
  /// as the album keeps.
  std::vector<sc::Ref<sc::GameObject>> slots;
  /// The strip that scrolls when the slots are wider than the shelf.
  sc::Ref<sc::ScrollRect> scroll;
  /// What hides while the shelf is empty.
  sc::Ref<sc::GameObject> shelf;
  /// UI units from one slot to the next.
  float slotPitch = 156;
  float slotWidth = 132;
  sc::Ref<MenuManager> menuManager;
  sc::Ref<sc::GameObject> bigView;
  sc::Ref<sc::RawImage> bigPicture;

  void Start() override;
  void Update() override;
  /// A save still running finishes (and is logged) before the run ends.
  void OnApplicationQuit() override;
  /// Reads the album again (on the album's worker; the shelf fills when it is done).
  void Refresh();
  /// A tap on slot `n` (from 1).
  void ShowCandy(int n);
  /// The files shown, slot by slot.
  const std::vector<std::string>& shown() const { return shown_; }

  const sc::MessageTable& Messages() const override;

 private:
  void Show(std::vector<CandyAlbum::Thumbnail> thumbnails);

  std::vector<std::string> shown_;
  int seenSaves_ = -1;
};
