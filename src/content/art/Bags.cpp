// Cotton-candy bags, 512 x 768: they go over the cotton ball, tied around the stick at the bottom.
// The window lets the candy show through.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// Half of the 512 width. The outline, window and tie are all laid out around this vertical axis.
constexpr double CX = 256;
// kTop is the base height of the top edge and kTieY the middle of the neck, shared by the outline
// and the tie. BagShape also has fixed heights such as 560, 600 and 700, which don't move along if
// kTieY changes.
constexpr double kTop = 40, kTieY = 640;

// One row per bag. The numbers in window, pattern and top select the cases in WindowShape, Print
// and BagShape, so both sides have to change together.
struct BagLook {
  Color fill;
  bool plastic;  // see-through all over, the print is lighter
  int window;    // 0 circle, 1 heart, 2 star, 3 cloud, 4 rounded rect, 5 oval, 6 scalloped, 7 flower
  int pattern;   // 0 dots, 1 stripes, 2 stars, 3 hearts, 4 checks, 5 waves, 6 zigzag, 7 sparkles, 8 rainbow
  int top;       // 0 crimped zig-zag, 1 scallops, 2 folded band
  Color tie;
};

// Only adds the outline to the path, clockwise from the top left; the caller fills, strokes or
// clips it. Each kind of top has to finish near (472, 60), because the right side curve carries on
// from there.
void BagShape(cairo_t* k, int top) {
  cairo_new_sub_path(k);
  // Top edge, left to right.
  const double x0 = 40, x1 = 472;
  if (top == 0) {
    cairo_move_to(k, x0, kTop + 14);
    // Teeth are 432 / 18 = 24 apart. Even points go up and odd ones down: i = 0 gives (52, 34), i
    // = 1 gives (76, 56).
    for (int i = 0; i < 18; ++i) cairo_line_to(k, x0 + (i + 0.5) * (x1 - x0) / 18, kTop + (i % 2 ? 14 : -8) + 2);
    cairo_line_to(k, x1, kTop + 14);
  } else if (top == 1) {
    cairo_move_to(k, x0, kTop + 20);
    for (int i = 0; i < 9; ++i) {
      // Nine scallops, each 48 wide. The first runs from x 40 to 88 with both ends at y 60, and
      // its control points at y 28 pull it upwards.
      double a = x0 + i * (x1 - x0) / 9, b = a + (x1 - x0) / 9;
      cairo_curve_to(k, a + 4, kTop - 12, b - 4, kTop - 12, b, kTop + 20);
    }
  } else {
    cairo_move_to(k, x0 + 10, kTop);
    cairo_line_to(k, x1 - 10, kTop);
    cairo_curve_to(k, x1 + 2, kTop, x1 + 2, kTop + 8, x1, kTop + 20);
  }
  // Right side bulges out around the candy, then gathers to the tie.
  cairo_curve_to(k, x1 + 24, 220, x1 + 20, 430, 360, 560);
  // The neck is 68 wide at kTieY, from 222 to 290. The tie's band, from 200 to 312, has to stay
  // wider than this to cover it.
  cairo_curve_to(k, 320, 600, 300, 620, 290, kTieY);
  cairo_line_to(k, 300, 700);
  cairo_curve_to(k, 310, 730, 300, 748, 256, 748);
  cairo_curve_to(k, 212, 748, 202, 730, 212, 700);
  cairo_line_to(k, 222, kTieY);
  cairo_curve_to(k, 212, 620, 192, 600, 152, 560);
  cairo_curve_to(k, x0 - 20, 430, x0 - 24, 220, x0, kTop + 20);
  // Joins (40, 60) to wherever the top edge began: (40, 54) for the crimp, (50, 40) for the folded
  // band, the same point for scallops.
  cairo_close_path(k);
}

void WindowShape(cairo_t* k, int window) {
  const double cy = 300;
  switch (window) {
    case 0: path::Circle(k, CX, cy, 150); break;
    case 1: path::Heart(k, CX, cy + 10, 320, 300); break;
    case 2: path::Star(k, CX, cy + 14, 180, 96, 5, 0.3); break;
    case 3: path::Cloud(k, CX - 170, cy - 120, 340, 230); break;
    case 4: path::RoundedRect(k, CX - 150, cy - 150, 300, 290, 60); break;
    case 5: path::Ellipse(k, CX, cy, 130, 175); break;
    case 6: path::Scalloped(k, CX, cy, 140, 140, 12, 0.1); break;
    default:
      // Five petals, 72 degrees apart, starting at the top. Their centres lie 82 from the middle
      // but their radius is 80, so the circle of 100 added after the loop closes the gap.
      for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        path::Circle(k, CX + 82 * std::cos(a), cy + 82 * std::sin(a), 80);
      }
      path::Circle(k, CX, cy, 100);
      break;
  }
}

// Covers the whole box without regard to the bag's outline, so the caller has to set a clip first.
// The rainbow ignores c.
void Print(cairo_t* cr, const Box& b, int pattern, Color c) {
  switch (pattern) {
    case 0: pattern::Dots(cr, b, c, 56, 13); break;
    case 1: pattern::Stripes(cr, b, c, 26, 30, 0); break;
    case 2: pattern::Stars(cr, b, c, 64, 16); break;
    case 3: pattern::Hearts(cr, b, c, 64, 30); break;
    case 4: pattern::Checks(cr, b, c, 30); break;
    case 5: pattern::Waves(cr, b, c, 48, 10, 10); break;
    case 6: pattern::Zigzag(cr, b, c, 50, 22, 10); break;
    case 7: pattern::Sparkles(cr, b, c, 60, 18); break;
    default:
      for (int i = 0; i < 12; ++i) {
        // Bars are 49 wide at steps of 48, so neighbours overlap by one unit and leave no gap.
        // Twelve of them run from x -40 to 537, past both sides of the bag.
        Fill(cr, [=](cairo_t* k) { cairo_rectangle(k, b.x + i * 48 - 40, b.y, 49, b.h); }, WithAlpha(Rainbow(i / 6.0), 0.8));
      }
      break;
  }
}

// n counts from 1 and must stay within 1 to 16, as the table is read without a check. The painting
// order matters: shadow, body with its hole, window shine, window frame, outline, tie.
void DrawBag(cairo_t* cr, Rng&, int n) {
  static const BagLook looks[16] = {
      {Hex(0xFF8FC7), false, 0, 0, 0, Hex(0x7FD3FF)}, {Hex(0x7FD3FF), true, 1, 1, 1, Hex(0xFF5FA2)},
      {Hex(0xFFE66D), false, 2, 2, 2, Hex(0xB79CFF)}, {Hex(0xB79CFF), true, 3, 3, 0, Hex(0xFFE66D)},
      {Hex(0x7FE3B5), false, 4, 4, 1, Hex(0xFF8FC7)}, {Hex(0xFFB38A), true, 5, 5, 2, Hex(0x7FE3B5)},
      {Hex(0xFFF6E5), false, 6, 1, 0, Hex(0xFF4D6D)}, {Hex(0xFF5FA2), true, 7, 7, 1, pal::white},
      {Hex(0xC2E8FF), false, 1, 6, 2, Hex(0x5B8CFF)}, {Hex(0xE9DDFF), true, 0, 8, 0, Hex(0xFF8FC7)},
      {Hex(0xD2A56E), false, 3, 2, 2, Hex(0xFF5A6E)}, {Hex(0xFFD1E6), true, 2, 0, 1, Hex(0x9A6BE8)},
      {Hex(0x5CCB6F), false, 5, 3, 0, Hex(0xFFE66D)}, {Hex(0xFFF3A8), true, 6, 4, 2, Hex(0xFF7F6B)},
      {Hex(0x5B74F0), false, 7, 7, 1, Hex(0xFFC93C)}, {Hex(0xFFFFFF), true, 4, 8, 0, Hex(0xB79CFF)}};
  const BagLook& l = looks[n - 1];
  auto bag = [l](cairo_t* k) { BagShape(k, l.top); };
  auto window = [l](cairo_t* k) { WindowShape(k, l.window); };
  const Color edge = Darker(l.fill, 0.42);
  // Applied once to the finished body rather than to each paint, so print, shading and fill fade
  // together and don't show through one another.
  const double bodyAlpha = l.plastic ? 0.6 : 1.0;

  SoftShadow(cr, bag, 8, 10, 10, l.plastic ? 0.08 : 0.16);
  // The bag, drawn as one layer so the window can be cut out of it.
  cairo_push_group(cr);
  {
    cairo_new_path(cr);
    bag(cr);
    SetColor(cr, l.fill);
    // Keeps the path, which the clip below uses up to hold the print and shading inside the bag.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Box b{0, 0, 512, 768};
    Print(cr, b, l.pattern, l.plastic ? WithAlpha(pal::white, 0.9) : WithAlpha(Lighter(l.fill, 0.55), 0.9));
    // Second print on some bags: rainbow ones (10 and 16) get stars, while bag 7 gets dots and
    // then pink hearts over its stripes.
    if (l.pattern == 8 || n == 7 || n == 16) Print(cr, b, n == 7 ? 0 : 2, WithAlpha(Darker(l.fill, 0.1), 0.5));
    if (n == 7) Print(cr, b, 3, WithAlpha(Hex(0xFF8FC7), 0.7));
    Crescent(cr, bag, -26, -18, WithAlpha(Darker(l.fill, 0.5), 0.3), 12);
    Crescent(cr, bag, 16, 10, WithAlpha(pal::white, 0.4), 8);
    if (l.top == 2) {
      // Painted over the print, full width down to y 96; the clip trims it to the bag's outline.
      Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, 512, kTop + 56); }, Darker(l.fill, 0.12));
      Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 30, kTop + 56); cairo_line_to(k, 482, kTop + 56); }, edge, 6);
    }
    // Soft vertical creases.
    for (double x : {120.0, 390.0}) {
      // The lower end moves 60% of the way to the centre line, so the creases gather towards the
      // neck: 120 ends at 201.6 and 390 at 309.6.
      Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, x, kTop + 80); cairo_curve_to(k, x - 10, 300, x + 10, 420, x * 0.4 + 256 * 0.6, 600); },
             WithAlpha(pal::white, 0.35), 12);
    }
    cairo_restore(cr);
    // Cut the window out, then its frame.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_new_path(cr);
    window(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, bodyAlpha);

  // Window: faint cellophane with shine.
  Fill(cr, window, WithAlpha(Hex(0xF4FBFF), 0.16));
  // The shine strokes have the same coordinates for every window shape, so this clip cuts off what
  // falls outside the narrower ones.
  cairo_save(cr);
  // cairo_save does not set the current path aside, so it is cleared before the window is added.
  cairo_new_path(cr);
  window(cr);
  cairo_clip(cr);
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 150, 200); cairo_curve_to(k, 160, 170, 180, 155, 210, 148); }, WithAlpha(pal::white, 0.8), 14);
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 140, 240); cairo_line_to(k, 142, 232); }, WithAlpha(pal::white, 0.8), 14);
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 330, 420); cairo_curve_to(k, 350, 405, 362, 390, 370, 370); }, WithAlpha(pal::white, 0.5), 10);
  cairo_restore(cr);
  // The frame is stroked and then the window's inside is cleared: a window made of several
  // pieces keeps no seams.
  cairo_push_group(cr);
  // Both strokes are centred on the window's edge and their inner halves are erased. Of 34 and 22,
  // this leaves 11 of white beside the opening and 6 of edge colour around it.
  Stroke(cr, window, edge, 34);
  Stroke(cr, window, WithAlpha(pal::white, 0.95), 22);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  Fill(cr, window, pal::white);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  // Drawn outside the body's group, so a plastic bag keeps a firm outline at 0.9 instead of fading
  // to 0.6.
  Stroke(cr, bag, l.plastic ? WithAlpha(edge, 0.9) : edge, 9);

  // The tie: a ribbon wrapped round the neck with a little bow.
  BodyStyle ts;
  ts.fill = l.tie;
  ts.line = 6;
  ts.gloss = false;
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 200, kTieY - 18, 112, 36, 16); }, ts);
  // side mirrors one loop around CX: its outer end lies at x 340 for 1 and at 172 for -1.
  for (int side : {-1, 1}) {
    Body(cr, [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, CX, kTieY);
      cairo_curve_to(k, CX + side * 30, kTieY - 56, CX + side * 96, kTieY - 40, CX + side * 84, kTieY);
      cairo_curve_to(k, CX + side * 96, kTieY + 40, CX + side * 30, kTieY + 56, CX, kTieY);
      cairo_close_path(k);
    }, ts);
  }
  // Comes last to hide the point where the two loops meet.
  Body(cr, [](cairo_t* k) { path::Circle(k, CX, kTieY, 20); }, Darker(l.tie, 0.06), 6);
}

}  // namespace

void AddBags(SpriteList& list) {
  for (int i = 1; i <= 16; ++i) {
    // i is captured by value, so each sprite keeps its own number after the loop has moved on. The
    // limit of 16 has to match the table in DrawBag.
    list.Add("bag_" + std::to_string(i), "bags", 512, 768, [i](cairo_t* cr, Rng& rng) { DrawBag(cr, rng, i); });
  }
}

}  // namespace art
