/*
 * Ties a collider's life to the physics world: enabling registers it, disabling or destroying
 * takes it out, and the setters only change state that the world compares at its next sync.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace sc {

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), isTrigger_(other.isTrigger_), offset_(other.offset_) {}

Collider2D::~Collider2D() { PhysicsWorld::Get().Remove(*this); }

void Collider2D::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Collider2D::OnDisable() { PhysicsWorld::Get().Remove(*this); }
void Collider2D::OnTransformParentChanged() { attachDirty_ = true; }

// No version bump: the sync compares this flag with the built one and switches the existing
// fixtures in place.
void Collider2D::SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  MarkShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

bool Collider2D::OverlapCircle(Vec2 worldCenter, float radius) const {
  if (!registered_) return false;
  PhysicsWorld& w = PhysicsWorld::Get();
  // Moves and edits made since the last step must reach the fixtures before they are tested.
  w.Sync();
  return w.Overlaps(*this, worldCenter, radius);
}

}  // namespace sc
