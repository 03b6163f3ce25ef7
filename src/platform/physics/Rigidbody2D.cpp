/*
 * Holds a body's settings and hands them to Box2D late. Setters store the value and mark a dirty
 * bit, and PhysicsWorld applies the marked values at its next sync. Getters for motion and sleep
 * return the stored value while its bit is set or no body exists, and otherwise ask Box2D, so a
 * caller reads back what it has just set.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"

namespace sc {
namespace {
}

// Motion and sleep are read through the getters because the stored fields go stale while Box2D
// moves the body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      type_(other.type_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()),
      sleeping_(other.IsSleeping()),
      gravityScale_(other.gravityScale_),
      linearDamping_(other.linearDamping_),
      angularDamping_(other.angularDamping_),
      freezeRotation_(other.freezeRotation_) {}

// Does nothing if OnDisable has already removed it.
Rigidbody2D::~Rigidbody2D() { PhysicsWorld::Get().Remove(*this); }

void Rigidbody2D::OnEnable() { PhysicsWorld::Get().Add(*this); }
void Rigidbody2D::OnDisable() { PhysicsWorld::Get().Remove(*this); }

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (type == RigidbodyType2D::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
    MarkDirty(kVelocity | kAngular);
  }
  sleeping_ = false;  // Box2D wakes a body whose type changes
  MarkDirty(kType | kAwake);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_ || (dirty_ & kVelocity)) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

// Static bodies ignore this. Zero stops the body without waking it.
void Rigidbody2D::SetVelocity(Vec2 v) {
  if (type_ == RigidbodyType2D::Static) return;
  velocity_ = v;
  MarkDirty(kVelocity);
  if (v.x != 0 || v.y != 0) {
    sleeping_ = false;
    MarkDirty(kAwake);
  }
}

float Rigidbody2D::angularVelocity() const {
  if (!body_ || (dirty_ & kAngular)) return angularVelocity_;
  return body_->GetAngularVelocity() * kRadToDeg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (type_ == RigidbodyType2D::Static) return;
  angularVelocity_ = degreesPerSecond;
  MarkDirty(kAngular);
  if (degreesPerSecond != 0) {
    sleeping_ = false;
    MarkDirty(kAwake);
  }
}

// The velocities are cleared here too, so the getters report zero before the next sync.
void Rigidbody2D::Sleep() {
  sleeping_ = true;
  velocity_ = {};
  angularVelocity_ = 0;
  MarkDirty(kAwake | kVelocity | kAngular);
}

void Rigidbody2D::WakeUp() {
  sleeping_ = false;
  MarkDirty(kAwake);
}

bool Rigidbody2D::IsSleeping() const {
  if (!body_ || (dirty_ & kAwake)) return sleeping_;
  return !body_->IsAwake();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  MarkDirty(kParams);
}

void Rigidbody2D::SetLinearDamping(float perSecond) {
  linearDamping_ = perSecond < 0 ? 0 : perSecond;
  MarkDirty(kParams);
}

void Rigidbody2D::SetAngularDamping(float perSecond) {
  angularDamping_ = perSecond < 0 ? 0 : perSecond;
  MarkDirty(kParams);
}

void Rigidbody2D::SetFreezeRotation(bool frozen) {
  freezeRotation_ = frozen;
  if (frozen) {
    // Clears the stored spin as well, so it does not come back when the body is created anew.
    angularVelocity_ = 0;
    MarkDirty(kAngular);
  }
  MarkDirty(kParams);
}

}  // namespace sc
