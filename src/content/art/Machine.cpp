// The cotton-candy machine: cart body, the bowl's back and front, the switch.
//
// The bowl images share one 900-wide frame: machine_bowl_back covers frame rows 0..400,
// machine_bowl_front covers rows 100..400 (so their bottom edges line up). The bowl opening is
// the ellipse centred at (450, 130) with radii 430 x 90 in that frame. The bowl's foot (frame rows
// about 370..400) rests on machine_body's collar at the top of the body image.
#include <cmath>

#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// Draws the machine as five sprites: the cart, two bowl halves, and the switch in its off and on
// states. The bowl halves are built from these shared ellipse values, so their rims meet when the
// images are aligned at the bottom. The back paints the inside and the far rim, the front the
// outer wall and the near rim, and whatever is composited between them appears to sit in the bowl.
// Within each image, later shapes cover earlier ones, so the order of drawing is part of the
// design.
constexpr double kBowlCx = 450, kBowlCy = 130, kBowlRx = 430, kBowlRy = 90;
const Color kShell = Hex(0xFF8FC7);
const Color kTrim = Hex(0xFFF6E5);

// The basin's outer wall, from the left end of the rim round the bottom to the right end.
void Basin(cairo_t* k) {
  cairo_new_sub_path(k);
  cairo_move_to(k, kBowlCx - kBowlRx, kBowlCy);
  cairo_curve_to(k, kBowlCx - kBowlRx + 10, 260, kBowlCx - 300, 360, kBowlCx - 200, 376);
  cairo_line_to(k, kBowlCx - 110, 398);
  cairo_line_to(k, kBowlCx + 110, 398);
  cairo_line_to(k, kBowlCx + 200, 376);
  cairo_curve_to(k, kBowlCx + 300, 360, kBowlCx + kBowlRx - 10, 260, kBowlCx + kBowlRx, kBowlCy);
  // Closing draws a straight line across the middle of the opening at y 130, not the curve of the
  // lip.
  cairo_close_path(k);
}

void Opening(cairo_t* k) { path::Ellipse(k, kBowlCx, kBowlCy, kBowlRx, kBowlRy); }

void RimBand(cairo_t* cr, double a0, double a1) {
  // A unit circle is scaled into the ellipse, and the scale is undone before stroking. Otherwise
  // the line would be stretched too, and far more sideways than up and down.
  auto arc = [=](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, kBowlCx, kBowlCy);
    cairo_scale(k, kBowlRx, kBowlRy);
    cairo_arc(k, 0, 0, 1, a0, a1);
    cairo_restore(k);
  };
  // The 26 wide trim leaves 7 of this darker stroke on either side as an outline. At the ends of
  // the rim the 40 wide line reaches x 0 and 900 exactly, so a wider one would be cut by the
  // frame.
  Stroke(cr, arc, Darker(kShell, 0.4), 40);
  Stroke(cr, arc, kTrim, 26);
  Stroke(cr, [=](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, kBowlCx, kBowlCy - 5);
    cairo_scale(k, kBowlRx, kBowlRy);
    cairo_arc(k, 0, 0, 1, a0, a1);
    cairo_restore(k);
  }, WithAlpha(pal::white, 0.8), 8);
}

void BowlBack(cairo_t* cr, Rng&) {
  // The inside: the far wall lit from the front, darker towards the bottom.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 20, 0, 400);
  AddStop(g, 0, Hex(0xE9D9FF));
  AddStop(g, 0.5, Hex(0xD3BFF5));
  AddStop(g, 1, Hex(0xB9A0E8));
  cairo_new_path(cr);
  Basin(cr);
  Opening(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Spinner head in the middle of the bowl floor.
  BodyStyle head;
  head.fill = Hex(0xDDE3F0);
  head.outline = Hex(0x8A8AB0);
  head.line = 7;
  head.drop = false;
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, kBowlCx - 34, 250, 68, 80, 20); }, head);
  // The disc covers y 212 to 280 and is drawn after the stem, hiding the stem's top at 250. Its
  // seven holes run from x 384 to 516.
  Body(cr, [](cairo_t* k) { path::Ellipse(k, kBowlCx, 246, 86, 34); }, head, [cr](const Box&) {
    for (int i = -3; i <= 3; ++i) Fill(cr, [=](cairo_t* k) { path::Circle(k, kBowlCx + i * 22, 248, 5); }, Hex(0x9A9AC0));
  });
  // Cairo's y axis points down, so angles from pi to 2 pi trace the upper, far half of the rim.
  RimBand(cr, M_PI, 2 * M_PI);
}

void BowlFront(cairo_t* cr, Rng&) {
  // The shift stays in force for the whole function, so everything below can use bowl frame rows:
  // row 130 lands on image row 30.
  cairo_translate(cr, 0, -100);  // frame rows 100..400
  auto front = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, kBowlCx - kBowlRx, kBowlCy);
    cairo_save(k);
    cairo_translate(k, kBowlCx, kBowlCy);
    cairo_scale(k, kBowlRx, kBowlRy);
    // The negative direction runs from the left end through the bottom of the ellipse, along the
    // near lip. A plain cairo_arc would follow the far lip and paint over the opening.
    cairo_arc_negative(k, 0, 0, 1, M_PI, 0);
    cairo_restore(k);
    cairo_curve_to(k, kBowlCx + kBowlRx - 10, 260, kBowlCx + 300, 360, kBowlCx + 200, 376);
    cairo_line_to(k, kBowlCx + 110, 398);
    cairo_line_to(k, kBowlCx - 110, 398);
    cairo_line_to(k, kBowlCx - 200, 376);
    cairo_curve_to(k, kBowlCx - 300, 360, kBowlCx - kBowlRx + 10, 260, kBowlCx - kBowlRx, kBowlCy);
    cairo_close_path(k);
  };
  BodyStyle st;
  st.fill = kShell;
  st.line = 9;
  st.drop = false;
  st.gloss = false;
  Body(cr, front, st, [cr](const Box&) {
    for (int i = 0; i < 9; ++i) {
      double x = kBowlCx - 320 + i * 80;
      // The hearts rise towards the sides to follow the bowl's curve: y is 280 in the middle and
      // 241.6 at the outermost ones, 320 away.
      Fill(cr, [=](cairo_t* k) { path::Heart(k, x, 280 - std::fabs(x - kBowlCx) * 0.12, 40, 36); }, WithAlpha(pal::white, 0.85));
    }
    Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 340, 900, 60); }, Darker(kShell, 0.12));
  });
  Gloss(cr, 180, 250, 70, 20, -0.5, 0.6);
  // Drawn last, so that the near rim covers the wall's upper edge.
  RimBand(cr, 0, M_PI);
}

void MachineBody(cairo_t* cr, Rng&) {
  // Collar the bowl stands on, neck, cabinet, base and wheels.
  BodyStyle trim;
  trim.fill = Hex(0xC9B3FF);
  trim.line = 8;
  Body(cr, [](cairo_t* k) { path::RoundedPolygon(k, {{330, 30}, {570, 30}, {620, 170}, {280, 170}}, 0.12); }, trim,
       [cr](const Box& b) { pattern::Stripes(cr, b, WithAlpha(pal::white, 0.5), 14, 30, 0); });
  // The collar comes after the neck and hides its top, which starts at y 30. The neck's foot at
  // 170 is later covered by the cabinet, which starts at 150.
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 300, 8, 300, 44, 20); }, Hex(0xEAE2FF), 8);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 20, 560, 860, 40, 20); }, Hex(0xB79CFF), 8);
  // Wheels go over the base bar but under the cabinet, which ends at y 580 and hides the part of
  // each wheel above that.
  for (double x : {190.0, 710.0}) {
    Body(cr, [=](cairo_t* k) { path::Circle(k, x, 610, 78); }, Hex(0x7FD3FF), 9, [cr, x](const Box&) {
      for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, x, 610); cairo_line_to(k, x + std::cos(a) * 60, 610 + std::sin(a) * 60); }, pal::white, 10);
      }
    });
    // The hub is added after the spokes to cover the point where all six meet.
    Body(cr, [=](cairo_t* k) { path::Circle(k, x, 610, 22); }, Hex(0xFFE66D), 7);
  }
  auto cabinet = [](cairo_t* k) { path::RoundedRect(k, 90, 150, 720, 430, 70); };
  Body(cr, cabinet, kShell, 10, [cr](const Box& b) {
    pattern::Stripes(cr, b, WithAlpha(pal::white, 0.45), 44, 44, 0);
  });
  // A scalloped candy awning along the top of the cabinet.
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 80, 150);
    cairo_line_to(k, 820, 150);
    cairo_line_to(k, 820, 200);
    // Runs from right to left in eight scallops of 92.5, which together fill the 740 between x 820
    // and 80. With control points 60 below the ends, each one hangs 45, down to y 245.
    for (int i = 8; i > 0; --i) cairo_curve_to(k, 80 + i * 92.5 - 10, 260, 80 + (i - 1) * 92.5 + 10, 260, 80 + (i - 1) * 92.5, 200);
    cairo_close_path(k);
  }, Hex(0xFFE66D), 8, [cr](const Box& b) { pattern::Stripes(cr, b, WithAlpha(pal::white, 0.8), 46, 46, 0); });
  // The plate the switch sits on, centred at (450, 390).
  Body(cr, [](cairo_t* k) { path::Circle(k, 450, 390, 124); }, kTrim, 9);
  // The inner disc leaves a 20 wide ring of trim and is slightly larger than the switch sprite's
  // half width of 100.
  Fill(cr, [](cairo_t* k) { path::Circle(k, 450, 390, 104); }, Hex(0xF4E4F4));
  // Little candy lights on both sides.
  const Color lights[] = {pal::mint, pal::lemon, pal::sky};
  for (int side : {-1, 1}) {
    for (int i = 0; i < 3; ++i) {
      double x = 450 + side * (230 + i * 0), y = 320 + i * 75;
      // The glow is painted before its lamp so that it shows only as a halo around it.
      Glow(cr, x, y, 40, WithAlpha(lights[i], 0.6));
      Body(cr, [=](cairo_t* k) { path::Circle(k, x, y, 22); }, lights[i], 6);
    }
    Body(cr, [=](cairo_t* k) { path::Star(k, 450 + side * 330, 300, 34, 16, 5, 0.3); }, pal::white, 6);
    Body(cr, [=](cairo_t* k) { path::Heart(k, 450 + side * 330, 470, 56, 50); }, Hex(0xFF5FA2), 6);
  }
}

void Switch(cairo_t* cr, Rng&, bool on) {
  const double c = 100;
  if (on) Glow(cr, c, c, 100, WithAlpha(Hex(0xBFFFE0), 0.9));
  Body(cr, [=](cairo_t* k) { path::Circle(k, c, c, 82); }, on ? Hex(0xFFF6E5) : Hex(0xEDE6F2), 8);
  // This shadow stays put while the button moves. Before outlines, 10 of it shows below the raised
  // button and 6 below the pressed one.
  Fill(cr, [=](cairo_t* k) { path::Circle(k, c + 3, c + 8, 64); }, WithAlpha(Hex(0x5A2E66), 0.25));
  BodyStyle btn;
  btn.fill = on ? Hex(0x5FE0A0) : Hex(0xD8C8E4);
  btn.line = 8;
  btn.drop = false;
  Body(cr, [=](cairo_t* k) { path::Circle(k, c, c + (on ? 4 : 0), 62); }, btn);
  const Color ink = on ? Hex(0x1E7A52) : Hex(0x8A78A0);
  // The eye line takes the same 4 unit shift as the button, giving 92 when off and 96 when on. The
  // rest of the face is placed from it, so the face travels with the button.
  const double ey = c - 8 + (on ? 4 : 0);
  for (int side : {-1, 1}) {
    if (on) {
      Fill(cr, [=](cairo_t* k) { path::Ellipse(k, c + side * 22, ey, 8, 10); }, ink);
      Fill(cr, [=](cairo_t* k) { path::Circle(k, c + side * 22 - 3, ey - 4, 3); }, pal::white);
    } else {
      // These angles cover the lower part of a circle, so the eyes look like closed lids curving
      // downwards.
      Stroke(cr, [=](cairo_t* k) { cairo_arc(k, c + side * 22, ey - 4, 9, 0.15 * M_PI, 0.85 * M_PI); }, ink, 5);
    }
    Fill(cr, [=](cairo_t* k) { path::Ellipse(k, c + side * 36, ey + 20, 9, 6); }, WithAlpha(Hex(0xFF6F9F), on ? 0.6 : 0.3));
  }
  if (on) {
    // The half circle is closed along its flat top to make a filled, open smile; the off state has
    // a short straight line instead.
    Fill(cr, [=](cairo_t* k) { cairo_arc(k, c, ey + 14, 16, 0, M_PI); cairo_close_path(k); }, ink);
    Twinkle(cr, c + 66, c - 62, 16);
    Twinkle(cr, c - 70, c - 50, 11);
  } else {
    Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, c - 8, ey + 22); cairo_line_to(k, c + 8, ey + 22); }, ink, 5);
    Fill(cr, [=](cairo_t* k) { path::Circle(k, c + 56, c - 56, 5); }, WithAlpha(ink, 0.6));
    Fill(cr, [=](cairo_t* k) { path::Circle(k, c + 68, c - 70, 7); }, WithAlpha(ink, 0.6));
  }
}

}  // namespace

void AddMachine(SpriteList& list) {
  list.Add("machine_body", "machine", 900, 700, MachineBody);
  list.Add("machine_bowl_back", "machine", 900, 400, BowlBack);
  // The height of 300 goes with the 100 row shift in BowlFront: 400 - 100. Change one without the
  // other and the front's bottom edge no longer lines up with the back's.
  list.Add("machine_bowl_front", "machine", 900, 300, BowlFront);
  list.Add("machine_switch_off", "machine_switch", 200, 200, [](cairo_t* cr, Rng& rng) { Switch(cr, rng, false); });
  list.Add("machine_switch_on", "machine_switch", 200, 200, [](cairo_t* cr, Rng& rng) { Switch(cr, rng, true); });
}

}  // namespace art
