#include <algorithm>

#include "decorating/CaptureCottonStickImg.h"
#include "decorating/Decoration.h"
#include "decorating/DecorationTransform.h"
#include "decorating/DecorationsMenuScript.h"
#include "decorating/PointerEvents.h"
#include "making/Gameplay.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/GameplayParts.h"

using namespace sc;

namespace gameplay_parts {
namespace {

// The box of the transform tool when it is made; new decorations are 20 smaller.
constexpr float kToolBox = 190;
// The bar with the group buttons and the strip of items above it (from the bottom edge).
constexpr float kFooterShownY = 130, kFooterHiddenY = -170;
constexpr float kHeaderShownY = 385, kHeaderHiddenY = 130;
constexpr float kSwapOutY = -320;
constexpr float kStripHeight = 230;
static_assert(kHeaderShownY + kStripHeight / 2 == candy::kBottomMenusHeight, "the candy parks above the strip");
// The capture canvas and camera: far to the side, on a layer only the capture camera sees.
constexpr int kLayerCapture = 11;
constexpr Vec3 kCaptureAt{100, 0, 0};

std::vector<std::shared_ptr<Sprite>> SpriteFamily(const char* prefix, int count) {
  std::vector<std::shared_ptr<Sprite>> list;
  for (int i = 1; i <= count; ++i) list.push_back(kit::Sprite(N(prefix, i)));
  return list;
}

std::vector<std::string> NameFamily(const char* prefix, int count) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i) names.push_back(N(prefix, i));
  return names;
}

std::shared_ptr<const AnimatorController> DecorationsMenuController() {
  // A change of bottom menu takes the strip away if it is out, and leaves it hidden if not.
  AnimSetter awayAlpha = [](GameObject& g, float v) {
    if (auto* group = g.GetComponent<CanvasGroup>()) group->alpha = std::min(group->alpha, v);
  };
  AnimSetter awayY = [](GameObject& g, float v) {
    auto& rt = kit::Rect(g);
    rt.SetAnchoredPosition({rt.anchoredPosition().x, std::min(rt.anchoredPosition().y, v)});
  };

  auto hidden = AnimationClip::Create("Hidden");
  hidden->Length(0.1f)
      .Curve("UIFooterHolder1", AnimProperty::AnchoredPositionY, {{0, kFooterHiddenY}}, Interp::Step)
      .Curve("UIFooterHolder1/Decorations2", AnimProperty::Active, {{0, 0}}, Interp::Step)
      .Curve("UIHeaderHolder", AnimProperty::Active, {{0, 0}}, Interp::Step);

  auto show = AnimationClip::Create("ShowDecorationsBottom");
  show->Length(1.0f)
      .Curve("UIFooterHolder1", AnimProperty::AnchoredPositionY,
             {{0, kFooterHiddenY}, {0.45f, kFooterShownY + 22}, {0.6f, kFooterShownY}}, Interp::Smooth)
      .Curve("UIFooterHolder1/Decorations1", AnimProperty::Active, {{0, 1}}, Interp::Step)
      .Curve("UIFooterHolder1/Decorations1", AnimProperty::AnchoredPositionY, {{0, 0}}, Interp::Step)
      .Curve("UIFooterHolder1/Decorations2", AnimProperty::Active, {{0, 0}}, Interp::Step)
      .Curve("UIHeaderHolder", AnimProperty::Active, {{0, 0}}, Interp::Step);
  for (int g = 1; g <= 3; ++g) {
    const float t0 = 0.3f + 0.12f * (g - 1);
    show->Curve("UIFooterHolder1/Decorations1/" + N("ButtonDecoration", g), AnimProperty::LocalScale,
                {{0, 0.5f}, {t0, 0.5f}, {t0 + 0.25f, 1.15f}, {t0 + 0.4f, 1}}, Interp::Smooth);
  }

  auto c = AnimatorController::Create();
  c->AddState("Hidden", hidden);
  c->AddState("ShowDecorationsBottom", show);

  // Bottom menu n slides in, the other one out; the strip goes away.
  for (int n = 1; n <= 2; ++n) {
    const std::string in = "UIFooterHolder1/" + N("Decorations", n);
    const std::string out = "UIFooterHolder1/" + N("Decorations", 3 - n);
    auto swap = AnimationClip::Create(N("ShowDecorationsBottom", n));
    swap->Length(0.9f)
        .Curve("UIFooterHolder1", AnimProperty::AnchoredPositionY, {{0, kFooterShownY}}, Interp::Step)
        .Curve("UIHeaderHolder", "away", awayY, AnimationCurve({{0, kHeaderShownY}, {0.3f, kHeaderHiddenY}}, Interp::Smooth))
        .Curve("UIHeaderHolder", "fade", awayAlpha, AnimationCurve({{0, 1}, {0.25f, 0}}, Interp::Linear))
        .Curve("UIHeaderHolder", AnimProperty::Active, {{0, 1}, {0.32f, 0}}, Interp::Step)
        .Curve(out, AnimProperty::AnchoredPositionY, {{0, 0}, {0.35f, kSwapOutY}}, Interp::Smooth)
        .Curve(out, AnimProperty::Active, {{0, 1}, {0.35f, 0}}, Interp::Step)
        .Curve(in, AnimProperty::Active, {{0, 0}, {0.35f, 1}}, Interp::Step)
        .Curve(in, AnimProperty::AnchoredPositionY, {{0, kSwapOutY}, {0.35f, kSwapOutY}, {0.75f, 18}, {0.9f, 0}},
               Interp::Smooth);
    c->AddState(N("ShowDecorationsBottom", n), swap);
  }

  // The strip comes up from behind the bar; it is filled before it is seen.
  auto top = AnimationClip::Create("ShowDecorationsTop");
  top->Length(0.5f)
      .Curve("UIHeaderHolder", AnimProperty::Active, {{0, 1}}, Interp::Step)
      .Curve("UIHeaderHolder", AnimProperty::AnchoredPositionY,
             {{0, kHeaderHiddenY}, {0.35f, kHeaderShownY + 16}, {0.5f, kHeaderShownY}}, Interp::Smooth)
      .Curve("UIHeaderHolder", AnimProperty::CanvasGroupAlpha, {{0, 0}, {0.15f, 1}}, Interp::Linear)
      .Event(0, "CreateDecorations");
  c->AddState("ShowDecorationsTop", top);

  // Down behind the bar, refilled while out of sight, up again.
  auto swapTop = AnimationClip::Create("HideAndShowDecorationsTop");
  swapTop->Length(0.85f)
      .Curve("UIHeaderHolder", AnimProperty::Active, {{0, 1}}, Interp::Step)
      .Curve("UIHeaderHolder", AnimProperty::AnchoredPositionY,
             {{0, kHeaderShownY}, {0.3f, kHeaderHiddenY}, {0.4f, kHeaderHiddenY}, {0.7f, kHeaderShownY + 16},
              {0.85f, kHeaderShownY}},
             Interp::Smooth)
      .Curve("UIHeaderHolder", AnimProperty::CanvasGroupAlpha, {{0, 1}, {0.15f, 1}, {0.3f, 0}, {0.4f, 0}, {0.55f, 1}},
             Interp::Linear)
      .Event(0.35f, "CreateDecorations");
  c->AddState("HideAndShowDecorationsTop", swapTop);
  return c;
}

// A trigger circle on the tool's layer: the pointer-down query sees it, a dragged decoration passes.
void ToolCollider(GameObject& obj, float radius) {
  obj.SetLayer(Layers::NameToLayer("DecorationTransform"));
  auto& col = obj.AddComponent<CircleCollider2D>();
  col.SetRadius(radius);
  col.SetIsTrigger(true);
}

// The tool's handle and delete button: their round pictures fill 0.9 of the square, so a
// fingertip's 120 UI units and more show; their colliders cover the square's circle.
constexpr float kToolButton = 144;

DecorationTransform& BuildDecorationTransform(GameObject& parent) {
  // Off screen until a decoration is picked, so its hidden handle covers nothing.
  auto& go = UI("DecorationTransform", parent, {-3000, 0}, {10, 10});
  go.AddComponent<CanvasGroup>();
  auto& tool = go.AddComponent<DecorationTransform>();
  Ref<DecorationTransform> T = &tool;
  auto& box = Img("Box", go, "tool_box", {0, 0}, {kToolBox, kToolBox});
  tool.BoxImage = &box;
  auto& handle = Img("ButtonScale", box.gameObject(), "tool_handle", {0, 0}, {kToolButton, kToolButton}, {1, 0});
  handle.raycastTarget = true;
  ToolCollider(handle.gameObject(), kToolButton / 2);
  auto& events = handle.gameObject().AddComponent<PointerEvents>();
  events.onPointerDown = [T](PointerEventData& data) { if (T) T->ButtonScale_PointerDown(data); };
  events.onDrag = [T](PointerEventData& data) { if (T) T->ButtonScale_PointerDrag(data); };
  tool.ButtonScale = &handle.transform();
  auto& del = kit::Btn("ButtonDelete", box.gameObject(), "tool_delete", {0, 0}, {kToolButton, kToolButton},
                       [T] { if (T) T->ButtonDeleteClicked(); }, {0, 1});
  ToolCollider(del.gameObject(), kToolButton / 2);
  tool.ButtonDelete = &del.transform();

  // A deleted decoration goes in a soft poof of puffs and stars; beside the tool, so the
  // tool's fading out does not take the poof with it.
  auto& poof = Sparkles(parent, "DeletePoof", {-3000, 0}, Color::White(), 0, "particle_dot");
  poof.main.playOnAwake = false;
  poof.main.loop = false;
  poof.main.simulationSpace = ParticleSimulationSpace::World;
  poof.main.startColor = MinMaxColor(Color::White(), kit::colors::lavender);
  poof.main.startLifetime = MinMaxFloat(0.4f, 0.8f);
  poof.main.startSpeed = MinMaxFloat(180, 420);
  poof.main.startSize = MinMaxFloat(60, 120);
  poof.main.gravity = 0;
  poof.shape.radius = 50;
  poof.sizeOverLifetime.curve = AnimationCurve({{0, 0.5f}, {1, 1.3f}}, Interp::Smooth);
  tool.deletePoof = &poof;
  return tool;
}

// The strip shows thumbnails (a full background is 1080x1920); a pick loads the picture.
void FillItemPictures(DecorationsMenuScript& menu) {
  menu.Pearls = SpriteFamily("pearl_thumb_", 16);
  menu.FruitsCakes = SpriteFamily("fruitcake_thumb_", 16);
  menu.HeartsFlowers = SpriteFamily("heartflower_thumb_", 24);
  menu.CottonBagSpites = SpriteFamily("bag_thumb_", 16);
  menu.BowSpites = SpriteFamily("bow_thumb_", 8);
  menu.ToysSpites = SpriteFamily("toy_thumb_", 16);
  menu.BackgroundSpites = SpriteFamily("background_thumb_", 16);
  menu.PearlPictures = NameFamily("pearl_", 16);
  menu.FruitsCakePictures = NameFamily("fruitcake_", 16);
  menu.HeartsFlowerPictures = NameFamily("heartflower_", 24);
  menu.CottonBagPictures = NameFamily("bag_", 16);
  menu.BowPictures = NameFamily("bow_", 8);
  menu.ToyPictures = NameFamily("toy_", 16);
  menu.BackgroundPictures = NameFamily("background_", 16);
}

// The strip of items: it slides up from behind the bar.
void BuildItemStrip(GameObject& root, DecorationsMenuScript& menu) {
  Ref<DecorationsMenuScript> M = &menu;
  auto& header = UI("UIHeaderHolder", root, {0, kHeaderHiddenY}, {1080, kStripHeight}, {0.5f, 0});
  header.AddComponent<CanvasGroup>().alpha = 0;
  auto& shelf = Img("Bar", header, "bottombar", {0, 0}, {1080, kStripHeight});
  shelf.color = Color(1, 0.86f, 0.93f);
  shelf.raycastTarget = true;
  auto& view = Img("ScrollView", header, "", {0, -10}, {790, 200});
  view.color = Color(1, 1, 1, 0);
  view.raycastTarget = true;
  view.gameObject().AddComponent<RectMask2D>();
  auto& content = UI("DecorationsButtonsHolder", view.gameObject(), {0, 0}, {0, DecorationsMenuScript::kStripHeight},
                     {0, 0.5f});
  kit::Rect(content).SetPivot({0, 0.5f});
  auto& grid = content.AddComponent<GridLayoutGroup>();
  grid.cellSize = {140, 140};
  grid.spacing = {DecorationsMenuScript::kItemWidth - 140, 0};
  grid.padding.left = 5;
  grid.padding.top = -20;  // the cells stand out of the 100-high strip evenly
  grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 1;
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.content = &kit::Rect(content);
  scroll.viewport = &kit::Rect(view.gameObject());
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.movementType = ScrollRect::MovementType::Clamped;
  menu.scrollRect = &scroll;
  menu.DecorationsButtonsHolder = &content.transform();
  auto arrow = [&](const char* name, const char* sprite, float x, std::string direction) {
    auto& button = kit::Btn(name, header, sprite, {x, -10}, {124, 124}, nullptr);
    auto& events = button.gameObject().AddComponent<PointerEvents>();
    events.onPointerDown = [M, direction](PointerEventData&) { if (M) M->ButtonPointerDown(direction); };
    events.onPointerUp = [M](PointerEventData&) { if (M) M->ButtonPointerUp(); };
  };
  arrow("ButtonLeft", "btn_arrow_left", -472, "MoveLeft");
  arrow("ButtonRight", "btn_arrow_right", 472, "MoveRight");
}

// Enough item buttons for the largest group; they move between the strip and this pool.
void BuildButtonPool(GameObject& root, DecorationsMenuScript& menu) {
  auto& pool = UI("HiddenButtonsHolder", root, {0, 0}, {140, 140});
  for (int n = 1; n <= 24; ++n) {
    auto& button = kit::Btn(N("ItemButton", n), pool, "item_slot", {0, 0}, {140, 140}, nullptr);
    ExpectChildAt(Img("Icon", button.gameObject(), "", {0, 3}, {118, 118}), DecorationsMenuScript::kButtonIcon);
    ExpectChildAt(Img("Lock", button.gameObject(), "lock", {42, -42}, {66, 66}), DecorationsMenuScript::kButtonLock);
  }
  pool.SetActive(false);
  menu.HiddenButtonsHolder = &pool.transform();
}

// The bar with the group buttons: stickers in the first stage, the rest in the second.
void BuildGroupBar(GameObject& root, DecorationsMenuScript& menu) {
  Ref<DecorationsMenuScript> M = &menu;
  auto& footer = UI("UIFooterHolder1", root, {0, kFooterHiddenY}, {1080, 260}, {0.5f, 0});
  Img("Bar", footer, "bottombar", {0, 0}, {1080, 260}).raycastTarget = true;
  const float x1[] = {-300, 0, 300};
  const float x2[] = {-384, -128, 128, 384};
  for (int set = 1; set <= 2; ++set) {
    auto& holder = UI(N("Decorations", set), footer, {0, 0}, {1080, 260});
    const int first = set == 1 ? 1 : 4, last = set == 1 ? 3 : 7;
    for (int g = first; g <= last; ++g) {
      const float x = set == 1 ? x1[g - 1] : x2[g - 4];
      auto& button = kit::Btn(N("ButtonDecoration", g), holder, "btn_group_off", {x, -12}, {210, 210},
                              [M, g] { if (M) M->ButtonDecorationsGroupClicked(g); });
      Img("Icon", button.gameObject(), N("group_icon_", g), {0, 4}, {160, 160});
    }
    if (set == 2) holder.SetActive(false);
  }
}

// The template of every sticker and toy: it rests here, inactive.
void BuildDecorationPrefab(GameObject& root, DecorationsMenuScript& menu) {
  auto& prefab = UI("_prefabDecoration", root, {0, 0}, {kToolBox - 20, kToolBox - 20});
  prefab.SetActive(false);
  prefab.SetLayer(Layers::NameToLayer("Decoration"));
  prefab.AddComponent<Image>().raycastTarget = true;
  auto& body = prefab.AddComponent<Rigidbody2D>();
  body.SetIsKinematic(true);
  body.SetGravityScale(0);
  body.SetFreezeRotation(true);
  auto& circle = prefab.AddComponent<CircleCollider2D>();
  circle.SetRadius(60);  // UI units: the middle of a sticker picks it
  circle.SetIsTrigger(true);
  auto& decoration = prefab.AddComponent<Decoration>();
  decoration.rigdbody = &body;
  decoration.collider = &circle;
  menu.prefabDecoration = &prefab;
}

DecorationsMenuScript& BuildDecorationsMenu(GameObject& canvas, DecorationTransform& tool) {
  auto& root = kit::Stretch("DecorationsMenu", canvas);
  auto& menu = root.AddComponent<DecorationsMenuScript>();
  menu.decorationTransform = &tool;
  menu.buttonOnSprite = kit::Sprite("btn_group_on");
  menu.buttonOffSprite = kit::Sprite("btn_group_off");
  FillItemPictures(menu);
  BuildItemStrip(root, menu);
  BuildButtonPool(root, menu);
  BuildGroupBar(root, menu);
  BuildDecorationPrefab(root, menu);

  kit::Animate(root, DecorationsMenuController());
  return menu;
}

}  // namespace

CandyHolder BuildCandyHolder(GameObject& stickArea, Gameplay& gp, const candy::Layout& layout) {
  // The holder the candy parks in, centred on the parked cotton: the stick first, then the
  // stickers, then four children that stay above every sticker.
  // Its parts are sized as the candy; stickers and toys keep their own size in UI units.
  auto& decorations = UI("DecorationsHolder", stickArea, layout.ParkedCottonCentreUi(), layout.canvas);
  auto& bag = Img("CottonBag", decorations, "", layout.Candy(candy::kBagFromCotton), layout.Candy(candy::kBagSize));
  bag.color = Color(1, 1, 1, 0);
  auto& bow = Img("Bow", decorations, "", layout.Candy(candy::kBowFromCotton), layout.Candy(candy::kBowSize));
  bow.color = Color(1, 1, 1, 0);
  auto& toysHolder =
      UI("ToysHolder", decorations, layout.Candy(candy::kToysFromCotton), layout.Candy(candy::kToysSize));
  auto& finishedBurst = Sparkles(decorations, "psAddCottonFinished", {0, 0}, kit::colors::lemon, 0, "particle_star");
  finishedBurst.main.loop = false;
  // A burst, then twinkles round the candy until the menu comes, and a second burst between.
  finishedBurst.main.duration = 3.6f;
  finishedBurst.main.startSpeed = MinMaxFloat(250, 600);
  finishedBurst.emission.rateOverTime = 14;
  finishedBurst.emission.bursts.push_back({0, 40});
  finishedBurst.emission.bursts.push_back({1.9f, 18});
  finishedBurst.shape.radius = 120;
  finishedBurst.gameObject().SetActive(false);
  gp.psAddCottonFinished = &finishedBurst;
  return {decorations, bag, bow, toysHolder};
}

void BuildDecorating(GameObject& canvas, Image& background, const CandyHolder& candy, Gameplay& gp) {
  // The decorating tools: the transform tool over the candy, the menus over the tool.
  auto& tool = BuildDecorationTransform(kit::Stretch("DecorationTools", canvas));
  gp.decorationTransform = &tool;
  auto& menu = BuildDecorationsMenu(canvas, tool);
  menu.Background = &background;
  menu.CottonBag = &candy.bag;
  menu.Bow = &candy.bow;
  menu.ToysHolder = &candy.toys.transform();
  menu.StickDecorationsHolder = &candy.decorations.transform();
  tool.decorationsMenu = &menu;
  gp.decorationsMenu = &menu;
}

// The capture of the finished candy: a second camera and a canvas only it sees, far to the
// side; the capture copies the cotton, stickers and toys there and renders it off-screen.
void BuildCaptureRig(Camera& cam, CaptureCottonStickImg& capture, Canvas& mainCanvas, GameObject& decorations,
                     const candy::Layout& layout) {
  cam.cullingMask &= ~(1u << kLayerCapture);
  auto& captureCamera = GameObject::Create("CaptureCamera");
  captureCamera.transform().SetPosition({kCaptureAt.x, kCaptureAt.y, -10});
  auto& camera2 = captureCamera.AddComponent<Camera>();
  camera2.orthographicSize = cam.orthographicSize;
  camera2.backgroundColor = Color::Clear();
  camera2.cullingMask = 1u << kLayerCapture;
  camera2.depth = -1;  // under the main camera while it has no target of its own
  captureCamera.SetActive(false);
  auto& captureCanvas = GameObject::Create<RectTransform>("CaptureCanvas");
  captureCanvas.SetLayer(kLayerCapture);
  auto& canvas2 = captureCanvas.AddComponent<Canvas>();
  canvas2.renderMode = RenderMode::WorldSpace;
  canvas2.worldCamera = &camera2;
  auto& captureRect = kit::Rect(captureCanvas);
  captureRect.SetSizeDelta(layout.canvas);
  captureRect.SetPosition(kCaptureAt);
  captureRect.SetLocalScale({1 / layout.uiPerWorld, 1 / layout.uiPerWorld, 1});
  Img("Cotton", captureCanvas, "", {0, 0}, {600, 600});
  UI("DecorationsHolder", captureCanvas, layout.ParkedCottonCentreUi(), layout.canvas);
  UI("ToysHolder", captureCanvas, {0, 0}, {700, 700});
  captureCanvas.SetActive(false);
  capture.camera2 = &camera2;
  capture.canvas1 = &mainCanvas;
  capture.canvas2 = &canvas2;
  capture.RTDecorationHolder = &kit::Rect(decorations);
}

}  // namespace gameplay_parts
