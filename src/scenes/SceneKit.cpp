/*
 * Factories that scene builders use to assemble cameras, canvases, images, buttons and animators
 * with common defaults. UI and Stretch make a bare rect, Img and StretchImg add a picture that
 * ignores taps, and Btn turns taps back on and attaches the click handler. UI and Stretch copy the
 * parent's layer when they run, so a parent's layer has to be set before its children are made.
 * The rest is the backdrop's choice between an upright and a wide picture, and the panel that
 * swallows taps and answers them.
 */
#include "scenes/SceneKit.h"

#include <algorithm>
#include <string_view>

#include "app/BlockClicks.h"
#include "decorating/PointerEvents.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Input.h"  // Screen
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
  // All bits are set except the curtain layer's, so this camera draws everything but that layer.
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
  scaler.screenMatchMode = sc::CanvasScaler::ScreenMatchMode::Orientation;
  // Laid out for this screen: a turn keeps the height (and so the candy and the machine).
  const float w = static_cast<float>(std::max(1, sc::Screen::width())), h = static_cast<float>(std::max(1, sc::Screen::height()));
  // An upright screen of 1536 by 2048 keeps 1080 * 2048 / 1536 = 1440 units of height; a sideways
  // or square one keeps 1920. Raising both sides to at least 1 avoids a division by zero.
  scaler.keptHeight = w >= h ? 1920.0f : 1080.0f * h / w;
  return canvas;
}

// The cast is unchecked, so obj must have been created with a RectTransform, as UI, Stretch and
// MakeCanvas do.
sc::RectTransform& Rect(sc::GameObject& obj) { return static_cast<sc::RectTransform&>(obj.transform()); }

sc::GameObject& UI(const std::string& name, sc::GameObject& parent, sc::Vec2 pos, sc::Vec2 size, sc::Vec2 anchor) {
  auto& go = sc::GameObject::Create<sc::RectTransform>(name, &parent);
  auto& rt = Rect(go);
  // With both anchors on one point, the size delta is the rect's full size and the position is an
  // offset from that point.
  rt.SetAnchors(anchor, anchor);
  rt.SetAnchoredPosition(pos);
  rt.SetSizeDelta(size);
  go.SetLayer(parent.layer());
  return go;
}

sc::GameObject& Stretch(const std::string& name, sc::GameObject& parent) {
  auto& go = sc::GameObject::Create<sc::RectTransform>(name, &parent);
  auto& rt = Rect(go);
  // With the anchors on opposite corners, a size delta of zero means exactly the parent's size,
  // and the rect follows when the parent changes.
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetAnchoredPosition({0, 0});
  rt.SetSizeDelta({0, 0});
  go.SetLayer(parent.layer());
  return go;
}

sc::Image& Img(const std::string& name, sc::GameObject& parent, const std::string& sprite, sc::Vec2 pos,
               sc::Vec2 size, sc::Vec2 anchor) {
  auto& img = UI(name, parent, pos, size, anchor).AddComponent<sc::Image>();
  // An empty name skips the lookup and leaves the image without a sprite.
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

sc::Image& BackdropImg(const std::string& name, sc::GameObject& parent, const std::string& sprite) {
  auto& img = StretchImg(name, parent, sprite);
  // Run once right away so that the picture and its size fit the screen before the first regular
  // update. The sprite must already be set, because the backdrop takes its base name from it.
  img.gameObject().AddComponent<Backdrop>().LateUpdate();
  return img;
}

// Whatever sprite it sets is one of the two it remembers, so a sprite that matches neither must
// have come from outside and restarts the choice.
void Backdrop::LateUpdate() {
  auto* img = GetComponent<sc::Image>();
  auto* rect = dynamic_cast<sc::RectTransform*>(&transform());
  auto* parent = rect ? dynamic_cast<sc::RectTransform*>(rect->parent()) : nullptr;
  if (!img || !parent) return;
  // A picture someone else set (a chosen background, or one handed on from another scene's
  // backdrop, wide or not) is followed.
  if (img->sprite != wide_ && img->sprite != portrait_) {
    // A sprite named "room_wide" gives the base "room", so either version of a picture leads to
    // the same pair. A name that is nothing but the suffix is kept whole.
    std::string base = img->sprite ? img->sprite->name : "";
    constexpr std::string_view kWide = "_wide";
    if (base.size() > kWide.size() && base.ends_with(kWide)) base.resize(base.size() - kWide.size());
    // Without a sprite or a name there is nothing to look up: the sprite stays as it is, and the
    // empty wide name rules out a wide version.
    portrait_ = base.empty() ? img->sprite : Sprite(base);
    wideName_ = base.empty() ? "" : base + std::string(kWide);
    wide_ = nullptr;
  }
  const sc::Vec2 room = parent->size();
  // The screen's shape, not the parent's: a parent not laid out yet has a default square size.
  const bool sideways = sc::Screen::width() >= sc::Screen::height();
  // The wide picture is loaded only once the screen is sideways, so a run that stays upright never
  // asks for it.
  if (sideways && !wide_ && !wideName_.empty()) wide_ = Sprite(wideName_);
  // With no wide picture, or one without a real size, the upright one is stretched over the
  // parent; the size test also protects the division below.
  const bool landscape = sideways && wide_ && wide_->rect.width > 0 && wide_->rect.height > 0;
  if (!landscape) {
    img->sprite = portrait_;
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
  } else {
    img->sprite = wide_;
    const float aspect = wide_->rect.width / wide_->rect.height;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Covers the parent without distortion, letting the longer side spill over. In a room of 1920
    // by 1080, a 2 : 1 picture becomes 2160 by 1080 and a 1.6 : 1 picture 1920 by 1200.
    rect->SetSizeDelta(room.x / room.y >= aspect ? sc::Vec2{room.x, room.x / aspect} : sc::Vec2{room.y * aspect, room.y});
  }
  rect->SetAnchoredPosition({0, 0});
}

sc::Button& Btn(const std::string& name, sc::GameObject& parent, const std::string& sprite, sc::Vec2 pos,
                sc::Vec2 size, std::function<void()> onClick, sc::Vec2 anchor) {
  auto& img = Img(name, parent, sprite, pos, size, anchor);
  img.raycastTarget = true;
  auto& button = img.gameObject().AddComponent<sc::Button>();
  button.targetGraphic = &img;
  // An empty handler is not registered, so a button can be made first and given its listener
  // later.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  return button;
}

void InputBlocker(sc::GameObject& canvas) {
  // The pop-up builder looks this panel up by the name "BlockAll" to keep it above the pop-ups, so
  // the two names must stay the same.
  auto& panel = Stretch("BlockAll", canvas);
  auto& img = panel.AddComponent<sc::Image>();
  img.color = sc::Color(1, 1, 1, 0);
  img.raycastTarget = true;
  auto& group = panel.AddComponent<sc::CanvasGroup>();
  // The image is invisible but a tap target; the group decides whether it counts. Taps pass
  // through until blocksRaycasts is switched on.
  group.blocksRaycasts = false;
  group.interactable = true;
  auto& blocker = sc::GameObject::Create("BlockClicks").AddComponent<BlockClicks>();

  // The answer to a tap the panel swallows: a puff of sparkles and a ring where the finger was.
  auto& sparkles = UI("TapSparkles", panel, {0, 0}, {10, 10}).AddComponent<sc::ParticleSystem>();
  sparkles.sprite = Sprite("particle_sparkle");
  sparkles.main.playOnAwake = false;
  sparkles.main.loop = false;
  // In world space, sparkles already in flight stay where they are when the emitter moves to the
  // next tap.
  sparkles.main.simulationSpace = sc::ParticleSimulationSpace::World;
  sparkles.main.startColor = sc::MinMaxColor(colors::lavender, colors::sky);
  sparkles.main.startLifetime = sc::MinMaxFloat(0.35f, 0.6f);
  sparkles.main.startSpeed = sc::MinMaxFloat(140, 260);
  sparkles.main.startSize = sc::MinMaxFloat(34, 56);
  sparkles.main.startRotation = sc::MinMaxFloat(0, 360);
  // With no steady rate, no loop and no play on awake, sparkles appear only when code asks for
  // them.
  sparkles.emission.rateOverTime = 0;
  sparkles.shape.shapeType = sc::ParticleShape::Circle;
  sparkles.shape.radius = 14;
  sparkles.alphaOverLifetime.enabled = true;
  sparkles.alphaOverLifetime.curve = sc::AnimationCurve({{0, 1}, {0.6f, 0.8f}, {1, 0}}, sc::Interp::Smooth);
  sparkles.sizeOverLifetime.enabled = true;
  sparkles.sizeOverLifetime.curve = sc::AnimationCurve({{0, 0.5f}, {0.3f, 1}, {1, 0.3f}}, sc::Interp::Smooth);
  blocker.tapSparkles = &sparkles;

  auto& ring = Img("TapRing", panel, "glow", {0, 0}, {150, 150});
  ring.color = sc::Color(colors::lavender.r, colors::lavender.g, colors::lavender.b, 0);
  auto pop = sc::AnimationClip::Create("Answer");
  // The ring grows from 45 to 180 units across, 0.3 to 1.2 times its 150, while it fades out.
  pop->Length(0.35f)
      .Curve("", sc::AnimProperty::LocalScale, {{0, 0.3f}, {0.35f, 1.2f}}, sc::Interp::Smooth)
      .Curve("", sc::AnimProperty::ColorA, {{0, 0.9f}, {0.35f, 0}}, sc::Interp::Linear);
  auto idle = sc::AnimationClip::Create("Idle");
  idle->Length(0.1f).Curve("", sc::AnimProperty::ColorA, {{0, 0}}, sc::Interp::Step);
  auto controller = sc::AnimatorController::Create();
  controller->AddState("Idle", idle);
  // No transition joins the two states, so Answer has to be started from code.
  controller->AddState("Answer", pop);
  blocker.tapRing = &Animate(ring.gameObject(), controller);

  // The press handler holds a Ref and tests it, since the blocker sits on an object of its own,
  // apart from the panel.
  sc::Ref<BlockClicks> answer = &blocker;
  panel.AddComponent<PointerEvents>().onPointerDown = [answer](sc::PointerEventData& data) {
    if (answer) answer->AnswerSwallowedTap(data.position);
  };
}

sc::Animator& Animate(sc::GameObject& obj, std::shared_ptr<const sc::AnimatorController> controller) {
  auto& a = obj.AddComponent<sc::Animator>();
  a.controller = std::move(controller);
  return a;
}

sc::Animator& Loop(sc::GameObject& obj, std::shared_ptr<const sc::AnimationClip> clip) {
  auto c = sc::AnimatorController::Create();
  // Each call builds a controller of its own with this single looping state, so no trigger is
  // needed.
  c->AddState("Loop", std::move(clip)).Loop(true);
  return Animate(obj, c);
}

}  // namespace kit
