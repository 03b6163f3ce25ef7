// The grown-ups' gate: a big hand with a watch that a small hand reaches up to (a child who
// can't read sees "fetch a grown-up"), and the keys of its number pad.
#include <cmath>

#include "content/art/Families.h"
#include "content/art/Paint.h"

namespace art {

namespace {

constexpr int kKeyW = 200, kKeyH = 150;

// A hand with its palm to us and its fingers up, drawn in a box whose wrist is at the bottom
// middle. `s` scales it; (x, y) is the wrist.
void HandShape(cairo_t* cr, double x, double y, double s, Color skin, Color edge) {
  BodyStyle st;
  st.fill = skin;
  st.outline = edge;
  st.line = 7;
  st.gloss = false;
  st.drop = false;
  st.shade = 0.22;
  // Fingers first, so the palm's outline sits over their roots.
  const struct {
    double dx, len, w, tilt;
  } fingers[] = {{-33, 74, 23, -0.16}, {-11, 88, 24, -0.05}, {12, 84, 24, 0.05}, {33, 66, 21, 0.16}};
  for (const auto& f : fingers) {
    Body(cr, [=](cairo_t* k) {
      cairo_save(k);
      cairo_translate(k, x + f.dx * s, y - 88 * s);
      cairo_rotate(k, f.tilt);
      path::RoundedRect(k, -f.w / 2 * s, -f.len * s, f.w * s, (f.len + 20) * s, f.w / 2 * s);
      cairo_restore(k);
    }, st);
  }
  // The thumb sticks out to the side.
  Body(cr, [=](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, x - 42 * s, y - 50 * s);
    cairo_rotate(k, -0.95);
    path::RoundedRect(k, -12 * s, -62 * s, 25 * s, 70 * s, 12.5 * s);
    cairo_restore(k);
  }, st);
  Body(cr, [=](cairo_t* k) { path::RoundedRect(k, x - 46 * s, y - 104 * s, 92 * s, 108 * s, 30 * s); }, st);
  // Palm lines: a soft hint that this is a hand and not a glove.
  Stroke(cr, [=](cairo_t* k) {
    cairo_move_to(k, x - 26 * s, y - 62 * s);
    cairo_curve_to(k, x - 8 * s, y - 52 * s, x + 12 * s, y - 58 * s, x + 28 * s, y - 70 * s);
  }, WithAlpha(edge, 0.45), 4 * s);
}

void GrownUp(cairo_t* cr, Rng&) {
  const Color skin = Hex(0xFFD2B0), edge = Hex(0xB0704F);
  // The grown-up: a big hand out of a navy sleeve with a white cuff and a watch.
  const double ax = 200, ay = 222, as = 1.1;
  HandShape(cr, ax, ay, as, skin, edge);
  Body(cr, [=](cairo_t* k) { path::RoundedRect(k, ax - 54, ay + 12, 108, 34, 10); }, pal::white, 6);
  Body(cr, [=](cairo_t* k) { path::RoundedRect(k, ax - 62, ay + 38, 124, 56, 12); }, pal::navy, 7);
  // The watch: a strap across the wrist and a round face with two hands.
  Body(cr, [=](cairo_t* k) { path::RoundedRect(k, ax - 50, ay - 8, 100, 22, 8); }, pal::choco, 5);
  Body(cr, [=](cairo_t* k) { path::Circle(k, ax, ay + 4, 24); }, pal::gold, 6);
  Fill(cr, [=](cairo_t* k) { path::Circle(k, ax, ay + 4, 15); }, pal::cream);
  Stroke(cr, [=](cairo_t* k) {
    cairo_move_to(k, ax, ay + 4);
    cairo_line_to(k, ax, ay - 7);
    cairo_move_to(k, ax, ay + 4);
    cairo_line_to(k, ax + 8, ay + 8);
  }, pal::plum, 3.5);

  // The child: a small hand from a pink sleeve, reaching up to the big one.
  const double cx = 76, cy = 270, cs = 0.7;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, 0.42);
  cairo_translate(cr, -cx, -cy);
  HandShape(cr, cx, cy, cs, Hex(0xFFDDC4), edge);
  Body(cr, [=](cairo_t* k) { path::RoundedRect(k, cx - 40, cy - 2, 80, 44, 14); }, pal::pink, 6);
  cairo_restore(cr);
  Twinkle(cr, 300, 44, 16, pal::lemon);
  Twinkle(cr, 40, 90, 11, pal::sky);
}

// A soft rounded key with a pressed edge below its face.
void Key(cairo_t* cr, Color fill, Color outline = {0, 0, 0, 0}) {
  const double pad = 8, w = kKeyW - 2 * pad, h = kKeyH - 2 * pad - 10;
  SoftShadow(cr, [=](cairo_t* k) { path::RoundedRect(k, pad, pad + 10, w, h, 36); }, 2, 4, 6, 0.2);
  Fill(cr, [=](cairo_t* k) { path::RoundedRect(k, pad, pad + 10, w, h, 36); }, Darker(fill, 0.2));
  BodyStyle st;
  st.fill = fill;
  st.outline = outline;
  st.line = 6;
  st.shade = 0.15;
  st.light = 0.4;
  st.drop = false;
  Body(cr, [=](cairo_t* k) { path::RoundedRect(k, pad, pad, w, h, 36); }, st);
}

void DigitKey(cairo_t* cr, Rng&) { Key(cr, pal::cream, Hex(0xA58BD0)); }

void ClearKey(cairo_t* cr, Rng&) {
  Key(cr, pal::peach);
  // A back arrow with a cross: rub the digits out.
  const double cx = kKeyW / 2.0, cy = 66;
  auto arrow = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, cx - 52, cy);
    cairo_line_to(k, cx - 22, cy - 30);
    cairo_line_to(k, cx + 50, cy - 30);
    cairo_line_to(k, cx + 50, cy + 30);
    cairo_line_to(k, cx - 22, cy + 30);
    cairo_close_path(k);
  };
  Body(cr, arrow, pal::white, 6);
  Stroke(cr, [=](cairo_t* k) {
    cairo_move_to(k, cx - 2, cy - 14);
    cairo_line_to(k, cx + 26, cy + 14);
    cairo_move_to(k, cx + 26, cy - 14);
    cairo_line_to(k, cx - 2, cy + 14);
  }, pal::berry, 9);
}

void OkKey(cairo_t* cr, Rng&) {
  Key(cr, pal::mint);
  auto tick = [](cairo_t* k) {
    cairo_move_to(k, 62, 66);
    cairo_line_to(k, 90, 92);
    cairo_line_to(k, 140, 40);
  };
  Stroke(cr, tick, Darker(pal::mint, 0.5), 24);
  Stroke(cr, tick, pal::white, 13);
}

// The slot the typed answer shows in: sunk into the frame.
void AnswerSlot(cairo_t* cr, Rng&) {
  const double pad = 8, w = 520 - 2 * pad, h = 150 - 2 * pad;
  auto slot = [=](cairo_t* k) { path::RoundedRect(k, pad, pad, w, h, 40); };
  Fill(cr, slot, pal::white);
  cairo_save(cr);
  cairo_new_path(cr);
  slot(cr);
  cairo_clip(cr);
  Crescent(cr, slot, 8, 10, WithAlpha(pal::lavender, 0.45), 10);
  cairo_restore(cr);
  Stroke(cr, slot, Darker(pal::lavender, 0.2), 6);
}

}  // namespace

void AddGrownUp(SpriteList& list) {
  list.Add("gate_grownup", "gate_picture", 320, 320, GrownUp);
  list.Add("gate_key", "gate_keys", kKeyW, kKeyH, DigitKey);
  list.Add("gate_key_clear", "gate_keys", kKeyW, kKeyH, ClearKey);
  list.Add("gate_key_ok", "gate_keys", kKeyW, kKeyH, OkKey);
  list.Add("gate_answer", "gate_answer", 520, 150, AnswerSlot);
}

}  // namespace art
