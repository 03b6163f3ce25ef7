/*
 * Builds the whole candy-making screen in code: camera, canvas, shelves, machine, stick,
 * decorating tools and top bar. One Gameplay component on the camera's object is the hub; the
 * builders store pointers to what they make in it, and button handlers call back into it. Creation
 * order matters twice: later siblings draw over earlier ones, and some steps read what earlier
 * ones stored.
 */
#include "decorating/CaptureCottonStickImg.h"
#include "decorating/DecoratingHint.h"
#include "decorating/DecorationsMenuScript.h"
#include "making/CandyLayout.h"
#include "making/Gameplay.h"
#include "platform/fx/ParticleSystem.h"
#include "scenes/GameplayParts.h"
#include "scenes/PopUpBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

using namespace sc;
using namespace gameplay_parts;

namespace {

void BuildTopBar(GameObject& canvas, Gameplay& gp) {
  // The handlers capture a Ref and test it, so a click does nothing once the Ref is empty.
  Ref<Gameplay> G = &gp;
  // The top bar.
  auto& top = UI("TopBar", canvas, {0, -candy::kTopBarHeight / 2}, {1080, candy::kTopBarHeight}, {0.5f, 1});
  Img("Bar", top, "topbar", {0, 0}, {1080, candy::kTopBarHeight});
  // Positions are button centres: at 160 wide, home spans -520 to -360 and replay -340 to -180, 20
  // clear of each other and of the bar's edge.
  gp.ButtonHome = &kit::Btn("ButtonHome", top, "btn_home", {-440, 0}, {160, 160}, [G] { if (G) G->btnHomeClicked(); }).gameObject();
  gp.ButtonReplay = &kit::Btn("ButtonReplay", top, "btn_replay", {-260, 0}, {160, 160}, [G] { if (G) G->ButtonReplayClicked(); }).gameObject();
  gp.ButtonBack = &kit::Btn("ButtonBack", top, "btn_back", {260, 0}, {160, 160}, [G] { if (G) G->ButtonBackClicked(); }).gameObject();
  gp.ButtonNext = &kit::Btn("ButtonNext", top, "btn_next", {440, 0}, {160, 160}, [G] { if (G) G->ButtonNextClicked(); }).gameObject();
}

// The sprite lists the picks dress the machine and the stick with.
void FillSprites(Gameplay& gp) {
  // Picture numbers start at 1 but list indexes at 0: cotton_white_1 lands at index 0, beside
  // cotton_magic_1 in the parallel list.
  for (int i = 1; i <= 7; ++i) {
    gp.WhiteCottonSprites.push_back(kit::Sprite(N("cotton_white_", i)));
    gp.MagicCottonSprites.push_back(kit::Sprite(N("cotton_magic_", i)));
  }
  for (int i = 1; i <= 4; ++i) {
    gp.ShapeSprites.push_back(kit::Sprite(N("shape_", i)));
    gp.ShapeSpritesMagic.push_back(kit::Sprite(N("shape_magic_", i)));
  }
}

}  // namespace

namespace gameplay_parts {

// Returns the live system so callers can override these defaults; the delete poof, for one, passes
// rate 0 and then sets its own speed, size and lifetime.
ParticleSystem& Sparkles(GameObject& parent, const std::string& name, Vec2 pos, Color color, float rate,
                         const char* sprite) {
  auto& ps = UI(name, parent, pos, {10, 10}).AddComponent<ParticleSystem>();
  ps.sprite = kit::Sprite(sprite);
  ps.main.startColor = color;
  ps.main.startLifetime = MinMaxFloat(0.6f, 1.3f);
  ps.main.startSpeed = MinMaxFloat(60, 160);
  ps.main.startSize = MinMaxFloat(26, 54);
  ps.main.startRotation = MinMaxFloat(0, 360);
  // Negative gravity makes sparkles drift upwards; the magic flavour sets 380 to make them fall.
  ps.main.gravity = -40;
  ps.emission.rateOverTime = rate;
  ps.shape.shapeType = ParticleShape::Circle;
  ps.shape.radius = 60;
  ps.alphaOverLifetime.enabled = true;
  // Keys are fractions of a lifetime: a sparkle living 1 s is fully opaque at 0.2 s, then fades to
  // nothing, so none pops in or out.
  ps.alphaOverLifetime.curve = AnimationCurve({{0, 0}, {0.2f, 1}, {1, 0}}, Interp::Smooth);
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.curve = AnimationCurve({{0, 0.4f}, {0.3f, 1}, {1, 0.6f}}, Interp::Smooth);
  ps.rotationOverLifetime.enabled = true;
  ps.rotationOverLifetime.angularVelocity = MinMaxFloat(-90, 90);
  return ps;
}

}  // namespace gameplay_parts

void BuildGameplay() {
  auto& cam = kit::MainCamera(kit::colors::cream);
  auto& gp = cam.gameObject().AddComponent<Gameplay>();
  auto& capture = cam.gameObject().AddComponent<CaptureCottonStickImg>();

  auto& mainCanvas = kit::MakeCanvas("Canvas", cam);
  auto& canvas = mainCanvas.gameObject();
  auto& background = kit::BackdropImg("Background", canvas, "gameplay_bg");
  // The builders share this one layout, so the machine's bowl and the stick's hint path both start
  // from the same kBowlCentre.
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
  // Dereferences decorationsMenu and ButtonNext, so it must follow BuildDecorating and
  // BuildTopBar, which set them.
  DecoratingHint::Create(canvas, *gp.decorationsMenu, *gp.ButtonNext,
                         [G = Ref<Gameplay>(&gp)] { return G && (G->GamePhase == 10 || G->GamePhase == 11); });

  // Every locked item is in this scene, so the video's failure dialog must be here too.
  popup::AddMenusWithMessage(canvas);
  kit::InputBlocker(canvas);

  FillSprites(gp);
  BuildOutlines(stick.cotton, canvas, gp, layout);
  // Fills the pointers of the capture component added at the start. It also clears bit 11 (2048)
  // in the main camera's mask and gives the second camera only that bit.
  BuildCaptureRig(cam, capture, mainCanvas, candy.decorations, layout);
}
