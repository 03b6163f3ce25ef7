#include "decorating/CandyPhoto.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/CandyAlbum.h"
#include "decorating/CaptureCottonStickImg.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

using sc::GameObject;
using sc::Transform;
using sc::Vec3;

namespace {

constexpr sc::Color32 kPaper{0xFF, 0xF6, 0xE5, 0xFF};  // the game's cream

sc::Image* ImageAt(Transform* root, const char* path) {
  Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->gameObject().GetComponent<sc::Image>() : nullptr;
}

// `sprite` averaged down to `width` × `height` pixels, from `pixels` (its texture's bytes).
std::shared_ptr<sc::Sprite> Shrunk(const sc::Sprite& sprite, const std::vector<uint8_t>& pixels, int width, int height) {
  const sc::Texture2D& tex = *sprite.texture;
  const int tw = tex.width(), th = tex.height();
  const int rx = std::clamp(static_cast<int>(std::lround(sprite.rect.x)), 0, tw - 1);
  const int ry = std::clamp(static_cast<int>(std::lround(sprite.rect.y)), 0, th - 1);
  const int rw = std::clamp(static_cast<int>(std::lround(sprite.rect.width)), 1, tw - rx);
  const int rh = std::clamp(static_cast<int>(std::lround(sprite.rect.height)), 1, th - ry);
  std::shared_ptr<sc::Texture2D> out = sc::Texture2D::AveragedDown(pixels, tw, {rx, ry, rw, rh}, width, height);
  out->name = tex.name + "@photo";
  return sc::Sprite::Create(out, {0, 0, static_cast<float>(width), static_cast<float>(height)}, sprite.pivot,
                            sprite.pixelsPerUnit * static_cast<float>(width) / static_cast<float>(rw));
}

// What the photo draws of `source`, shown `shown` photo pixels large. Art that nothing has drawn
// yet (a run without a screen) is read from its file and averaged down to that size: uploaded
// whole for one small photo, it would be held twice, decoded and uploaded, at the busiest moment.
std::shared_ptr<sc::Sprite> AtPhotoSize(const std::shared_ptr<sc::Sprite>& sprite, sc::Vec2 shown) {
  const sc::Texture2D* tex = sprite ? sprite->texture.get() : nullptr;
  if (!tex || tex->file().empty() || tex->gpuCurrent() || tex->format() != sc::TextureFormat::ARGB32) return sprite;
  const int w = std::max(1, static_cast<int>(std::ceil(std::fabs(shown.x)))) + 1;
  const int h = std::max(1, static_cast<int>(std::ceil(std::fabs(shown.y)))) + 1;
  if (w >= sprite->rect.width * 0.9f || h >= sprite->rect.height * 0.9f) return sprite;  // not worth it
  if (tex->pixelsLoaded()) return Shrunk(*sprite, tex->GetRawTextureData(), w, h);
  std::string error;
  const std::unique_ptr<sc::Texture2D> decoded = sc::PngFile::Read(tex->file(), error);
  if (!decoded || decoded->width() != tex->width() || decoded->height() != tex->height()) return sprite;
  return Shrunk(*sprite, decoded->GetRawTextureData(), w, h);
}

// A plain picture of `source` on the capture canvas, where `source` is on the scene's canvas
// moved by `offset`: the same sprite (at the photo's size), tint, fill, size, turn and scale.
GameObject* PictureOf(const sc::Image* source, GameObject& canvas, Vec3 offset, float photoPixelsPerWorld) {
  const sc::RectTransform* from = source ? source->rectTransform() : nullptr;
  if (!from || !source->sprite) return nullptr;
  GameObject& copy = GameObject::Create<sc::RectTransform>("Photo" + source->gameObject().name(), &canvas);
  auto& to = static_cast<sc::RectTransform&>(copy.transform());
  auto& img = copy.AddComponent<sc::Image>();
  const sc::Vec2 worldScale = from->lossyScale();
  img.sprite = AtPhotoSize(source->sprite, {from->size().x * worldScale.x * photoPixelsPerWorld,
                                            from->size().y * worldScale.y * photoPixelsPerWorld});
  img.color = source->color;
  img.type = source->type;
  img.fillMethod = source->fillMethod;
  img.fillOrigin = source->fillOrigin;
  img.fillAmount = source->fillAmount;
  img.fillClockwise = source->fillClockwise;
  img.preserveAspect = source->preserveAspect;
  img.raycastTarget = false;
  to.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  to.SetPivot(from->pivot());
  to.SetSizeDelta(from->size());
  const sc::Vec2 ws = from->lossyScale(), ps = canvas.transform().lossyScale();
  to.SetLocalScale({ws.x / ps.x, ws.y / ps.y, 1});
  to.SetRotation(from->rotation());
  to.SetPosition(from->position() + offset);
  return &copy;
}

// Read back in bands straight into what the album takes: no picture held beside it.
bool ReadInBands(sc::RenderTexture* target, std::vector<sc::Color32>& pixels) {
  bool read = true;
  std::vector<sc::Color32> band;
  constexpr int kBandRows = 64;
  for (int top = 0; read && top < CandyPhoto::kHeight; top += kBandRows) {
    const int rows = std::min(kBandRows, CandyPhoto::kHeight - top);
    read = sc::Renderer::Current()->ReadPixels(target, {0, top, CandyPhoto::kWidth, rows}, band);
    if (read) std::copy(band.begin(), band.end(), pixels.begin() + static_cast<ptrdiff_t>(top) * CandyPhoto::kWidth);
  }
  return read;
}

// A photo has nothing see-through: where the drawing left any (blending rounds, or the
// frame reaches past the background), it shows the paper under it.
void OnPaper(std::vector<sc::Color32>& pixels) {
  for (sc::Color32& p : pixels) {
    const int a = p.a;
    auto over = [a](int c, int paper) { return static_cast<uint8_t>((c * a + paper * (255 - a) + 127) / 255); };
    p = {over(p.r, kPaper.r), over(p.g, kPaper.g), over(p.b, kPaper.b), 255};
  }
}

}  // namespace

void CandyPhoto::KeepInAlbum(CaptureCottonStickImg& capture) {
  sc::Camera* main = sc::Camera::main();
  if (!capture.camera2 || !capture.canvas1 || !capture.canvas2 || !capture.RTDecorationHolder || !main) return;
  if (!sc::Renderer::Current()) {
    sc::Log::Warning("candies: nothing draws pictures in this run, so the candy is not kept");
    return;
  }
  sc::Camera& camera = *capture.camera2;
  GameObject& canvas = capture.canvas2->gameObject();
  Transform& scene = capture.canvas1->transform();
  Transform& holder = *capture.RTDecorationHolder;
  const Vec3 offset = canvas.transform().position() - scene.position();

  // What the eating scene gets, in the order the making scene draws it.
  Transform* cotton = canvas.transform().Find("Cotton");
  Transform* stickers = canvas.transform().Find("DecorationsHolder");
  Transform* toys = canvas.transform().Find("ToysHolder");
  if (!cotton || !stickers || !toys) return;
  auto* cottonImage = cotton->gameObject().GetComponent<sc::Image>();
  if (cottonImage) cottonImage->SetEnabled(true);
  stickers->gameObject().SetActive(true);
  // The photo's pixels per world unit: its frame is as wide as a portrait screen, or as the same
  // screen held upright when it is sideways, so a turned tablet makes the same photo.
  const float frameHalfWidth = main->aspect() >= 1 ? main->orthographicSize / main->aspect() : main->orthographicHalfWidth();
  const float photoPixelsPerWorld = kWidth / std::max(1e-3f, 2 * frameHalfWidth);
  std::vector<GameObject*> made;
  auto place = [&](const sc::Image* source, int index) {
    if (GameObject* copy = PictureOf(source, canvas, offset, photoPixelsPerWorld)) {
      copy->transform().SetSiblingIndex(index);
      made.push_back(copy);
    }
  };
  place(ImageAt(&scene, "Background"), 0);
  place(ImageAt(&holder, "StickHolder/StickBack"), cotton->GetSiblingIndex());
  place(ImageAt(&holder, "StickHolder/StickFront"), cotton->GetSiblingIndex() + 1);
  place(ImageAt(&holder, "CottonBag"), toys->GetSiblingIndex());
  place(ImageAt(&holder, "Bow"), toys->GetSiblingIndex());

  // The frame: the screen's width, 3 : 4, around the candy and inside the screen where it can be.
  const float uiToWorld = scene.lossyScale().x;
  const float screenHalf = main->orthographicSize;
  const float frameHalf = std::max(1e-3f, frameHalfWidth * kHeight / kWidth);
  const float mainY = main->transform().position().y;
  float centreY = holder.position().y - kFrameBelowCotton * uiToWorld;
  if (frameHalf >= screenHalf) centreY = mainY;
  else centreY = std::clamp(centreY, mainY - screenHalf + frameHalf, mainY + screenHalf - frameHalf);

  const Vec3 cameraAt = camera.transform().position();
  const float cameraSize = camera.orthographicSize;
  const Vec3 mainAt = main->transform().position();
  camera.transform().SetPosition({mainAt.x + offset.x, centreY + offset.y, cameraAt.z});
  camera.orthographicSize = frameHalf;
  auto target = std::make_shared<sc::RenderTexture>(kWidth, kHeight, 32);
  camera.targetTexture = target;
  camera.Render();
  camera.targetTexture = nullptr;

  // Back as the capture left it (the copies go before the read-back takes its memory).
  camera.transform().SetPosition(cameraAt);
  camera.orthographicSize = cameraSize;
  for (GameObject* copy : made) GameObject::DestroyImmediate(copy);
  if (cottonImage) cottonImage->SetEnabled(false);
  stickers->gameObject().SetActive(false);

  std::vector<sc::Color32> pixels(static_cast<size_t>(kWidth) * kHeight);
  const bool read = ReadInBands(target.get(), pixels);
  target->Release();

  if (!read) return;  // logged by the read-back
  OnPaper(pixels);
  CandyAlbum::Keep(kWidth, kHeight, std::move(pixels));
}
