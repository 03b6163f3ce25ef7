/*
 * Hashes what the enabled cameras would draw and compares the number with that of the last frame
 * shown, so an identical frame can be skipped. Compute runs the ordinary Draw and RenderWith code
 * against a context that feeds the hash instead of the screen. Unchanged adds the screen's size
 * and decides, using state that Hold and Invalidate alter between frames.
 */
#include "platform/render/FrameSignature.h"

#include <cstring>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"

namespace sc {
namespace {

// `last` counts only while `valid` is set; `held` overrides both.
struct SignatureState {
  bool valid = false;
  bool held = false;
  uint64_t last = 0;
  long long shown = 0, skipped = 0;
};
SignatureState& S() { return Runtime::Get().Module<SignatureState>(); }

// FNV-1a over the bytes of what is drawn.
class Hash {
 public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  template <typename T>
  void Add(const T& v) {
    // Takes the value's own bytes: a pointer counts by its address, not by what it points to.
    Bytes(&v, sizeof v);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

// Takes in what a camera draws instead of drawing it.
class SignatureContext : public DrawContext {
 public:
  SignatureContext(const Camera& camera, Hash& hash) : camera_(camera), hash_(hash) {}
  const Camera& camera() const override { return camera_; }
  void DrawTriangles(const Texture2D* texture, const DrawVertex* vertices, int count, const int* indices,
                     int indexCount) override {
    // A letter for each kind of call keeps, say, a fill from passing for a clip with the same
    // rectangle.
    hash_.Add('T');
    AddTexture(texture);
    for (int i = 0; i < count; ++i) {
      hash_.Add(vertices[i].position);
      hash_.Add(vertices[i].uv);
      hash_.Add(vertices[i].color);
    }
    if (indices) hash_.Bytes(indices, sizeof(int) * static_cast<size_t>(indexCount));
  }
  void FillRect(Rect world, Color color) override {
    hash_.Add('F');
    hash_.Add(world);
    hash_.Add(color);
  }
  void PushClipRect(Rect screenPixels) override {
    hash_.Add('C');
    hash_.Add(screenPixels);
  }
  void PopClipRect() override { hash_.Add('P'); }

 private:
  void AddTexture(const Texture2D* texture) {
    hash_.Add(texture);
    if (!texture) return;
    // Pixels can change while the address and size stay the same; the version tells those pictures
    // apart.
    hash_.Add(texture->version());
    hash_.Add(texture->width());
    hash_.Add(texture->height());
  }
  const Camera& camera_;
  Hash& hash_;
};

void AddCamera(Camera& camera, Hash& hash) {
  hash.Add(&camera);
  hash.Add(camera.targetTexture.get());
  hash.Add(camera.orthographicSize);
  hash.Add(camera.backgroundColor);
  hash.Add(camera.clearFlags);
  hash.Add(camera.cullingMask);
  hash.Add(camera.depth);
  const Vec3 p = camera.transform().position();
  hash.Add(p);
  hash.Add(camera.pixelWidth());
  hash.Add(camera.pixelHeight());
  SignatureContext ctx(camera, hash);
  // World drawables in the order they registered, with what decides their drawing order: a
  // change of order changes the signature as surely as a change of place.
  for (const Drawable::WorldEntry& e : Drawable::World()) {
    const Component* owner = e.owner;
    if (!owner->isActiveAndEnabled() || !camera.Sees(owner->gameObject().layer())) continue;
    hash.Add(e.order);
    hash.Add(e.drawable->sortingOrder());
    // The vertices are 2D, so a move in z alone would go unnoticed without this.
    hash.Add(owner->transform().position().z);
    e.drawable->Draw(ctx);
  }
  for (RenderLayer* layer : RenderLayer::All()) {
    hash.Add(layer->renderOrder());
    layer->RenderWith(camera, ctx);
  }
}
}  // namespace

uint64_t FrameSignature::Compute() {
  Hash hash;
  for (Camera* cam : Camera::allCameras()) {
    if (!cam->isActiveAndEnabled()) continue;
    AddCamera(*cam, hash);
  }
  return hash.value();
}

bool FrameSignature::Unchanged(int screenWidth, int screenHeight) {
  SignatureState& s = S();
  // Returns before anything is hashed and leaves `valid` and `last` alone: the first frame after
  // the hold is compared with the last one shown, and an Invalidate made meanwhile takes effect
  // then.
  if (s.held) {
    ++s.skipped;
    return true;
  }
  // Art still coming in was left out of the last frame: the next one must show it.
  if (Texture2D::ArtLeftOutOfLastFrame() > 0) s.valid = false;
  Hash hash;
  hash.Add(Compute());
  hash.Add(screenWidth);
  hash.Add(screenHeight);
  const uint64_t now = hash.value();
  if (s.valid && now == s.last) {
    ++s.skipped;
    return true;
  }
  // Stored before the caller has drawn anything, so false obliges it to draw and present: asked
  // again with nothing changed, the answer is true.
  s.valid = true;
  s.last = now;
  ++s.shown;
  return false;
}

void FrameSignature::Hold(bool held) { S().held = held; }
void FrameSignature::Invalidate() { S().valid = false; }
long long FrameSignature::framesShown() { return S().shown; }
long long FrameSignature::framesSkipped() { return S().skipped; }

}  // namespace sc
