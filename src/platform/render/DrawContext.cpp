/*
 * Holds the two lists that drawing starts from, render layers and world drawables, in one Runtime
 * module. Entries are plain pointers in registration order, not owned, so each must be
 * unregistered before its object dies.
 */
#include "platform/render/DrawContext.h"

#include <algorithm>

#include "platform/core/Runtime.h"
namespace sc {
namespace {
struct DrawLists {
  std::vector<RenderLayer*> layers;
  std::vector<Drawable::WorldEntry> world;
};
std::vector<RenderLayer*>& Layers() { return Runtime::Get().Module<DrawLists>().layers; }
std::vector<Drawable::WorldEntry>& WorldList() { return Runtime::Get().Module<DrawLists>().world; }
uint64_t g_nextWorldOrder = 1;
}  // namespace

void RenderLayer::Register(RenderLayer* layer) {
  auto& v = Layers();
  if (layer && std::find(v.begin(), v.end(), layer) == v.end()) v.push_back(layer);
}

void RenderLayer::Unregister(RenderLayer* layer) {
  auto& v = Layers();
  v.erase(std::remove(v.begin(), v.end(), layer), v.end());
}

// This is the live list: registering while walking it can invalidate the iterators.
const std::vector<RenderLayer*>& RenderLayer::All() { return Layers(); }

void Drawable::RegisterWorld(Drawable* drawable, const Component* owner) {
  auto& v = WorldList();
  if (!drawable || !owner) return;
  // A repeated call keeps the first owner and order; changing the owner means unregistering first,
  // which gives a new order.
  for (auto& e : v)
    if (e.drawable == drawable) return;
  v.push_back({drawable, owner, g_nextWorldOrder++});
}

void Drawable::UnregisterWorld(Drawable* drawable) {
  auto& v = WorldList();
  v.erase(std::remove_if(v.begin(), v.end(), [&](const WorldEntry& e) { return e.drawable == drawable; }), v.end());
}

const std::vector<Drawable::WorldEntry>& Drawable::World() { return WorldList(); }

}  // namespace sc
