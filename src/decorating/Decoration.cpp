/*
 * Turns a drag into a target point and pulls the decoration there by velocity, so colliders can
 * stop it on the way. OnBeginDrag wakes the body, OnDrag only moves the target, Update steers
 * toward it while bMove is set, and OnEndDrag puts the body back to rest. Nothing is dragged
 * unless a DecorationTransform is attached, and that tool is moved along.
 */
#include "decorating/Decoration.h"

#include <algorithm>

#include "decorating/DecorationTransform.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace {
// The finger on the z = 0 plane, where the candy is.
sc::Vec3 PointerWorld(const sc::PointerEventData& data) {
  const sc::Camera* cam = sc::Camera::main();
  if (!cam) return {data.position.x, data.position.y, 0};
  return cam->ScreenToWorldPoint({data.position.x, data.position.y, 10});
}
}  // namespace

void Decoration::Start() {
  rigdbody = GetComponent<sc::Rigidbody2D>();
  collider = GetComponent<sc::Collider2D>();
  destintaion = transform().position();
}

void Decoration::OnBeginDrag(sc::PointerEventData& data) {
  if (!bEnableDrag || !decorationTransform) return;
  const sc::Vec3 p = PointerWorld(data);
  const sc::Vec3 at = transform().position();
  // Keeps the grabbed spot under the finger: grabbed 0.3 right of the middle, a finger at x = 2.3
  // sets the target to 2.0.
  dragOffset = {p.x - at.x, p.y - at.y, 0};
  if (rigdbody) {
    rigdbody->WakeUp();
    rigdbody->SetIsKinematic(false);
  }
  if (collider) collider->SetIsTrigger(false);
}

void Decoration::OnDrag(sc::PointerEventData& data) {
  // While the press belongs to the tool's own buttons, the decoration under them must not move.
  if (!data.IsPointerMoving() || !decorationTransform || decorationTransform->bDecorationTransformButtonDown) return;
  bMove = true;
  const sc::Vec3 p = PointerWorld(data);
  float x = p.x - dragOffset.x;
  float y = p.y - dragOffset.y;
  const sc::GameObject* parent = gameObject().parent();
  if (parent && parent->name() == "ToysHolder") {
    x = std::clamp(x, kToyMinX, kToyMaxX);
    y = std::clamp(y, kToyMinY, kToyMaxY);
  }
  destintaion = {x, y, 0};
}

void Decoration::Update() {
  if (!bMove) return;
  const sc::Vec3 at = transform().position();
  sc::Vec2 v{(destintaion.x - at.x) * sens, (destintaion.y - at.y) * sens};
  const float speed = v.Length();
  // Shortens the vector but keeps its direction: 2 units away with sens 10 asks for speed 20 and
  // gets 10, while within 1 unit the pull eases off.
  if (speed > kMaxSpeed) v = v * (kMaxSpeed / speed);
  if (rigdbody) rigdbody->SetVelocity(v);
  CapHeight();
  FollowWithTool();
}

void Decoration::OnEndDrag(sc::PointerEventData&) {
  if (rigdbody) {
    rigdbody->Sleep();
    rigdbody->SetIsKinematic(true);
  }
  bMove = false;
  if (collider) collider->SetIsTrigger(true);
  CapHeight();
  FollowWithTool();
}

void Decoration::CapHeight() {
  const sc::Vec3 at = transform().position();
  if (at.y > kMaxY) transform().SetPosition({at.x, kMaxY, at.z});
}

void Decoration::FollowWithTool() {
  if (decorationTransform) decorationTransform->transform().SetPosition(transform().position());
}
