#include <algorithm>
#include <cmath>
#include <functional>

#include "content/Flavors.h"
#include "decorating/CaptureCottonStickImg.h"
#include "decorating/Decoration.h"
#include "decorating/DecorationTransform.h"
#include "decorating/DecoratingHint.h"
#include "decorating/DecorationsMenuScript.h"
#include "decorating/PointerEvents.h"
#include "making/AnimationEvents.h"
#include "making/CandyLayout.h"
#include "making/CottonStick.h"
#include "making/Gameplay.h"
#include "making/GameplayChildren.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/PopUpBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

using namespace sc;

namespace {

using kit::Img;
using kit::N;
using kit::UI;

// The scene's behaviours find these children by number: a builder change that moves one is
// caught here.
template <class T>
T& ExpectChildAt(T& part, int index) {
  const Transform& t = part.transform();
  if (t.GetSiblingIndex() != index)
    Log::Error("Gameplay scene: \"" + t.gameObject().name() + "\" is child " + std::to_string(t.GetSiblingIndex()) +
               " of \"" + t.parent()->gameObject().name() + "\", where the code counts on " + std::to_string(index));
  return part;
}

// The stick's parts are placed from its lower end, where its origin is.
constexpr Vec2 kBottom{0.5f, 0};

Color FlavorColor(int n) {
  const auto& f = content::kFlavors[n - 1];
  return Color::FromBytes(f.r, f.g, f.b);
}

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

std::shared_ptr<const AnimatorController> ShelfController() {
  auto arrival = AnimationClip::Create("ShelfArrival");
  arrival->Length(1.0f)
      .Curve("", AnimProperty::CanvasGroupAlpha, {{0, 0}, {0.35f, 1}}, Interp::Linear)
      .Curve("", AnimProperty::AnchoredPositionY, {{0, -700}, {0.7f, 40}, {1.0f, 0}}, Interp::Smooth);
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
  // Then, while the pick is shown and the game takes its time, the chosen item stays alive:
  // it sways, glows and its star twinkles.
  auto chosen = AnimationClip::Create("Chosen");
  chosen->Length(1.6f).Loop()
      .Curve("", AnimProperty::LocalRotationZ, {{0, 0}, {0.4f, 4}, {1.2f, -4}, {1.6f, 0}}, Interp::Smooth)
      .Curve("Glow", AnimProperty::ColorA, {{0, 0.7f}, {0.8f, 1}, {1.6f, 0.7f}}, Interp::Smooth)
      .Curve("Sparkle", AnimProperty::LocalScale, {{0, 1}, {0.4f, 1.5f}, {0.8f, 0.8f}, {1.2f, 1.3f}, {1.6f, 1}}, Interp::Smooth)
      .Curve("Sparkle", AnimProperty::LocalRotationZ, {{0, 0}, {1.6f, 180}}, Interp::Linear);
  auto c = AnimatorController::Create();
  c->AddTrigger(trigger);
  c->AddState("Idle", idle);
  c->AddState("Selected", selected);
  c->AddState("Chosen", chosen);
  c->AddAnyStateTransition("Selected").WhenTrigger(trigger);
  c->AddTransition("Selected", "Chosen").ExitTime(1.0f);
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

std::shared_ptr<const AnimatorController> MachineController(const candy::Layout& layout, Vec2 machineAt) {
  const float s = layout.machineScale;
  const float machineY = machineAt.y;
  const float drop = machine::kDrop * s;
  // Where the jar pours from, and a jar's width past the screen's right edge (canvas units).
  const Vec2 pourAt = machineAt + machine::kJarPouring * s;
  const float offRight = layout.canvas.x / 2 + 160 * s;

  // The machine pops up from below while the chosen jar, still where the child saw it last
  // (the middle of the screen), swoops over the bowl, pours and flies off. The jar is keyed
  // on the screen and carried into the machine's own units.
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

  // The hand presses the switch, the switch gives and springs back, a ring of light goes
  // out: again and again, until the child presses it.
  // The fingertip is at the picture's upper left: pressing, it lands on the switch's middle.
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

  auto running = AnimationClip::Create("Running");
  running->Length(1.2f).Loop();
  for (int i = 0; i < 7; ++i)
    running->Curve(N("Cotton", i), AnimProperty::LocalRotationZ,
                   {{0, 0}, {0.3f, (i % 2 ? 4.0f : -4.0f)}, {0.9f, (i % 2 ? -4.0f : 4.0f)}, {1.2f, 0}}, Interp::Smooth);

  auto finished = AnimationClip::Create("AddCottonFinished");
  finished->Length(2.2f)
      .Curve("", AnimProperty::AnchoredPositionY, {{0.6f, machineY}, {2.2f, machineY - drop}}, Interp::Smooth);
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

// --- the choosing shelves ---------------------------------------------------------------

// A shelf's items in rows, fitted into the room between the top bar and the lower edge: made
// smaller on short screens, spread out (and on tall ones given more rows) where there is room.
struct ShelfGrid {
  int cols;
  float pitchX;  // from one column to the next
  Vec2 cell;     // one item's button
  float minGap, maxGap;  // between rows
  float maxScale;
};
struct ShelfFit {
  float scale = 1;         // of the shelf, about the canvas's middle
  std::vector<Vec2> at;    // each item's place, in the shelf's own units
  Vec2 boardAt, boardSize;
};

ShelfFit FitShelf(const candy::Layout& layout, const ShelfGrid& grid, int count) {
  constexpr float kPad = 40, kBelowTopBar = 30, kAboveEdge = 40, kUsableWidth = 1060;
  const int rows = (count + grid.cols - 1) / grid.cols;
  const float top = layout.canvas.y / 2 - candy::kTopBarHeight - kBelowTopBar;
  const float bottom = -layout.canvas.y / 2 + kAboveEdge;
  const float width = (grid.cols - 1) * grid.pitchX + grid.cell.x;
  const float tightest = rows * grid.cell.y + (rows - 1) * grid.minGap + 2 * kPad;
  ShelfFit fit;
  fit.scale = std::min({grid.maxScale, (top - bottom) / tightest, kUsableWidth / width});
  const float room = (top - bottom) / fit.scale - 2 * kPad;
  const float gap = rows > 1 ? std::clamp((room - rows * grid.cell.y) / (rows - 1), grid.minGap, grid.maxGap) : 0;
  const float height = rows * grid.cell.y + (rows - 1) * gap;
  const float middle = (top + bottom) / 2 / fit.scale;
  for (int i = 0; i < count; ++i) {
    const int col = i % grid.cols, row = i / grid.cols;
    fit.at.push_back({(col - (grid.cols - 1) / 2.0f) * grid.pitchX,
                      middle + height / 2 - grid.cell.y / 2 - row * (grid.cell.y + gap)});
  }
  fit.boardAt = {0, middle};
  fit.boardSize = {std::min(kUsableWidth / fit.scale, width + 2 * kPad), height + 2 * kPad};
  return fit;
}

// A screen at least twice as tall as wide takes the taller grid of a shelf.
ShelfGrid PickGrid(const candy::Layout& layout, const ShelfGrid& usual, const ShelfGrid& tall) {
  return layout.canvas.y >= 2 * layout.canvas.x ? tall : usual;
}

// --- the decorating stage --------------------------------------------------------------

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

DecorationsMenuScript& BuildDecorationsMenu(GameObject& canvas, DecorationTransform& tool) {
  auto& root = kit::Stretch("DecorationsMenu", canvas);
  auto& menu = root.AddComponent<DecorationsMenuScript>();
  Ref<DecorationsMenuScript> M = &menu;
  menu.decorationTransform = &tool;
  menu.buttonOnSprite = kit::Sprite("btn_group_on");
  menu.buttonOffSprite = kit::Sprite("btn_group_off");
  // The strip shows thumbnails (a full background is 1080x1920); a pick loads the picture.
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

  // The strip of items: it slides up from behind the bar.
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

  // Enough item buttons for the largest group; they move between the strip and this pool.
  auto& pool = UI("HiddenButtonsHolder", root, {0, 0}, {140, 140});
  for (int n = 1; n <= 24; ++n) {
    auto& button = kit::Btn(N("ItemButton", n), pool, "item_slot", {0, 0}, {140, 140}, nullptr);
    ExpectChildAt(Img("Icon", button.gameObject(), "", {0, 3}, {118, 118}), DecorationsMenuScript::kButtonIcon);
    ExpectChildAt(Img("Lock", button.gameObject(), "lock", {42, -42}, {66, 66}), DecorationsMenuScript::kButtonLock);
  }
  pool.SetActive(false);
  menu.HiddenButtonsHolder = &pool.transform();

  // The bar with the group buttons: stickers in the first stage, the rest in the second.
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

  // The template of every sticker and toy: it rests here, inactive.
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

  kit::Animate(root, DecorationsMenuController());
  return menu;
}

// --- the parts of the making scene, in the order they are built -------------------------

// The shape, stick and flavour shelves, in AnimMiniGames' first three places.
void BuildShapeShelf(GameObject& panels, Gameplay& gp, const candy::Layout& layout) {
  Ref<Gameplay> G = &gp;
  // Shapes: the shelf's child n is shape button n; child 0 the sparkles that follow the pick.
  auto& shapePanel = kit::Stretch("ShapePanel", panels);
  auto& shapeShelf = kit::Stretch("ShapeShelf", shapePanel);
  gp.AnimMiniGames.push_back(&kit::Animate(shapeShelf, ShapeShelfController()));
  auto& sparkles = Sparkles(shapeShelf, "ParticlesSelectShape", {0, 0}, kit::colors::lemon, 30);
  sparkles.gameObject().SetActive(false);
  gp.ParticlesSelectShape = &sparkles;
  const ShelfGrid shapeGrid = PickGrid(layout, {2, 500, {440, 440}, 120, 240, 1.0f}, {2, 500, {440, 440}, 120, 420, 1.1f});
  const ShelfFit shapes = FitShelf(layout, shapeGrid, 4);
  shapeShelf.transform().SetLocalScale({shapes.scale, shapes.scale, 1});
  const Color shapeTile[4] = {kit::colors::pink, kit::colors::sky, kit::colors::lemon, kit::colors::mint};
  for (int n = 1; n <= 4; ++n) {
    auto& button = kit::Btn(N("ShapeButton", n), shapeShelf, "item_slot", shapes.at[n - 1], {440, 440},
                            [G, n] { if (G) G->ButtonChooseShapeClicked(n); });
    button.targetGraphic->color = shapeTile[n - 1];
    auto& holder = UI("ShapeHolder1", button.gameObject(), {0, 0}, {380, 380});
    Img("ShapeIcon", holder, N("shape_icon_", n), {0, 0}, {380, 380});
  }
}

// A shelf of 12 item buttons that slides in: child 0 its board, then "<button>1" to
// "<button>12", each holding one animated "Item" that `dress` fills. Its animator goes to
// AnimMiniGames.
void BuildItemShelf(GameObject& shelf, const char* button, Vec2 size, const ShelfGrid& grid, const char* trigger,
                    Gameplay& gp, const candy::Layout& layout, std::function<void(Gameplay&, int)> click,
                    const std::function<void(GameObject& item, int n)>& dress) {
  Ref<Gameplay> G = &gp;
  shelf.AddComponent<CanvasGroup>().alpha = 0;
  auto& shelfAnim = kit::Animate(shelf, ShelfController());
  shelfAnim.SetEnabled(false);
  gp.AnimMiniGames.push_back(&shelfAnim);
  const ShelfFit fit = FitShelf(layout, grid, 12);
  shelf.transform().SetLocalScale({fit.scale, fit.scale, 1});
  kit::Img("Board", shelf, "white", fit.boardAt, fit.boardSize).color = Color(1, 1, 1, 0.35f);
  auto itemController = ItemController(trigger);
  for (int n = 1; n <= 12; ++n) {
    auto& b = kit::Btn(N(button, n), shelf, "", fit.at[n - 1], size, [G, n, click] { if (G) click(*G, n); });
    b.targetGraphic->color = Color(1, 1, 1, 0);
    auto& item = ExpectChildAt(UI("Item", b.gameObject(), {0, 0}, size), gameplay_children::kItem);
    kit::Animate(item, itemController);
    dress(item, n);
  }
}

void BuildStickShelf(GameObject& panels, Gameplay& gp, const candy::Layout& layout) {
  auto& stickPanel = kit::Stretch("StickPanel", panels);
  // Two rows of six, or on a tall screen three rows of four.
  const ShelfGrid grid = PickGrid(layout, {6, 180, {176, 640}, 50, 300, 1.0f}, {4, 260, {176, 640}, 50, 200, 1.0f});
  BuildItemShelf(kit::Stretch("StickShelf", stickPanel), "StickButton", {176, 640}, grid, "tStickSelected", gp, layout,
                 &Gameplay::ButtonChooseStickClicked, [](GameObject& item, int n) {
    Img("Glow", item, "glow", {0, 0}, {260, 700}).color = Color(1, 0.95f, 0.6f, 0);
    Img("Slot", item, "item_slot", {0, -250}, {150, 150}).color = Color(1, 1, 1, 0.8f);
    Img("Shadow", item, "white", {0, -300}, {90, 18}).color = Color(0.42f, 0.23f, 0.48f, 0.15f);
    Img("Sparkle", item, "particle_star", {40, 250}, {40, 40}).color = kit::colors::lemon;
    ExpectChildAt(Img("StickImage", item, N("stick_", n), {0, 10}, {96, 600}), gameplay_children::kStickImage);
    ExpectChildAt(Img("Lock", item, "lock", {0, -250}, {110, 110}), gameplay_children::kStickLock);
  });
}

// The jars with their cream, label, lettering and particles.
void BuildFlavorShelf(GameObject& panels, Gameplay& gp, const candy::Layout& layout) {
  auto& flavorPanel = kit::Stretch("FlavorPanel", panels);
  flavorPanel.AddComponent<CanvasGroup>();
  kit::Animate(flavorPanel, FlavorPanelController());
  // Three rows of four jars, or on a tall screen four rows of three, larger.
  const ShelfGrid grid = PickGrid(layout, {4, 250, {240, 300}, 100, 240, 1.0f}, {3, 320, {240, 300}, 100, 240, 1.2f});
  BuildItemShelf(kit::Stretch("FlavorShelf", flavorPanel), "FlavorButton", {240, 300}, grid, "tFlavorSelected", gp, layout,
                 &Gameplay::ButtonChooseFlavorClicked, [](GameObject& item, int n) {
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
    ExpectChildAt(Img("Lock", item, "lock", {70, -110}, {100, 100}), gameplay_children::kFlavorLock);
  });
}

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

struct StickParts {
  GameObject& area;  ///< "StickArea": the stick's parent, then the candy's holder
  Image& cotton;     ///< the cotton on the stick, which the candy's outlines hang on
};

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

struct CandyHolder {
  GameObject& decorations;
  Image& bag;
  Image& bow;
  GameObject& toys;
};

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

void BuildTopBar(GameObject& canvas, Gameplay& gp) {
  Ref<Gameplay> G = &gp;
  // The top bar.
  auto& top = UI("TopBar", canvas, {0, -candy::kTopBarHeight / 2}, {1080, candy::kTopBarHeight}, {0.5f, 1});
  Img("Bar", top, "topbar", {0, 0}, {1080, candy::kTopBarHeight});
  gp.ButtonHome = &kit::Btn("ButtonHome", top, "btn_home", {-440, 0}, {160, 160}, [G] { if (G) G->btnHomeClicked(); }).gameObject();
  gp.ButtonReplay = &kit::Btn("ButtonReplay", top, "btn_replay", {-260, 0}, {160, 160}, [G] { if (G) G->ButtonReplayClicked(); }).gameObject();
  gp.ButtonBack = &kit::Btn("ButtonBack", top, "btn_back", {260, 0}, {160, 160}, [G] { if (G) G->ButtonBackClicked(); }).gameObject();
  gp.ButtonNext = &kit::Btn("ButtonNext", top, "btn_next", {440, 0}, {160, 160}, [G] { if (G) G->ButtonNextClicked(); }).gameObject();
}

// The sprite lists the picks dress the machine and the stick with.
void FillSprites(Gameplay& gp) {
  for (int i = 1; i <= 7; ++i) {
    gp.WhiteCottonSprites.push_back(kit::Sprite(N("cotton_white_", i)));
    gp.MagicCottonSprites.push_back(kit::Sprite(N("cotton_magic_", i)));
  }
  for (int i = 1; i <= 4; ++i) {
    gp.ShapeSprites.push_back(kit::Sprite(N("shape_", i)));
    gp.ShapeSpritesMagic.push_back(kit::Sprite(N("shape_magic_", i)));
  }
}

void BuildOutlines(Image& cotton, GameObject& canvas, Gameplay& gp, const candy::Layout& layout) {
  // Physical outlines of the candy: per shape in the first decorating stage, one for the second.
  // They hang on the cotton itself (in its UI units), so they fit it on every screen shape.
  constexpr float kUiPerOutlineUnit = 600.0f / 3.125f;  // the outlines are drawn for a 3.125-wide ball
  const Vec2 centre{0, 600.0f * (0.5f - 0.12f)};         // the ball's middle above its pivot
  for (int s = 1; s <= 4; ++s) {
    std::vector<Vec2> pts = ShapeOutline(s);
    for (Vec2& p : pts) p = p * kUiPerOutlineUnit;
    gp.shapeEdgeColliders.push_back(&Outline(N("ShapeOutline", s), cotton.gameObject(), std::move(pts), centre));
  }
  // The second stage keeps toys on the screen, between the top bar and the menu.
  const float halfW = 540.0f - 22.0f;
  const float halfH = layout.canvas.y / 2;
  gp.shapeEdgeColliders.push_back(&Outline(
      "Stage2Outline", canvas, {{-halfW, -halfH + 77}, {halfW, -halfH + 77}, {halfW, halfH - 211}, {-halfW, halfH - 211}},
      {0, 0}));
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

}  // namespace

void BuildGameplay() {
  auto& cam = kit::MainCamera(kit::colors::cream);
  auto& gp = cam.gameObject().AddComponent<Gameplay>();
  auto& capture = cam.gameObject().AddComponent<CaptureCottonStickImg>();

  auto& mainCanvas = kit::MakeCanvas("Canvas", cam);
  auto& canvas = mainCanvas.gameObject();
  auto& background = kit::BackdropImg("Background", canvas, "gameplay_bg");
  const candy::Layout layout = candy::Layout::ForNewScene();

  auto& panels = kit::Stretch("Panels", canvas);
  BuildShapeShelf(panels, gp, layout);
  BuildStickShelf(panels, gp, layout);
  BuildFlavorShelf(panels, gp, layout);
  BuildMachine(panels, gp, layout);
  // The stick and, beside it, the holder of the decorations it parks among.
  const StickParts stick = BuildStick(canvas, gp, layout);
  const CandyHolder candy = BuildCandyHolder(stick.area, gp, layout);

  // Darkening behind a picked item, and the holder it flies in.
  auto& vignette = kit::StretchImg("Vignete", canvas, "vignette");
  gp.Vignete = &vignette.gameObject().AddComponent<CanvasGroup>();
  gp.SelectedItemHolder = &kit::Stretch("SelectedItemHolder", canvas).AddComponent<CanvasGroup>();

  BuildDecorating(canvas, background, candy, gp);
  BuildTopBar(canvas, gp);
  DecoratingHint::Create(canvas, *gp.decorationsMenu, *gp.ButtonNext,
                         [G = Ref<Gameplay>(&gp)] { return G && (G->GamePhase == 10 || G->GamePhase == 11); });

  // Every locked item is in this scene, so the video's failure dialog must be here too.
  popup::AddMenusWithMessage(canvas);
  kit::InputBlocker(canvas);

  FillSprites(gp);
  BuildOutlines(stick.cotton, canvas, gp, layout);
  BuildCaptureRig(cam, capture, mainCanvas, candy.decorations, layout);
}
