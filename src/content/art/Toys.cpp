// Small toys, 256 x 256: plush animals, balls, vehicles and friends.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// Default ink for faces; Smile() and Eyes() always use it, so a face on a dark ground has to draw
// its own, as Robot does.
const Color kInk = Hex(0x5A2E66);

// The returned path holds copies of its numbers, so it can outlive this call. It is traced in
// whatever coordinates the context has when it runs, which is why the same helper works inside the
// rotated toys.
PathFn Circ(double x, double y, double r) {
  return [=](cairo_t* k) { path::Circle(k, x, y, r); };
}
// Mirrored pairs pass side * angle, so the left and right parts lean opposite ways.
PathFn Ell(double x, double y, double rx, double ry, double a = 0) {
  return [=](cairo_t* k) { path::Ellipse(k, x, y, rx, ry, a); };
}
PathFn RRect(double x, double y, double w, double h, double r) {
  return [=](cairo_t* k) { path::RoundedRect(k, x, y, w, h, r); };
}

// Switches gloss off; a toy that wants it sets it back on its own returned copy, which leaves
// other shapes alone. Callers use line widths from 4 for small parts to 8 for main bodies.
BodyStyle Soft(Color c, double line = 7) {
  BodyStyle st;
  st.fill = c;
  st.line = line;
  st.gloss = false;
  return st;
}

// The gap is measured from the middle, not between the eyes: Bear's cx 128 and gap 24 put them at
// 104 and 152. Toys seen from the side pass 0, so both passes land on one spot and show a single
// eye. The white glint sits up and left in both eyes, as from one light, so it is not mirrored.
void Eyes(cairo_t* cr, double cx, double cy, double gap, double r) {
  for (int side : {-1, 1}) {
    Fill(cr, Ell(cx + side * gap, cy, r, r * 1.2), kInk);
    Fill(cr, Circ(cx + side * gap - r * 0.35, cy - r * 0.45, r * 0.4), pal::white);
  }
}

// The colour is half transparent, so a gap of 0 paints the same spot twice and gives a denser
// cheek: 1 - 0.5 * 0.5 = 75% cover instead of 50%.
void Cheeks(cairo_t* cr, double cx, double cy, double gap, double r) {
  for (int side : {-1, 1}) Fill(cr, Ell(cx + side * gap, cy, r, r * 0.6), WithAlpha(Hex(0xFF6F9F), 0.5));
}

// Cairo's y axis points down, so going from 0.2 to 0.8 pi passes through the bottom of the circle
// and curves like a smile. The point (cx, cy) is the circle's centre, so the mouth hangs below it:
// Bear's 118 with radius 10 has its lowest point at 128.
void Smile(cairo_t* cr, double cx, double cy, double r, double w = 5) {
  Stroke(cr, [=](cairo_t* k) { cairo_arc(k, cx, cy, r, 0.2 * M_PI, 0.8 * M_PI); }, kInk, w);
}

// Painted back to front, since later shapes cover earlier ones. Parts come in pairs mirrored about
// x = 128 by side = -1 and 1.
void Bear(cairo_t* cr) {
  const Color fur = Hex(0xD49A66), light = Hex(0xFFE3C4);
  for (int side : {-1, 1}) Body(cr, Circ(128 + side * 56, 52, 26), Soft(fur));
  for (int side : {-1, 1}) Fill(cr, Circ(128 + side * 56, 52, 13), Hex(0xFFB3A0));
  for (int side : {-1, 1}) Body(cr, Ell(128 + side * 62, 170, 20, 34, side * 0.5), Soft(fur));
  Body(cr, Ell(128, 188, 60, 52), Soft(fur), [cr, light](const Box&) { Fill(cr, Ell(128, 196, 34, 30), light); });
  for (int side : {-1, 1}) {
    Body(cr, Ell(128 + side * 40, 228, 26, 20), Soft(fur));
    Fill(cr, Ell(128 + side * 40, 230, 13, 10), light);
  }
  // Must follow the torso and ears: it spans y 36 to 164, hiding the torso's top at 136 and the
  // lower part of the ears.
  Body(cr, Circ(128, 100, 64), Soft(fur));
  Body(cr, Ell(128, 122, 30, 22), Soft(light, 5));
  Fill(cr, Ell(128, 112, 11, 8), kInk);
  Smile(cr, 128, 118, 10);
  Eyes(cr, 128, 90, 24, 7);
  Cheeks(cr, 128, 112, 42, 10);
  // A bow tie.
  for (int side : {-1, 1}) {
    Body(cr, [=](cairo_t* k) {
      cairo_move_to(k, 128, 158);
      cairo_line_to(k, 128 + side * 26, 146);
      cairo_line_to(k, 128 + side * 26, 170);
      cairo_close_path(k);
    }, Soft(Hex(0xFF5FA2), 5));
  }
  // The knot comes last to cover the point where the two triangles meet.
  Fill(cr, Circ(128, 158, 7), Hex(0xE0407F));
}

void Bunny(cairo_t* cr) {
  const Color fur = Hex(0xF6F0FF), pink = Hex(0xFFB3CF);
  for (int side : {-1, 1}) {
    // The ears reach down to about y 106 while the head starts at 68, so drawing them first lets
    // the head hide their roots.
    Body(cr, Ell(128 + side * 28, 56, 20, 50, side * 0.18), Soft(fur));
    Fill(cr, Ell(128 + side * 28, 60, 10, 36, side * 0.18), pink);
  }
  Body(cr, Ell(128, 190, 56, 50), Soft(fur));
  Body(cr, Circ(186, 206, 18), Soft(pal::white));
  for (int side : {-1, 1}) Body(cr, Ell(128 + side * 36, 232, 24, 14), Soft(fur));
  Body(cr, Circ(128, 126, 58), Soft(fur));
  Eyes(cr, 128, 120, 22, 7);
  Fill(cr, Ell(128, 140, 8, 6), Hex(0xFF7FA8));
  // A short line down from the nose, then two half circles side by side. The first arc runs from x
  // 142 to 128, just where the second starts (121 + 7), so cairo's joining line has no length and
  // the mouth is one clean stroke.
  Stroke(cr, [](cairo_t* k) {
    cairo_move_to(k, 128, 144);
    cairo_line_to(k, 128, 150);
    cairo_move_to(k, 142, 150);
    cairo_arc(k, 135, 150, 7, 0, M_PI);
    cairo_arc(k, 121, 150, 7, 0, M_PI);
  }, kInk, 4);
  Cheeks(cr, 128, 142, 38, 9);
  for (int side : {-1, 1}) Body(cr, Ell(128 + side * 40, 184, 14, 20), Soft(fur));
}

// Side view facing right: body, then wing, head and beak, each overlapping the one before.
void Duck(cairo_t* cr) {
  const Color y = Hex(0xFFD93C);
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 40, 140);
    cairo_curve_to(k, 30, 120, 40, 104, 56, 118);
    cairo_curve_to(k, 90, 146, 150, 140, 200, 130);
    cairo_curve_to(k, 236, 124, 240, 170, 220, 196);
    cairo_curve_to(k, 190, 236, 80, 236, 56, 206);
    cairo_curve_to(k, 40, 186, 36, 160, 40, 140);
    cairo_close_path(k);
  }, Soft(y, 8));
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 96, 160);
    cairo_curve_to(k, 120, 150, 160, 150, 176, 166);
    cairo_curve_to(k, 160, 196, 120, 200, 96, 160);
    cairo_close_path(k);
  }, Soft(Hex(0xFFC21F), 6));
  Body(cr, Circ(160, 84, 52), Soft(y, 8));
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    // The beak starts at x 196, inside the head's right edge at 212, so no gap can show between
    // them.
    cairo_move_to(k, 196, 86);
    cairo_curve_to(k, 220, 76, 244, 84, 240, 98);
    cairo_curve_to(k, 236, 110, 212, 112, 196, 106);
    cairo_close_path(k);
  }, Soft(Hex(0xFF8A3D), 6));
  // Gap 0 gives the one eye of a profile.
  Eyes(cr, 172, 72, 0, 8);
  Cheeks(cr, 184, 96, 0, 9);
  Gloss(cr, 140, 60, 16, 9, -0.6, 0.8);
}

void Ball(cairo_t* cr) {
  const Color cols[] = {Hex(0xFF5A6E), Hex(0xFFE14D), Hex(0x5B9CFF), Hex(0x5CCB6F), Hex(0xFFA23F), Hex(0xB79CFF)};
  auto ball = Circ(128, 132, 100);
  BodyStyle st = Soft(pal::white, 8);
  st.outline = Hex(0x7A6A9A);
  st.gloss = true;
  // The colours are captured by reference, so this callback has to run before Ball() returns.
  Body(cr, ball, st, [cr, &cols](const Box&) {
    for (int i = 0; i < 6; ++i) {
      // Six wedges of 60 degrees, clockwise from the top: wedge 0 runs from -90 to -30 degrees,
      // wedge 1 from -30 to 30.
      double a0 = i * M_PI / 3 - M_PI / 2, a1 = a0 + M_PI / 3;
      Fill(cr, [=](cairo_t* k) {
        cairo_move_to(k, 128, 132);
        // The radius of 110 overshoots the ball's 100 so the colour reaches the rim. Trimming 0.06
        // radians from both sides leaves a white seam of 0.12 radians between neighbours, about 12
        // pixels wide at the rim.
        cairo_arc(k, 128, 132, 110, a0 + 0.06, a1 - 0.06);
        cairo_close_path(k);
      }, cols[i]);
    }
    // Hides the wedge tips that crowd together at the centre.
    Fill(cr, Circ(128, 132, 24), pal::white);
  });
  Gloss(cr, 88, 86, 30, 16, -0.6, 0.85);
}

void Rattle(cairo_t* cr) {
  cairo_save(cr);
  // Moves the pivot to the canvas centre, turns by 0.6 radians (about 34 degrees clockwise), then
  // moves back, so the shapes below can keep plain canvas coordinates as if the rattle stood
  // upright.
  cairo_translate(cr, 128, 128);
  cairo_rotate(cr, 0.6);
  cairo_translate(cr, -128, -128);
  Body(cr, RRect(114, 130, 28, 100, 14), Soft(Hex(0xB79CFF)));
  Body(cr, Circ(128, 232, 20), Soft(Hex(0xFFE14D)));
  // The collar covers the top of the handle, and the head, drawn after it down to y 136, covers
  // the collar's upper part.
  Body(cr, RRect(100, 122, 56, 22, 11), Soft(Hex(0x7FE3B5)));
  BodyStyle head = Soft(Hex(0xFF8FC7), 8);
  head.gloss = true;
  Body(cr, Circ(128, 74, 62), head, [cr](const Box& b) { pattern::Stars(cr, b, WithAlpha(pal::white, 0.85), 36, 9); });
  cairo_restore(cr);
}

void Rocket(cairo_t* cr) {
  cairo_save(cr);
  // There is no move back here, unlike in Rattle(): everything until the restore is measured from
  // the canvas centre, with the nose at y -112.
  cairo_translate(cr, 128, 128);
  cairo_rotate(cr, 0.55);
  // Flame first, under the body.
  Body(cr, [](cairo_t* k) { path::Leaf(k, 0, 60, 0, 128, 50); }, Soft(Hex(0xFFA23F), 5));
  // The inner flame starts at the same point but is smaller, so it has to be painted over the
  // orange one.
  Body(cr, [](cairo_t* k) { path::Leaf(k, 0, 60, 0, 108, 26); }, Soft(Hex(0xFFE66D), 4));
  for (int side : {-1, 1}) {
    // The inner edge, at x 30 and 26 from the axis, lies under the hull that is painted next, so
    // the fins look attached.
    Body(cr, [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, side * 30, 10);
      cairo_curve_to(k, side * 60, 30, side * 62, 60, side * 58, 76);
      cairo_line_to(k, side * 26, 60);
      cairo_close_path(k);
    }, Soft(Hex(0xFF5A6E)));
  }
  BodyStyle hull = Soft(Hex(0xF4F4FF), 8);
  hull.outline = Hex(0x7A7AAA);
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 0, -112);
    cairo_curve_to(k, 44, -80, 44, 20, 30, 66);
    cairo_line_to(k, -30, 66);
    cairo_curve_to(k, -44, 20, -44, -80, 0, -112);
    cairo_close_path(k);
  }, hull, [cr](const Box&) {
    // Colours the nose cone: the rectangle ends at y -78 and is wider and taller than the tip, so
    // only its lower edge matters.
    Fill(cr, [](cairo_t* k) { cairo_rectangle(k, -60, -130, 120, 52); }, Hex(0xFF5A6E));
  });
  Body(cr, Circ(0, -22, 22), Soft(Hex(0x7FD3FF), 7));
  Gloss(cr, -8, -30, 9, 6, -0.6, 0.9);
  Fill(cr, Circ(0, 30, 6), Hex(0xB79CFF));
  cairo_restore(cr);
}

void Car(cairo_t* cr) {
  const Color body = Hex(0xFF6F91);
  // The cabin goes down to y 112 while the lower body starts at 104; the body is painted
  // afterwards and hides the seam.
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 70, 112);
    cairo_curve_to(k, 80, 70, 100, 62, 128, 62);
    cairo_curve_to(k, 160, 62, 178, 74, 190, 112);
    cairo_close_path(k);
  }, Soft(body, 8), [cr](const Box&) {
    Fill(cr, [](cairo_t* k) { path::RoundedRect(k, 88, 76, 36, 32, 10); }, Hex(0xBFE9FF));
    Fill(cr, [](cairo_t* k) { path::RoundedRect(k, 134, 76, 40, 32, 10); }, Hex(0xBFE9FF));
  });
  Body(cr, RRect(24, 104, 208, 76, 32), Soft(body, 8), [cr](const Box&) {
    Fill(cr, RRect(24, 134, 208, 12, 0), WithAlpha(pal::white, 0.6));
  });
  Body(cr, Circ(214, 128, 12), Soft(Hex(0xFFE66D), 5));
  Body(cr, RRect(18, 150, 26, 18, 9), Soft(Hex(0xE8E8F8), 5));
  // Wheels come after the body because they overlap its lower edge (154 against 180).
  for (double x : {74.0, 182.0}) {
    Body(cr, Circ(x, 184, 30), Soft(Hex(0x6A5A8A), 7));
    Body(cr, Circ(x, 184, 13), Soft(Hex(0xE8E8F8), 5));
  }
  Gloss(cr, 70, 118, 26, 8, -0.2, 0.7);
}

void Balloon(cairo_t* cr) {
  // Strings go first so that the balloons cover their upper ends, which start a few pixels inside
  // each oval. Both strings finish close together at y 246, as if held in one hand.
  Stroke(cr, [](cairo_t* k) {
    cairo_move_to(k, 96, 160);
    cairo_curve_to(k, 110, 190, 90, 210, 120, 246);
    cairo_move_to(k, 166, 140);
    cairo_curve_to(k, 150, 190, 170, 210, 124, 246);
  }, Hex(0x9A7AB8), 4);
  BodyStyle a = Soft(Hex(0x6FB8FF), 8);
  a.gloss = true;
  Body(cr, Ell(96, 96, 58, 68), a);
  Fill(cr, [](cairo_t* k) { cairo_move_to(k, 96, 160); cairo_line_to(k, 86, 174); cairo_line_to(k, 106, 174); cairo_close_path(k); },
       Darker(Hex(0x6FB8FF), 0.3));
  BodyStyle b = Soft(Hex(0xFF5FA2), 8);
  b.gloss = true;
  // Overlaps the blue balloon between x 112 and 154, so the drawing order decides which one is in
  // front.
  Body(cr, Ell(166, 80, 54, 62), b);
  Fill(cr, [](cairo_t* k) { cairo_move_to(k, 166, 140); cairo_line_to(k, 156, 154); cairo_line_to(k, 176, 154); cairo_close_path(k); },
       Darker(Hex(0xFF5FA2), 0.3));
}

void Wand(cairo_t* cr) {
  cairo_save(cr);
  // The origin is the canvas centre, tilted about 29 degrees anticlockwise. The star's centre at
  // (0, -58) therefore lands near (100, 77) on the canvas.
  cairo_translate(cr, 128, 128);
  cairo_rotate(cr, -0.5);
  Body(cr, RRect(-9, -10, 18, 138, 9), Soft(Hex(0xB79CFF)), [cr](const Box& b) {
    pattern::Stripes(cr, b, WithAlpha(pal::white, 0.7), 6, 10, 0.8);
  });
  for (int side : {-1, 1}) {
    Stroke(cr, [=](cairo_t* k) {
      cairo_move_to(k, 0, -18);
      cairo_curve_to(k, side * 30, 10, side * 10, 40, side * 34, 66);
    }, side < 0 ? Hex(0xFF8FC7) : Hex(0x7FD3FF), 9);
  }
  BodyStyle st = Soft(Hex(0xFFD93C), 8);
  st.gloss = true;
  Body(cr, [](cairo_t* k) { path::Star(k, 0, -58, 64, 30, 5, 0.28); }, st);
  Eyes(cr, 0, -58, 14, 5);
  Smile(cr, 0, -50, 8, 4);
  // Has to come before the twinkles, whose positions are plain canvas pixels and not tilted ones.
  cairo_restore(cr);
  Twinkle(cr, 214, 50, 16);
  Twinkle(cr, 40, 70, 12);
  Twinkle(cr, 206, 150, 10);
}

void Dino(cairo_t* cr) {
  const Color g = Hex(0x6FD488);
  // Spikes along the back.
  for (int i = 0; i < 5; ++i) {
    // The spikes follow half a sine wave: y goes 110, 94, 88, 94, 110 as x goes from 70 to 166.
    // Dividing by 4.0 matters, as integer division would give 0 for the first four. The body is
    // painted later and covers their bases.
    double x = 70 + i * 24, y = 110 - std::sin(i / 4.0 * M_PI) * 22;
    Body(cr, [=](cairo_t* k) { path::Star(k, x, y, 18, 6, 3, 0.3, 0); }, Soft(Hex(0xFFB38A), 5));
  }
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 16, 196);
    cairo_curve_to(k, 40, 190, 56, 110, 120, 108);
    cairo_curve_to(k, 150, 106, 160, 70, 168, 50);
    cairo_curve_to(k, 176, 24, 236, 24, 238, 62);
    cairo_curve_to(k, 240, 90, 210, 96, 192, 96);
    cairo_curve_to(k, 188, 130, 200, 170, 176, 200);
    cairo_curve_to(k, 150, 226, 80, 224, 16, 196);
    cairo_close_path(k);
  }, Soft(g, 8), [cr](const Box& b) {
    pattern::Dots(cr, b, WithAlpha(Hex(0x4FB86A), 0.6), 40, 8);
    // The belly follows the dots so that it stays plain.
    Fill(cr, Ell(130, 180, 38, 26), Hex(0xD8F7C8));
  });
  for (double x : {90.0, 150.0}) Body(cr, RRect(x - 16, 200, 32, 36, 14), Soft(g, 7));
  Eyes(cr, 206, 54, 0, 8);
  Smile(cr, 214, 70, 12, 4);
  Cheeks(cr, 200, 78, 0, 8);
}

void Fish(cairo_t* cr) {
  const Color o = Hex(0xFF9A3C);
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 70, 128);
    cairo_line_to(k, 20, 80);
    cairo_curve_to(k, 12, 120, 12, 136, 20, 176);
    cairo_close_path(k);
  }, Soft(Hex(0xFFC93C)));
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 120, 76);
    cairo_curve_to(k, 130, 44, 170, 44, 176, 72);
    cairo_close_path(k);
  }, Soft(Hex(0xFFC93C)));
  // Painted over the tail and fin to hide their roots; the tail reaches x 70, well inside the
  // body's left edge at 50.
  Body(cr, Ell(136, 130, 86, 58), Soft(o, 8), [cr](const Box&) {
    for (double x : {100.0, 140.0}) {
      // The stripes run from y 70 to 190, just past the body's 72 to 188, so their ends do not
      // show as blunt stops.
      Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, x, 70); cairo_curve_to(k, x + 14, 110, x + 14, 150, x, 190); }, WithAlpha(pal::white, 0.8), 12);
    }
  });
  Eyes(cr, 186, 116, 0, 9);
  Smile(cr, 196, 140, 10, 4);
  for (int i = 0; i < 3; ++i) {
    BodyStyle bs = Soft(WithAlpha(Hex(0xDDF3FF), 0.8), 4);
    bs.outline = Hex(0x7FB8E8);
    bs.drop = false;
    // Bubbles grow and drift left as they rise: radius 8 at (232, 60), then 10 at (224, 38) and 12
    // at (216, 16).
    Body(cr, Circ(232 - i * 8, 60 - i * 22, 8 + i * 2), bs);
  }
}

void Robot(cairo_t* cr) {
  const Color m = Hex(0x8FC8F0);
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 128, 30); cairo_line_to(k, 128, 50); }, Darker(m, 0.4), 6);
  Body(cr, Circ(128, 24, 12), Soft(Hex(0xFF5A6E), 5));
  // RRect() takes the left edge, so half the width (12) is subtracted to centre the arm. The left
  // arm then spans 42 to 66 and the right 190 to 214, both flush with the torso drawn below.
  for (int side : {-1, 1}) Body(cr, RRect(128 + side * 74 - 12, 150, 24, 60, 12), Soft(m));
  for (int side : {-1, 1}) Body(cr, RRect(128 + side * 28 - 16, 214, 32, 30, 10), Soft(Darker(m, 0.15)));
  Body(cr, RRect(66, 136, 124, 88, 24), Soft(m, 8), [cr](const Box&) {
    Fill(cr, RRect(92, 154, 72, 48, 12), Hex(0xE8F6FF));
    Fill(cr, Circ(110, 178, 9), Hex(0xFF5A6E));
    Fill(cr, Circ(134, 178, 9), Hex(0xFFE14D));
    Fill(cr, Circ(156, 178, 7), Hex(0x5CCB6F));
  });
  // Centred 2 pixels outside the head's sides, so the head covers nearly half of each knob.
  for (int side : {-1, 1}) Body(cr, Circ(128 + side * 70, 94, 12), Soft(Darker(m, 0.15)));
  Body(cr, RRect(60, 48, 136, 94, 30), Soft(m, 8), [cr](const Box&) {
    Fill(cr, RRect(76, 64, 104, 60, 22), Hex(0x3A4A7A));
  });
  for (int side : {-1, 1}) Fill(cr, Circ(128 + side * 24, 90, 11), Hex(0x7FFFD0));
  // Same curve as Smile(), drawn by hand because that helper's dark ink would be hard to see on
  // the dark screen.
  Stroke(cr, [](cairo_t* k) { cairo_arc(k, 128, 100, 14, 0.2 * M_PI, 0.8 * M_PI); }, Hex(0x7FFFD0), 5);
  Gloss(cr, 90, 60, 18, 8, -0.3, 0.7);
}

void Kite(cairo_t* cr) {
  Stroke(cr, [](cairo_t* k) {
    cairo_move_to(k, 128, 170);
    cairo_curve_to(k, 100, 200, 170, 210, 130, 250);
  }, Hex(0x9A7AB8), 4);
  for (int i = 0; i < 3; ++i) {
    double x = 118 + i * 6, y = 192 + i * 20;
    // Hearts alternate pink, yellow, pink down the tail string.
    Body(cr, [=](cairo_t* k) { path::Heart(k, x, y, 20, 16); }, Soft(i % 2 ? Hex(0xFFE14D) : Hex(0xFF5FA2), 4));
  }
  const Pt top{128, 14}, right{206, 84}, bottom{128, 176}, left{50, 84};
  auto kite = [=](cairo_t* k) { path::RoundedPolygon(k, {top, right, bottom, left}, 0.08); };
  const Color quads[] = {Hex(0xFF5A6E), Hex(0x7FD3FF), Hex(0xFFE14D), Hex(0x7FE3B5)};
  BodyStyle st = Soft(Hex(0xFF5A6E), 8);
  st.outline = Hex(0x7A3A6A);
  Body(cr, kite, st, [cr, &quads](const Box&) {
    const Pt c{128, 84};
    // Four triangles meet at the crossing point (128, 84), clockwise from the upper right. Their
    // outer corners lie beyond the kite's own, such as y 0 against 14 and x 240 against 206, so
    // each quarter is filled right to the rounded edge.
    Fill(cr, [=](cairo_t* k) { cairo_move_to(k, c.x, c.y); cairo_line_to(k, 128, 0); cairo_line_to(k, 240, 84); cairo_close_path(k); }, quads[0]);
    Fill(cr, [=](cairo_t* k) { cairo_move_to(k, c.x, c.y); cairo_line_to(k, 240, 84); cairo_line_to(k, 128, 200); cairo_close_path(k); }, quads[1]);
    Fill(cr, [=](cairo_t* k) { cairo_move_to(k, c.x, c.y); cairo_line_to(k, 128, 200); cairo_line_to(k, 20, 84); cairo_close_path(k); }, quads[2]);
    Fill(cr, [=](cairo_t* k) { cairo_move_to(k, c.x, c.y); cairo_line_to(k, 20, 84); cairo_line_to(k, 128, 0); cairo_close_path(k); }, quads[3]);
  });
  // The crossed spars cover the colour joins and stop 6 pixels short of the corners.
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 128, 20); cairo_line_to(k, 128, 170); cairo_move_to(k, 56, 84); cairo_line_to(k, 200, 84); },
         Hex(0x7A3A6A), 5);
}

void Drum(cairo_t* cr) {
  cairo_save(cr);
  for (int side : {-1, 1}) {
    Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, 128 + side * 30, 70); cairo_line_to(k, 128 + side * 96, 10); }, Hex(0xB07A4F), 10);
    Body(cr, Circ(128 + side * 98, 12, 13), Soft(Hex(0xFFF6E5), 5));
  }
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 40, 100);
    cairo_line_to(k, 40, 200);
    cairo_curve_to(k, 40, 250, 216, 250, 216, 200);
    cairo_line_to(k, 216, 100);
    cairo_close_path(k);
  }, Soft(Hex(0xFF5A6E), 8), [cr](const Box&) {
    Stroke(cr, [](cairo_t* k) {
      cairo_move_to(k, 40, 130);
      // Each step adds two points, the comma keeping both calls in the loop body. Step 0 goes to
      // (54.7, 206) and then (69, 130); step 1 starts high and ends low. Multiplying before the
      // integer division puts the last point exactly on the right side: 40 + 6 * 176 / 6 = 216.
      for (int i = 0; i < 6; ++i) cairo_line_to(k, 40 + (i + 0.5) * 176 / 6, i % 2 ? 130 : 206), cairo_line_to(k, 40 + (i + 1) * 176 / 6, i % 2 ? 206 : 130);
    }, pal::white, 6);
    // The band starts at y 196 and so covers the low ends of the lacing at 206.
    Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 30, 196, 200, 60); }, Hex(0xFFE14D));
  });
  // As wide as the side wall and centred on its top edge, y 100, so it hides the straight top and
  // makes the drum look round.
  Body(cr, Ell(128, 100, 88, 30), Soft(Hex(0xFFF6E5), 8));
  cairo_restore(cr);
}

void Boat(cairo_t* cr) {
  // The mast runs down to y 180, past the hull's top at 170, and the hull painted later hides its
  // foot.
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 124, 30); cairo_line_to(k, 124, 180); }, Hex(0x9A6A45), 8);
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 132, 30);
    cairo_curve_to(k, 170, 70, 200, 120, 206, 160);
    cairo_line_to(k, 132, 160);
    cairo_close_path(k);
  }, Soft(pal::white, 7), [cr](const Box& b) { pattern::Stripes(cr, b, Hex(0x7FD3FF), 14, 14, M_PI / 2); });
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 116, 50);
    cairo_curve_to(k, 90, 90, 70, 130, 66, 160);
    cairo_line_to(k, 116, 160);
    cairo_close_path(k);
  }, Soft(Hex(0xFFE14D), 7));
  Body(cr, [](cairo_t* k) { cairo_move_to(k, 124, 24); cairo_line_to(k, 156, 34); cairo_line_to(k, 124, 44); cairo_close_path(k); },
       Soft(Hex(0xFF5A6E), 5));
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 26, 170);
    cairo_line_to(k, 230, 170);
    cairo_curve_to(k, 220, 210, 196, 226, 170, 226);
    cairo_line_to(k, 86, 226);
    cairo_curve_to(k, 60, 226, 36, 210, 26, 170);
    cairo_close_path(k);
  }, Soft(Hex(0xFF6F91), 8), [cr](const Box&) {
    for (double x : {88.0, 128.0, 168.0}) Fill(cr, Circ(x, 194, 9), Hex(0xFFF6E5));
  });
  Stroke(cr, [](cairo_t* k) {
    cairo_move_to(k, 10, 236);
    // Each wave is 40 wide, with one control point 10 above the line and one 10 below. It starts
    // where the last one ended, so the water is one unbroken stroke from x 10 to 250.
    for (int i = 0; i < 6; ++i) cairo_curve_to(k, 10 + i * 40 + 10, 226, 10 + i * 40 + 30, 246, 10 + (i + 1) * 40, 236);
  }, Hex(0x7FD3FF), 8);
}

void Train(cairo_t* cr) {
  // Smoke puffs, chimney, boiler, cab, wheels.
  for (int i = 0; i < 3; ++i) Body(cr, Circ(74 + i * 22, 40 - i * 10, 14 + i * 4), Soft(Hex(0xF2F0FA), 5));
  Body(cr, RRect(60, 62, 30, 52, 8), Soft(Hex(0x5A6AB8)));
  Body(cr, RRect(20, 100, 140, 84, 30), Soft(Hex(0x5B9CFF), 8), [cr](const Box&) {
    Fill(cr, RRect(20, 132, 140, 14, 0), Hex(0xFFE14D));
  });
  // Overlaps the boiler's right end (138 against 160), so it must come after it.
  Body(cr, RRect(138, 54, 92, 130, 18), Soft(Hex(0xFF5A6E), 8), [cr](const Box&) {
    Fill(cr, RRect(156, 72, 56, 44, 12), Hex(0xBFE9FF));
  });
  Body(cr, RRect(128, 40, 112, 24, 10), Soft(Hex(0xB79CFF)));
  Body(cr, Circ(24, 150, 12), Soft(Hex(0xFFE66D), 5));
  for (double x : {56.0, 110.0, 190.0}) {
    // Only the wheel at 190, under the cab, passes the test and gets the large radius.
    Body(cr, Circ(x, 196, x > 150 ? 32 : 24), Soft(Hex(0x6A5A8A), 7));
    Body(cr, Circ(x, 196, 9), Soft(Hex(0xFFE14D), 4));
  }
}

}  // namespace

void AddToys(SpriteList& list) {
  using Fn = void (*)(cairo_t*);
  // The position sets the sprite's name: Bear is toy_1 and Train toy_16, so reordering changes
  // which picture a name shows. With fewer than 16 entries this would still compile, leaving null
  // pointers at the end that crash when drawn.
  static const Fn toys[16] = {Bear, Bunny, Duck, Ball, Rattle, Rocket, Car, Balloon,
                              Wand, Dino,  Fish, Robot, Kite, Drum, Boat, Train};
  for (int i = 0; i < 16; ++i) {
    Fn fn = toys[i];
    // The function pointer is captured by value, so the painter does not depend on the loop. The
    // random source goes unused, as the toys have fixed shapes.
    list.Add("toy_" + std::to_string(i + 1), "toys", 256, 256, [fn](cairo_t* cr, Rng&) { fn(cr); });
  }
}

}  // namespace art
