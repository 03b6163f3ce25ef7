/*
 * Builds the eating scene in code: the candy on its stick, the wrapping, the button that starts
 * the unwrapping and the end pop-up. BuildEating creates the objects from back to front, because
 * later siblings are drawn over earlier ones, and hands them to the GamepalyEatCotton component on
 * the camera. The helpers before it make the pictures, animation clips and particle set-ups it
 * needs. Positions come from one candy::Layout, so the stick, bag, bow and fallback picture line
 * up with each other.
 */
#include <algorithm>
#include <cmath>

#include "app/MenuManager.h"
#include "content/Flavors.h"
#include "data/GameData.h"
#include "decorating/CaptureCottonStickImg.h"
#include "eating/GamepalyEatCotton.h"
#include "making/CandyLayout.h"
#include "platform/core/Log.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/Input.h"  // Screen
#include "platform/render/Material.h"
#include "platform/render/Resources.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "scenes/PopUpBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"

using namespace sc;

namespace {

using kit::Img;
using kit::N;
using kit::UI;

// --- pictures made here ------------------------------------------------------------------

// Bilinear sample of a sprite's pixels at (u, v) in 0..1 of its rect, straight alpha.
Color SampleSprite(const Sprite& sprite, float u, float v) {
  const Texture2D& t = *sprite.texture;
  // Pixel centres lie at half coordinates, hence the shift by 0.5: for a sprite 4 pixels wide at x
  // = 0, u = 0.5 gives fx = 1.5, an even mix of pixels 1 and 2. The clamp keeps reads inside the
  // texture at its borders.
  const float fx = std::clamp(sprite.rect.x + u * sprite.rect.width - 0.5f, 0.0f, static_cast<float>(t.width() - 1));
  const float fy = std::clamp(sprite.rect.y + v * sprite.rect.height - 0.5f, 0.0f, static_cast<float>(t.height() - 1));
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, t.width() - 1), y1 = std::min(y0 + 1, t.height() - 1);
  const float tx = fx - x0, ty = fy - y0;
  const Color c[4] = {t.GetPixel(x0, y0), t.GetPixel(x1, y0), t.GetPixel(x0, y1), t.GetPixel(x1, y1)};
  const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
  Color out{0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const float wa = w[i] * c[i].a;  // weigh colours by alpha so clear pixels don't darken edges
    out.r += c[i].r * wa;
    out.g += c[i].g * wa;
    out.b += c[i].b * wa;
    out.a += wa;
  }
  // The sums hold colour multiplied by alpha, so dividing by alpha restores straight colour.
  // Halfway between an opaque red pixel and a clear one, r and a are both 0.5, which gives full
  // red at alpha 0.5. When all four pixels are clear the result stays zero and nothing is divided
  // by zero.
  if (out.a > 0) out = {out.r / out.a, out.g / out.a, out.b / out.a, out.a};
  return out;
}

// Draws `sprite` tinted over the screen-pixel rect `dest` of `canvas` (source over).
void Blit(Texture2D& canvas, const Sprite& sprite, Rect dest, Color tint) {
  if (!sprite.texture || dest.width <= 0 || dest.height <= 0) return;
  // The rect is widened to whole pixels and then clipped to the canvas, so a dest wholly outside
  // leaves the loops empty.
  const int x0 = std::max(0, static_cast<int>(std::floor(dest.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(dest.y)));
  const int x1 = std::min(canvas.width(), static_cast<int>(std::ceil(dest.x + dest.width)));
  const int y1 = std::min(canvas.height(), static_cast<int>(std::ceil(dest.y + dest.height)));
  for (int y = y0; y < y1; ++y) {
    const float v = (y + 0.5f - dest.y) / dest.height;
    if (v < 0 || v > 1) continue;
    uint8_t* row = canvas.RowData(y);
    for (int x = x0; x < x1; ++x) {
      // Sampling happens at the pixel's centre, and a border pixel whose centre lies outside dest
      // is skipped. With dest.x = 10.6 the loop starts at x = 10, but its centre 10.5 gives a
      // negative u, so drawing begins at 11.
      const float u = (x + 0.5f - dest.x) / dest.width;
      if (u < 0 || u > 1) continue;
      const Color s = SampleSprite(sprite, u, v) * tint;
      if (s.a <= 0) continue;
      uint8_t* p = row + static_cast<size_t>(x) * 4;
      const float da = p[3] / 255.0f;
      // Source-over for straight alpha. On a clear canvas pixel da is 0, so the result is the
      // source's own colour and alpha; on an opaque one oa is 1 and the colours mix by s.a. The
      // skip above guarantees s.a > 0, so oa is never zero as a divisor in mix. The bytes are
      // handled in the order red, green, blue, alpha.
      const float oa = s.a + da * (1 - s.a);
      auto mix = [&](int i, float sc) {
        const float d = p[i] / 255.0f;
        p[i] = static_cast<uint8_t>(std::lround(std::clamp((sc * s.a + d * da * (1 - s.a)) / oa, 0.0f, 1.0f) * 255));
      };
      mix(0, s.r);
      mix(1, s.g);
      mix(2, s.b);
      p[3] = static_cast<uint8_t>(std::lround(std::clamp(oa, 0.0f, 1.0f) * 255));
    }
  }
  // Writing through RowData goes around SetPixel, so the touched area is reported here. The max
  // calls turn the negative extents of an off-canvas dest into an empty rect.
  canvas.MarkChanged({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

// A round puff of cotton over `dest`, for when the shape's art can't be read: its checker
// must not be served as a candy.
void PlainBall(Texture2D& canvas, Rect dest, Color tint) {
  const float cx = dest.x + dest.width / 2, cy = dest.y + dest.height * 0.55f, r = dest.width * 0.38f;
  const Color cotton = Color::Lerp(Color::White(), tint, 0.8f);
  for (int y = std::max(0, static_cast<int>(cy - r)); y < std::min(canvas.height(), static_cast<int>(cy + r) + 1); ++y)
    for (int x = std::max(0, static_cast<int>(cx - r)); x < std::min(canvas.width(), static_cast<int>(cx + r) + 1); ++x) {
      // The distance is measured in radii, 1 at the rim. Alpha is (1 - d) * 6, so the puff is
      // opaque out to d = 5/6 and fades over the outer sixth. SetPixel replaces what was there
      // instead of blending, so the puff has to be drawn before anything that lies on it.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      if (d < 1) canvas.SetPixel(x, y, Color(cotton.r, cotton.g, cotton.b, std::clamp((1 - d) * 6, 0.0f, 1.0f)));
    }
}

// A whole screen's picture of a plain candy, for when the scene opens without a capture: the
// chosen (or first) shape in the chosen (or first) flavour, with a few pearls on it, where
// the making scene's capture would have put the cotton.
std::shared_ptr<Texture2D> DefaultCandy(const candy::Layout& layout) {
  // At least one pixel each way, so a screen that reports no size still gives a valid texture.
  const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::ARGB32);
  tex->name = "default_candy";
  const int shape = GameData::SelectedShape >= 1 && GameData::SelectedShape <= 4 ? GameData::SelectedShape : 1;
  const int flavor = GameData::SelectedFlavor >= 1 && GameData::SelectedFlavor <= 12 ? GameData::SelectedFlavor : 1;
  // Flavour 4 has its own shape art and is drawn untinted; the others colour the common shape art.
  // Flavours count from 1 and kFlavors from 0, hence the index flavor - 1.
  const bool magic = flavor == 4;
  const auto& f = content::kFlavors[flavor - 1];
  const Color tint = magic ? Color::White() : Color::FromBytes(f.r, f.g, f.b);
  const float px = h / layout.canvas.y;  // screen pixels per UI unit
  // Maps a centre and size in UI units, with the origin in mid-screen, to a pixel rect given by
  // its low corner. On a 1000 × 1000 screen with a canvas 2000 units high, px is 0.5, so a
  // 120-unit picture at {0, 0} becomes 60 pixels wide and starts at x = 470.
  auto toScreen = [&](Vec2 ui, Vec2 size) {
    return Rect{w / 2.0f + (ui.x - size.x / 2) * px, h / 2.0f + (ui.y - size.y / 2) * px, size.x * px, size.y * px};
  };
  const float centreY = layout.ParkedCottonCentreUi().y;
  const float c = layout.candyScale;
  const Rect ball = toScreen({0, centreY}, layout.Candy({candy::kCottonSize, candy::kCottonSize}));
  auto s = kit::Sprite(N(magic ? "shape_magic_" : "shape_", shape));
  if (s && !Resources::IsStandIn(s->texture.get())) Blit(*tex, *s, ball, tint);
  else PlainBall(*tex, ball, tint);
  struct Pearl {
    int n;
    Vec2 at;
    float size;
  } pearls[] = {{1, {-120, 110}, 120}, {6, {130, 60}, 110}, {11, {-20, -120}, 130}, {14, {150, -150}, 100}};
  // Pearl offsets are measured from the cotton's centre and scaled by c, so the pearls keep their
  // places on a larger or smaller candy. They are blitted after the cotton, to lie on top of it.
  for (const Pearl& p : pearls)
    if (auto s = kit::Sprite(N("pearl_", p.n)))
      Blit(*tex, *s, toScreen({p.at.x * c, centreY + p.at.y * c}, {p.size, p.size}), Color::White());
  tex->Apply();
  return tex;
}

// The bite stamp the mask code reads: 128 × 128 pixels. The art is drawn larger; it is
// averaged down into the middle 85 % of the stamp, so a bite is about a third of a candy
// across. Without usable art a scalloped bite is drawn here, so eating still works.
std::shared_ptr<Texture2D> BiteStamp() {
  constexpr int kSize = GamepalyEatCotton::kStamp;
  constexpr float kFill = 0.85f;
  auto out = std::make_shared<Texture2D>(kSize, kSize, TextureFormat::ARGB32);
  out->name = "bite_mask_stamp";
  out->Fill(Color::White());
  auto art = Resources::LoadTexture("bite_mask");
  if (art && !Resources::IsStandIn(art.get()) && art->width() >= kSize && art->height() >= kSize) {
    // Art pixels per stamp pixel. The art covers 128 * 0.85 = 108.8 stamp pixels and leaves a
    // margin of 9.6 on each side, so art 1088 pixels wide gives sx = 10 and each stamp pixel
    // averages a box of about 10 × 10.
    const float sx = art->width() / (kSize * kFill), sy = art->height() / (kSize * kFill);
    const float margin = kSize * (1 - kFill) / 2;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float ax = (x - margin) * sx, ay = (y - margin) * sy;
        // floor and not a plain cast: in the margin ax and ay are negative, and a cast would round
        // them towards zero, into the art. The max calls below keep each box at least one pixel
        // wide and high, so n cannot be 0 in the division.
        const int ax0 = static_cast<int>(std::floor(ax)), ay0 = static_cast<int>(std::floor(ay));
        const int ax1 = std::max(ax0 + 1, static_cast<int>(std::floor(ax + sx)));
        const int ay1 = std::max(ay0 + 1, static_cast<int>(std::floor(ay + sy)));
        float blue = 0;
        int n = 0;
        for (int py = ay0; py < ay1; ++py)
          for (int px = ax0; px < ax1; ++px, ++n)
            blue += (px >= 0 && py >= 0 && px < art->width() && py < art->height()) ? art->GetPixel(px, py).b : 1.0f;
        const float b = blue / static_cast<float>(n);
        out->SetPixel(x, y, {b, b, b, 1});
      }
  } else {
    Log::Warning("eating: no usable \"bite_mask\" art; drawing a plain bite");
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
        const float a = std::atan2(dy, dx);
        const float r = std::sqrt(dx * dx + dy * dy) / (kSize / 2.0f);
        // r is 0 in the middle and 1 at the stamp's nearest border. The edge varies between 0.55
        // and 0.60, and |sin(4.5a)| repeats every 40 degrees, which makes nine scallops that meet
        // without a seam. Inside is dark (0.1), then comes a mid-grey ring 0.14 wide, then white.
        // The ring ends at 0.74 at most, so the stamp's borders stay white.
        const float edge = 0.55f + 0.05f * std::fabs(std::sin(a * 4.5f));  // tooth marks
        const float b = r < edge ? 0.1f : (r < edge + 0.14f ? 0.55f : 1.0f);
        out->SetPixel(x, y, {b, b, b, 1});
      }
  }
  out->Apply();
  return out;
}

// --- animations --------------------------------------------------------------------------

// The wrapping lifts off upwards and the bag drops away. Nothing that leaves the screen is
// turned: the software renderer draws a turned picture that crosses the edge broken.
std::shared_ptr<const AnimatorController> WrappingController(float bagY, float belowScreenY) {
  auto unwrap = AnimationClip::Create("unwrap");
  // The curves address children by name, so "CottonBag", "Bow" and "Sparkles" must match the
  // objects BuildEating puts under the wrapping. The bag's first key is its resting place, which
  // avoids a jump at the start; it hops up 40 units before it falls. The bow turns but shrinks to
  // nothing in place.
  unwrap->Length(1.0f)
      .Curve("CottonBag", AnimProperty::AnchoredPositionY, {{0, bagY}, {0.2f, bagY + 40}, {0.9f, belowScreenY}},
             Interp::Smooth)
      .Curve("CottonBag", AnimProperty::LocalScale, {{0, 1}, {0.2f, 1.04f}, {0.9f, 0.9f}}, Interp::Smooth)
      .Curve("Bow", AnimProperty::LocalScale, {{0, 1}, {0.15f, 1.35f}, {0.45f, 0}}, Interp::Smooth)
      .Curve("Bow", AnimProperty::LocalRotationZ, {{0, 0}, {0.45f, 160}}, Interp::Smooth)
      .Curve("Sparkles", AnimProperty::Active, {{0, 0}, {0.05f, 1}}, Interp::Step);
  auto c = AnimatorController::Create();
  c->AddState("wrapped");
  c->AddState("unwrap", unwrap);
  return c;
}

// The three stars of the end pop-up spring in one after the other, then sway.
std::shared_ptr<const AnimatorController> StarsController() {
  auto pop = AnimationClip::Create("StarsPop");
  pop->Length(1.1f);
  auto sway = AnimationClip::Create("StarsSway");
  sway->Length(2.4f).Loop();
  for (int i = 0; i < 3; ++i) {
    const std::string star = "Star" + std::to_string(i + 1);
    // The stars start at 0.35, 0.5 and 0.65 seconds, and each needs 0.4 seconds to settle. The
    // last is done at 1.05, just inside the clip's 1.1, so a longer delay or a fourth star needs a
    // longer clip.
    const float t0 = 0.35f + 0.15f * i;
    pop->Curve(star, AnimProperty::LocalScale, {{0, 0}, {t0, 0}, {t0 + 0.25f, 1.3f}, {t0 + 0.4f, 1}}, Interp::Smooth);
    const float s = i == 1 ? 8.0f : -8.0f;
    // The scale is keyed here too, since BuildEndMenu creates the stars at scale 0 and they must
    // stay at full size while swaying. The rotation starts and ends at 0, so neither the hand-over
    // from the pop nor the loop jumps. The middle star leans against the other two.
    sway->Curve(star, AnimProperty::LocalScale, {{0, 1}}, Interp::Step)
        .Curve(star, AnimProperty::LocalRotationZ, {{0, 0}, {0.6f, s}, {1.8f, -s}, {2.4f, 0}}, Interp::Smooth);
  }
  auto c = AnimatorController::Create();
  c->AddState("StarsPop", pop);
  c->AddState("StarsSway", sway);
  c->AddTransition("StarsPop", "StarsSway").ExitTime(1.0f);
  return c;
}

std::shared_ptr<const AnimationClip> PulseClip() {
  auto clip = AnimationClip::Create("Pulse");
  // The empty path animates the object that carries the clip. First and last scale are equal, so
  // the loop has no step.
  clip->Length(1.2f).Loop().Curve("", AnimProperty::LocalScale, {{0, 1}, {0.6f, 1.1f}, {1.2f, 1}}, Interp::Smooth);
  return clip;
}

// A finger that pokes the wrapped candy: tap here.
std::shared_ptr<const AnimationClip> PokeClip(Vec2 at) {
  auto clip = AnimationClip::Create("Poke");
  // The finger comes in from 40 units to the side and 60 below, reaches `at` after 0.5 seconds and
  // presses, shrunk to 0.85, until 0.7. It then drifts back and fades out. Position and alpha end
  // where they began, and alpha is 0 there, so each round looks like a fresh poke.
  clip->Length(1.6f).Loop()
      .Curve("", AnimProperty::AnchoredPositionX, {{0, at.x + 40}, {0.5f, at.x}, {1.6f, at.x + 40}}, Interp::Smooth)
      .Curve("", AnimProperty::AnchoredPositionY, {{0, at.y - 60}, {0.5f, at.y}, {0.7f, at.y}, {1.6f, at.y - 60}}, Interp::Smooth)
      .Curve("", AnimProperty::LocalScale, {{0, 1}, {0.5f, 0.85f}, {0.7f, 0.85f}, {0.9f, 1}}, Interp::Smooth)
      .Curve("", AnimProperty::ColorA, {{0, 0}, {0.3f, 1}, {1.2f, 1}, {1.6f, 0}}, Interp::Linear);
  return clip;
}

// --- particles ---------------------------------------------------------------------------

ParticleSystem& Burst(GameObject& parent, const std::string& name, const char* sprite) {
  // Set-up shared by the sparkles and the bite crumbs. With no steady rate, no loop and no play on
  // awake, it emits nothing by itself; the caller adds bursts or triggers it, and may change any
  // setting through the returned reference. The component belongs to the new child object.
  auto& ps = UI(name, parent, {0, 0}, {10, 10}).AddComponent<ParticleSystem>();
  ps.sprite = kit::Sprite(sprite);
  ps.main.loop = false;
  ps.main.playOnAwake = false;
  ps.main.duration = 1;
  ps.main.startLifetime = MinMaxFloat(0.35f, 0.7f);
  ps.main.startSpeed = MinMaxFloat(250, 520);
  ps.main.startSize = MinMaxFloat(26, 56);
  ps.main.startRotation = MinMaxFloat(0, 360);
  ps.main.gravity = 900;
  ps.emission.rateOverTime = 0;
  // Particles already in flight keep their course when the emitter is moved.
  ps.main.simulationSpace = ParticleSimulationSpace::World;
  ps.shape.shapeType = ParticleShape::Circle;
  ps.shape.radius = 50;
  ps.alphaOverLifetime.enabled = true;
  ps.alphaOverLifetime.curve = AnimationCurve({{0, 1}, {0.7f, 1}, {1, 0}}, Interp::Smooth);
  ps.sizeOverLifetime.enabled = true;
  ps.sizeOverLifetime.curve = AnimationCurve({{0, 1}, {1, 0.5f}}, Interp::Smooth);
  ps.rotationOverLifetime.enabled = true;
  ps.rotationOverLifetime.angularVelocity = MinMaxFloat(-180, 180);
  return ps;
}

// --- the end pop-up ------------------------------------------------------------------------

GameObject& BuildEndMenu(MenuManager& manager, Ref<GamepalyEatCotton> G) {
  popup::PopUp p = popup::MakePopUp(manager, "EndMenu", {880, 1080}, "Yummy!");
  p.header->fontSize = 96;

  // The panel is 1080 high, so an offset of 1150 puts the emitter clear of it, and the hearts
  // drift down from above. The circle is 1040 units across, wider than the 880-unit panel, so they
  // also fall past its sides.
  auto& confetti = UI("Confetti", *p.panel, {0, 1150}, {10, 10}).AddComponent<ParticleSystem>();
  confetti.sprite = kit::Sprite("particle_heart");
  confetti.main.startColor = MinMaxColor(kit::colors::pink, kit::colors::lemon);
  confetti.main.startLifetime = MinMaxFloat(3, 4.5f);
  confetti.main.startSpeed = MinMaxFloat(120, 260);
  confetti.main.startSize = MinMaxFloat(40, 80);
  confetti.main.startRotation = MinMaxFloat(0, 360);
  confetti.main.gravity = 60;
  confetti.emission.rateOverTime = 10;
  confetti.shape.shapeType = ParticleShape::Circle;
  confetti.shape.radius = 520;
  confetti.rotationOverLifetime.enabled = true;
  confetti.rotationOverLifetime.angularVelocity = MinMaxFloat(-90, 90);
  confetti.transform().SetAsFirstSibling();  // behind the frame

  // Three stars: the candy was eaten all up.
  auto& stars = UI("Stars", *p.content, {0, 250}, {700, 260});
  const Vec2 starAt[3] = {{-230, -20}, {0, 30}, {230, -20}};
  const float starSize[3] = {190, 240, 190};
  for (int i = 0; i < 3; ++i) {
    auto& star = Img("Star" + std::to_string(i + 1), stars, "star_on", starAt[i], {starSize[i], starSize[i]});
    // Hidden until StarsPop grows them; otherwise they could show at full size before the
    // animation first runs.
    star.transform().SetLocalScale({0, 0, 1});
  }
  kit::Animate(stars, StarsController());
  // The stick, licked clean, between the stars and the buttons.
  auto& stick = Img("EmptyStick", *p.content, "stick_1", {0, -20}, {64, 300});
  stick.transform().SetLocalRotation(-18);
  // Read once, while the scene is built: a later change to StickSprite does not reach this
  // picture. When it is unset, stick_1 stays.
  if (GamepalyEatCotton::StickSprite) stick.sprite = GamepalyEatCotton::StickSprite;

  // Both handlers hold their own copy of the reference and test it at the click, so a click after
  // the component is gone does nothing.
  kit::Btn("ButtonReplay", *p.content, "btn_replay", {-190, -300}, {250, 250}, [G] { if (G) G->ButtonReplayClicked(); });
  kit::Btn("ButtonHome", *p.content, "btn_home", {190, -300}, {250, 250}, [G] { if (G) G->ButtonHomeClicked(); });
  return *p.panel;
}

}  // namespace

// The order of creation matters: stick, cotton, wrapping, toys, crumbs and tap button are stacked
// in that order on the canvas, and the pop-ups are lifted over them at the end. Moving a block
// changes what covers what.
void BuildEating() {
  auto& cam = kit::MainCamera(kit::colors::cream);
  auto& eat = cam.gameObject().AddComponent<GamepalyEatCotton>();
  Ref<GamepalyEatCotton> G = &eat;

  auto& canvas = kit::MakeCanvas("Canvas", cam).gameObject();
  auto& menuManager = popup::AddMenuManager(canvas);
  eat.menuManager = &menuManager;

  // The candy stands exactly where the making scene parked it.
  const candy::Layout layout = candy::Layout::ForNewScene();
  const Vec2 stickAt = layout.ParkedStickUi();
  const Vec2 cottonAt = layout.ParkedCottonCentreUi();

  eat.ImageBackground = &kit::BackdropImg("ImageBackground", canvas, "background_1");
  auto& stick = Img("ImageStick", canvas, "stick_1", stickAt, layout.Candy(candy::kStickSize));
  // With the pivot at the middle of the lower edge, stickAt is where the stick's lower end stands,
  // not its centre.
  kit::Rect(stick.gameObject()).SetPivot({0.5f, 0});
  eat.ImageStick = &stick;

  // The captured pictures cover the whole screen, as the capture camera saw it: the cotton
  // with its stickers under the wrapping, the toys over it, as they were made.
  auto& cotton = kit::Stretch("CottonImage", canvas).AddComponent<RawImage>();
  // The picture spans the whole screen and would otherwise catch taps. The toys' picture below is
  // set up the same way.
  cotton.raycastTarget = false;
  // A material of its own, so settings made on it for this candy do not affect other images.
  cotton.material = std::make_shared<Material>("EatCotton");
  eat.cottonImage = &cotton;
  if (!CaptureCottonStickImg::cottonStickFinished) {
    Log::Info("eating: no candy was made; serving a plain one");
    // Set only when no finished capture exists, so a normal visit does not pay for drawing a
    // screen-sized picture on the processor.
    eat.fallbackCotton = DefaultCandy(layout);
  }
  eat.BiteTex = BiteStamp();

  // The wrapping is the chosen bag over the cotton, tied with the chosen bow.
  auto& wrapping = kit::Stretch("Wrapping", canvas);
  const Vec2 bagAt = cottonAt + layout.Candy(candy::kBagFromCotton);
  const Vec2 bagSize = layout.Candy(candy::kBagSize);
  auto& bag = Img("CottonBag", wrapping, "bag_1", bagAt, bagSize);
  eat.ImageCottonBag = &bag;
  auto& bow = Img("Bow", wrapping, "bow_1", cottonAt + layout.Candy(candy::kBowFromCotton), layout.Candy(candy::kBowSize));
  eat.ImageBow = &bow;
  auto& sparkles = Burst(wrapping, "Sparkles", "particle_star");
  kit::Rect(sparkles.gameObject()).SetAnchoredPosition(cottonAt);
  // Burst turned this off; here the object itself is the switch. It is deactivated below, and the
  // unwrap clip activates it at 0.05 seconds, which starts the system and its single burst of 30.
  // Left active, it would sparkle as soon as the scene opens.
  sparkles.main.playOnAwake = true;
  sparkles.main.startColor = MinMaxColor(kit::colors::lemon, Color::White());
  sparkles.main.gravity = 200;
  sparkles.shape.radius = 260 * layout.candyScale;
  sparkles.emission.bursts.push_back({0, 30});
  sparkles.gameObject().SetActive(false);
  // The end position lies half a canvas, half a bag and 100 units below the middle. With a canvas
  // 1920 high and a bag of 600 that is -1360; at its final scale of 0.9 the bag reaches up to
  // -1090, under the screen's edge at -960.
  auto& wrapAnim = kit::Animate(wrapping, WrappingController(bagAt.y, -layout.canvas.y / 2 - bagSize.y / 2 - 100));
  // While disabled, the animator leaves the bag and bow as they were placed; enabling it is part
  // of starting the unwrapping.
  wrapAnim.SetEnabled(false);
  eat.animCottonWrapping = &wrapAnim;

  auto& toys = kit::Stretch("ToysImage", canvas).AddComponent<RawImage>();
  toys.raycastTarget = false;
  eat.toysImage = &toys;

  auto& crumbs = Burst(canvas, "BiteCrumbs", "particle_dot");
  crumbs.main.startSize = MinMaxFloat(22, 46);
  eat.biteCrumbs = &crumbs;

  // Tap anywhere to unwrap; the pill and the poking finger say where.
  auto& tapToEat = kit::Btn("ButtonTapToEat", canvas, "", {0, 0}, {0, 0}, [G] { if (G) G->ButtonTapToEatClicked(); });
  // Anchors in opposite corners together with a size of zero stretch the button over the whole
  // canvas.
  kit::Rect(tapToEat.gameObject()).SetAnchors({0, 0}, {1, 1});
  // Invisible, but still a graphic that taps can hit. This must come before targetGraphic is
  // switched to the pill below: the full-screen area then stays clear and the button's press
  // feedback shows on the pill.
  tapToEat.targetGraphic->color = Color(1, 1, 1, 0);
  auto& pill = Img("Pill", tapToEat.gameObject(), "btn_tap_to_eat", {0, 250}, {560, 215}, {0.5f, 0});
  kit::Loop(pill.gameObject(), PulseClip());
  tapToEat.targetGraphic = &pill;
  // The offset is scaled with the candy, so the finger points at the same spot at every candy
  // size. The image and its clip get the same point, because the clip's position keys are absolute
  // and override where the image was placed.
  const Vec2 pokeAt = cottonAt + layout.Candy({140, -180});
  auto& hand = Img("Hand", tapToEat.gameObject(), "hand", pokeAt, {190, 190});
  kit::Loop(hand.gameObject(), PokeClip(pokeAt));
  eat.ButtonTapToEat = &tapToEat.gameObject();

  // The pop-ups stay above the candy and the button.
  if (Transform* popUps = canvas.transform().Find("PopUps")) popUps->SetAsLastSibling();
  eat.EndMenu = &BuildEndMenu(menuManager, G);

  kit::InputBlocker(canvas);
}
