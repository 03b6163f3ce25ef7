// The live census: every texture alive now, for the soaks and monkey runs that watch for leaks.
#include <mutex>
#include <unordered_set>

#include "platform/render/Texture2D.h"

namespace sc {

namespace {
std::mutex g_liveMutex;
std::unordered_set<const Texture2D*>& LiveSet() {
  static auto* set = new std::unordered_set<const Texture2D*>;  // textures in static caches outlive this file
  return *set;
}
}  // namespace

void Texture2D::Born(const Texture2D* t) {
  std::lock_guard<std::mutex> lock(g_liveMutex);
  LiveSet().insert(t);
}

void Texture2D::Died(const Texture2D* t) {
  std::lock_guard<std::mutex> lock(g_liveMutex);
  LiveSet().erase(t);
}

Texture2D::LiveTotals Texture2D::Live() {
  std::lock_guard<std::mutex> lock(g_liveMutex);
  LiveTotals t;
  for (const Texture2D* tex : LiveSet()) {
    ++t.textures;
    t.pixelBytes += tex->pixelBytes();
    const size_t copy = static_cast<size_t>(tex->width_) * tex->height_ * 4;
    t.copyBytes += copy;
    if (tex->gpu_.texture) t.rendererBytes += copy;
  }
  return t;
}

}  // namespace sc
