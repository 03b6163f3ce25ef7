/*
 * Copies the decorated candy from canvas1 onto canvas2, renders that canvas through camera2 into
 * an off-screen target, and keeps only the block of pixels that shows something, together with
 * where on the screen it lay. Screenshot1 has to run first: it switches the capture camera and
 * canvas on, matches the canvas sizes and takes the cotton. Screenshot2 hides what the first one
 * copied, adds the toys and then calls the album. The pictures live in statics and g_taken holds
 * their screen blocks, so WhereTaken and ScreenArea can tell later where a cropped picture
 * belongs.
 */
#include "decorating/CaptureCottonStickImg.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "decorating/CandyPhoto.h"
#include "decorating/Decoration.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"

using sc::GameObject;
using sc::Transform;
using sc::Vec3;

namespace {
constexpr std::string_view kDecorationPrefix = "_prefabDecoration";

// The name prefix tells stickers and toys from their siblings under the same holder, such as
// StickHolder and ToysHolder, which must not be copied as decorations.
bool IsDecoration(const Transform& t) { return t.gameObject().name().starts_with(kDecorationPrefix); }

sc::Image* ImageOf(Transform* t) { return t ? t->gameObject().GetComponent<sc::Image>() : nullptr; }

// Where this candy's two pictures were taken.
struct TakenPicture {
  std::weak_ptr<const sc::Texture2D> picture;
  CaptureCottonStickImg::Taken at;
};
// Slot 0 is the cotton with its stickers, slot 1 the toys. The pointers are weak, so this table
// never keeps an old picture in memory.
TakenPicture g_taken[2];

// The smallest block of the target holding every pixel that isn't clear, with a clear border of
// `margin` pixels where the target has room (so smooth scaling fades out as before); empty when
// nothing was drawn.
sc::RectInt DrawnBlock(sc::Renderer& r, sc::RenderTexture& target, int margin) {
  // The bounds start inside out, so the first drawn pixel sets them all, and x1 still at -1
  // afterwards means that nothing was drawn.
  const int w = target.width(), h = target.height();
  int x0 = w, x1 = -1, y0 = h, y1 = -1;
  std::vector<sc::Color32> band;
  constexpr int kBandRows = 64;
  // Reading in bands keeps the buffer at 64 rows at most: a target 1080 rows high takes 17 reads,
  // the last one of 1080 - 1024 = 56 rows.
  for (int top = 0; top < h; top += kBandRows) {
    const int rows = std::min(kBandRows, h - top);
    if (!r.ReadPixels(&target, {0, top, w, rows}, band)) return {0, 0, w, h};  // keep it all
    for (int j = 0; j < rows; ++j) {
      const sc::Color32* row = &band[static_cast<size_t>(j) * w];
      int first = 0;
      while (first < w && row[first].a == 0) ++first;
      if (first == w) continue;
      // The scan from the right needs no bounds check: this row has a drawn pixel at `first`, so
      // it stops there at the latest.
      int last = w - 1;
      while (row[last].a == 0) --last;
      x0 = std::min(x0, first), x1 = std::max(x1, last);
      y0 = std::min(y0, top + j), y1 = top + j;
    }
  }
  if (x1 < 0) return {};
  // Drawn columns 10 to 19 with a margin of 2 give x = 8 and a width of 14. A block starting at
  // column 0 would begin at -2, which the intersection cuts back to the target's edge.
  return sc::RectInt::Intersect({x0 - margin, y0 - margin, x1 - x0 + 1 + 2 * margin, y1 - y0 + 1 + 2 * margin},
                                {0, 0, w, h});
}

// A copy of a placed decoration that is only a picture: no body, no collider, no behaviour.
GameObject& PictureOf(const GameObject& decoration, Transform& parent) {
  GameObject& copy = GameObject::Instantiate(decoration, &parent.gameObject());
  // These parts are removed at once, so the copy can't be dragged or pushed by physics before it
  // is rendered. Its image also stops catching taps meant for the real scene.
  if (auto* d = copy.GetComponent<Decoration>()) GameObject::DestroyImmediate(d);
  if (auto* c = copy.GetComponent<sc::CircleCollider2D>()) GameObject::DestroyImmediate(c);
  if (auto* b = copy.GetComponent<sc::Rigidbody2D>()) GameObject::DestroyImmediate(b);
  if (auto* img = copy.GetComponent<sc::Image>()) img->raycastTarget = false;
  return copy;
}
}  // namespace

// Gives null, after logging, when the canvas or the child is missing, so callers have to test the
// result.
Transform* CaptureCottonStickImg::Canvas2Child(const char* name) const {
  Transform* t = canvas2 ? canvas2->transform().Find(name) : nullptr;
  if (!t) sc::Log::Error(std::string("CaptureCottonStickImg: the capture canvas has no \"") + name + "\"");
  return t;
}

// With canvas1 at x = 0 and canvas2 at x = 100, a toy at x = 1 is copied to x = 101. Both canvases
// must be set; the screenshot methods check that before they call this.
Vec3 CaptureCottonStickImg::CanvasOffset() const {
  return canvas2->transform().position() - canvas1->transform().position();
}

void CaptureCottonStickImg::MatchCaptureCanvas() {
  // The screen may have another size than the one the scene was built for.
  auto* from = dynamic_cast<sc::RectTransform*>(&canvas1->transform());
  auto* to = dynamic_cast<sc::RectTransform*>(&canvas2->transform());
  if (!from || !to) return;
  // Brings canvas1 up to date with the current screen before its size and scale are read.
  canvas1->UpdateRootTransform();
  to->SetSizeDelta(from->sizeDelta());
  const sc::Vec2 s = from->lossyScale();
  // A world scale is written as a local one, so the two canvases match as long as canvas2 has no
  // scaled parent.
  to->SetLocalScale({s.x, s.y, 1});
}

void CaptureCottonStickImg::Screenshot1() {
  // Leaving here keeps the last candy's pictures, since they are dropped only further down.
  if (!camera2 || !canvas1 || !canvas2 || !RTDecorationHolder) {
    sc::Log::Error("CaptureCottonStickImg: the capture camera, the canvases or the decorations holder are missing");
    return;
  }
  camera2->gameObject().SetActive(true);
  canvas2->gameObject().SetActive(true);
  // Must come before the copying: the cotton's scale below is worked out from its parent's world
  // scale on canvas2, which this call changes.
  MatchCaptureCanvas();
  const Vec3 d = CanvasOffset();

  sc::Image* source = ImageOf(RTDecorationHolder->Find("StickHolder/Cotton"));
  sc::Image* cotton = ImageOf(Canvas2Child("Cotton"));
  if (source && cotton) {
    cotton->sprite = source->sprite;
    cotton->color = source->color;
    auto* src = source->rectTransform();
    auto* dst = cotton->rectTransform();
    if (src && dst) {
      // Same rect and scale, so the copy covers exactly what the cotton covers.
      dst->SetPivot(src->pivot());
      dst->SetSizeDelta(src->size());
      // Dividing by the new parent's world scale gives the local scale that covers the same size:
      // a cotton at 0.02 under a parent at 0.01 gets 2.
      const sc::Vec2 ws = src->lossyScale();
      const sc::Vec2 ps = dst->parent() ? dst->parent()->lossyScale() : sc::Vec2{1, 1};
      dst->SetLocalScale({ws.x / ps.x, ws.y / ps.y, 1});
      dst->SetRotation(src->rotation());
    }
    cotton->transform().SetPosition(source->transform().position() + d);
  } else if (!source) {
    sc::Log::Error("CaptureCottonStickImg: no \"StickHolder/Cotton\" under the decorations holder");
  }

  if (Transform* holder = Canvas2Child("DecorationsHolder")) {
    for (int i = 0; i < RTDecorationHolder->childCount(); ++i) {
      Transform* child = RTDecorationHolder->GetChild(i);
      if (!IsDecoration(*child)) continue;
      GameObject& copy = PictureOf(child->gameObject(), *holder);
      // Stickers keep their local position, so the two holders have to be placed and scaled alike
      // on their canvases; the toys are placed by world position plus offset instead.
      copy.transform().SetLocalPosition(child->localPosition());
    }
  }
  // The last candy's pictures go before this one's are made, so two candies are never held at once.
  cottonStickFinished.reset();
  cottonStickToys.reset();
  cottonStickFinished = RenderCapture(0);
}

void CaptureCottonStickImg::Screenshot2() {
  if (!camera2 || !canvas1 || !canvas2 || !RTDecorationHolder) {
    sc::Log::Error("CaptureCottonStickImg: the capture camera, the canvases or the decorations holder are missing");
    return;
  }
  // Without these two lines the cotton and stickers left by Screenshot1 would show in the toys'
  // picture too.
  if (sc::Image* cotton = ImageOf(Canvas2Child("Cotton"))) cotton->SetEnabled(false);
  if (Transform* stickers = Canvas2Child("DecorationsHolder")) stickers->gameObject().SetActive(false);
  const Vec3 d = CanvasOffset();
  Transform* source = RTDecorationHolder->Find("ToysHolder");
  Transform* target = Canvas2Child("ToysHolder");
  if (source && target) {
    // The holder moves before it is filled; moved afterwards, it would carry the placed copies
    // along.
    target->SetPosition(source->position() + d);
    for (int i = 0; i < source->childCount(); ++i) {
      Transform* toy = source->GetChild(i);
      if (!IsDecoration(*toy)) continue;
      GameObject& copy = PictureOf(toy->gameObject(), *target);
      copy.transform().SetPosition(toy->position() + d);
    }
  } else if (!source) {
    sc::Log::Error("CaptureCottonStickImg: no \"ToysHolder\" under the decorations holder");
  }
  cottonStickToys = RenderCapture(1);
  CandyPhoto::KeepInAlbum(*this);  // the finished candy also goes into the child's album
}

CaptureCottonStickImg::Taken CaptureCottonStickImg::WhereTaken(const sc::Texture2D* picture) {
  // Matches by identity, not by content. A picture that is gone locks to null and so can't match,
  // and a null argument falls through to an empty block on a 0 by 0 screen.
  for (const TakenPicture& t : g_taken)
    if (picture && t.picture.lock().get() == picture) return t.at;
  const int w = picture ? picture->width() : 0, h = picture ? picture->height() : 0;
  return {{0, 0, w, h}, w, h};
}

void CaptureCottonStickImg::AdoptCotton(std::shared_ptr<sc::Texture2D> picture, Taken at) {
  // The record is made before the move below; the other way round it would point at nothing.
  g_taken[0] = {picture, at};
  cottonStickFinished = std::move(picture);
}

sc::Rect CaptureCottonStickImg::ScreenArea(const sc::Texture2D* picture) {
  const Taken t = WhereTaken(picture);
  // A null picture has no screen size and counts as the whole screen, which also avoids dividing
  // by zero. Otherwise a block at (480, 270) of 960 × 540 pixels on a 1920 × 1080 screen gives
  // {0.25, 0.25, 0.5, 0.5}.
  if (t.screenWidth <= 0 || t.screenHeight <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(t.screenWidth), h = static_cast<float>(t.screenHeight);
  return {t.block.x / w, t.block.y / h, t.block.width / w, t.block.height / h};
}

std::shared_ptr<sc::Texture2D> CaptureCottonStickImg::RenderCapture(int slot) {
  const int w = camera2->pixelWidth();
  const int h = camera2->pixelHeight();
  auto target = std::make_shared<sc::RenderTexture>(w, h, 32);
  camera2->targetTexture = target;
  camera2->Render();
  // Stays the whole target when there is no renderer to search it with.
  sc::RectInt block{0, 0, w, h};
  if (sc::Renderer* r = sc::Renderer::Current()) {
    block = DrawnBlock(*r, *target, 2);
    if (block.empty()) block = {0, 0, std::min(w, 1), std::min(h, 1)};  // nothing drawn: one clear pixel
  }
  auto picture = std::make_shared<sc::Texture2D>(block.width, block.height, sc::TextureFormat::ARGB32);
  // The texture's ReadPixels takes its pixels from the active target, so this has to be set before
  // the read and cleared after it.
  sc::RenderTexture::SetActive(target.get());
  picture->ReadPixels({static_cast<float>(block.x), static_cast<float>(block.y), static_cast<float>(block.width),
                       static_cast<float>(block.height)},
                      0, 0);
  picture->Apply();
  // The camera and the active slot let go of the target before it is released, so neither is left
  // with a released one.
  camera2->targetTexture = nullptr;
  sc::RenderTexture::SetActive(nullptr);
  target->Release();
  // The screen size is stored with the block because a block only has meaning against the screen
  // it was cut from.
  g_taken[slot] = {picture, {block, w, h}};
  return picture;
}

const sc::MessageTable& CaptureCottonStickImg::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<CaptureCottonStickImg>()
                                        .Handler("Screenshot1", &CaptureCottonStickImg::Screenshot1)
                                        .Handler("Screenshot2", &CaptureCottonStickImg::Screenshot2);
  return t;
}
