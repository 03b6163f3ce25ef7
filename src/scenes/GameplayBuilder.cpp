#include <cmath>

#include "content/Flavors.h"
#include "decorating/CaptureCottonStickImg.h"
#include "decorating/DecorationTransform.h"
#include "decorating/DecorationsMenuScript.h"
#include "making/AnimationEvents.h"
#include "making/CottonStick.h"
#include "making/Gameplay.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

using namespace sc;

namespace {

using kit::Img;
using kit::UI;

// The candy parks with its stick's origin here; its cotton centre sits about 1 world unit up.
constexpr Vec2 kParkedCottonCentre{0, 1.0f};
// The stick's parts are placed from its lower end, where its origin is.
constexpr Vec2 kBottom{0.5f, 0};

Color FlavorColor(int n) {
  const auto& f = content::kFlavors[n - 1];
  return Color::FromBytes(f.r, f.g, f.b);
}

std::string N(const char* prefix, int n) { return prefix + std::to_string(n); }

ParticleSystem& Sparkles(GameObject& parent, const std::string& name, Vec2 pos, Color color, float rate,
                         const char* sprite = "particle_sparkle") {
  auto& ps = UI(name, parent, pos, {10, 10}).AddComponent<ParticleSystem>();
  ps.sprite = kit::Sprite(sprite);
  ps.main.startColor = color;
  ps.main.startLifetime = MinMaxFloat(0.6f, 1.3f);
  ps.main.startSpeed = MinMaxFloat(60, 160);
  ps.main.startSize = MinMaxFloat(26, 54);
  ps.main.startRotation = MinMaxFloat(0, 360);
  ps.main.gravity = -40;
  ps.emission.rateOverTime = rate;
  ps.shape.shapeType = ParticleShape::Circle;
  ps.shape.radius = 60;
  ps.alphaOverLifetime.enabled = true;
  ps.alphaOverLifetime.curve = AnimationCurve({{0, 0}, {0.2f, 1}, {1, 0}}, Interp::Smooth);
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.curve = AnimationCurve({{0, 0.4f}, {0.3f, 1}, {1, 0.6f}}, Interp::Smooth);
  ps.rotationOverLifetime.enabled = true;
  ps.rotationOverLifetime.angularVelocity = MinMaxFloat(-90, 90);
  return ps;
}

// --- animations ------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> ShapeShelfController() {
  auto arrival = AnimationClip::Create("ChooseShapeScreenArrival");
  arrival->Length(1.4f);
  for (int n = 1; n <= 4; ++n) {
    const float t0 = 0.12f * (n - 1);
    arrival->Curve(N("ShapeButton", n), AnimProperty::LocalScale,
                   {{0, 0}, {t0, 0}, {t0 + 0.45f, 1.12f}, {t0 + 0.7f, 1.0f}}, Interp::Smooth);
  }
  auto c = AnimatorController::Create();
  c->AddState("ChooseShapeScreenArrival", arrival);
  return c;
}

std::shared_ptr<const AnimatorController> ShelfController(int buttons) {
  auto arrival = AnimationClip::Create("ShelfArrival");
  arrival->Length(1.0f)
      .Curve("", AnimProperty::CanvasGroupAlpha, {{0, 0}, {0.35f, 1}}, Interp::Linear)
      .Curve("", AnimProperty::AnchoredPositionY, {{0, -700}, {0.7f, 40}, {1.0f, 0}}, Interp::Smooth);
  (void)buttons;
  auto c = AnimatorController::Create();
  c->AddState("ShelfArrival", arrival);
  return c;
}

std::shared_ptr<const AnimatorController> ItemController(const char* trigger) {
  auto idle = AnimationClip::Create("Idle");
  idle->Length(0.1f).Curve("", AnimProperty::LocalRotationZ, {{0, 0}}, Interp::Step);
  auto selected = AnimationClip::Create("Selected");
  selected->Length(0.9f)
      .Curve("", AnimProperty::LocalRotationZ, {{0, 0}, {0.15f, -12}, {0.35f, 10}, {0.55f, -6}, {0.75f, 3}, {0.9f, 0}},
             Interp::Smooth)
      .Curve("Glow", AnimProperty::ColorA, {{0, 0}, {0.3f, 1}, {0.9f, 0.7f}}, Interp::Smooth);
  auto c = AnimatorController::Create();
  c->AddTrigger(trigger);
  c->AddState("Idle", idle);
  c->AddState("Selected", selected);
  c->AddAnyStateTransition("Selected").WhenTrigger(trigger);
  return c;
}

std::shared_ptr<const AnimatorController> FlavorPanelController() {
  auto shown = AnimationClip::Create("Shown");
  shown->Length(0.1f).Curve("", AnimProperty::CanvasGroupAlpha, {{0, 1}}, Interp::Step);
  auto hide = AnimationClip::Create("HideGame");
  hide->Length(0.6f)
      .Curve("", AnimProperty::CanvasGroupAlpha, {{0, 1}, {0.6f, 0}}, Interp::Linear)
      .Curve("", AnimProperty::AnchoredPositionY, {{0, 0}, {0.6f, -500}}, Interp::Smooth);
  auto c = AnimatorController::Create();
  c->AddTrigger("tHideGame");
  c->AddState("Shown", shown);
  c->AddState("HideGame", hide);
  c->AddTransition("Shown", "HideGame").WhenTrigger("tHideGame");
  return c;
}

// The machine sits centred on its bowl; y of its panel position is the bowl's.
constexpr float kMachineY = -557;

std::shared_ptr<const AnimatorController> MachineController() {
  auto arrival = AnimationClip::Create("GameplayArrivalAnimation");
  arrival->Length(7.6f)
      .Curve("", AnimProperty::AnchoredPositionY, {{0, kMachineY - 1100}, {1.1f, kMachineY + 30}, {1.4f, kMachineY}},
             Interp::Smooth)
      .Curve("Jar", AnimProperty::AnchoredPositionX, {{0, 700}, {1.4f, 700}, {2.4f, 140}, {6.2f, 140}, {7.2f, 760}},
             Interp::Smooth)
      .Curve("Jar", AnimProperty::AnchoredPositionY, {{0, 520}, {1.4f, 520}, {2.4f, 330}, {6.2f, 330}, {7.2f, 620}},
             Interp::Smooth)
      .Curve("Jar", AnimProperty::LocalRotationZ, {{0, 0}, {2.4f, 0}, {3.2f, 115}, {5.8f, 115}, {6.4f, 0}},
             Interp::Smooth)
      .Curve("Sugar", AnimProperty::LocalScale, {{0, 0}, {3.3f, 0}, {6.0f, 1}}, Interp::Smooth)
      .Curve("Switch", AnimProperty::LocalScale, {{0, 1}}, Interp::Step)
      .Event(3.2f, "StartParticles")
      .Event(7.4f, "InsertFlavorAnimationFinished");
  for (int i = 0; i < 8; ++i) arrival->Curve(N("Cotton", i), AnimProperty::LocalScale, {{0, 0}}, Interp::Step);

  auto tutorial = AnimationClip::Create("MachineTutorial");
  tutorial->Length(2.4f)
      .Curve("Switch", AnimProperty::LocalScale, {{0, 1}, {0.3f, 1.25f}, {0.6f, 1}, {0.9f, 1.25f}, {1.2f, 1}, {1.5f, 1.25f},
                                                  {1.8f, 1}},
             Interp::Smooth)
      .Curve("Hand", AnimProperty::ColorA, {{0, 0}, {0.3f, 1}, {2.0f, 1}, {2.4f, 0}}, Interp::Linear)
      .Curve("Hand", AnimProperty::AnchoredPositionY, {{0, -200}, {0.3f, -230}, {0.6f, -200}, {0.9f, -230}, {1.2f, -200},
                                                       {1.5f, -230}, {1.8f, -200}},
             Interp::Smooth);

  auto scaleUp = AnimationClip::Create("ScaleUp");
  scaleUp->Length(2.6f)
      .Curve("Switch", AnimProperty::LocalScale, {{0, 1}, {0.12f, 0.82f}, {0.3f, 1.05f}, {0.45f, 1}}, Interp::Smooth)
      .Sprites("Switch", {{0, kit::Sprite("machine_switch_on")}})
      .Curve("Hand", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
      .Curve("Body", AnimProperty::LocalRotationZ, {{0.3f, 0}, {0.5f, -1.5f}, {0.7f, 1.5f}, {0.9f, -1}, {1.1f, 1}, {1.3f, 0}},
             Interp::Smooth)
      .Curve("Sugar", AnimProperty::LocalScale, {{0.4f, 1}, {1.6f, 0}}, Interp::Smooth)
      .Event(0.4f, "StartParticles")
      .Event(2.6f, "MachineStartingAnimationFinished");
  for (int i = 0; i < 7; ++i) {
    const float t0 = 0.5f + 0.25f * i;
    scaleUp->Curve(N("Cotton", i), AnimProperty::LocalScale, {{0, 0}, {t0, 0}, {t0 + 0.5f, 1.1f}, {t0 + 0.7f, 1}},
                   Interp::Smooth);
  }
  scaleUp->Curve("Cotton7", AnimProperty::LocalScale, {{0, 0}, {1.2f, 0}, {2.2f, 1}}, Interp::Smooth);

  auto running = AnimationClip::Create("Running");
  running->Length(1.2f).Loop();
  for (int i = 0; i < 7; ++i)
    running->Curve(N("Cotton", i), AnimProperty::LocalRotationZ,
                   {{0, 0}, {0.3f, (i % 2 ? 4.0f : -4.0f)}, {0.9f, (i % 2 ? -4.0f : 4.0f)}, {1.2f, 0}}, Interp::Smooth);

  auto finished = AnimationClip::Create("AddCottonFinished");
  finished->Length(2.2f)
      .Curve("", AnimProperty::AnchoredPositionY, {{0.6f, kMachineY}, {2.2f, kMachineY - 1100}}, Interp::Smooth);
  for (int i = 0; i < 8; ++i)
    finished->Curve(N("Cotton", i), AnimProperty::LocalScale, {{0, 1}, {0.6f, 0}}, Interp::Smooth);

  auto c = AnimatorController::Create();
  c->AddState("Idle");
  c->AddState("GameplayArrivalAnimation", arrival);
  c->AddState("MachineTutorial", tutorial);
  c->AddState("ScaleUp", scaleUp);
  c->AddState("Running", running);
  c->AddState("AddCottonFinished", finished);
  c->AddTransition("ScaleUp", "Running").ExitTime(1.0f);
  return c;
}

std::shared_ptr<const AnimatorController> StickController() {
  auto idle = AnimationClip::Create("Default");
  idle->Length(0.1f)
      .Curve("AddCottonImage", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
      .Curve("Hand", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
      .Curve("StickBack", AnimProperty::LocalRotationZ, {{0, 0}}, Interp::Step)
      .Curve("StickFront", AnimProperty::LocalRotationZ, {{0, 0}}, Interp::Step);
  auto tutorial = AnimationClip::Create("tutorial");
  tutorial->Length(2.6f)
      .Curve("Hand", AnimProperty::ColorA, {{0, 0}, {0.3f, 1}, {2.2f, 1}, {2.6f, 0}}, Interp::Linear)
      .Curve("Hand", AnimProperty::AnchoredPositionX, {{0, 60}, {0.9f, -160}, {1.5f, 60}, {2.2f, -160}}, Interp::Smooth)
      .Curve("Hand", AnimProperty::AnchoredPositionY, {{0, 200}, {0.9f, 120}, {1.5f, 200}, {2.2f, 120}}, Interp::Smooth)
      .Curve("StickBack", AnimProperty::LocalRotationZ, {{0, 0}, {0.5f, 6}, {1.0f, -6}, {1.5f, 6}, {2.0f, -6}, {2.6f, 0}},
             Interp::Smooth)
      .Curve("StickFront", AnimProperty::LocalRotationZ, {{0, 0}, {0.5f, 6}, {1.0f, -6}, {1.5f, 6}, {2.0f, -6}, {2.6f, 0}},
             Interp::Smooth)
      .Event(2.6f, "TutorialCottonStickAnimationFinished");
  auto gathering = AnimationClip::Create("Gathering");
  gathering->Length(0.8f).Loop()
      .Curve("AddCottonImage", AnimProperty::ColorA, {{0, 0.9f}}, Interp::Step)
      .Curve("AddCottonImage", AnimProperty::LocalRotationZ, {{0, 0}, {0.8f, -360}}, Interp::Linear)
      .Curve("AddCottonImage", AnimProperty::LocalScale, {{0, 0.9f}, {0.4f, 1.1f}, {0.8f, 0.9f}}, Interp::Smooth);
  auto done = AnimationClip::Create("AddCottonFinished");
  done->Length(0.6f)
      .Curve("AddCottonImage", AnimProperty::ColorA, {{0, 0.9f}, {0.3f, 0}}, Interp::Linear)
      .Curve("StickBack", AnimProperty::LocalRotationZ, {{0, 0}}, Interp::Step)
      .Curve("StickFront", AnimProperty::LocalRotationZ, {{0, 0}}, Interp::Step);
  auto c = AnimatorController::Create();
  c->AddBool("AddCotton", false);
  c->AddState("Default", idle);
  c->AddState("tutorial", tutorial);
  c->AddState("Gathering", gathering);
  c->AddState("AddCottonFinished", done);
  c->AddTransition("Default", "Gathering").When("AddCotton", true);
  c->AddTransition("Gathering", "Default").When("AddCotton", false);
  return c;
}

// --- outlines --------------------------------------------------------------------------

std::vector<Vec2> ShapeOutline(int shape) {
  std::vector<Vec2> pts;
  const int n = 40;
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * i / n;
    float x = std::cos(a), y = std::sin(a), r = 1.45f;
    switch (shape) {
      case 2: {  // heart
        const float t = a;
        x = 16 * std::pow(std::sin(t), 3) / 17.0f;
        y = (13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t)) / 17.0f + 0.1f;
        r = 1.55f;
        break;
      }
      case 3: {  // star: five points
        const float k = 0.5f + 0.5f * std::cos(5 * (a - 1.5707963f));
        r = 0.85f + 0.65f * k;
        break;
      }
      case 4: {  // bear head: a round face with two ears
        for (float ear : {2.2f, 0.95f})
          if (std::fabs(a - ear) < 0.35f) r = 1.45f + 0.3f * std::cos((a - ear) / 0.35f * 1.5707963f);
        break;
      }
      default:
        r = 1.45f + 0.07f * std::cos(7 * a);  // a soft cloud edge
        break;
    }
    pts.push_back({x * r, y * r});
  }
  return pts;
}

GameObject& Outline(const std::string& name, GameObject& parent, std::vector<Vec2> points, Vec2 at) {
  auto& go = GameObject::Create(name, &parent);
  go.transform().SetLocalPosition({at.x, at.y, 0});
  auto& edge = go.AddComponent<EdgeCollider2D>();
  edge.SetPoints(std::move(points), true);
  go.SetActive(false);
  return go;
}

}  // namespace

void BuildGameplay() {
  auto& cam = kit::MainCamera(kit::colors::cream);
  auto& gp = cam.gameObject().AddComponent<Gameplay>();
  cam.gameObject().AddComponent<CaptureCottonStickImg>();
  Ref<Gameplay> G = &gp;

  auto& canvas = kit::MakeCanvas("Canvas", cam).gameObject();
  auto& background = kit::StretchImg("Background", canvas, "gameplay_bg");

  // Panels of the choosing steps and the machine.
  auto& panels = kit::Stretch("Panels", canvas);

  // Shapes: the shelf's child n is shape button n; child 0 the sparkles that follow the pick.
  auto& shapePanel = kit::Stretch("ShapePanel", panels);
  auto& shapeShelf = kit::Stretch("ShapeShelf", shapePanel);
  gp.AnimMiniGames.push_back(&kit::Animate(shapeShelf, ShapeShelfController()));
  auto& sparkles = Sparkles(shapeShelf, "ParticlesSelectShape", {0, 0}, kit::colors::lemon, 30);
  sparkles.gameObject().SetActive(false);
  gp.ParticlesSelectShape = &sparkles;
  const Vec2 shapeAt[4] = {{-250, 260}, {250, 260}, {-250, -300}, {250, -300}};
  const Color shapeTile[4] = {kit::colors::pink, kit::colors::sky, kit::colors::lemon, kit::colors::mint};
  for (int n = 1; n <= 4; ++n) {
    auto& button = kit::Btn(N("ShapeButton", n), shapeShelf, "item_slot", shapeAt[n - 1], {440, 440},
                            [G, n] { if (G) G->ButtonChooseShapeClicked(n); });
    button.targetGraphic->color = shapeTile[n - 1];
    auto& holder = UI("ShapeHolder1", button.gameObject(), {0, 0}, {380, 380});
    Img("ShapeIcon", holder, N("shape_icon_", n), {0, 0}, {380, 380});
  }

  // Sticks: the shelf's child 0 is its board, children 1..12 the stick buttons.
  auto& stickPanel = kit::Stretch("StickPanel", panels);
  auto& stickShelf = kit::Stretch("StickShelf", stickPanel);
  stickShelf.AddComponent<CanvasGroup>().alpha = 0;
  auto& stickShelfAnim = kit::Animate(stickShelf, ShelfController(12));
  stickShelfAnim.SetEnabled(false);
  gp.AnimMiniGames.push_back(&stickShelfAnim);
  kit::Img("Board", stickShelf, "white", {0, 30}, {1040, 1420}).color = Color(1, 1, 1, 0.35f);
  auto stickItemController = ItemController("tStickSelected");
  for (int n = 1; n <= 12; ++n) {
    const Vec2 at{-450.0f + 180.0f * ((n - 1) % 6), (n <= 6) ? 360.0f : -330.0f};
    auto& button = kit::Btn(N("StickButton", n), stickShelf, "", at, {176, 640},
                            [G, n] { if (G) G->ButtonChooseStickClicked(n); });
    button.targetGraphic->color = Color(1, 1, 1, 0);
    auto& item = UI("Item", button.gameObject(), {0, 0}, {176, 640});
    kit::Animate(item, stickItemController);
    Img("Glow", item, "glow", {0, 0}, {260, 700}).color = Color(1, 0.95f, 0.6f, 0);
    Img("Slot", item, "item_slot", {0, -250}, {150, 150}).color = Color(1, 1, 1, 0.8f);
    Img("Shadow", item, "white", {0, -300}, {90, 18}).color = Color(0.42f, 0.23f, 0.48f, 0.15f);
    Img("Sparkle", item, "particle_star", {40, 250}, {40, 40}).color = kit::colors::lemon;
    Img("StickImage", item, N("stick_", n), {0, 10}, {96, 600});
    Img("Lock", item, "lock", {0, -250}, {110, 110});
  }

  // Flavours: likewise, the jars with their cream, label, lettering and particles.
  auto& flavorPanel = kit::Stretch("FlavorPanel", panels);
  flavorPanel.AddComponent<CanvasGroup>();
  kit::Animate(flavorPanel, FlavorPanelController());
  auto& flavorShelf = kit::Stretch("FlavorShelf", flavorPanel);
  flavorShelf.AddComponent<CanvasGroup>().alpha = 0;
  auto& flavorShelfAnim = kit::Animate(flavorShelf, ShelfController(12));
  flavorShelfAnim.SetEnabled(false);
  gp.AnimMiniGames.push_back(&flavorShelfAnim);
  kit::Img("Board", flavorShelf, "white", {0, 60}, {1040, 1400}).color = Color(1, 1, 1, 0.35f);
  auto flavorItemController = ItemController("tFlavorSelected");
  for (int n = 1; n <= 12; ++n) {
    const Vec2 at{-375.0f + 250.0f * ((n - 1) % 4), 520.0f - 430.0f * ((n - 1) / 4)};
    auto& button = kit::Btn(N("FlavorButton", n), flavorShelf, "", at, {240, 300},
                            [G, n] { if (G) G->ButtonChooseFlavorClicked(n); });
    button.targetGraphic->color = Color(1, 1, 1, 0);
    auto& item = UI("Item", button.gameObject(), {0, 0}, {240, 300});
    kit::Animate(item, flavorItemController);
    Img("Glow", item, "glow", {0, 0}, {340, 380}).color = Color(1, 0.95f, 0.6f, 0);  // 0
    Img("FlavorCream", item, N("flavor_cream_", n), {0, 0}, {240, 300});            // 1
    Img("Glass", item, "flavor_jar", {0, 0}, {240, 300});                            // 2
    Img("Label", item, N("flavor_label_", n), {0, 0}, {240, 300});                   // 3
    Img("Text", item, N("flavor_text_", n), {0, 0}, {240, 300});                     // 4
    const Color c = FlavorColor(n);
    auto& ps = Sparkles(item, "Particle System", {0, 60}, c, 5, "particle_dot");      // 5
    ps.main.startSize = MinMaxFloat(14, 30);
    ps.main.startSpeed = MinMaxFloat(20, 60);
    ps.shape.radius = 70;
    auto& stars = Sparkles(ps.gameObject(), "Stars", {0, 0}, n == 4 ? kit::colors::lavender : Color::White(), 2,
                           "particle_star");
    stars.main.startSize = MinMaxFloat(14, 26);
    Img("Shine", item, "glow", {-50, 40}, {60, 120}).color = Color(1, 1, 1, 0.25f);    // 6
    Img("Sparkle", item, "particle_star", {80, 120}, {40, 40}).color = kit::colors::lemon;  // 7
    Img("Lock", item, "lock", {70, -110}, {100, 100});                               // 8
  }

  // The machine: its panel is the grandparent of its animated object.
  auto& machinePanel = kit::Stretch("MachinePanel", panels);
  auto& machineRoot = kit::Stretch("MachineRoot", machinePanel);
  auto& machine = UI("Machine", machineRoot, {-77, kMachineY}, {620, 260});
  auto& machineAnim = kit::Animate(machine, MachineController());
  machine.AddComponent<AnimationEvents>();
  gp.AnimMiniGames.push_back(&machineAnim);
  Img("Body", machine, "machine_body", {0, -200}, {540, 420});
  Img("BowlBack", machine, "machine_bowl_back", {0, 20}, {640, 284});
  for (int i = 0; i < 8; ++i) {
    // Puffs pile up from the bowl's middle outwards; the last one is a soft glow over them.
    static const float kPuffX[7] = {-150, 150, -80, 90, 0, -40, 40};
    const float size = i < 7 ? 130.0f + 45.0f * i : 520.0f;
    const Vec2 at = i < 7 ? Vec2{kPuffX[i], 40.0f + 12.0f * i} : Vec2{0, 90};
    auto& cotton = Img(N("Cotton", i), machine, i < 7 ? N("cotton_white_", i + 1) : "glow", at, {size, size});
    cotton.transform().SetLocalScale({0, 0, 1});
    gp.CottonImages.push_back(&cotton);
  }
  auto& sugar = Img("Sugar", machine, "sugar", {0, -10}, {300, 150});
  sugar.transform().SetLocalScale({0, 0, 1});
  gp.CottonSpriteSugar = &sugar;
  Img("BowlFront", machine, "machine_bowl_front", {0, -70}, {660, 220});
  auto& jar = UI("Jar", machine, {700, 520}, {220, 275});
  gp.FlavorCream = &Img("FlavorCream", jar, "flavor_cream_1", {0, 0}, {220, 275});
  Img("Glass", jar, "flavor_jar", {0, 0}, {220, 275});
  gp.JarLabel = &Img("Label", jar, "flavor_label_1", {0, 0}, {220, 275});
  gp.JarText = &Img("Text", jar, "flavor_text_1", {0, 0}, {220, 275});
  auto& psFlavor = Sparkles(machine, "PSFlavor", {0, 60}, kit::colors::pink, 18, "particle_dot");
  psFlavor.main.playOnAwake = false;
  psFlavor.main.startSpeed = MinMaxFloat(120, 260);
  psFlavor.shape.shapeType = ParticleShape::Cone;
  psFlavor.shape.angle = 35;
  psFlavor.shape.radius = 180;
  gp.PSFlavor = &psFlavor;
  auto& psHolder = UI("psHolder", machineRoot, {0, -2000}, {10, 10});
  psHolder.SetActive(false);
  gp.psHolder = &psHolder.transform();
  auto& psMagic = Sparkles(psHolder, "PSFlavorMagic", {0, 60}, Color::White(), 24, "particle_star");
  psMagic.main.startColor = MinMaxColor(kit::colors::lavender, kit::colors::sky);
  gp.PSFlavorMagic = &psMagic;
  auto& machineSwitch = kit::Btn("Switch", machine, "machine_switch_off", {250, -280}, {170, 170},
                                 [G] { if (G) G->ButtonMachineOnClicked(); });
  machineSwitch.SetEnabled(false);
  auto& switchCollider = machineSwitch.gameObject().AddComponent<CircleCollider2D>();
  switchCollider.SetRadius(85);  // UI units, like the switch
  switchCollider.SetEnabled(false);
  gp.ButtonMachineOn = &machineSwitch;
  Img("Hand", machine, "hand", {300, -200}, {170, 170}).color = Color(1, 1, 1, 0);

  // The stick and, beside it, the holder of the decorations it parks among.
  auto& stickArea = kit::Stretch("StickArea", canvas);
  auto& stickParent = kit::Stretch("StickParent", stickArea);
  auto& stickObj = UI("StickHolder", stickParent, {380, -700}, {200, 640});
  kit::Rect(stickObj).SetPivot({0.5f, 0});
  auto& stick = stickObj.AddComponent<CottonStick>();
  gp.cottonStick = &stick;
  Img("StickBack", stickObj, "stick_1", {0, 300}, {96, 600}, kBottom);  // child 0
  auto& cottonShape = Img("Cotton", stickObj, "shape_1", {0, 420}, {600, 600}, kBottom);  // child 1
  kit::Rect(cottonShape.gameObject()).SetPivot({0.5f, 0.12f});
  cottonShape.transform().SetLocalScale({0.3f, 0.3f, 1});
  cottonShape.SetEnabled(false);
  stick.CottonShape = &cottonShape;
  auto& target = UI("AddCottonTarget", stickObj, {0, 560}, {10, 10}, kBottom);  // child 2
  stick.AddCottonTarget = &target.transform();
  auto& front = Img("StickFront", stickObj, "stick_1", {0, 300}, {96, 600}, kBottom);  // child 3
  front.type = Image::Type::Filled;
  front.fillMethod = Image::FillMethod::Vertical;
  front.fillOrigin = static_cast<int>(Image::OriginVertical::Bottom);
  front.fillAmount = 0.62f;
  auto& stickCollider = UI("Stick", stickObj, {0, 300}, {96, 600}, kBottom);  // child 4
  stickCollider.AddComponent<BoxCollider2D>().SetSize({96, 600});
  stickCollider.GetComponent<BoxCollider2D>()->SetEnabled(false);
  auto& wisp = Img("AddCottonImage", stickObj, "cotton_white_2", {0, 560}, {230, 230}, kBottom);
  wisp.color = Color(1, 1, 1, 0);
  stick.AddCottonImage = &wisp;
  auto& grip = Img("Grip", stickObj, "", {0, 330}, {340, 720}, kBottom);
  grip.color = Color(1, 1, 1, 0);
  grip.raycastTarget = true;
  Img("Hand", stickObj, "hand", {60, 200}, {170, 170}, kBottom).color = Color(1, 1, 1, 0);
  stick.animCottonStick = &kit::Animate(stickObj, StickController());

  kit::Stretch("DecorationsHolder", stickArea);
  auto& bag = Img("CottonBag", stickArea, "bag_1", {0, -60}, {560, 840});
  auto& bow = Img("Bow", stickArea, "bow_1", {0, -330}, {300, 225});
  auto& finishedBurst = Sparkles(stickArea, "psAddCottonFinished", {0, 0}, kit::colors::lemon, 0, "particle_star");
  finishedBurst.main.loop = false;
  finishedBurst.main.duration = 1.5f;
  finishedBurst.main.startSpeed = MinMaxFloat(250, 600);
  finishedBurst.emission.bursts.push_back({0, 40});
  finishedBurst.shape.radius = 120;
  kit::Rect(finishedBurst.gameObject()).SetAnchoredPosition({0, 192});
  finishedBurst.gameObject().SetActive(false);
  gp.psAddCottonFinished = &finishedBurst;

  // Darkening behind a picked item, and the holder it flies in.
  auto& vignette = kit::StretchImg("Vignete", canvas, "vignette");
  gp.Vignete = &vignette.gameObject().AddComponent<CanvasGroup>();
  gp.SelectedItemHolder = &kit::Stretch("SelectedItemHolder", canvas).AddComponent<CanvasGroup>();

  // The decorating tools; they come alive with the decorating work.
  auto& menu = UI("DecorationsMenu", canvas, {0, -1200}, {1080, 260}, {0.5f, 0});
  Img("Bar", menu, "bottombar", {0, 0}, {1080, 260});
  auto& menuScript = menu.AddComponent<DecorationsMenuScript>();
  menuScript.Background = &background;
  menuScript.CottonBag = &bag;
  menuScript.Bow = &bow;
  {
    auto show = AnimationClip::Create("ShowDecorationsBottom");
    show->Length(0.6f).Curve("", AnimProperty::AnchoredPositionY, {{0, -300}, {0.6f, 130}}, Interp::Smooth);
    auto c = AnimatorController::Create();
    c->AddState("Hidden");
    c->AddState("ShowDecorationsBottom", show);
    c->AddState("ShowDecorationsBottom1", show);
    c->AddState("ShowDecorationsBottom2", show);
    kit::Animate(menu, c);
  }
  gp.decorationsMenu = &menuScript;
  auto& tool = UI("DecorationTransform", canvas, {0, 0}, {200, 200});
  tool.AddComponent<CanvasGroup>().alpha = 0;
  gp.decorationTransform = &tool.AddComponent<DecorationTransform>();

  // The top bar.
  auto& top = UI("TopBar", canvas, {0, -100}, {1080, 200}, {0.5f, 1});
  Img("Bar", top, "topbar", {0, 0}, {1080, 200});
  gp.ButtonHome = &kit::Btn("ButtonHome", top, "btn_home", {-440, 0}, {160, 160}, [G] { if (G) G->btnHomeClicked(); }).gameObject();
  gp.ButtonReplay = &kit::Btn("ButtonReplay", top, "btn_replay", {-260, 0}, {160, 160}, [G] { if (G) G->ButtonReplayClicked(); }).gameObject();
  gp.ButtonBack = &kit::Btn("ButtonBack", top, "btn_back", {260, 0}, {160, 160}, [G] { if (G) G->ButtonBackClicked(); }).gameObject();
  gp.ButtonNext = &kit::Btn("ButtonNext", top, "btn_next", {440, 0}, {160, 160}, [G] { if (G) G->ButtonNextClicked(); }).gameObject();

  kit::InputBlocker(canvas);

  // Sprite lists the picks dress the machine and the stick with.
  for (int i = 1; i <= 7; ++i) {
    gp.WhiteCottonSprites.push_back(kit::Sprite(N("cotton_white_", i)));
    gp.MagicCottonSprites.push_back(kit::Sprite(N("cotton_magic_", i)));
  }
  for (int i = 1; i <= 4; ++i) {
    gp.ShapeSprites.push_back(kit::Sprite(N("shape_", i)));
    gp.ShapeSpritesMagic.push_back(kit::Sprite(N("shape_magic_", i)));
  }

  // Physical outlines of the candy: per shape in the first decorating stage, one for the second.
  auto& outlines = GameObject::Create("Outlines");
  for (int s = 1; s <= 4; ++s)
    gp.shapeEdgeColliders.push_back(&Outline(N("ShapeOutline", s), outlines, ShapeOutline(s), kParkedCottonCentre));
  gp.shapeEdgeColliders.push_back(&Outline("Stage2Outline", outlines,
                                           {{-2.7f, -4.6f}, {2.7f, -4.6f}, {2.7f, 3.9f}, {-2.7f, 3.9f}}, {0, 0}));
}
