/*
 * Lets the player pick one placed decoration at a time and turn, resize or delete it with a box
 * that fades in around it. On a press, Update rejects covered spots, then asks physics for the
 * tool's handle first and for decorations second, and ends in Select, a plain re-show or a hide.
 * ActiveDecoration and that object's decorationTransform link are set together in Select and
 * cleared together on delete. The show and hide fades share canvasGroup, so starting one stops the
 * other. Awake and Start measure the box as it is at the beginning, and later resets and handle
 * drags rely on those numbers.
 */
#include "decorating/DecorationTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/MenuManager.h"
#include "audio/SoundManager.h"
#include "decorating/Decoration.h"
#include "decorating/DecorationsMenuScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

using sc::Vec2;
using sc::Vec3;

namespace {
sc::RectTransform* RectOf(sc::GameObject& g) { return dynamic_cast<sc::RectTransform*>(&g.transform()); }
sc::RectTransform* RectOf(sc::Component* c) { return c ? RectOf(c->gameObject()) : nullptr; }


// A screen point on the z = 0 plane of the main camera.
Vec3 WorldOfScreen(Vec2 screen) {
  const sc::Camera* cam = sc::Camera::main();
  return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 10}) : Vec3{screen.x, screen.y, 0};
}

void SetZ(sc::GameObject& g, float z) {
  const Vec3 p = g.transform().position();
  g.transform().SetPosition({p.x, p.y, z});
}

// Sibling indices from the root down: of two objects in one tree, the larger path draws later.
std::vector<int> DrawPath(const sc::GameObject& g) {
  // Vectors compare entry by entry and a prefix counts as smaller, so {0, 3} beats {0, 2, 5}, and
  // a child at {0, 2, 5} beats its parent at {0, 2}.
  std::vector<int> path;
  for (const sc::Transform* t = &g.transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

// Goes on from the nearest canvas to its root, so objects on nested canvases of one tree still
// compare as equal.
sc::Canvas* RootCanvasOf(const sc::GameObject& g) {
  for (const sc::GameObject* o = &g; o; o = o->parent())
    if (auto* c = o->GetComponent<sc::Canvas>()) return c->rootCanvas();
  return nullptr;
}
}  // namespace

// The finger lands on something drawn over the decorations that takes taps itself: the
// video, the curtain, the menus' bars and buttons, the input blocker while it blocks. That
// tap is not for the decorations.
bool DecorationTransform::CoveredAt(Vec2 screen) const {
  const sc::RaycastResult top = sc::EventSystem::RaycastTop(screen);
  if (!top.isValid()) return false;
  const sc::GameObject& hit = *top.gameObject;
  if (hit.transform().IsChildOf(transform()) || hit.GetComponent<Decoration>()) return false;
  const sc::Transform* holder = decorationsMenu ? decorationsMenu->StickDecorationsHolder.get() : nullptr;
  if (!holder || hit.transform().IsChildOf(*holder)) return false;
  // Another canvas on top is over everything here; within ours, the hierarchy says.
  if (RootCanvasOf(hit) != RootCanvasOf(holder->gameObject())) return true;
  // Descendants of the holder have already returned, so a larger path here means a later branch:
  // with the holder at {0, 4}, a bar at {0, 6, 1} covers and a background at {0, 0} does not.
  return DrawPath(hit) > DrawPath(holder->gameObject());
}

void DecorationTransform::Awake() {
  canvasGroup = GetComponent<sc::CanvasGroup>();
  if (canvasGroup) {
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
  }
  if (auto* box = RectOf(BoxImage.get())) startSizeDelta = box->sizeDelta();
}

void DecorationTransform::Start() {
  bDecorationTransformButtonDown = false;
  auto* box = RectOf(BoxImage.get());
  if (!box || !ButtonScale) return;
  // Gives the box side per world unit of finger distance from the centre. A box 200 wide with its
  // handle 1.5 to the right gives 141 / 1.5 = 94; the corner is 1.41 × 1.5 = 2.115 away, and 94 ×
  // 2.115 is about 199, the side again.
  const float dx = ButtonScale->position().x - box->position().x;
  // The handle sits on the box's corner, half a diagonal out: 0.5 × 1.41 widths.
  if (std::fabs(dx) > 1e-6f) WorldToCanvasPercent = box->sizeDelta().x * 0.5f * 1.41f / dx;
}

void DecorationTransform::Update() {
  // A tool around nothing the child sees (the stage changed, the decoration went) is a stray
  // cross and handle over the candy.
  if (shown_ && (!ActiveDecoration || !ActiveDecoration->activeInHierarchy())) HideDecorationTransformTool();
  if (!sc::Input::GetMouseButtonDown(0) || !bMoveDecoratins) return;
  if (!MenuManager::activeMenu.empty()) {
    HideDecorationTransformTool();
    return;
  }
  const Vec2 screen = sc::Input::mousePosition().xy();
  if (CoveredAt(screen)) return;
  const Vec2 p = WorldOfScreen(screen).xy();
  // Tested before the decorations, because the handle can lie over one: a press on it must neither
  // change the selection nor hide the tool.
  if (!sc::Physics2D::OverlapCircleAll(p, kPickRadius, sc::Layers::GetMask("DecorationTransform")).empty()) {
    bDecorationTransformButtonDown = true;
    return;
  }
  bDecorationTransformButtonDown = false;
  const auto hits = sc::Physics2D::OverlapCircleAll(p, kPickRadius, sc::Layers::GetMask("Decoration"));
  if (hits.empty()) {
    HideDecorationTransformTool();
    return;
  }
  // The finger gets what it sees: the one drawn on top, not the one the query found first.
  sc::GameObject* topmost = nullptr;
  std::vector<int> topPath;
  for (sc::Collider2D* c : hits) {
    std::vector<int> path = DrawPath(c->gameObject());
    if (!topmost || path > topPath) {
      topmost = &c->gameObject();
      topPath = std::move(path);
    }
  }
  // hits is not empty, so topmost is set and a null ActiveDecoration cannot match. Skipping Select
  // leaves the decoration's depth and sibling order as they are.
  if (topmost == ActiveDecoration.get()) {
    if (auto* d = ActiveDecoration->GetComponent<Decoration>()) d->decorationTransform = this;
    ShowDecorationTransformTool();
    return;
  }
  Select(*topmost);
}

void DecorationTransform::Select(sc::GameObject& decoration) {
  if (ActiveDecoration) {
    SetZ(*ActiveDecoration, 0);
    if (auto* d = ActiveDecoration->GetComponent<Decoration>()) d->decorationTransform = nullptr;
  }
  ActiveDecoration = &decoration;
  SetZ(decoration, -1);
  const Vec3 at = decoration.transform().position();
  transform().SetPosition({at.x, at.y, -10});
  auto* rect = RectOf(decoration);
  const Vec2 size = rect ? rect->sizeDelta() : startSizeDelta - offsetSizeDelta;
  SetBox(size, decoration.transform().rotation());
  transform().SetAsLastSibling();
  // A toy goes to the top of its holder. With 9 children a sticker moves to index 4, leaving
  // indices 5 to 8 above it; with 4 or fewer the order stays.
  if (sc::Transform* parent = decoration.transform().parent()) {
    if (parent->gameObject().name() == "ToysHolder") {
      decoration.transform().SetAsLastSibling();
    } else if (parent->childCount() > 4) {
      // Stickers stay below the holder's last four children (bag, bow, toys …).
      decoration.transform().SetSiblingIndex(parent->childCount() - 5);
    }
  }
  // The box is larger than the decoration by offsetSizeDelta; ButtonScale_PointerDrag subtracts
  // the same amount, so the two must stay in step.
  SetBox(size + offsetSizeDelta, decoration.transform().rotation());
  if (auto* d = decoration.GetComponent<Decoration>()) d->decorationTransform = this;
  ShowDecorationTransformTool();
}

void DecorationTransform::SetBox(Vec2 size, float rotation) {
  if (BoxImage) {
    BoxImage->transform().SetRotation(rotation);
    if (auto* box = RectOf(BoxImage.get())) box->SetSizeDelta(size);
  }
  // Set after the box has turned, so the delete button does not turn with it.
  if (ButtonDelete) ButtonDelete->SetRotation(0);
}

void DecorationTransform::ShowDecorationTransformTool() {
  if (ActiveDecoration) transform().SetPosition(ActiveDecoration->transform().position() + posOffset);
  transform().SetAsLastSibling();
  shown_ = true;
  // A fade still running would work against the new one. The new fade goes on from the current
  // alpha, so there is no jump.
  StopAllCoroutines();
  StartCoroutine(_ShowDecorationTransformTool());
}

sc::Routine DecorationTransform::_ShowDecorationTransformTool() {
  co_await sc::WaitForEndOfFrame{};
  if (!canvasGroup) co_return;
  while (canvasGroup->alpha < 1) {
    canvasGroup->alpha += 4 * sc::Time::deltaTime();
    co_await sc::WaitForEndOfFrame{};
  }
  canvasGroup->alpha = 1;
  canvasGroup->interactable = true;
}

// Keeps ActiveDecoration and its link, so a later press on the same decoration takes the short way
// in Update.
void DecorationTransform::HideDecorationTransformTool() {
  shown_ = false;
  StopAllCoroutines();
  StartCoroutine(_HideDecorationTransformTool());
}

sc::Routine DecorationTransform::_HideDecorationTransformTool() {
  if (!canvasGroup) co_return;
  // Off before the first wait, so handle drags are refused during the fade, which takes about a
  // third of a second from full opacity.
  canvasGroup->interactable = false;
  co_await sc::WaitForEndOfFrame{};
  while (canvasGroup->alpha > 0) {
    canvasGroup->alpha -= 3 * sc::Time::deltaTime();
    co_await sc::WaitForEndOfFrame{};
  }
  canvasGroup->alpha = 0;
}

void DecorationTransform::ResetDecorationTransform() { SetBox(startSizeDelta, 0); }

void DecorationTransform::ButtonDeleteClicked() {
  SoundManager::Click();
  HideDecorationTransformTool();
  if (!ActiveDecoration) return;
  if (decorationsMenu)
    if (auto* col = ActiveDecoration->GetComponent<sc::CircleCollider2D>()) decorationsMenu->RemoveFromDecorationsList(col);
  if (auto* d = ActiveDecoration->GetComponent<Decoration>()) d->decorationTransform = nullptr;
  // Gone in a poof, and heard going.
  if (deletePoof) {
    const Vec3 at = ActiveDecoration->transform().position();
    deletePoof->transform().SetPosition({at.x, at.y, deletePoof->transform().position().z});
    deletePoof->Emit(kPoofPuffs);
  }
  SoundManager::PlayFromStart(&SoundManager::PopUpHide);
  // The list entry and the link are dropped before the object goes, and the pointer is cleared
  // after, so Update and the drag handler find nothing selected.
  sc::GameObject::Destroy(ActiveDecoration.get());
  ActiveDecoration = nullptr;
}

void DecorationTransform::ButtonScale_PointerDown(sc::PointerEventData&) { SoundManager::Click(); }

void DecorationTransform::ButtonScale_PointerDrag(sc::PointerEventData& data) {
  if (!canvasGroup || !canvasGroup->interactable || !data.IsPointerMoving()) return;
  const Vec3 p = WorldOfScreen(data.position);
  const Vec3 c = transform().position();
  // At rotation 0 the handle is at the lower right: a finger there gives atan2(1, -1) = 135°, and
  // less 135 that is 0. A finger at the upper right gives -135 - 135 = -270, a quarter turn.
  const float rotation = std::atan2(c.y - p.y, c.x - p.x) * sc::kRadToDeg - 135;
  const float d = Vec2{p.x - c.x, p.y - c.y}.Length();
  const float side = std::clamp(WorldToCanvasPercent * d, kMinBox, kMaxBox);
  SetBox({side, side}, rotation);
  // The tool may still show after the bottom menu let go of its decoration.
  if (!ActiveDecoration) return;
  if (auto* rect = RectOf(*ActiveDecoration)) rect->SetSizeDelta(Vec2{side, side} - offsetSizeDelta);
  ActiveDecoration->transform().SetRotation(rotation);
}

// The table is built once, on the first call. Names are plain strings, so renaming a method does
// not rename its entry.
const sc::MessageTable& DecorationTransform::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<DecorationTransform>()
                                        .Handler("ShowDecorationTransformTool", &DecorationTransform::ShowDecorationTransformTool)
                                        .Handler("HideDecorationTransformTool", &DecorationTransform::HideDecorationTransformTool)
                                        .Handler("ResetDecorationTransform", &DecorationTransform::ResetDecorationTransform)
                                        .Handler("ButtonDeleteClicked", &DecorationTransform::ButtonDeleteClicked)
                                        .Routine("_ShowDecorationTransformTool", &DecorationTransform::_ShowDecorationTransformTool)
                                        .Routine("_HideDecorationTransformTool", &DecorationTransform::_HideDecorationTransformTool);
  return t;
}
