// Ribbons and bows, 256 x 192.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// Centre of the knot, where the loops start and end. It lies above the middle of the 192 height;
// long tails reach 84 + 96 = 180.
constexpr double CX = 128, CY = 84;

struct BowLook {
  Color fill;
  int pattern;   // 0 plain, 1 dots, 2 stripes, 3 stars, 4 checks, 5 hearts, 6 rainbow
  double loopH;  // loop height
  bool pointy;   // pointed loops instead of round
  bool doubled;  // a second, smaller pair of loops
  bool longTails;
};

// Pattern 0, like any unlisted number, draws nothing. Most prints are translucent white, so the
// ribbon's own colour shows through.
void Decorate(cairo_t* cr, const Box& b, int pattern) {
  Color w = WithAlpha(pal::white, 0.85);
  switch (pattern) {
    case 1: pattern::Dots(cr, b, w, 26, 6); break;
    case 2: pattern::Stripes(cr, b, w, 8, 12, 0.9); break;
    case 3: pattern::Stars(cr, b, w, 28, 7); break;
    case 4: pattern::Checks(cr, b, WithAlpha(pal::white, 0.9), 12); break;
    case 5: pattern::Hearts(cr, b, WithAlpha(Hex(0xFF4D8D), 0.8), 28, 13); break;
    case 6:
      for (int i = 0; i < 8; ++i) {
        // Rows are a sixth of the box apart and 2 taller than that, so they overlap. In a box 60
        // high they are 12 tall at steps of 10, and the eight rows run past both its top and
        // bottom.
        Fill(cr, [=](cairo_t* k) { cairo_rectangle(k, b.x, b.y + i * b.h / 6 - 2, b.w, b.h / 6 + 2); }, Rainbow(i / 6.0));
      }
      break;
    default: break;
  }
}

// Builds one loop, starting and ending at the knot's centre; side is 1 for right and -1 for left.
// The closure holds copies of its arguments, so it can be used after this returns.
PathFn Loop(int side, double w, double h, bool pointy) {
  return [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, CX, CY);
    if (pointy) {
      cairo_curve_to(k, CX + side * w * 0.3, CY - h * 0.9, CX + side * w * 0.9, CY - h * 0.7, CX + side * w, CY - h * 0.5);
      // Joins the two outer corners by bending inwards to 0.85 of the width, which gives the
      // pointed loop its hollow end.
      cairo_curve_to(k, CX + side * w * 0.85, CY, CX + side * w * 0.85, CY + h * 0.2, CX + side * w, CY + h * 0.5);
      cairo_curve_to(k, CX + side * w * 0.7, CY + h * 0.6, CX + side * w * 0.3, CY + h * 0.5, CX, CY);
    } else {
      cairo_curve_to(k, CX + side * w * 0.2, CY - h * 1.0, CX + side * w * 1.1, CY - h * 0.9, CX + side * w, CY);
      cairo_curve_to(k, CX + side * w * 1.1, CY + h * 0.75, CX + side * w * 0.3, CY + h * 0.6, CX, CY);
    }
    cairo_close_path(k);
  };
}

// The lower end is a notch of three points. A long right tail has them at (180, 180), (188, 158)
// and (206, 172).
PathFn Tail(int side, bool longTail) {
  double len = longTail ? 96 : 74;
  return [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, CX - side * 6, CY + 4);
    cairo_curve_to(k, CX + side * 10, CY + 30, CX + side * 30, CY + len * 0.6, CX + side * 52, CY + len);
    cairo_line_to(k, CX + side * 60, CY + len - 22);
    cairo_line_to(k, CX + side * 78, CY + len - 8);
    cairo_curve_to(k, CX + side * 58, CY + len * 0.5, CX + side * 40, CY + 26, CX + side * 20, CY + 2);
    cairo_close_path(k);
  };
}

// n must be 1 to 8, as the table is read unchecked. Parts are stacked from back to front: tails,
// loops, small loops, folds, knot.
void DrawBow(cairo_t* cr, Rng&, int n) {
  static const BowLook looks[8] = {
      {Hex(0xFF8FC7), 1, 62, false, false, false}, {Hex(0xFF4D6D), 0, 66, false, false, true},
      {Hex(0x7FD3FF), 2, 56, true, false, false},  {Hex(0xFFD84D), 3, 60, false, false, false},
      {Hex(0x7FE3B5), 4, 58, true, false, true},   {Hex(0xB79CFF), 0, 62, false, true, false},
      {Hex(0xB79CFF), 6, 60, false, false, true},  {Hex(0xFFF6E5), 5, 58, true, true, false}};
  const BowLook& l = looks[n - 1];
  BodyStyle st;
  st.fill = l.fill;
  st.line = 7;
  st.gloss = false;
  // Bows 7 and 8 set their own outline colour; the small loops and the knot copy this style and
  // inherit it.
  if (n == 7) st.outline = Darker(pal::lavender, 0.35);
  if (n == 8) st.outline = Hex(0xE26A9A);
  auto deco = [cr, l](const Box& b) { Decorate(cr, b, l.pattern); };
  for (int side : {-1, 1}) Body(cr, Tail(side, l.longTails), st, deco);
  for (int side : {-1, 1}) Body(cr, Loop(side, 112, l.loopH, l.pointy), st, deco);
  if (l.doubled) {
    BodyStyle s2 = st;
    s2.fill = n == 6 ? Hex(0xFF8FC7) : Hex(0xFF8FC7);
    // The small pair takes the opposite shape of the large one and gets no print. Bow 6 has round
    // loops 62 high, so its small ones are pointed and 62 * 0.62 = 38.4 high.
    for (int side : {-1, 1}) Body(cr, Loop(side, 64, l.loopH * 0.62, !l.pointy), s2);
  }
  // Fold lines in the loops.
  for (int side : {-1, 1}) {
    Stroke(cr, [=](cairo_t* k) {
      cairo_move_to(k, CX + side * 24, CY - 6);
      cairo_curve_to(k, CX + side * 44, CY - 22, CX + side * 60, CY - 22, CX + side * 76, CY - 14);
    }, WithAlpha(Darker(l.fill, 0.4), 0.5), 5);
  }
  // The knot goes on last and covers the spot where loops and tails come together. On the rainbow
  // bow it is plain yellow, without the print.
  BodyStyle ks = st;
  ks.fill = n == 7 ? Hex(0xFFE66D) : Darker(l.fill, 0.08);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, CX - 24, CY - 28, 48, 56, 18); }, ks,
       [cr, l, n](const Box& b) { if (n != 7) Decorate(cr, b, l.pattern); });
}

}  // namespace

void AddBows(SpriteList& list) {
  for (int i = 1; i <= 8; ++i) {
    // The number is captured by value for the drawing call, and the limit of 8 has to match the
    // table in DrawBow.
    list.Add("bow_" + std::to_string(i), "bows", 256, 192, [i](cairo_t* cr, Rng& rng) { DrawBow(cr, rng, i); });
  }
}

}  // namespace art
