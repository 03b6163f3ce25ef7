/*
 * Fills a row of slots with the album's newest thumbnails and opens one big on a tap. Update polls
 * the album each frame: a changed save count leads to Refresh, which asks for thumbnails, and Show
 * lays them out some frames later when the worker is done. shown_ holds the path behind each
 * filled slot, and ShowCandy looks the tapped one up there.
 */
#include "app/CandyShelf.h"

#include "app/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
sc::RawImage* PictureOf(sc::GameObject& slot) {
  sc::Transform* t = slot.transform().Find("Picture");
  return t ? t->gameObject().GetComponent<sc::RawImage>() : nullptr;
}
}  // namespace

void CandyShelf::Start() {
  // Hides the shelf until the first reading arrives.
  Show({});
  Refresh();
}

void CandyShelf::Update() {
  CandyAlbum::Poll();
  if (CandyAlbum::savedCount() != seenSaves_) Refresh();
  std::vector<CandyAlbum::Thumbnail> thumbnails;
  if (CandyAlbum::TakeThumbnails(thumbnails)) Show(std::move(thumbnails));
}

void CandyShelf::OnApplicationQuit() { CandyAlbum::WaitForWork(); }

void CandyShelf::Refresh() {
  seenSaves_ = CandyAlbum::savedCount();
  CandyAlbum::RequestThumbnails(slots.size(), kThumbWidth, kThumbHeight);
}

void CandyShelf::Show(std::vector<CandyAlbum::Thumbnail> thumbnails) {
  shown_.clear();
  for (CandyAlbum::Thumbnail& t : thumbnails) {
    // shown_.size() is also the index of the next slot. A missing slot ends the filling rather
    // than being skipped, so slot and path keep the same index, as ShowCandy needs.
    if (shown_.size() >= slots.size() || !slots[shown_.size()]) break;
    sc::GameObject& slot = *slots[shown_.size()];
    if (sc::RawImage* image = PictureOf(slot)) image->texture = std::move(t.picture);
    slot.SetActive(true);
    shown_.push_back(t.path);
  }
  for (size_t i = shown_.size(); i < slots.size(); ++i)
    if (slots[i]) slots[i]->SetActive(false);
  if (shelf) shelf->SetActive(!shown_.empty());

  // The strip as wide as its candies: in the middle when they fit, newest at the left end.
  if (scroll && scroll->content) {
    // The last slot adds its own width, not a full pitch: three candies take 156 * 2 + 132 = 444
    // units.
    const float width = shown_.empty() ? 0 : slotPitch * static_cast<float>(shown_.size() - 1) + slotWidth;
    sc::RectTransform& strip = *scroll->content;
    strip.SetSizeDelta({width, strip.sizeDelta().y});
    strip.SetAnchoredPosition({0, strip.anchoredPosition().y});
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(0);
  }
}

void CandyShelf::ShowCandy(int n) {
  // Slots count from 1, shown_ from 0; a tap on a slot with no candy does nothing.
  if (n < 1 || n > static_cast<int>(shown_.size())) return;
  std::unique_ptr<sc::Texture2D> picture = CandyAlbum::Load(shown_[static_cast<size_t>(n - 1)]);
  if (!picture) {
    Refresh();  // it went since the shelf was filled
    return;
  }
  if (bigPicture) bigPicture->texture = std::shared_ptr<sc::Texture2D>(std::move(picture));
  if (menuManager && bigView) {
    menuManager->btnClicked_PlaySound();
    menuManager->ShowPopUpMenu(bigView.get());
  }
}

const sc::MessageTable& CandyShelf::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<CandyShelf>()
                                        .Handler("Refresh", &CandyShelf::Refresh)
                                        .Handler("ShowCandy", &CandyShelf::ShowCandy);
  return t;
}
