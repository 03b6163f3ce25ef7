/*
 * Plays a looping demonstration once the player has been idle in a decorating stage. Update
 * gathers untouched time, Begin then records three world positions and the picture to carry, and
 * from there Pose works out position, scale and opacity from a single clock, t_. Both images exist
 * from Create on and are hidden by zero alpha alone. Hide resets the wait, so after an
 * interruption the gesture starts over from Begin with fresh positions.
 */
#include "decorating/DecoratingHint.h"

#include <algorithm>
#include <cmath>

#include "app/BlockClicks.h"
#include "app/MenuManager.h"
#include "decorating/DecorationsMenuScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Resources.h"
#include "platform/ui/RectTransform.h"

namespace {
sc::Image& HintImage(const char* name, sc::GameObject& parent, sc::Vec2 size, sc::Vec2 pivot) {
  auto& go = sc::GameObject::Create<sc::RectTransform>(name, &parent);
  auto& rt = static_cast<sc::RectTransform&>(go.transform());
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetPivot(pivot);
  rt.SetSizeDelta(size);
  go.SetLayer(parent.layer());
  auto& img = go.AddComponent<sc::Image>();
  // The hint lies over the menus and the candy, so it must not catch the touches meant for them.
  img.raycastTarget = false;
  img.color = sc::Color(1, 1, 1, 0);
  return img;
}

// Eases from 0 at a to 1 at b and holds those values outside, so phases can be chained without
// range checks. With a = 0.5 and b = 1.7, t = 0.8 gives x = 0.25 and a result of about 0.16. b
// must differ from a.
float Smooth(float t, float a, float b) {
  const float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

// The picture on a menu button: its icon child, or the button's own.
std::shared_ptr<sc::Sprite> IconOf(sc::Transform* button) {
  if (!button) return nullptr;
  if (button->childCount() > DecorationsMenuScript::kButtonIcon)
    if (auto* icon = button->GetChild(DecorationsMenuScript::kButtonIcon)->gameObject().GetComponent<sc::Image>(); icon && icon->sprite)
      return icon->sprite;
  auto* own = button->gameObject().GetComponent<sc::Image>();
  return own ? own->sprite : nullptr;
}
}  // namespace

DecoratingHint& DecoratingHint::Create(sc::GameObject& canvas, DecorationsMenuScript& menu, sc::GameObject& nextButton,
                                       std::function<bool()> decorating) {
  auto& root = sc::GameObject::Create<sc::RectTransform>("DecoratingHint", &canvas);
  auto& rt = static_cast<sc::RectTransform&>(root.transform());
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  root.SetLayer(canvas.layer());
  auto& hint = root.AddComponent<DecoratingHint>();
  hint.carried = &HintImage("Carried", root, {150, 150}, {0.5f, 0.5f});
  // The fingertip of the hand's picture is near its top, a little left of the middle.
  hint.hand = &HintImage("Hand", root, {190, 190}, {0.38f, 0.92f});
  hint.hand->sprite = sc::Resources::LoadSprite("hand");
  hint.menu = &menu;
  hint.nextButton = &nextButton;
  hint.decorating = std::move(decorating);
  return hint;
}

void DecoratingHint::Hide() {
  // Cleared before the early return, so a touch during the wait restarts it too.
  idle_ = 0;
  if (!showing_) return;
  showing_ = false;
  if (hand) hand->color = sc::Color(1, 1, 1, 0);
  if (carried) carried->color = sc::Color(1, 1, 1, 0);
}

void DecoratingHint::Begin() {
  // Where the gesture starts: the first item of the open strip, else the button of the
  // stage's first placeable group (stickers; toys in the second stage).
  sc::Transform* source = nullptr;
  if (menu->bTopMenuVisible && menu->DecorationsButtonsHolder && menu->DecorationsButtonsHolder->childCount() > 0)
    source = menu->DecorationsButtonsHolder->GetChild(0);
  if (!source) {
    const int group = menu->MenuNo == 2 ? 6 : 1;
    if (auto* img = menu->GroupButtonImage(group)) source = &img->transform();
  }
  // Leaving here keeps showing_ false and idle_ unchanged, so Update tries again on the next
  // frame.
  if (!source || !menu->StickDecorationsHolder || !nextButton) return;
  from_ = source->position();
  onto_ = menu->StickDecorationsHolder->position();
  next_ = nextButton->transform().position();
  if (carried) {
    auto icon = IconOf(source);
    carried->sprite = icon ? icon : sc::Resources::LoadSprite("pearl_1");
  }
  showing_ = true;
  t_ = 0;
}

void DecoratingHint::Pose(float t) {
  // 0–0.3 the hand comes; 0.3–0.5 it takes the sticker; 0.5–1.7 carries it onto the candy;
  // 1.7–2.0 lets go; 2.0–3.0 goes to the next button; 3.0–3.8 taps it twice; then fades.
  constexpr float kTake = 0.3f, kCarry = 0.5f, kDrop = 1.7f, kToNext = 2.0f, kAtNext = 3.0f, kTapped = 3.8f, kGone = 4.1f;
  sc::Vec3 at = from_;
  if (t < kDrop) at = sc::Vec3::Lerp(from_, onto_, Smooth(t, kCarry, kDrop));
  else at = sc::Vec3::Lerp(onto_, next_, Smooth(t, kToNext, kAtNext));
  float press = t >= kTake && t < kDrop ? Smooth(t, kTake, kCarry) : 0;
  // One full sine turn made positive gives two presses: t = 3.2 and t = 3.6 both reach 1, which
  // shrinks the hand to 0.9, and at 3.4 it is back at 1.1.
  if (t >= kAtNext && t < kTapped) press = std::fabs(std::sin((t - kAtNext) / (kTapped - kAtNext) * 2 * 3.1415927f));
  const float alpha = std::min(Smooth(t, 0, kTake), 1 - Smooth(t, kTapped, kGone));
  hand->transform().SetPosition({at.x, at.y, from_.z});
  const float scale = 1.1f - 0.2f * press;
  hand->transform().SetLocalScale({scale, scale, 1});
  hand->color = sc::Color(1, 1, 1, alpha);
  // The sticker fades out while the hand still rests at the candy, and is gone by kToNext, before
  // the hand moves on.
  const float carriedAlpha = t < kTake ? 0 : t < kDrop ? Smooth(t, kTake, kCarry) : 1 - Smooth(t, kDrop, kToNext);
  carried->transform().SetPosition({at.x, at.y, from_.z});
  carried->color = sc::Color(1, 1, 1, 0.85f * carriedAlpha);
}

void DecoratingHint::Update() {
  const bool blocked = BlockClicks::Instance && BlockClicks::Instance->IsBlocking();
  // An empty decorating function counts as not decorating; testing it before the call keeps it
  // from throwing.
  if (sc::Input::GetMouseButtonDown(0) || sc::Input::GetMouseButton(0) || blocked || !MenuManager::activeMenu.empty() ||
      !menu || !hand || !carried || !(decorating && decorating())) {
    Hide();
    return;
  }
  if (!showing_) {
    idle_ += sc::Time::deltaTime();
    if (idle_ < kIdleSeconds) return;
    Begin();
    if (!showing_) return;
  }
  t_ += sc::Time::deltaTime();
  // Subtracting keeps the overshoot: 4.61 becomes 0.01. Begin is not run again, so the recorded
  // positions serve until Hide.
  if (t_ >= kLoopSeconds) t_ -= kLoopSeconds;
  Pose(t_);
}
