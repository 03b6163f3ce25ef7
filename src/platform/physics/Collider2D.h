#pragma once
// The shapes of the 2D physics world. A collider belongs to the nearest Rigidbody2D on its
// object or a parent; without one it is a static body that follows its object.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace sc {

class Rigidbody2D;

/// Base of the circle, box and edge colliders. Sizes are in the object's local units and scale
/// with the object's world (lossy) scale, so a collider on a UI element is sized in UI units.
/// Off (disabled, or its object inactive) it is not in the world at all: queries don't see it
/// and nothing touches it. The object's layer() is the collider's category.
class Collider2D : public Component {
 public:
  Collider2D() = default;
  /// Same shape and settings, no fixtures: the copy makes its own once it is enabled.
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  /// A trigger is seen by queries but never blocks a body.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  /// Shift of the shape in the object's local units.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);

  /// The body it belongs to (the nearest Rigidbody2D on its object or a parent), or null.
  Rigidbody2D* attachedRigidbody() const;
  /// Whether the shape overlaps a circle around a world point (metres); a trigger counts.
  bool OverlapCircle(Vec2 worldCenter, float radius) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 protected:
  /// Adds the shapes of this collider, mapped by `toBody` from the object's local space into
  /// the frame of the body that carries them.
  virtual void BuildShapes(const Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const = 0;
  /// Call after any change of the shape's own values.
  void MarkShapeChanged() { ++version_; }

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  Vec2 offset_{};

  // Physics side: never copied.
  unsigned version_ = 1;
  unsigned builtVersion_ = 0;
  Affine builtToBody_{};
  int builtLayer_ = 0;
  bool builtTrigger_ = false;
  bool attachDirty_ = true;
  Rigidbody2D* rigidbody_ = nullptr;  // valid only while !attachDirty_
  b2Body* ownBody_ = nullptr;         // a static body of its own, when no Rigidbody2D carries it
  float ownX_ = 0, ownY_ = 0, ownAngle_ = 0;
  b2Body* fixtureBody_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  unsigned long long order_ = 0;  // registration order: queries answer in it
  bool registered_ = false;
};

}  // namespace sc
