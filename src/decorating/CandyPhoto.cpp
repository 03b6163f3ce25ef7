#include "decorating/CandyPhoto.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/CandyAlbum.h"
#include "decorating/CaptureCottonStickImg.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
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

// A plain picture of `source` on the capture canvas, where `source` is on the scene's canvas
// moved by `offset`: the same sprite, tint, fill, size, turn and scale.
GameObject* PictureOf(const sc::Image* source, GameObject& canvas, Vec3 offset) {
  const sc::RectTransform* from = source ? source->rectTransform() : nullptr;
  if (!from || !source->sprite) return nullptr;
  GameObject& copy = GameObject::Create<sc::RectTransform>("Photo" + source->gameObject().name(), &canvas);
  auto& to = static_cast<sc::RectTransform&>(copy.transform());
  auto& img = copy.AddComponent<sc::Image>();
  img.sprite = source->sprite;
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
  std::vector<GameObject*> made;
  auto place = [&](const sc::Image* source, int index) {
    if (GameObject* copy = PictureOf(source, canvas, offset)) {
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
  const float frameHalf = std::max(1e-3f, main->orthographicHalfWidth() * kHeight / kWidth);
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
  sc::RenderTexture::SetActive(target.get());
  sc::Texture2D picture(kWidth, kHeight, sc::TextureFormat::ARGB32);
  picture.ReadPixels({0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0, 0);
  sc::RenderTexture::SetActive(nullptr);
  camera.targetTexture = nullptr;
  target->Release();

  // Back as the capture left it.
  camera.transform().SetPosition(cameraAt);
  camera.orthographicSize = cameraSize;
  for (GameObject* copy : made) GameObject::DestroyImmediate(copy);
  if (cottonImage) cottonImage->SetEnabled(false);
  stickers->gameObject().SetActive(false);

  // A photo has nothing see-through: where the drawing left any (blending rounds, or the
  // frame reaches past the background), it shows the paper under it.
  std::vector<sc::Color32> pixels = picture.GetPixels32();
  for (sc::Color32& p : pixels) {
    const int a = p.a;
    auto over = [a](int c, int paper) { return static_cast<uint8_t>((c * a + paper * (255 - a) + 127) / 255); };
    p = {over(p.r, kPaper.r), over(p.g, kPaper.g), over(p.b, kPaper.b), 255};
  }
  CandyAlbum::Keep(kWidth, kHeight, std::move(pixels));
}
