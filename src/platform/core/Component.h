#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Object.h"

namespace sc {

class GameObject;
class Transform;

/// Anything attached to a game object. The engine calls the lifecycle hooks in this order:
/// Awake (first time active in hierarchy), OnEnable / OnDisable (each time it becomes
/// active and enabled, and the reverse), Start (once, before the first Update, in the frame
/// after creation), Update and LateUpdate each frame, OnDestroy last.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  /// The component's own switch; a disabled component gets no Update and no OnEnable.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  /// Called after this component's object or one of its ancestors got a new parent.
  virtual void OnTransformParentChanged() {}

  /// Copies the component for Instantiate; set up by AddComponent<T>.
  std::unique_ptr<Component> Clone() const;

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scene;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool startQueued_ = false;
  bool destroyed_ = false;
  std::unique_ptr<Component> (*cloneFn_)(const Component&) = nullptr;
  int updateSlot_ = -1;
};

}  // namespace sc
