#pragma once
// Where a clip's curves land: the component a property lives on, and writing it.
#include <memory>

#include "platform/anim/AnimationClip.h"

namespace sc {

class Component;
class GameObject;
class Sprite;

class AnimBinding {
 public:
  /// Whether the property lives on a component other than the transform.
  static bool NeedsComponent(AnimProperty property);
  /// The component the property is written on, or null when the object has none.
  static Component* ComponentFor(GameObject& obj, AnimProperty property);
  /// What ComponentFor looks for, for log lines.
  static const char* ComponentName(AnimProperty property);
  static void Write(GameObject& obj, Component* component, const ClipCurve& curve, float value);

  /// An Image, else a SpriteRenderer.
  static Component* SpriteTarget(GameObject& obj);
  static void WriteSprite(Component& target, const std::shared_ptr<Sprite>& sprite);
};

}  // namespace sc
