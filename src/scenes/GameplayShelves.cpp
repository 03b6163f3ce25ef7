/*
 * Builds the three shelves the player picks from: shapes, sticks and flavours. On each one
 * PickGrid chooses a grid, FitShelf turns it into a scale and a list of places, and buttons made
 * at those places send their 1-based number to Gameplay. Sticks and flavours share BuildItemShelf,
 * while the four shapes, with an arrival of their own, are laid out directly. Each shelf pushes
 * its arrival animator onto gp.AnimMiniGames, so the builders must run in the order shape, stick,
 * flavour. Animation curves find children by name and other code finds them by sibling index, so
 * both names and creation order matter.
 */
#include <algorithm>
#include <functional>

#include "content/Flavors.h"
#include "making/Gameplay.h"
#include "making/GameplayChildren.h"
#include "platform/fx/ParticleSystem.h"
#include "scenes/GameplayParts.h"

using namespace sc;

namespace gameplay_parts {
namespace {

// n counts from 1 like the buttons, so flavour 1 reads entry 0; passing 0 would read before the
// table.
Color FlavorColor(int n) {
  const auto& f = content::kFlavors[n - 1];
  return Color::FromBytes(f.r, f.g, f.b);
}

std::shared_ptr<const AnimatorController> ShapeShelfController() {
  auto arrival = AnimationClip::Create("ChooseShapeScreenArrival");
  arrival->Length(1.4f);
  // Each button starts 0.12 s after the one before. Button 4 waits until 0.36 s, overshoots to
  // 1.12 at 0.81 s and settles at 1.06 s, inside the clip's 1.4 s; more buttons or a longer delay
  // would need a longer clip.
  for (int n = 1; n <= 4; ++n) {
    const float t0 = 0.12f * (n - 1);
    arrival->Curve(N("ShapeButton", n), AnimProperty::LocalScale,
                   {{0, 0}, {t0, 0}, {t0 + 0.45f, 1.12f}, {t0 + 0.7f, 1.0f}}, Interp::Smooth);
  }
  auto c = AnimatorController::Create();
  c->AddState("ChooseShapeScreenArrival", arrival);
  return c;
}

// The slide ends at y = 0, so a shelf can't be placed by its own anchored position. That is why
// FitShelf puts the vertical offset into the items and the board instead.
std::shared_ptr<const AnimatorController> ShelfController() {
  auto arrival = AnimationClip::Create("ShelfArrival");
  arrival->Length(1.0f)
      .Curve("", AnimProperty::CanvasGroupAlpha, {{0, 0}, {0.35f, 1}}, Interp::Linear)
      .Curve("", AnimProperty::AnchoredPositionY, {{0, -700}, {0.7f, 40}, {1.0f, 0}}, Interp::Smooth);
  auto c = AnimatorController::Create();
  c->AddState("ShelfArrival", arrival);
  return c;
}

// The caller's item must have children named "Glow" and "Sparkle" for these curves to move. Only
// the trigger's name differs between the shelves.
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
  // Chosen starts with the rotation of 0 and the glow of 0.7 that Selected ends on, so the
  // handover doesn't jump; change those end values together.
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
  // Starting from any state lets a pick play whether the item is idle or already swaying. No
  // transition leads back to Idle.
  c->AddAnyStateTransition("Selected").WhenTrigger(trigger);
  c->AddTransition("Selected", "Chosen").ExitTime(1.0f);
  return c;
}

// This moves the panel, while ShelfController moves the shelf inside it, so hiding and arriving
// never write to the same object. HideGame has no way out: the panel stays faded, 500 units down.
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

// A shelf's items in rows, fitted into the room between the top bar and the lower edge: made
// smaller on short screens, spread out (and on tall ones given more rows) where there is room.
struct ShelfGrid {
  int cols;
  // Measured from centre to centre, so it includes the cell's width, unlike the row gaps below: a
  // pitch of 250 with cells 240 wide leaves 10 between columns.
  float pitchX;  // from one column to the next
  Vec2 cell;     // one item's button
  float minGap, maxGap;  // between rows
  float maxScale;
};
struct ShelfFit {
  float scale = 1;         // of the shelf, about the canvas's middle
  std::vector<Vec2> at;    // each item's place, in the shelf's own units
  // In the shelf's own units too, so the shelf's scale applies to the board as well.
  Vec2 boardAt, boardSize;
};

// Works in two spaces: top and bottom are canvas units measured from the middle, while the results
// are shelf units that the scale later multiplies. Dividing by the scale goes from the first to
// the second.
ShelfFit FitShelf(const candy::Layout& layout, const ShelfGrid& grid, int count) {
  constexpr float kPad = 40, kBelowTopBar = 30, kAboveEdge = 40, kUsableWidth = 1060;
  // Rounds up so that a part-filled last row still counts: 12 items in 4 columns give (12 + 3) / 4
  // = 3 rows.
  const int rows = (count + grid.cols - 1) / grid.cols;
  const float top = layout.canvas.y / 2 - candy::kTopBarHeight - kBelowTopBar;
  const float bottom = -layout.canvas.y / 2 + kAboveEdge;
  const float width = (grid.cols - 1) * grid.pitchX + grid.cell.x;
  // The least height the shelf can take at scale 1. For three rows of jars that is 3 * 300 + 2 *
  // 100 + 80 = 1180.
  const float tightest = rows * grid.cell.y + (rows - 1) * grid.minGap + 2 * kPad;
  ShelfFit fit;
  // The strictest of three limits wins. With 1500 units of height and four jars across (width
  // 990), they are 1.0, 1500 / 1180 = 1.27 and 1060 / 990 = 1.07, so the scale is 1.0.
  fit.scale = std::min({grid.maxScale, (top - bottom) / tightest, kUsableWidth / width});
  const float room = (top - bottom) / fit.scale - 2 * kPad;
  // The scale already leaves room for minGap, so clamping up to it doesn't overflow. In the same
  // example room is 1420, the gap would be (1420 - 900) / 2 = 260, and maxGap cuts it to 240; the
  // spare 40 is split above and below. A single row has no gap, and testing for it avoids dividing
  // by zero.
  const float gap = rows > 1 ? std::clamp((room - rows * grid.cell.y) / (rows - 1), grid.minGap, grid.maxGap) : 0;
  const float height = rows * grid.cell.y + (rows - 1) * gap;
  const float middle = (top + bottom) / 2 / fit.scale;
  for (int i = 0; i < count; ++i) {
    const int col = i % grid.cols, row = i / grid.cols;
    // Columns are centred on x = 0: four at a pitch of 250 stand at -375, -125, 125 and 375. Rows
    // go downwards from the top of the block.
    fit.at.push_back({(col - (grid.cols - 1) / 2.0f) * grid.pitchX,
                      middle + height / 2 - grid.cell.y / 2 - row * (grid.cell.y + gap)});
  }
  fit.boardAt = {0, middle};
  // The padding may not push the board past the usable width: 990 + 80 = 1070 is cut to 1060 at
  // scale 1.
  fit.boardSize = {std::min(kUsableWidth / fit.scale, width + 2 * kPad), height + 2 * kPad};
  return fit;
}

// A screen at least twice as tall as wide takes the taller grid of a shelf.
ShelfGrid PickGrid(const candy::Layout& layout, const ShelfGrid& usual, const ShelfGrid& tall) {
  return layout.canvas.y >= 2 * layout.canvas.x ? tall : usual;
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
  // With the group's alpha at 0 and the animator off, the shelf stays unseen until the animator is
  // enabled.
  shelfAnim.SetEnabled(false);
  gp.AnimMiniGames.push_back(&shelfAnim);
  const ShelfFit fit = FitShelf(layout, grid, 12);
  shelf.transform().SetLocalScale({fit.scale, fit.scale, 1});
  // Must be created before the buttons: as child 0 it makes button n the shelf's child n.
  kit::Img("Board", shelf, "white", fit.boardAt, fit.boardSize).color = Color(1, 1, 1, 0.35f);
  auto itemController = ItemController(trigger);
  for (int n = 1; n <= 12; ++n) {
    auto& b = kit::Btn(N(button, n), shelf, "", fit.at[n - 1], size, [G, n, click] { if (G) click(*G, n); });
    // The button's own graphic is fully transparent; the picture is in Item, which can tilt and
    // sway without turning the button.
    b.targetGraphic->color = Color(1, 1, 1, 0);
    // A wrong index is only logged, and building goes on, so look in the log after changing the
    // order of children.
    auto& item = ExpectChildAt(UI("Item", b.gameObject(), {0, 0}, size), gameplay_children::kItem);
    kit::Animate(item, itemController);
    dress(item, n);
  }
}

}  // namespace

void BuildShapeShelf(GameObject& panels, Gameplay& gp, const candy::Layout& layout) {
  Ref<Gameplay> G = &gp;
  // Shapes: the shelf's child n is shape button n; child 0 the sparkles that follow the pick.
  auto& shapePanel = kit::Stretch("ShapePanel", panels);
  auto& shapeShelf = kit::Stretch("ShapeShelf", shapePanel);
  gp.AnimMiniGames.push_back(&kit::Animate(shapeShelf, ShapeShelfController()));
  // Created ahead of the buttons to take child 0, which keeps each button's index equal to its
  // number.
  auto& sparkles = Sparkles(shapeShelf, "ParticlesSelectShape", {0, 0}, kit::colors::lemon, 30);
  sparkles.gameObject().SetActive(false);
  gp.ParticlesSelectShape = &sparkles;
  const ShelfGrid shapeGrid = PickGrid(layout, {2, 500, {440, 440}, 120, 240, 1.0f}, {2, 500, {440, 440}, 120, 420, 1.1f});
  const ShelfFit shapes = FitShelf(layout, shapeGrid, 4);
  // The fit goes on the shelf because the arrival clip animates each button's own scale and would
  // overwrite it there. No board is drawn here, so the fit's board values go unused.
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

void BuildStickShelf(GameObject& panels, Gameplay& gp, const candy::Layout& layout) {
  auto& stickPanel = kit::Stretch("StickPanel", panels);
  // Two rows of six, or on a tall screen three rows of four.
  const ShelfGrid grid = PickGrid(layout, {6, 180, {176, 640}, 50, 300, 1.0f}, {4, 260, {176, 640}, 50, 200, 1.0f});
  // The button size repeats the grid's cell size; if one changes without the other, the spacing no
  // longer matches the buttons.
  BuildItemShelf(kit::Stretch("StickShelf", stickPanel), "StickButton", {176, 640}, grid, "tStickSelected", gp, layout,
                 &Gameplay::ButtonChooseStickClicked, [](GameObject& item, int n) {
    // Starts at alpha 0 because the Idle clip has no curve for the glow; Selected brings it up.
    Img("Glow", item, "glow", {0, 0}, {260, 700}).color = Color(1, 0.95f, 0.6f, 0);
    Img("Slot", item, "item_slot", {0, -250}, {150, 150}).color = Color(1, 1, 1, 0.8f);
    Img("Shadow", item, "white", {0, -300}, {90, 18}).color = Color(0.42f, 0.23f, 0.48f, 0.15f);
    Img("Sparkle", item, "particle_star", {40, 250}, {40, 40}).color = kit::colors::lemon;
    // Four children come before this one, so it is child 4 and the lock child 5. Add new parts
    // after the lock, or update the constants in gameplay_children.
    ExpectChildAt(Img("StickImage", item, N("stick_", n), {0, 10}, {96, 600}), gameplay_children::kStickImage);
    ExpectChildAt(Img("Lock", item, "lock", {0, -250}, {110, 110}), gameplay_children::kStickLock);
  });
}

// The jars with their cream, label, lettering and particles.
void BuildFlavorShelf(GameObject& panels, Gameplay& gp, const candy::Layout& layout) {
  auto& flavorPanel = kit::Stretch("FlavorPanel", panels);
  // HideGame fades this group. The shelf inside has its own group for arriving, so the two fades
  // stay independent.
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
    // Hung on the particle system, not on the item, so it takes no number among the item's
    // children and Shine stays 6.
    auto& stars = Sparkles(ps.gameObject(), "Stars", {0, 0}, n == 4 ? kit::colors::lavender : Color::White(), 2,
                           "particle_star");
    stars.main.startSize = MinMaxFloat(14, 26);
    Img("Shine", item, "glow", {-50, 40}, {60, 120}).color = Color(1, 1, 1, 0.25f);    // 6
    Img("Sparkle", item, "particle_star", {80, 120}, {40, 40}).color = kit::colors::lemon;  // 7
    // Child 8, after the eight numbered above.
    ExpectChildAt(Img("Lock", item, "lock", {70, -110}, {100, 100}), gameplay_children::kFlavorLock);
  });
}

}  // namespace gameplay_parts
