#pragma once
// A body of the 2D physics world (Box2D): it moves its object, or follows it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace sc {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Puts its object and the colliders on it and on its children (down to the next body) into
/// the physics world. After each step a moving body writes its world position (and, unless
/// rotation is frozen, its rotation) back to its object, keeping z; an object moved by code
/// takes its body along before the next step. Settings made here reach Box2D at the next
/// sync (before each step and each query), never while Box2D is stepping.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  /// Same settings and velocity; the copy gets its own body once it is enabled.
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  /// true makes the body kinematic, false dynamic.
  void SetIsKinematic(bool kinematic);

  /// Metres per second.
  Vec2 velocity() const;
  /// A non-zero velocity wakes the body.
  void SetVelocity(Vec2 metresPerSecond);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Stops the body (both velocities become zero) until a velocity, a contact or WakeUp wakes it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  /// Multiplies the world's gravity for this body; 1 by default.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// Slows the body down, per second; 0 by default.
  float linearDamping() const { return linearDamping_; }
  void SetLinearDamping(float perSecond);
  /// Slows the spin down, per second; 0.05 by default.
  float angularDamping() const { return angularDamping_; }
  void SetAngularDamping(float perSecond);
  /// Contacts never turn the body (its object's rotation is left alone).
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool frozen);

  /// Whether Box2D holds a body for it now (enabled, active and synced at least once).
  bool HasBody() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  enum DirtyBits : unsigned { kType = 1, kVelocity = 2, kAngular = 4, kAwake = 8, kParams = 16 };
  void MarkDirty(unsigned bits) { dirty_ |= bits; }

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_{};
  float angularVelocity_ = 0;  // degrees per second
  bool sleeping_ = false;
  float gravityScale_ = 1;
  float linearDamping_ = 0;
  float angularDamping_ = 0.05f;
  bool freezeRotation_ = false;

  // Physics side: never copied.
  unsigned dirty_ = 0;
  b2Body* body_ = nullptr;
  float syncedX_ = 0, syncedY_ = 0, syncedAngle_ = 0;  // the object's pose the body was last matched to
  bool registered_ = false;
};

}  // namespace sc
