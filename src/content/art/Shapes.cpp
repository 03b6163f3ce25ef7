// The four cotton shapes: white (tinted at run time), magic rainbow, and the pink choice icons.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Floss.h"
#include "content/art/Paint.h"

namespace art {

namespace {

// Both the canvas size of the full shapes and the frame their coordinates are written in, so
// changing it alone would leave the pieces off centre.
constexpr int kShapeSize = 640;

// The shape's pieces in a 640 x 640 frame.
std::vector<PathFn> ShapePieces(int shape) {
  // The pieces overlap to make one silhouette. Any number other than 1, 2 or 3 gives the bear: a
  // head and two ears.
  switch (shape) {
    case 1:
      // A classic cartoon cloud: big round lobes on top of a flat, rounded base.
      return {[](cairo_t* cr) { path::Circle(cr, 160, 372, 100); },
              [](cairo_t* cr) { path::Circle(cr, 290, 250, 140); },
              [](cairo_t* cr) { path::Circle(cr, 458, 300, 116); },
              [](cairo_t* cr) { path::Circle(cr, 548, 418, 66); },
              [](cairo_t* cr) { path::RoundedRect(cr, 64, 350, 530, 180, 80); }};
    case 2:
      return {[](cairo_t* cr) { path::Heart(cr, 320, 335, 510, 470); }};
    case 3:
      return {[](cairo_t* cr) { path::Star(cr, 320, 345, 272, 140, 5, 0.32); }};
    default:
      return {[](cairo_t* cr) { path::Ellipse(cr, 320, 360, 218, 192); },
              [](cairo_t* cr) { path::Circle(cr, 160, 188, 80); },
              [](cairo_t* cr) { path::Circle(cr, 480, 188, 80); }};
  }
}

// Bear head details: inner ears and a muzzle, shading only so a tint still reads. Soft edges
// all round: they are pressed into the fluff, not painted on it.
void BearFace(cairo_t* cr, Color shade, Color light, Color ear) {
  for (double x : {168.0, 472.0}) {
    // The ears sit at 320 - 152 and 320 + 152, symmetric about the middle. The smaller light glow
    // is moved 8 left and 10 up, so the ear looks lit from the upper left.
    Glow(cr, x, 200, 58, WithAlpha(ear, 0.6));
    Glow(cr, x - 8, 190, 30, WithAlpha(light, 0.5));
  }
  // Muzzle: a raised puff, with a soft nose and eyes pressed in.
  Glow(cr, 330, 452, 118, WithAlpha(shade, 0.35));
  // Same radius as the shade glow just before it, but 10 further left and 12 higher, so shadow is
  // left showing along the lower right of the muzzle.
  Glow(cr, 320, 440, 118, WithAlpha(light, 0.55));
  Fill(cr, [](cairo_t* k) { path::Ellipse(k, 320, 440, 92, 72); }, WithAlpha(light, 0.55));
  Gloss(cr, 295, 415, 55, 30, -0.3, 0.7);
  Fill(cr, [](cairo_t* k) { path::Ellipse(k, 320, 412, 34, 24); }, WithAlpha(shade, 0.85));
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 320, 432); cairo_line_to(k, 320, 458);
                              cairo_arc_negative(k, 300, 458, 20, 0, M_PI * 0.85); }, WithAlpha(shade, 0.8), 7);
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 320, 458); cairo_arc(k, 340, 458, 20, M_PI, M_PI * 0.15); },
         WithAlpha(shade, 0.8), 7);
  for (double x : {240.0, 400.0}) {
    Fill(cr, [&](cairo_t* k) { path::Ellipse(k, x, 330, 20, 26); }, WithAlpha(shade, 0.85));
    // The glint is offset to the upper left in both eyes, matching the light on the ears, and must
    // follow the dark ellipse or it would be covered.
    Fill(cr, [&](cairo_t* k) { path::Circle(k, x - 6, 320, 7); }, WithAlpha(light, 0.9));
  }
}

void MagicSparkles(cairo_t* cr, Rng& rng, double size, int count) {
  for (int i = 0; i < count; ++i) {
    // Positions stay between 12% and 88% of the size, about 77 to 563 on a 640 canvas, with radii
    // of 16 to 38.
    double x = rng.Uniform(0.12, 0.88) * size, y = rng.Uniform(0.12, 0.88) * size;
    double r = rng.Uniform(0.025, 0.06) * size;
    // Every third mark is a pastel star and the others are twinkles: a count of 16 gives 5 stars
    // and 11 twinkles.
    if (i % 3 == 2) {
      Fill(cr, [&](cairo_t* k) { path::Star(k, x, y, r, r * 0.5, 5, 0.2, rng.Uniform(0, 1)); },
           WithAlpha(Lighter(Rainbow(rng.Uniform()), 0.4), 0.95));
    } else {
      Twinkle(cr, x, y, r);
    }
  }
}

void DrawShape(cairo_t* cr, Rng& rng, int shape, bool magic) {
  FlossStyle st;
  st.billow = shape == 1 ? 24 : 30;
  st.feather = 14;
  st.billows = 46;
  st.rainbow = magic;
  Floss(cr, ShapePieces(shape), st, rng);
  // The face goes on after the floss, which would otherwise cover it. The plain bear reuses the
  // floss style's own light and shade, while the magic one needs fixed colours because its floss
  // is a rainbow.
  if (shape == 4) {
    if (magic) {
      BearFace(cr, Hex(0xB884D0), pal::white, Hex(0xFFA8D2));
    } else {
      BearFace(cr, st.shade, st.light, st.shade);
    }
  }
  if (magic) MagicSparkles(cr, rng, kShapeSize, 16);
}

void DrawShapeIcon(cairo_t* cr, Rng& rng, int shape) {
  // Cairo applies the last transform first: a point shrinks to 88% about (320, 320), then scales
  // by 256 / 640 = 0.4. The frame's left edge, x = 0, goes to 38.4 and ends at about 15 pixels,
  // which leaves a margin around the icon.
  cairo_scale(cr, 256.0 / kShapeSize, 256.0 / kShapeSize);
  cairo_translate(cr, 320, 320);
  cairo_scale(cr, 0.88, 0.88);
  cairo_translate(cr, -320, -320);
  FlossStyle st;
  st.billow = 36;
  st.feather = 16;
  st.billows = 26;
  st.light = Hex(0xFFE0F0);
  st.base = Hex(0xFFAED6);
  st.shade = Hex(0xEC6FA8);
  st.strands = 0.4;
  st.halo = 0.25;
  st.sheen = 0.4;
  Floss(cr, ShapePieces(shape), st, rng);
  // The features are darker than the floss's own shade so that they stay readable at icon size.
  if (shape == 4) BearFace(cr, Darker(st.shade, 0.15), st.light, st.shade);
}

}  // namespace

// Registers three sets of the same four shapes, each under its own family. The loop number is
// captured by value because the drawing happens later, and it selects the shape in ShapePieces.
void AddShapes(SpriteList& list) {
  for (int i = 1; i <= 4; ++i) {
    list.Add("shape_" + std::to_string(i), "shapes", kShapeSize, kShapeSize,
             [i](cairo_t* cr, Rng& rng) { DrawShape(cr, rng, i, false); });
  }
  for (int i = 1; i <= 4; ++i) {
    list.Add("shape_magic_" + std::to_string(i), "shapes_magic", kShapeSize, kShapeSize,
             [i](cairo_t* cr, Rng& rng) { DrawShape(cr, rng, i, true); });
  }
  for (int i = 1; i <= 4; ++i) {
    list.Add("shape_icon_" + std::to_string(i), "shape_icons", 256, 256,
             [i](cairo_t* cr, Rng& rng) { DrawShapeIcon(cr, rng, i); });
  }
}

}  // namespace art
