/*
 * Builds, activates, searches, copies and destroys trees of named nodes. Each node is owned by one
 * list, its parent's children or its scene's roots, and caches whether it and all its ancestors
 * are active. A change of activity first rewrites those flags down the tree, then SyncActivation
 * lets SyncComponent run the callbacks that are due; while the engine defers activation, that
 * second step is held back. Destruction runs callbacks first and only then erases the owning
 * entry. Callbacks may destroy what is being walked, so the loops hold Refs and test them again
 * after each call.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace sc {
namespace {
// Returns the list whose entry owns g, so erasing that entry frees g. The accessors are const,
// hence the casts.
std::vector<std::unique_ptr<GameObject>>& ContainerOf(GameObject& g) {
  if (g.parent()) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(g.parent()->children());
  return const_cast<std::vector<std::unique_ptr<GameObject>>&>(g.scene()->roots());
}
}  // namespace

// The transform becomes the first component directly, not through Attach, so no component callback
// runs in here.
GameObject& GameObject::CreateWith(std::string name, GameObject* parent, std::unique_ptr<Transform> transform) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject& ref = *go;
  ref.name_ = std::move(name);
  // This fallback copies as a plain Transform; a derived transform must bring its own function, as
  // Create provides.
  if (!transform->cloneFn_) {
    transform->cloneFn_ = [](const Component& src) -> std::unique_ptr<Component> {
      return std::make_unique<Transform>(static_cast<const Transform&>(src));
    };
  }
  transform->owner_ = &ref;
  ref.transform_ = transform.get();
  ref.components_.push_back(std::move(transform));
  if (parent) {
    ref.parent_ = parent;
    ref.scene_ = parent->scene_;
    parent->children_.push_back(std::move(go));
  } else {
    Scene& s = SceneManager::GetActiveScene();
    ref.scene_ = &s;
    s.roots_.push_back(std::move(go));
  }
  ref.activeInHierarchy_ = ref.activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (Engine::activationDeferred()) Engine::DeferActivationOf(&ref);
  return ref;
}

GameObject::~GameObject() {
  // Children first, then components, so every Ref into the tree reads null afterwards.
  children_.clear();
  components_.clear();
}

bool GameObject::activeInHierarchy() const { return activeInHierarchy_; }

std::string GameObject::Path() const {
  std::string p = name_;
  for (const GameObject* g = parent_; g; g = g->parent_) p = g->name_ + "/" + p;
  return p;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // A root counts as having an active parent. Under an inactive parent, SetActive(true) changes
  // activeSelf_ while activeInHierarchy_ stays false.
  RefreshActive(!parent_ || parent_->activeInHierarchy_);
  if (!Engine::activationDeferred()) SyncActivation();
}

// Sets flags only, so the whole subtree is consistent before a callback can look at it.
void GameObject::RefreshActive(bool parentActive) {
  activeInHierarchy_ = activeSelf_ && parentActive;
  for (auto& ch : children_) ch->RefreshActive(activeInHierarchy_);
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& ch : children_) ch->SetSceneRecursive(s);
}

// On an active object, unless activation is deferred, Awake and OnEnable run before this returns.
void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (!Engine::activationDeferred()) SyncComponent(ref, activeInHierarchy_);
}

// Can be called repeatedly: the flags on the component let through only what is still due.
// Switching an enabled component on, off and on again gives Awake, OnEnable, OnDisable, OnEnable.
// A disabled component still gets its Awake.
void GameObject::SyncComponent(Component& c, bool active) {
  if (c.destroyed_) return;
  // A callback may destroy the component, or its object; look again after each one.
  Ref<Component> alive = &c;
  if (active) {
    if (!c.awoken_) {
      // Set before the call, so a nested sync from inside Awake doesn't run it twice.
      c.awoken_ = true;
      Guarded(&c, "Awake", [&] { c.Awake(); });
      if (!alive || c.destroyed_) return;
    }
    // Reads the object's flag afresh instead of `active`, because Awake may have switched the
    // object off.
    if (activeInHierarchy_ && c.enabled_ && !c.enabledCalled_) {
      c.enabledCalled_ = true;
      // Registered before OnEnable: if that callback deactivates the object, the nested sync can
      // unregister it again.
      Engine::RegisterUpdate(&c);
      Guarded(&c, "OnEnable", [&] { c.OnEnable(); });
      if (!alive || c.destroyed_) return;
      if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        Engine::QueueStart(&c);
      }
    }
  } else {
    if (c.enabledCalled_) {
      c.enabledCalled_ = false;
      Engine::UnregisterUpdate(&c);
      Guarded(&c, "OnDisable", [&] { c.OnDisable(); });
      if (!alive) return;
    }
    // Outside the enabledCalled_ test, so behaviours that were disabled also lose their coroutines
    // and delayed calls.
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
      b->StopAllCoroutines();
      b->CancelInvoke();
    }
  }
}

void GameObject::SyncActivation() {
  // Walks copies of the lists: the callbacks may add, remove or move components and children.
  Ref<GameObject> self = this;
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    if (!self) return;
    // The flag is read for each component, so a callback that flips the object affects the
    // remaining ones.
    if (Component* c = r.get()) SyncComponent(*c, activeInHierarchy_);
  }
  if (!self) return;
  std::vector<Ref<GameObject>> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.emplace_back(ch.get());
  for (auto& r : kids) {
    if (!self) return;
    // A child moved elsewhere meanwhile was brought in line by the move itself.
    if (GameObject* ch = r.get(); ch && ch->parent_ == this) ch->SyncActivation();
  }
}

// An inactive object has no receivers and counts as unanswered. A handler that answers doesn't
// stop the others from being called.
bool GameObject::SendMessage(std::string_view name, const MessageArg& arg, SendMessageOptions options) {
  bool answered = false;
  if (activeInHierarchy_) {
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !c->destroyed_) receivers.emplace_back(b);
    for (auto& r : receivers)
      if (Behaviour* b = r.get(); b && b->ReceiveMessage(name, arg)) answered = true;
  }
  if (!answered && options == SendMessageOptions::RequireReceiver)
    Log::Error(Log::Format("SendMessage ", name, " has no receiver on \"", Path(), "\""));
  return answered;
}

namespace {
// The parts are views into the caller's text. "A/B" gives A and B, "A//B" has an empty part in the
// middle, and "A/" gives just A.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return parts;
}

// Compares from the last part upwards: for Panel/Button, g must be Button and its parent Panel. A
// rooted path must also end at a root, where cur has become null.
bool Matches(const GameObject& g, const std::vector<std::string_view>& parts, bool rooted) {
  const GameObject* cur = &g;
  for (size_t i = parts.size(); i-- > 0;) {
    if (!cur || cur->name() != parts[i]) return false;
    cur = cur->parent();
  }
  return !rooted || cur == nullptr;
}

GameObject* FindIn(GameObject& g, const std::vector<std::string_view>& parts, bool rooted) {
  // Everything below an inactive object is inactive too, so the whole branch is skipped.
  if (!g.activeInHierarchy()) return nullptr;
  if (Matches(g, parts, rooted)) return &g;
  for (auto& ch : g.children())
    if (GameObject* f = FindIn(*ch, parts, rooted)) return f;
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
  const bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
  if (rooted) nameOrPath.remove_prefix(1);
  auto parts = SplitPath(nameOrPath);
  // "/" alone ends here; an empty list would otherwise match the first active object.
  if (parts.empty()) return nullptr;
  for (Scene* s : SceneManager::LoadedScenes())
    for (auto& root : s->roots())
      if (GameObject* f = FindIn(*root, parts, rooted)) return f;
  return nullptr;
}

// Expects dst to have its transform already, and activation to be deferred so that Attach wakes
// nothing. The pairs given to the scope are used once the whole tree exists.
void GameObject::CloneInto(GameObject& dst, RefRemapScope& scope) const {
  scope.Map(this, &dst);
  scope.Map(transform_, dst.transform_);
  dst.activeSelf_ = activeSelf_;
  dst.layer_ = layer_;
  for (auto& c : components_) {
    if (c.get() == transform_ || c->destroyed_) continue;
    auto copy = c->Clone();
    if (!copy) continue;
    scope.Map(c.get(), copy.get());
    dst.Attach(std::move(copy));
  }
  for (auto& ch : children_) {
    auto t = ch->transform_->Clone();
    auto* tt = static_cast<Transform*>(t.release());
    GameObject& childCopy = CreateWith(ch->name_, &dst, std::unique_ptr<Transform>(tt));
    ch->CloneInto(childCopy, scope);
  }
}

GameObject& GameObject::Instantiate(const GameObject& original, GameObject* parent) {
  Engine::BeginDeferActivation();
  GameObject* result = nullptr;
  {
    RefRemapScope scope;
    auto t = original.transform_->Clone();
    auto* tt = static_cast<Transform*>(t.release());
    GameObject& copy = CreateWith(original.name_ + "(Clone)", parent, std::unique_ptr<Transform>(tt));
    original.CloneInto(copy, scope);
    // CreateWith computed the flags before CloneInto copied activeSelf_, so they are worked out
    // again for the whole copy.
    copy.RefreshActive(!parent || parent->activeInHierarchy_);
    // Must precede the end of deferral, so that Awake already sees Refs pointing at the copies.
    scope.Apply();
    result = &copy;
  }
  Engine::EndDeferActivation();
  return *result;
}

void GameObject::Destroy(GameObject* obj) {
  if (!obj || obj->destroyPending_) return;
  obj->destroyPending_ = true;
  Engine::S().destroyQueue.emplace_back(obj);
}

// A component may be queued twice; once the first entry frees it, the second one's Ref reads null
// and is skipped.
void GameObject::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  if (dynamic_cast<Transform*>(component) == &component->gameObject().transform()) {
    Log::Error("Destroy: a Transform can't be removed; destroy its object instead");
    return;
  }
  Engine::S().componentDestroyQueue.emplace_back(&component->gameObject(), component);
}

namespace {
bool IsUnder(const GameObject* g, const GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}
}  // namespace

// Lists a parent before its children, using a stack instead of recursion.
std::vector<Ref<GameObject>> GameObject::CollectTree() {
  std::vector<Ref<GameObject>> all;
  std::vector<GameObject*> stack{this};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    all.emplace_back(g);
    for (auto& ch : g->children_) stack.push_back(ch.get());
  }
  return all;
}

void GameObject::RunDestroyCallbacks() {
  // Everything goes inactive first, then OnDestroy runs on what had woken up. The tree is
  // collected again for the second pass: an OnDisable may have moved objects out (they live
  // on) or in (they go with it).
  Ref<GameObject> self = this;
  const auto first = CollectTree();
  // All flags drop before the first OnDisable, so no callback sees a half-active tree.
  for (auto& r : first) r->activeInHierarchy_ = false;
  for (auto& r : first) {
    GameObject* g = r.get();
    if (!self) return;
    if (!g || !IsUnder(g, this)) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& rc : comps)
      if (Component* c = rc.get(); c && r) g->SyncComponent(*c, false);
  }
  if (!self) return;
  for (auto& r : CollectTree()) {
    GameObject* g = r.get();
    if (!self) return;
    if (!g || !IsUnder(g, this)) continue;
    g->activeInHierarchy_ = false;
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components_) comps.emplace_back(c.get());
    for (auto& rc : comps) {
      Component* c = rc.get();
      if (!c || c->destroyed_) continue;
      // Catches components added or enabled since the first pass; those already disabled get no
      // second OnDisable.
      g->SyncComponent(*c, false);
      if (!rc || c->destroyed_) continue;
      // Set before OnDestroy, so GetComponent no longer finds it and a nested destroy returns at
      // once.
      c->destroyed_ = true;
      if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  }
}

void GameObject::DestroyNow() {
  if (destroying_) return;  // asked again from its own OnDisable or OnDestroy
  destroying_ = true;
  Ref<GameObject> self = this;
  RunDestroyCallbacks();
  if (!self) return;
  // Looked up after the callbacks, which may have moved this object to another list.
  auto& c = ContainerOf(*this);
  auto it = std::find_if(c.begin(), c.end(), [&](auto& p) { return p.get() == this; });
  if (it != c.end()) c.erase(it);  // frees the subtree
}

void GameObject::DestroyImmediate(GameObject* obj) {
  if (obj) obj->DestroyNow();
}

void GameObject::DestroyImmediate(Component* component) {
  if (!component || component->destroyed_) return;
  GameObject& g = component->gameObject();
  if (component == g.transform_) {
    Log::Error("DestroyImmediate: a Transform can't be removed; destroy its object instead");
    return;
  }
  Ref<Component> alive = component;
  g.SyncComponent(*component, false);
  if (!alive || component->destroyed_) return;
  component->destroyed_ = true;
  if (component->awoken_) Guarded(component, "OnDestroy", [&] { component->OnDestroy(); });
  if (!alive) return;
  // Searched only now, since the callbacks may have changed the component list.
  auto it = std::find_if(g.components_.begin(), g.components_.end(), [&](auto& p) { return p.get() == component; });
  if (it != g.components_.end()) g.components_.erase(it);
}

void GameObject::FlushDestroyQueue() {
  // Destroys queued while flushing wait for the next frame.
  auto components = std::move(Engine::S().componentDestroyQueue);
  Engine::S().componentDestroyQueue.clear();
  for (auto& [owner, comp] : components)
    if (owner && comp) DestroyImmediate(comp.get());
  auto objects = std::move(Engine::S().destroyQueue);
  Engine::S().destroyQueue.clear();
  for (auto& r : objects)
    if (GameObject* g = r.get()) g->DestroyNow();
}

void GameObject::DontDestroyOnLoad(GameObject& obj) {
  GameObject* root = &obj;
  while (root->parent_) root = root->parent_;
  Scene& runWide = SceneManager::RunWideScene();
  if (root->scene_ == &runWide) return;
  auto& from = root->scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == root; });
  if (it == from.end()) return;
  // Ownership is taken out first; erasing the entry while it still held the root would free the
  // tree.
  auto holder = std::move(*it);
  from.erase(it);
  runWide.roots_.push_back(std::move(holder));
  root->SetSceneRecursive(&runWide);
}

}  // namespace sc
