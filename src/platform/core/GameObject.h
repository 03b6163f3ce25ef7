#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Messages.h"
#include "platform/core/Transform.h"

namespace sc {

class Scene;

/// A named node of a scene: owns its children and its components. Child order is sibling
/// order, which is also draw order and event order.
class GameObject : public Object {
 public:
  /// Creates an active object in the active scene, or under `parent`. TT is the transform
  /// type (a RectTransform for UI objects).
  template <class TT = Transform>
  static GameObject& Create(std::string name, GameObject* parent = nullptr) {
    auto t = std::make_unique<TT>();
    // Copies of the object (Instantiate) keep the transform's own type.
    t->cloneFn_ = [](const Component& src) -> std::unique_ptr<Component> {
      return std::make_unique<TT>(static_cast<const TT&>(src));
    };
    return CreateWith(std::move(name), parent, std::move(t));
  }
  static GameObject& CreateWith(std::string name, GameObject* parent, std::unique_ptr<Transform> transform);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  /// Slash-separated path from the scene root, for messages and logs.
  std::string Path() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    if constexpr (std::is_copy_constructible_v<T>) {
      c->cloneFn_ = [](const Component& src) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(src));
      };
    }
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Self first, then children depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the handler `name` on every behaviour of this object. Returns whether one answered.
  bool SendMessage(std::string_view name, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  /// Active object by name, or by a slash path matched against the end of an object's path.
  /// Searches the active scene and the run-wide scene.
  static GameObject* Find(std::string_view nameOrPath);
  /// First active component of type T in the loaded scenes.
  template <class T>
  static T* FindObjectOfType();
  template <class T>
  static std::vector<T*> FindObjectsOfType();

  /// Deep copy with components and field values; Refs inside the copied tree point at the copies.
  static GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
  /// Deferred to the end of the frame.
  static void Destroy(GameObject* obj);
  static void Destroy(Component* component);
  static void DestroyImmediate(GameObject* obj);
  static void DestroyImmediate(Component* component);
  /// Moves a root object into the run-wide scene that survives scene loads.
  static void DontDestroyOnLoad(GameObject& obj);
  bool IsDestroyPending() const { return destroyPending_; }

  // Engine side.
  void SyncActivation();
  static void FlushDestroyQueue();

 private:
  friend class Transform;
  friend class Component;
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  GameObject() = default;
  void Attach(std::unique_ptr<Component> c);
  void SyncComponent(Component& c, bool active);
  void RefreshActive(bool parentActive);
  void CloneInto(GameObject& dst, class RefRemapScope& scope) const;
  void DestroyNow();
  void RunDestroyCallbacks();
  std::vector<Ref<GameObject>> CollectTree();
  void SetSceneRecursive(Scene* s);

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool destroying_ = false;
  int layer_ = 0;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const { return owner_->GetComponentInChildren<T>(includeInactive); }
template <class T>
T* Component::GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }

}  // namespace sc
