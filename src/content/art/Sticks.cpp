// Candy-floss sticks, 96 x 640, upright; the cotton sits on the top end.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

constexpr int kW = 96, kH = 640;

// One row of the look table. With knob 0 the knob colour is left empty, as no knob is drawn.
struct StickLook {
  Color fill;
  double width;
  int knob;  // 0 none, 1 ball, 2 star, 3 heart
  Color knobColor;
};

void StickGloss(cairo_t* cr, const Box& b) {
  // A streak from 16% to 34% of the width, with fully rounded ends. It starts 14 below the top and
  // stops 26 above the bottom, so the box must be taller than 40.
  Fill(cr, [&](cairo_t* k) { path::RoundedRect(k, b.x + b.w * 0.16, b.y + 14, b.w * 0.18, b.h - 40, b.w * 0.09); },
       WithAlpha(pal::white, 0.55));
}

// Paints decoration alone and lets it run over the box's edges, so it has to be called inside the
// clip of the stick's body.
void Pattern(cairo_t* cr, const Box& b, int n, Rng& rng) {
  switch (n) {
    case 1:  // wood grain and a knot
      for (int i = 0; i < 5; ++i) {
        // Five grain lines, evenly spaced with a margin of 6 on both sides. A width of 34 puts
        // them 5.5 apart.
        double x = b.x + 6 + i * (b.w - 12) / 4;
        Stroke(cr, [&](cairo_t* k) {
          cairo_move_to(k, x, b.y);
          // Each 40 high piece sways 3 right, then 3 left, and returns to x, so the pieces join
          // smoothly. The last may run past the bottom.
          for (double y = b.y; y < b.y + b.h; y += 40) cairo_curve_to(k, x + 3, y + 13, x - 3, y + 26, x, y + 40);
        }, WithAlpha(Hex(0xA8703C), 0.45), 2.5);
      }
      Fill(cr, [&](cairo_t* k) { path::Ellipse(k, b.Cx() + 4, b.y + b.h * 0.55, 5, 12); }, Hex(0xA8703C));
      Fill(cr, [&](cairo_t* k) { path::Ellipse(k, b.Cx() - 6, b.y + b.h * 0.3, 4, 9); }, Hex(0xA8703C));
      break;
    case 2:
      // Both layers repeat every 34 (16 + 18 and 4 + 30), so the thin green stripe keeps a fixed
      // place beside the red. Changing one width or gap alone makes them drift apart. Cases 6 and
      // 11 follow the same rule with 44 and 24.
      pattern::Stripes(cr, b, Hex(0xFF4D6D), 16, 18, 0.7);
      pattern::Stripes(cr, b, WithAlpha(Hex(0x58C96B), 0.8), 4, 30, 0.7);
      break;
    case 3:
      for (int i = 0; i < 4; ++i) {
        double y = b.y + b.h - 60 - i * 26;
        Fill(cr, [&](cairo_t* k) { cairo_rectangle(k, b.x, y, b.w, 10); }, WithAlpha(pal::white, 0.5));
      }
      break;
    case 4:
      for (int i = 0; i < 140; ++i) {
        double x = rng.Uniform(b.x, b.x + b.w), y = rng.Uniform(b.y, b.y + b.h);
        Color c = (i % 3 == 0) ? pal::lemon : (i % 3 == 1 ? pal::white : pal::sky);
        Fill(cr, [&](cairo_t* k) { path::Sparkle(k, x, y, rng.Uniform(2, 6)); }, c);
      }
      break;
    case 5: pattern::Dots(cr, b, pal::white, 22, 6); break;
    case 6:
      pattern::Stripes(cr, b, Hex(0xFF8FC7), 22, 22, 1.0);
      pattern::Stripes(cr, b, WithAlpha(pal::white, 0.9), 5, 39, 1.0);
      break;
    case 7:
      // The extra 34 in the limit makes the bands run past the bottom edge: a box 602 high gets 19
      // bands, covering 646.
      for (int i = 0; i * 34 < b.h + 34; ++i) {
        Fill(cr, [&](cairo_t* k) { cairo_rectangle(k, b.x, b.y + i * 34, b.w, 34); }, Rainbow(i / 6.0));
      }
      break;
    case 8: pattern::Stars(cr, b, WithAlpha(pal::white, 0.8), 30, 7); break;
    case 9: pattern::Hearts(cr, b, WithAlpha(Hex(0xFF3F8E), 0.85), 28, 14); break;
    case 10: pattern::Zigzag(cr, b, pal::white, 30, 14, 6); break;
    case 11:
      pattern::Stripes(cr, b, pal::white, 10, 14, -0.8);
      pattern::Stripes(cr, b, WithAlpha(Hex(0x2FB383), 0.6), 4, 20, -0.8);
      break;
    default: {
      // Metal shine across the width.
      cairo_pattern_t* g = cairo_pattern_create_linear(b.x, 0, b.x + b.w, 0);
      AddStop(g, 0, Hex(0xE0A21E));
      AddStop(g, 0.3, Hex(0xFFF0A8));
      AddStop(g, 0.6, Hex(0xF2B632));
      AddStop(g, 1, Hex(0xC8860E));
      cairo_set_source(cr, g);
      cairo_paint(cr);
      cairo_pattern_destroy(g);
      for (int i = 0; i < 12; ++i) Twinkle(cr, rng.Uniform(b.x, b.x + b.w), rng.Uniform(b.y, b.y + b.h), rng.Uniform(4, 8));
      break;
    }
  }
}

void DrawStick(cairo_t* cr, Rng& rng, int n) {
  // Rows follow the case numbers in Pattern, with stick 1 in row 0. The index isn't checked, so n
  // must be from 1 to 12.
  static const StickLook looks[12] = {
      {Hex(0xE8B478), 34, 0, {}},          {pal::white, 34, 0, {}},
      {Hex(0xC9B3FF), 38, 1, Hex(0xFF8FC7)}, {Hex(0xFF9ACB), 36, 0, {}},
      {Hex(0x6FC8FF), 36, 1, pal::lemon},  {Hex(0xFFE66D), 40, 0, {}},
      {pal::white, 38, 0, {}},             {Hex(0x7FE3B5), 34, 2, pal::lemon},
      {Hex(0xFFD1E6), 36, 3, Hex(0xFF5FA2)}, {Hex(0xFFB38A), 38, 0, {}},
      {Hex(0x8FEAC4), 36, 1, pal::white},  {Hex(0xF2B632), 34, 2, Hex(0xFFE27A)}};
  const StickLook& look = looks[n - 1];
  // A knobbed stick stops at 590 so its end is hidden by the knob, which is centred on y = 600 and
  // drawn afterwards. A ball, for example, covers 572 to 628.
  const double top = 18, bottom = look.knob ? 590 : 620;
  const double x = kW / 2.0 - look.width / 2;
  auto shape = [=](cairo_t* k) { path::RoundedRect(k, x, top, look.width, bottom - top, look.width / 2); };
  BodyStyle st;
  st.fill = look.fill;
  st.line = 6;
  st.gloss = false;
  // Most outlines are a darker fill, but sticks 2 and 7 are white and take a set colour instead.
  // The next line then gives stick 7 its own violet.
  st.outline = n == 2 || n == 7 ? Hex(0xC2185B) : Darker(look.fill, 0.4);
  if (n == 7) st.outline = Hex(0x8A6BD8);
  Body(cr, shape, st, [&](const Box& b) {
    // The pattern must come before the gloss, or it would paint over the highlight.
    Pattern(cr, b, n, rng);
    StickGloss(cr, b);
  });
  // Knob at the holding end.
  const double ky = 600;
  BodyStyle ks;
  ks.fill = look.knobColor;
  ks.line = 6;
  switch (look.knob) {
    case 1: Body(cr, [=](cairo_t* k) { path::Circle(k, kW / 2.0, ky, 28); }, ks); break;
    case 2: Body(cr, [=](cairo_t* k) { path::Star(k, kW / 2.0, ky, 40, 20, 5, 0.25); }, ks); break;
    case 3: Body(cr, [=](cairo_t* k) { path::Heart(k, kW / 2.0, ky, 70, 62); }, ks); break;
    default: break;
  }
}

}  // namespace

// The upper bound of 12 matches the rows of the look table; a further stick needs a row there
// first.
void AddSticks(SpriteList& list) {
  for (int i = 1; i <= 12; ++i) {
    list.Add("stick_" + std::to_string(i), "sticks", kW, kH, [i](cairo_t* cr, Rng& rng) { DrawStick(cr, rng, i); });
  }
}

}  // namespace art
