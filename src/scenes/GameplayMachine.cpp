#include <algorithm>
#include <cmath>
#include <functional>

#include "making/AnimationEvents.h"
#include "making/CottonStick.h"
#include "making/Gameplay.h"
#include "making/GameplayChildren.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "scenes/GameplayParts.h"

using namespace sc;

namespace gameplay_parts {
namespace {

// The stick's parts are placed from its lower end, where its origin is.
constexpr Vec2 kBottom{0.5f, 0};

// The machine, in its own design units (a 9:16 screen's UI units): its origin is the middle of
// its bowl, and it keeps its world size on every screen shape.
namespace machine {
// Below the bowl the body stands on its wheels, clear of the screen's lower edge.
constexpr Vec2 kBodyAt{0, -180}, kBodySize{500, 390};
// The switch sits at the bowl's lower right, high enough to stay a fingertip clear of the lower
// edge on a 3:4 screen, where the machine's world units are the fewest UI units.
constexpr Vec2 kSwitchAt{300, -150};
constexpr float kSwitchSize = 170;
constexpr Vec2 kHandAt{350, -230};
// The jar pours from here, above the bowl, and comes from and goes to beyond the right edge.
constexpr Vec2 kJarPouring{140, 330};
constexpr float kJarInY = 520;
// A drop that takes the whole machine below the screen.
constexpr float kDrop = 1100;
}  // namespace machine

// A curve that follows `f` over [0, length], sampled finely enough to read as smooth motion.
AnimationCurve Sampled(float length, const std::function<float(float)>& f) {
  constexpr float kStep = 1.0f / 30;
  std::vector<Keyframe> keys;
  const int n = std::max(1, static_cast<int>(std::ceil(length / kStep)));
  for (int i = 0; i <= n; ++i) {
    const float t = length * static_cast<float>(i) / static_cast<float>(n);
    keys.push_back({t, f(t)});
  }
  return AnimationCurve(std::move(keys), Interp::Linear);
}

// 0 before t0, 1 after t1, eased in and out between.
float Ease(float t, float t0, float t1) {
  const float u = std::clamp((t - t0) / (t1 - t0), 0.0f, 1.0f);
  return u * u * (3 - 2 * u);
}

// The machine pops up from below while the chosen jar, still where the child saw it last
// (the middle of the screen), swoops over the bowl, pours and flies off. The jar is keyed
// on the screen and carried into the machine's own units.
std::shared_ptr<AnimationClip> ArrivalClip(const candy::Layout& layout, Vec2 machineAt) {
  const float s = layout.machineScale;
  const float machineY = machineAt.y;
  const float drop = machine::kDrop * s;
  // Where the jar pours from, and a jar's width past the screen's right edge (canvas units).
  const Vec2 pourAt = machineAt + machine::kJarPouring * s;
  const float offRight = layout.canvas.x / 2 + 160 * s;

  constexpr float kArrival = 2.4f;
  const AnimationCurve rise({{0, machineY - drop}, {0.55f, machineY + 30 * s}, {0.7f, machineY}}, Interp::Smooth);
  auto jarOnScreen = [=](float t) {
    const Vec2 mid{0, 0};
    Vec2 at = mid + (pourAt - mid) * Ease(t, 0.25f, 0.95f);
    at.y += 40 * s * std::sin(3.1415927f * Ease(t, 0.25f, 0.95f));  // a little arc on the way
    return at + (Vec2{offRight, pourAt.y + 120 * s} - pourAt) * Ease(t, 1.95f, 2.35f);
  };
  auto arrival = AnimationClip::Create("GameplayArrivalAnimation");
  arrival->Length(kArrival)
      .Curve("", AnimProperty::AnchoredPositionY, rise)
      .Curve("Jar", AnimProperty::AnchoredPositionX,
             Sampled(kArrival, [=](float t) { return (jarOnScreen(t).x - machineAt.x) / s; }))
      .Curve("Jar", AnimProperty::AnchoredPositionY,
             Sampled(kArrival, [=](float t) { return (jarOnScreen(t).y - rise.Evaluate(t)) / s; }))
      .Curve("Jar", AnimProperty::LocalScale, {{0, 1}, {0.15f, 1.1f}, {0.35f, 1}}, Interp::Smooth)
      .Curve("Jar", AnimProperty::LocalRotationZ, {{0, 0}, {0.95f, 0}, {1.2f, 115}, {1.75f, 115}, {1.95f, 0}},
             Interp::Smooth)
      .Curve("Sugar", AnimProperty::LocalScale, {{0, 0}, {1.2f, 0}, {1.9f, 1}}, Interp::Smooth)
      .Curve("Switch", AnimProperty::LocalScale, {{0, 1}}, Interp::Step)
      .Curve("SwitchHalo", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
      .Curve("Hand", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
      .Event(1.15f, "StartParticles")
      .Event(2.35f, "InsertFlavorAnimationFinished");
  for (int i = 0; i < 8; ++i) arrival->Curve(N("Cotton", i), AnimProperty::LocalScale, {{0, 0}}, Interp::Step);
  return arrival;
}

// The hand presses the switch, the switch gives and springs back, a ring of light goes
// out: again and again, until the child presses it.
// The fingertip is at the picture's upper left: pressing, it lands on the switch's middle.
std::shared_ptr<AnimationClip> SwitchHintClip() {
  const Vec2 press = machine::kHandAt + Vec2{-22, 28}, lifted = press + Vec2{30, -45};
  auto tutorial = AnimationClip::Create("MachineTutorial");
  tutorial->Length(1.3f).Loop()
      .Curve("Hand", AnimProperty::ColorA, {{0, 1}}, Interp::Step)
      .Curve("Hand", AnimProperty::AnchoredPositionX, {{0, lifted.x}, {0.35f, press.x}, {0.6f, press.x}, {1.3f, lifted.x}},
             Interp::Smooth)
      .Curve("Hand", AnimProperty::AnchoredPositionY, {{0, lifted.y}, {0.35f, press.y}, {0.6f, press.y}, {1.3f, lifted.y}},
             Interp::Smooth)
      .Curve("Switch", AnimProperty::LocalScale, {{0, 1}, {0.35f, 1}, {0.45f, 0.86f}, {0.65f, 1.2f}, {0.9f, 1}, {1.3f, 1}},
             Interp::Smooth)
      .Curve("SwitchHalo", AnimProperty::ColorA, {{0, 0}, {0.45f, 0}, {0.6f, 0.9f}, {1.2f, 0}}, Interp::Linear)
      .Curve("SwitchHalo", AnimProperty::LocalScale, {{0, 0.6f}, {0.45f, 0.6f}, {1.2f, 1.5f}}, Interp::Linear);
  return tutorial;
}

// Switched on: the switch clicks, the body shakes, the sugar goes and the puffs grow one by one.
std::shared_ptr<AnimationClip> ScaleUpClip() {
  auto scaleUp = AnimationClip::Create("ScaleUp");
  scaleUp->Length(2.6f)
      .Curve("Switch", AnimProperty::LocalScale, {{0, 1}, {0.12f, 0.82f}, {0.3f, 1.05f}, {0.45f, 1}}, Interp::Smooth)
      .Sprites("Switch", {{0, kit::Sprite("machine_switch_on")}})
      .Curve("Hand", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
      .Curve("SwitchHalo", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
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
  return scaleUp;
}

// While it runs, the puffs sway.
std::shared_ptr<AnimationClip> RunningClip() {
  auto running = AnimationClip::Create("Running");
  running->Length(1.2f).Loop();
  for (int i = 0; i < 7; ++i)
    running->Curve(N("Cotton", i), AnimProperty::LocalRotationZ,
                   {{0, 0}, {0.3f, (i % 2 ? 4.0f : -4.0f)}, {0.9f, (i % 2 ? -4.0f : 4.0f)}, {1.2f, 0}}, Interp::Smooth);
  return running;
}

// The cotton taken, the puffs go and the machine sinks below the screen.
std::shared_ptr<AnimationClip> LeavingClip(float machineY, float drop) {
  auto finished = AnimationClip::Create("AddCottonFinished");
  finished->Length(2.2f)
      .Curve("", AnimProperty::AnchoredPositionY, {{0.6f, machineY}, {2.2f, machineY - drop}}, Interp::Smooth);
  for (int i = 0; i < 8; ++i)
    finished->Curve(N("Cotton", i), AnimProperty::LocalScale, {{0, 1}, {0.6f, 0}}, Interp::Smooth);
  return finished;
}

std::shared_ptr<const AnimatorController> MachineController(const candy::Layout& layout, Vec2 machineAt) {
  const float machineY = machineAt.y;
  const float drop = machine::kDrop * layout.machineScale;
  auto arrival = ArrivalClip(layout, machineAt);
  auto tutorial = SwitchHintClip();
  auto scaleUp = ScaleUpClip();
  auto running = RunningClip();
  auto finished = LeavingClip(machineY, drop);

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

// Where the stick's hint takes it: from where it waits into the bowl, round the bowl, back.
struct StickHintPath {
  Vec2 rest;    // the stick's lower end where it waits (canvas units)
  Vec2 bowl;    // the stick's lower end with its gathering point in the middle of the bowl
  Vec2 radius;  // of the stirring circles, canvas units
};

std::shared_ptr<const AnimatorController> StickController(const StickHintPath& path) {
  auto idle = AnimationClip::Create("Default");
  idle->Length(0.1f)
      .Curve("AddCottonImage", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
      .Curve("Hand", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
      .Curve("Hand", AnimProperty::LocalScale, {{0, 1}}, Interp::Step)
      .Curve("StickBack", AnimProperty::LocalRotationZ, {{0, 0}}, Interp::Step)
      .Curve("StickFront", AnimProperty::LocalRotationZ, {{0, 0}}, Interp::Step);

  // The gesture to learn: a hand takes the stick, pulls it down into the bowl, stirs round
  // twice (a wisp of cotton shows) and puts it back. One pass, then the stick rests until the
  // stick calls for the hint again.
  constexpr float kHint = 4.4f;
  constexpr float kDown0 = 0.55f, kDown1 = 1.35f, kStir1 = 3.35f, kBack1 = 4.0f;
  constexpr float kTwoTurns = 4 * 3.1415927f;
  auto stickAt = [=](float t) {
    const float turn = kTwoTurns * std::clamp((t - kDown1) / (kStir1 - kDown1), 0.0f, 1.0f);
    const Vec2 circling = path.bowl + Vec2{path.radius.x * std::cos(turn), path.radius.y * std::sin(turn)};
    if (t < kDown1) return path.rest + (circling - path.rest) * Ease(t, kDown0, kDown1);
    return circling + (path.rest - circling) * Ease(t, kStir1, kBack1);
  };
  auto tutorial = AnimationClip::Create("tutorial");
  tutorial->Length(kHint)
      .Curve("", AnimProperty::AnchoredPositionX, Sampled(kHint, [=](float t) { return stickAt(t).x; }))
      .Curve("", AnimProperty::AnchoredPositionY, Sampled(kHint, [=](float t) { return stickAt(t).y; }))
      .Curve("Hand", AnimProperty::ColorA, {{0, 0}, {0.3f, 1}, {3.8f, 1}, {4.1f, 0}}, Interp::Linear)
      .Curve("Hand", AnimProperty::LocalScale, {{0, 1.1f}, {0.35f, 1.1f}, {0.55f, 0.88f}, {kStir1, 0.88f}, {kBack1, 1.1f}},
             Interp::Smooth)
      .Curve("AddCottonImage", AnimProperty::ColorA, {{0, 0}, {kDown1, 0}, {kDown1 + 0.3f, 0.6f}, {kStir1, 0.6f}, {kStir1 + 0.2f, 0}},
             Interp::Linear)
      .Curve("AddCottonImage", AnimProperty::LocalRotationZ, {{0, 0}, {kDown1, 0}, {kStir1, -720}}, Interp::Linear)
      .Curve("StickBack", AnimProperty::LocalRotationZ, {{0, 0}}, Interp::Step)
      .Curve("StickFront", AnimProperty::LocalRotationZ, {{0, 0}}, Interp::Step)
      .Event(kHint, "TutorialCottonStickAnimationFinished");
  auto gathering = AnimationClip::Create("Gathering");
  gathering->Length(0.8f).Loop()
      .Curve("AddCottonImage", AnimProperty::ColorA, {{0, 0.9f}}, Interp::Step)
      .Curve("AddCottonImage", AnimProperty::LocalRotationZ, {{0, 0}, {0.8f, -360}}, Interp::Linear)
      .Curve("AddCottonImage", AnimProperty::LocalScale, {{0, 0.9f}, {0.4f, 1.1f}, {0.8f, 0.9f}}, Interp::Smooth);
  // Done: the cotton puffs up, and once parked the candy sways, pleased with itself, while
  // the machine leaves and the menu is on its way.
  auto done = AnimationClip::Create("AddCottonFinished");
  done->Length(4.5f)
      .Curve("AddCottonImage", AnimProperty::ColorA, {{0, 0.9f}, {0.3f, 0}}, Interp::Linear)
      .Curve("Hand", AnimProperty::ColorA, {{0, 0}}, Interp::Step)
      .Curve("Cotton", AnimProperty::LocalScale,
             {{0, 1}, {0.18f, 1.12f}, {0.36f, 0.96f}, {0.5f, 1}, {3.0f, 1}, {3.5f, 1.05f}, {4.0f, 0.99f}, {4.4f, 1}},
             Interp::Smooth)
      .Curve("", AnimProperty::LocalRotationZ,
             {{0, 0}, {1.1f, 0}, {1.4f, -6}, {1.8f, 5}, {2.2f, -3}, {2.6f, 2}, {3.0f, 0}, {3.6f, 2}, {4.2f, -1}, {4.5f, 0}},
             Interp::Smooth)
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
  c->AddTransition("tutorial", "Default").ExitTime(1.0f);
  return c;
}

}  // namespace

// The cotton machine with its puffs, sugar, jar, sparkles and switch; AnimMiniGames' fourth.
void BuildMachine(GameObject& panels, Gameplay& gp, const candy::Layout& layout) {
  Ref<Gameplay> G = &gp;
  // The machine: its panel is the grandparent of its animated object.
  auto& machinePanel = kit::Stretch("MachinePanel", panels);
  auto& machineRoot = kit::Stretch("MachineRoot", machinePanel);
  // Placed and sized in world units: its bowl on the stick's follow box on every screen shape.
  const Vec2 machineAt = layout.UiOf(candy::kBowlCentre);
  auto& machine = UI("Machine", machineRoot, machineAt, {620, 260});
  machine.transform().SetLocalScale({layout.machineScale, layout.machineScale, 1});
  auto& machineAnim = kit::Animate(machine, MachineController(layout, machineAt));
  machine.AddComponent<AnimationEvents>();
  gp.AnimMiniGames.push_back(&machineAnim);
  Img("Body", machine, "machine_body", machine::kBodyAt, machine::kBodySize);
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
  // The machine's events start the first particle system below it: the flavour's, so it
  // comes before the jar and the jar's own sparkles.
  auto& psFlavor = Sparkles(machine, "PSFlavor", {0, 60}, kit::colors::pink, 18, "particle_dot");
  psFlavor.main.playOnAwake = false;
  psFlavor.main.startSpeed = MinMaxFloat(120, 260);
  psFlavor.shape.shapeType = ParticleShape::Cone;
  psFlavor.shape.angle = 35;
  psFlavor.shape.radius = 180;
  gp.PSFlavor = &psFlavor;
  auto& jar = UI("Jar", machine, {machine::kJarPouring.x + 560, machine::kJarInY}, {220, 275});
  gp.FlavorCream = &Img("FlavorCream", jar, "flavor_cream_1", {0, 0}, {220, 275});
  Img("Glass", jar, "flavor_jar", {0, 0}, {220, 275});
  gp.JarLabel = &Img("Label", jar, "flavor_label_1", {0, 0}, {220, 275});
  gp.JarText = &Img("Text", jar, "flavor_text_1", {0, 0}, {220, 275});
  // The chosen jar keeps sparkling while it waits and pours.
  auto& jarSparkles = Sparkles(jar, "JarSparkles", {0, 20}, kit::colors::lemon, 20);
  jarSparkles.main.startColor = MinMaxColor(kit::colors::bubblegum, kit::colors::lemon);
  jarSparkles.main.startSize = MinMaxFloat(36, 64);
  jarSparkles.main.startSpeed = MinMaxFloat(50, 130);
  jarSparkles.shape.radius = 130;
  jarSparkles.emission.bursts.push_back({0, 14});  // as the holder's jar fades, this one takes over
  auto& psHolder = UI("psHolder", machineRoot, {0, -2000}, {10, 10});
  psHolder.SetActive(false);
  gp.psHolder = &psHolder.transform();
  // The magic flavour's sparkles go with its jar, from the jar's mouth, and trickle down as
  // the jar pours.
  auto& psMagic = Sparkles(psHolder, "PSFlavorMagic", {0, 90}, Color::White(), 36, "particle_star");
  psMagic.main.startColor = MinMaxColor(kit::colors::lavender, kit::colors::sky);
  psMagic.main.gravity = 380;
  gp.PSFlavorMagic = &psMagic;
  // A ring of light the switch's hint sends out; drawn under the switch.
  Img("SwitchHalo", machine, "glow", machine::kSwitchAt, {machine::kSwitchSize * 1.8f, machine::kSwitchSize * 1.8f}).color =
      Color(1, 1, 1, 0);
  auto& machineSwitch = kit::Btn("Switch", machine, "machine_switch_off", machine::kSwitchAt,
                                 {machine::kSwitchSize, machine::kSwitchSize}, [G] { if (G) G->ButtonMachineOnClicked(); });
  machineSwitch.SetEnabled(false);
  auto& switchCollider = machineSwitch.gameObject().AddComponent<CircleCollider2D>();
  switchCollider.SetRadius(machine::kSwitchSize / 2);  // the machine's units, like the switch
  switchCollider.SetEnabled(false);
  gp.ButtonMachineOn = &machineSwitch;
  Img("Hand", machine, "hand", machine::kHandAt, {170, 170}).color = Color(1, 1, 1, 0);
}

// The cotton stick, unseen until the machine brings it.
StickParts BuildStick(GameObject& canvas, Gameplay& gp, const candy::Layout& layout) {
  auto& stickArea = kit::Stretch("StickArea", canvas);
  auto& stickParent = kit::Stretch("StickParent", stickArea);
  // It waits at the machine's right, inside the screen, and is sized as the candy it becomes.
  const Vec2 stickWaits{std::min(1.98f, layout.halfWidth - 0.55f), -3.65f};
  auto& stickObj = UI("StickHolder", stickParent, layout.UiOf(stickWaits), {200, 640});
  kit::Rect(stickObj).SetPivot({0.5f, 0});
  stickObj.transform().SetLocalScale({layout.candyScale, layout.candyScale, 1});
  auto& stick = stickObj.AddComponent<CottonStick>();
  gp.cottonStick = &stick;
  const Vec2 stickAt{0, candy::kStickSize.y / 2};
  ExpectChildAt(Img("StickBack", stickObj, "stick_1", stickAt, candy::kStickSize, kBottom), gameplay_children::kStickBack);
  auto& cottonShape = Img("Cotton", stickObj, "shape_1", {0, candy::kCottonPivotAboveStick},
                          {candy::kCottonSize, candy::kCottonSize}, kBottom);  // child 1
  kit::Rect(cottonShape.gameObject()).SetPivot({0.5f, candy::kCottonPivotY});
  cottonShape.transform().SetLocalScale({0.3f, 0.3f, 1});
  cottonShape.SetEnabled(false);
  stick.CottonShape = &cottonShape;
  auto& target = UI("AddCottonTarget", stickObj, {0, candy::kGatherPointAboveStick}, {10, 10}, kBottom);  // 2
  stick.AddCottonTarget = &target.transform();
  auto& front = ExpectChildAt(Img("StickFront", stickObj, "stick_1", stickAt, candy::kStickSize, kBottom),
                              gameplay_children::kStickFront);
  front.type = Image::Type::Filled;
  front.fillMethod = Image::FillMethod::Vertical;
  front.fillOrigin = static_cast<int>(Image::OriginVertical::Bottom);
  front.fillAmount = 0.62f;
  auto& stickCollider = UI("Stick", stickObj, stickAt, candy::kStickSize, kBottom);  // child 4
  stickCollider.AddComponent<BoxCollider2D>().SetSize(candy::kStickSize);
  stickCollider.GetComponent<BoxCollider2D>()->SetEnabled(false);
  auto& wisp =
      Img("AddCottonImage", stickObj, "cotton_white_2", {0, candy::kGatherPointAboveStick}, {230, 230}, kBottom);
  wisp.color = Color(1, 1, 1, 0);
  stick.AddCottonImage = &wisp;
  auto& grip = Img("Grip", stickObj, "", {0, 330}, {340, 720}, kBottom);
  grip.color = Color(1, 1, 1, 0);
  grip.raycastTarget = true;
  // The hint's hand holds the stick high, where it shows above the machine in the bowl.
  Img("Hand", stickObj, "hand", {62, 330}, {180, 180}, kBottom).color = Color(1, 1, 1, 0);
  const float gatherAbove = candy::kGatherPointAboveStick * layout.candyScale;
  const StickHintPath hint{layout.UiOf(stickWaits), layout.UiOf(candy::kBowlCentre) - Vec2{0, gatherAbove},
                           layout.UiOf({0.85f, 0.25f})};
  stick.animCottonStick = &kit::Animate(stickObj, StickController(hint));
  // Unseen until the machine brings it: never a bare stick on the stage while the curtain opens.
  stickObj.SetActive(false);
  return {stickArea, cottonShape};
}

}  // namespace gameplay_parts
