#include "platform/core/Scene.h"

namespace sc {

Scene::~Scene() { Clear(); }

void Scene::Clear() {
  // Callbacks first for the whole scene, so OnDestroy never sees a half-freed neighbour.
  std::vector<Ref<GameObject>> roots;
  for (auto& r : roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (GameObject* g = r.get()) g->RunDestroyCallbacks();
  roots_.clear();
}

}  // namespace sc
