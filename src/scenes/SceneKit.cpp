#include "scenes/SceneKit.h"

#include "app/BlockClicks.h"
#include "platform/ui/CanvasScaler.h"

namespace kit {

std::shared_ptr<sc::Sprite> Sprite(const std::string& name) { return sc::Resources::LoadSprite(name); }

sc::Camera& MainCamera(sc::Color background) {
  auto& go = sc::GameObject::Create("Main Camera");
  go.transform().SetLocalPosition({0, 0, -10});
  auto& cam = go.AddComponent<sc::Camera>();
  cam.isMain = true;
  cam.orthographicSize = 5;
  cam.backgroundColor = background;
  cam.cullingMask = ~(1u << kLayerCurtain);
  return cam;
}

sc::Canvas& MakeCanvas(const std::string& name, sc::Camera& camera, int sortingOrder, sc::GameObject* parent) {
  auto& go = sc::GameObject::Create<sc::RectTransform>(name, parent);
  auto& canvas = go.AddComponent<sc::Canvas>();
  canvas.renderMode = sc::RenderMode::ScreenSpaceCamera;
  canvas.worldCamera = &camera;
  canvas.planeDistance = 10;
  canvas.sortingOrder = sortingOrder;
  auto& scaler = go.AddComponent<sc::CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = 0;
  return canvas;
}

sc::RectTransform& Rect(sc::GameObject& obj) { return static_cast<sc::RectTransform&>(obj.transform()); }

sc::GameObject& UI(const std::string& name, sc::GameObject& parent, sc::Vec2 pos, sc::Vec2 size, sc::Vec2 anchor) {
  auto& go = sc::GameObject::Create<sc::RectTransform>(name, &parent);
  auto& rt = Rect(go);
  rt.SetAnchors(anchor, anchor);
  rt.SetAnchoredPosition(pos);
  rt.SetSizeDelta(size);
  go.SetLayer(parent.layer());
  return go;
}

sc::GameObject& Stretch(const std::string& name, sc::GameObject& parent) {
  auto& go = sc::GameObject::Create<sc::RectTransform>(name, &parent);
  auto& rt = Rect(go);
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetAnchoredPosition({0, 0});
  rt.SetSizeDelta({0, 0});
  go.SetLayer(parent.layer());
  return go;
}

sc::Image& Img(const std::string& name, sc::GameObject& parent, const std::string& sprite, sc::Vec2 pos,
               sc::Vec2 size, sc::Vec2 anchor) {
  auto& img = UI(name, parent, pos, size, anchor).AddComponent<sc::Image>();
  if (!sprite.empty()) img.sprite = Sprite(sprite);
  img.raycastTarget = false;
  return img;
}

sc::Image& StretchImg(const std::string& name, sc::GameObject& parent, const std::string& sprite) {
  auto& img = Stretch(name, parent).AddComponent<sc::Image>();
  if (!sprite.empty()) img.sprite = Sprite(sprite);
  img.raycastTarget = false;
  return img;
}

sc::Button& Btn(const std::string& name, sc::GameObject& parent, const std::string& sprite, sc::Vec2 pos,
                sc::Vec2 size, std::function<void()> onClick, sc::Vec2 anchor) {
  auto& img = Img(name, parent, sprite, pos, size, anchor);
  img.raycastTarget = true;
  auto& button = img.gameObject().AddComponent<sc::Button>();
  button.targetGraphic = &img;
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

void InputBlocker(sc::GameObject& canvas) {
  auto& panel = Stretch("BlockAll", canvas);
  auto& img = panel.AddComponent<sc::Image>();
  img.color = sc::Color(1, 1, 1, 0);
  img.raycastTarget = true;
  auto& group = panel.AddComponent<sc::CanvasGroup>();
  group.blocksRaycasts = false;
  group.interactable = true;
  sc::GameObject::Create("BlockClicks").AddComponent<BlockClicks>();
}

sc::Animator& Animate(sc::GameObject& obj, std::shared_ptr<const sc::AnimatorController> controller) {
  auto& a = obj.AddComponent<sc::Animator>();
  a.controller = std::move(controller);
  return a;
}

sc::Animator& Loop(sc::GameObject& obj, std::shared_ptr<const sc::AnimationClip> clip) {
  auto c = sc::AnimatorController::Create();
  c->AddState("Loop", std::move(clip)).Loop(true);
  return Animate(obj, c);
}

}  // namespace kit
