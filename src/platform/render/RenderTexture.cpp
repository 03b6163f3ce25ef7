/*
 * Manages a render target's size and its handle to a renderer texture, plus the runtime's pointer
 * to the active target. Create asks the current renderer for the texture, and Release gives it
 * back. Moves carry the handle along and redirect the active pointer, and destruction clears it,
 * so it doesn't dangle.
 */
#include "platform/render/RenderTexture.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"

namespace sc {

namespace {
// The runtime's current render target; a target that outlives the runtime finds none.
struct ActiveTarget {
  RenderTexture* target = nullptr;
};
}  // namespace

RenderTexture* RenderTexture::active() {
  auto* s = Runtime::CurrentModule<ActiveTarget>();
  return s ? s->target : nullptr;
}

void RenderTexture::SetActive(RenderTexture* target) {
  // Clearing is a no-op when no target was ever set, which lets destructors run after the runtime
  // is gone.
  if (!target && !Runtime::CurrentModule<ActiveTarget>()) return;
  Runtime::Get().Module<ActiveTarget>().target = target;
}

RenderTexture::RenderTexture(int width, int height, int depth) : width_(width), height_(height), depth_(depth) {
  if (width_ <= 0 || height_ <= 0) {
    Log::Error(Log::Format("RenderTexture: size ", width, "x", height, " is not usable; made 1x1"));
    width_ = height_ = 1;
  }
}

RenderTexture::~RenderTexture() {
  Release();
  if (active() == this) SetActive(nullptr);
}

RenderTexture::RenderTexture(RenderTexture&& o) noexcept
    : name(std::move(o.name)),
      filterMode(o.filterMode),
      width_(o.width_),
      height_(o.height_),
      depth_(o.depth_),
      gpu_(std::exchange(o.gpu_, {})) {
  if (active() == &o) SetActive(this);
}

RenderTexture& RenderTexture::operator=(RenderTexture&& o) noexcept {
  if (this == &o) return *this;
  // Gives back this object's own texture before its handle is overwritten.
  Release();
  name = std::move(o.name);
  filterMode = o.filterMode;
  width_ = o.width_;
  height_ = o.height_;
  depth_ = o.depth_;
  gpu_ = std::exchange(o.gpu_, {});
  if (active() == &o) SetActive(this);
  return *this;
}

bool RenderTexture::Create() {
  Renderer* r = Renderer::Current();
  return r && r->TargetFor(*this) != nullptr;
}

bool RenderTexture::IsCreated() const {
  const Renderer* r = Renderer::Current();
  // A handle from an earlier renderer has another generation and counts as not created.
  return gpu_.texture && r && r->generation() == gpu_.generation;
}

void RenderTexture::Release() {
  if (!gpu_.texture) return;
  // Without a renderer the handle is simply forgotten.
  if (Renderer* r = Renderer::Current()) r->ReleaseTexture(gpu_.texture, gpu_.generation);
  gpu_ = {};
}

}  // namespace sc
