/*
 * Derives world-space values by walking up the parent chain on each call, and edits the object
 * tree itself. No world matrix is cached here, so a change to an ancestor shows in the next query.
 * Objects are owned through lists of unique_ptr, either their parent's children or their scene's
 * roots, and sibling order is the order in that list. Reparenting moves ownership between lists
 * first, then updates the links and restores the world pose, and only then tells the components.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace sc {

Affine Transform::LocalToWorld() const {
  Affine m = LocalMatrix();
  // Each ancestor multiplies from the left, so a point passes through this object's own matrix
  // first and the root's last.
  for (const GameObject* p = gameObject().parent(); p; p = p->parent()) m = p->transform().LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  const Affine m = LocalToWorld();
  return {m.tx, m.ty, m.tz};
}

void Transform::SetPosition(Vec3 world) {
  if (Transform* p = parent()) {
    SetLocalPosition(p->WorldToLocal().Apply(world));
  } else {
    SetLocalPosition(world);
  }
}

float Transform::rotation() const { return LocalToWorld().RotationDegrees(); }

void Transform::SetRotation(float worldDegrees) {
  // Angles subtract: a world angle of 90 under a parent turned by 30 is stored as 60.
  const float parentRot = parent() ? parent()->rotation() : 0.0f;
  localRotation_ = worldDegrees - parentRot;
}

Vec2 Transform::lossyScale() const { return LocalToWorld().Scale(); }

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& ch = gameObject().children();
  if (index < 0 || index >= static_cast<int>(ch.size())) {
    Log::Error(Log::Format("Transform::GetChild(", index, ") out of range on \"", gameObject().Path(), "\""));
    return nullptr;
  }
  return &ch[index]->transform();
}

namespace {
// Picks the list that owns an object: the parent's children, or the scene's roots without a
// parent, so scene must then be non-null. The const_cast lets the callers reorder a list that is
// exposed as read-only.
std::vector<std::unique_ptr<GameObject>>& Container(GameObject* parent, Scene* scene) {
  if (parent) return const_cast<std::vector<std::unique_ptr<GameObject>>&>(parent->children());
  return const_cast<std::vector<std::unique_ptr<GameObject>>&>(scene->roots());
}
}  // namespace

int Transform::GetSiblingIndex() const {
  GameObject& g = gameObject();
  auto& c = Container(g.parent(), g.scene());
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].get() == &g) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& g = gameObject();
  auto& c = Container(g.parent(), g.scene());
  const int from = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(c.size()) - 1);
  if (from == index) return;
  // The index counts positions after the removal: moving A to 2 in A B C leaves B C, then inserts
  // at the end, giving B C A.
  auto holder = std::move(c[from]);
  c.erase(c.begin() + from);
  c.insert(c.begin() + index, std::move(holder));
}

void Transform::SetAsLastSibling() {
  GameObject& g = gameObject();
  SetSiblingIndex(static_cast<int>(Container(g.parent(), g.scene()).size()) - 1);
}

// The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
// to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "a//b" equals "a/b", and an empty path yields this transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (auto& ch : cur->gameObject().children())
      if (ch->name() == part) {
        next = &ch->transform();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& g = gameObject();
  GameObject* np = newParent ? &newParent->gameObject() : nullptr;
  if (np == g.parent()) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error(Log::Format("SetParent: \"", g.Path(), "\" can't become a child of its own descendant"));
    return;
  }
  // Must be taken before the move, while the parent chain is still the old one.
  const Affine world = LocalToWorld();
  Scene* targetScene = np ? np->scene() : g.scene();
  auto& from = Container(g.parent(), g.scene());
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &g; });
  if (it == from.end()) {
    Log::Error(Log::Format("SetParent: \"", g.Path(), "\" is not where its parent says; it stays"));
    return;
  }
  // Holding the pointer here keeps the object alive; erasing an element that still owned it would
  // destroy it.
  auto holder = std::move(*it);
  from.erase(it);
  Container(np, targetScene).push_back(std::move(holder));
  g.parent_ = np;
  g.SetSceneRecursive(targetScene);

  if (worldPositionStays) {
    // Solves parentWorld * local = world for local, so the object stays where it was on screen.
    const Affine local = np ? newParent->LocalToWorld().Inverse() * world : world;
    const Vec2 s = local.Scale();
    localRotation_ = local.RotationDegrees();
    localScale_ = {s.x, s.y, localScale_.z};
    SetLocalPosition({local.tx, local.ty, local.tz});
  }
  g.RefreshActive(np ? np->activeInHierarchy() : true);
  // Activation can run callbacks that destroy this object, so a handle is checked before g is used
  // again.
  Ref<GameObject> self = &g;
  if (!Engine::activationDeferred()) g.SyncActivation();
  if (!self) return;
  // Handles, not pointers: a callback may destroy or move what comes after it.
  std::vector<Component*> found;
  g.GetComponentsInChildren<Component>(found, true);
  std::vector<Ref<Component>> all(found.begin(), found.end());
  for (auto& r : all)
    if (Component* c = r.get()) Guarded(c, "OnTransformParentChanged", [&] { c->OnTransformParentChanged(); });
}

}  // namespace sc
