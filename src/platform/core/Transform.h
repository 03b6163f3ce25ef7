#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sc {

/// Position, rotation about z (degrees) and scale of an object relative to its parent.
/// Every game object has exactly one; the children of the tree are the object's children.
class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform&) = default;

  virtual Vec3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  /// World position, rotation and scale.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 lossyScale() const;

  virtual Affine LocalMatrix() const { return Affine::TRS(localPosition(), localRotation_, localScale_); }
  Affine LocalToWorld() const;
  Affine WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().Apply(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().Apply(world); }

  Transform* parent() const;
  /// Moves this object under `parent` (null: to the root of its scene), as the last child.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// Child by relative path ("a/b/c"); finds inactive objects too.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

 protected:
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace sc
