/*
 * Makes a scrolling row or column settle with one item in the centre. Awake sizes the content and
 * works out a snap position per item; Update then follows the pointer, picks the nearest snap
 * position once scrolling slows, glides there and scales the items by their distance from the
 * centre. The arrow buttons enter through StepTo, which sets the same glide target. The content's
 * local position drives everything: currentCharacter is derived from it in each Update, so the
 * snap positions must match the item sizes and order found in Awake.
 */
#include "ui/ScrollRectSnapController.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
sc::RectTransform* RectOf(sc::Transform* t) { return dynamic_cast<sc::RectTransform*>(t); }

void SetSize(sc::RectTransform& rt, sc::Vec2 size) {
  rt.SetSizeWithCurrentAnchors(sc::RectTransform::Axis::Horizontal, size.x);
  rt.SetSizeWithCurrentAnchors(sc::RectTransform::Axis::Vertical, size.y);
}

void SetScale(sc::GameObject* item, float s) {
  if (item) item->transform().SetLocalScale({s, s, 1});
}
}  // namespace

void ScrollRectSnapController::Awake() {
  currentCharacter = 0;
  lerping = false;
  buttonPressed = false;

  auto* grid = GetComponent<sc::GridLayoutGroup>();
  sc::Transform* parent = transform().parent();
  // A cell size set on the grid wins over this component's fields; the fields are used only when
  // the grid's is zero.
  if (grid) {
    if (grid->cellSize == sc::Vec2{0, 0}) {
      grid->cellSize = {cellSizeX, cellSizeY};
    } else {
      cellSizeX = grid->cellSize.x;
      cellSizeY = grid->cellSize.y;
    }
  }
  // The viewport shrinks to one cell, so the item at its centre is the one in focus.
  if (sc::RectTransform* view = RectOf(parent)) SetSize(*view, {cellSizeX, cellSizeY});

  sc::ScrollRect* scroll = parent ? parent->gameObject().GetComponent<sc::ScrollRect>() : nullptr;
  if (horizontalList) {
    if (scroll) {
      scroll->horizontal = true;
      scroll->vertical = false;
    }
    if (grid) {
      if (grid->spacing == sc::Vec2{0, 0}) grid->spacing = {spacing, 0};
      else if (grid->spacing.x != 0) spacing = grid->spacing.x;
      grid->startAxis = sc::GridLayoutGroup::Axis::Vertical;
      grid->constraint = sc::GridLayoutGroup::Constraint::FixedRowCount;
      grid->constraintCount = 1;
    }
    // Half the distance between neighbouring centres: the reach of one snap position to either
    // side.
    currentCharCheckTemp = (cellSizeX + spacing) / 2;
  } else {
    if (scroll) {
      scroll->horizontal = false;
      scroll->vertical = true;
    }
    if (grid) {
      if (grid->spacing == sc::Vec2{0, 0}) grid->spacing = {0, spacing};
      else if (grid->spacing.y != 0) spacing = grid->spacing.y;
      grid->startAxis = sc::GridLayoutGroup::Axis::Horizontal;
      grid->constraint = sc::GridLayoutGroup::Constraint::FixedColumnCount;
      grid->constraintCount = 1;
    }
    currentCharCheckTemp = (cellSizeY + spacing) / 2;
  }

  snapPositions.clear();
  listOfCharacters.clear();
  // The list is taken once. Children added or removed later are not reflected in the snap
  // positions.
  for (const auto& child : gameObject().children()) listOfCharacters.emplace_back(child.get());
  const int n = Count();

  auto* content = RectOf(&transform());
  if (horizontalList) {
    const float width = cellSizeX * n + spacing * (n - 1);
    if (content) {
      SetSize(*content, {width, cellSizeY});
      content->SetAnchoredPosition({width - 2 * spacing, content->anchoredPosition().y});
    }
    // Positions run downwards. Three cells of 200 with spacing 20 make a width of 640 and
    // positions 220, 0 and -220; the content must move right by 220 to centre its leftmost item.
    float s = width / 2 - cellSizeX / 2;
    for (int i = 0; i < n; ++i, s -= cellSizeX + spacing) snapPositions.push_back(s);
  } else {
    const float height = cellSizeY * n + spacing * (n - 1);
    if (content) {
      SetSize(*content, {cellSizeX, height});
      content->SetAnchoredPosition({content->anchoredPosition().x, -(height - 2 * spacing)});
    }
    float s = height / 2 - cellSizeY / 2;
    for (int i = 0; i < n; ++i, s -= cellSizeY + spacing) snapPositions.push_back(s);
  }

  for (int i = 0; i < n; ++i) SetScale(listOfCharacters[i].get(), i == 0 ? focusedElementScale : unfocusedElementsScale);
}

float ScrollRectSnapController::AxisPosition() const {
  const sc::Vec3 p = transform().localPosition();
  return horizontalList ? p.x : p.y;
}

// In a column the content moves down to centre the first item, so the sign flips: with positions
// 220, 0 and -220, item 0 is centred at -220. An index outside the list gives 0.
float ScrollRectSnapController::CentringPosition(int index) const {
  if (index < 0 || index >= static_cast<int>(snapPositions.size())) return 0;
  return horizontalList ? snapPositions[index] : -snapPositions[index];
}

int ScrollRectSnapController::SnapIndexAt(float p) const {
  const float h = currentCharCheckTemp;
  for (size_t i = 0; i < snapPositions.size(); ++i) {
    const float s = snapPositions[i];
    // With positions 220 apart, the middle one takes -111 < p <= 110 and the first 109 < p <= 330.
    // The extra unit overlaps neighbouring ranges so that rounding leaves no gap, and the lower
    // index wins there. Beyond both ends the result is -1, and callers then change nothing.
    if (s - h - 1 < p && p <= s + h) return static_cast<int>(i);
  }
  return -1;
}

float ScrollRectSnapController::AxisVelocity() const {
  sc::Transform* parent = transform().parent();
  sc::ScrollRect* scroll = parent ? parent->gameObject().GetComponent<sc::ScrollRect>() : nullptr;
  // Without a ScrollRect the list counts as standing still, so it snaps as soon as it is not held.
  if (!scroll) return 0;
  return horizontalList ? scroll->velocity().x : scroll->velocity().y;
}

void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
  const int i = SnapIndexAt(AxisPosition());
  if (i < 0) return;
  const float s = snapPositions[i];
  newLerpPosition = horizontalList ? sc::Vec3{s, 0, 0} : sc::Vec3{0, s, 0};
  lerping = true;
  // A column's snap positions run from the last item to the first, so the index is mirrored: of
  // three items, position 0 belongs to item 2.
  currentCharacter = horizontalList ? i : Count() - 1 - i;
}

void ScrollRectSnapController::SetCurrentCharacter() {
  const int i = SnapIndexAt(AxisPosition());
  if (i < 0) return;
  currentCharacter = horizontalList ? i : Count() - 1 - i;
}

void ScrollRectSnapController::Update() {
  const int n = Count();
  if ((sc::Input::GetMouseButtonDown(0) || sc::Input::GetMouseButton(0)) && !buttonPressed) {
    holdingRect = true;
    SetCurrentCharacter();
    // Aiming a running glide at the present position ends it in this same Update, because the
    // distance is 0, and the finger takes over.
    newLerpPosition = transform().localPosition();
  }
  if (sc::Input::GetMouseButtonUp(0)) holdingRect = false;

  // Snapping waits until the pointer is up and the speed is below 100. During a glide
  // currentCharacter follows the position being passed, so after StepTo it may name the old item
  // until the content is about halfway.
  if (!lerping && !holdingRect && std::fabs(AxisVelocity()) < 100) SetLerpPositionToClosestSnapPoint();
  else SetCurrentCharacter();

  // The centred item and its neighbours grow and shrink with their distance from the centre.
  const float step = 2 * currentCharCheckTemp;
  const float p = AxisPosition();
  for (int j = currentCharacter - 1; j <= currentCharacter + 1; ++j) {
    if (j < 0 || j >= n) continue;
    float scale = focusedElementScale;
    // The scale falls linearly over one item distance. With scales 1 and 0.7 and a distance of
    // 220, an item 110 off centre gets 0.85. The test on step avoids dividing by zero.
    if (step > 0) scale -= std::fabs(p - CentringPosition(j)) * (focusedElementScale - unfocusedElementsScale) / step;
    if (scale <= unfocusedElementsScale) scale = unfocusedElementsScale;
    SetScale(listOfCharacters[j].get(), scale);
  }

  if (lerping) {
    // This is the share of the remaining distance covered in each Update. The clamp to 1 keeps the
    // content from overshooting its target.
    const float k = std::clamp(lerpingSpeed, 0.0f, 1.0f);
    const sc::Vec3 pos = transform().localPosition();
    transform().SetLocalPosition(pos + (newLerpPosition - pos) * k);
    // A fractional step only creeps towards the target, so the last unit is jumped. The velocity
    // is cleared too, or leftover inertia would carry the content off again.
    if ((newLerpPosition - transform().localPosition()).Length() < 1) {
      transform().SetLocalPosition(newLerpPosition);
      sc::Transform* parent = transform().parent();
      if (auto* scroll = parent ? parent->gameObject().GetComponent<sc::ScrollRect>() : nullptr) scroll->SetVelocity({0, 0});
      lerping = false;
      // The scaling above touches only the current item and its neighbours, so items passed on the
      // way are put back to the small scale here.
      for (int j = 0; j < n; ++j)
        if (j != currentCharacter) SetScale(listOfCharacters[j].get(), unfocusedElementsScale);
    }
  }

  // The lines below index the first and last snap positions, which an empty list does not have.
  if (n == 0) return;
  const float now = AxisPosition();
  // Half a spacing of tolerance makes a list resting almost at its end count as being there. With
  // a last position of -220 and spacing 20, the limit is -210.
  const bool towardsLast = now > snapPositions[n - 1] + spacing / 2;
  const bool towardsFirst = now < snapPositions[0] - spacing / 2;
  // In a column the content moves the other way for the same item.
  const bool forward = horizontalList ? towardsLast : towardsFirst;
  const bool backward = horizontalList ? towardsFirst : towardsLast;
  if (forwardButton) forward ? SetButtonActive(forwardButton.get()) : SetButtonInactive(forwardButton.get());
  if (backwardButton) backward ? SetButtonActive(backwardButton.get()) : SetButtonInactive(backwardButton.get());
}

void ScrollRectSnapController::SetButtonActive(sc::GameObject* button) {
  if (!button) return;
  if (auto* img = button->GetComponent<sc::Image>()) img->color = sc::Color(1, 1, 1, 1);
  if (auto* b = button->GetComponent<sc::Button>()) b->interactable = true;
}

void ScrollRectSnapController::SetButtonInactive(sc::GameObject* button) {
  if (!button) return;
  if (auto* img = button->GetComponent<sc::Image>()) img->color = sc::Color(1, 1, 1, 0.3f);
  if (auto* b = button->GetComponent<sc::Button>()) b->interactable = false;
}

// The index must lie within the list; the two button handlers check that before calling.
// buttonPressed stays set until the coroutine clears it, which holds off further steps and new
// pointer presses meanwhile.
void ScrollRectSnapController::StepTo(int index) {
  buttonPressed = true;
  currentCharacter = index;
  const sc::Vec3 pos = transform().localPosition();
  const int n = Count();
  // A column reads the positions mirrored: item 0 of three glides to the third one, -220 in the
  // example from Awake.
  newLerpPosition = horizontalList ? sc::Vec3{snapPositions[index], pos.y, 0}
                                   : sc::Vec3{pos.x, snapPositions[n - 1 - index], 0};
  lerping = true;
  StartCoroutine("ButtonPressed");
}

void ScrollRectSnapController::BackwardButtonPressed() {
  if (currentCharacter >= 1 && currentCharacter < Count() && !buttonPressed) StepTo(currentCharacter - 1);
}

void ScrollRectSnapController::ForwardButtonPressed() {
  if (currentCharacter >= 0 && currentCharacter < Count() - 1 && !buttonPressed) StepTo(currentCharacter + 1);
}

sc::Routine ScrollRectSnapController::ButtonPressed() {
  co_await sc::WaitForSeconds{0.4f};
  buttonPressed = false;
}

const sc::MessageTable& ScrollRectSnapController::Messages() const {
  // StepTo starts "ButtonPressed" by this name. If the two strings differed, buttonPressed would
  // stay set and the arrows would stop responding.
  static const sc::MessageTable t =
      sc::MessageTable::For<ScrollRectSnapController>()
          .Handler("BackwardButtonPressed", &ScrollRectSnapController::BackwardButtonPressed)
          .Handler("ForwardButtonPressed", &ScrollRectSnapController::ForwardButtonPressed)
          .Routine("ButtonPressed", &ScrollRectSnapController::ButtonPressed);
  return t;
}
