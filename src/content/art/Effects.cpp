// Particles, screen effects, the transform tool, the bite mask, the wrapper and the tutorial hand.
#include <cmath>

#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// Particles are white so the game can tint them; a faint glow keeps them soft.
void ParticleSparkle(cairo_t* cr, Rng&) {
  Glow(cr, 32, 32, 30, WithAlpha(pal::white, 0.6));
  Fill(cr, [](cairo_t* k) { path::Sparkle(k, 32, 32, 30, 0.14); }, pal::white);
}
void ParticleDot(cairo_t* cr, Rng&) {
  // Solid white out to 0.6 of the radius, 18 pixels, then a fade that reaches zero at 30, exactly
  // where the arc ends, so no rim shows.
  cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 30);
  AddStop(g, 0, pal::white);
  AddStop(g, 0.6, pal::white);
  AddStop(g, 1, WithAlpha(pal::white, 0));
  cairo_set_source(cr, g);
  cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}
void ParticleStar(cairo_t* cr, Rng&) {
  Fill(cr, [](cairo_t* k) { path::Star(k, 32, 34, 29, 14, 5, 0.25); }, pal::white);
}
void ParticleHeart(cairo_t* cr, Rng&) {
  Fill(cr, [](cairo_t* k) { path::Heart(k, 32, 33, 56, 52); }, pal::white);
}

// Made at the size it is shown on a 1080-wide screen: stretched there, SDL's software renderer
// would scale it every frame before blending, twice the cost of a copy at its size. The
// gradient is drawn in a 512 square stretched to the screen, the oval it always was.
constexpr int kVignetteW = 1080, kVignetteH = 1920;
void Vignette(cairo_t* cr, Rng&) {
  cairo_scale(cr, kVignetteW / 512.0, kVignetteH / 512.0);
  // 362 is about 256 times the square root of 2, so the last stop lands on the corners. The middle
  // of each side is 256/362 = 0.71 of the way out, where the shade has an alpha of about 0.26.
  cairo_pattern_t* g = cairo_pattern_create_radial(256, 256, 0, 256, 256, 362);
  // Two clear stops in a row keep the middle untouched out to 0.45 of the radius.
  AddStop(g, 0, WithAlpha(pal::shadow, 0));
  AddStop(g, 0.45, WithAlpha(pal::shadow, 0));
  AddStop(g, 0.75, WithAlpha(pal::shadow, 0.3));
  AddStop(g, 1, WithAlpha(pal::shadow, 0.75));
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

void GlowSprite(cairo_t* cr, Rng&) {
  // The circle just touches the sides. Past it, cairo repeats the last stop, which is transparent,
  // so painting the whole canvas leaves the corners empty.
  cairo_pattern_t* g = cairo_pattern_create_radial(128, 128, 0, 128, 128, 128);
  AddStop(g, 0, WithAlpha(pal::white, 1));
  AddStop(g, 0.3, WithAlpha(pal::white, 0.6));
  AddStop(g, 0.7, WithAlpha(pal::white, 0.15));
  AddStop(g, 1, WithAlpha(pal::white, 0));
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

void ToolBox(cairo_t* cr, Rng&) {
  auto box = [](cairo_t* k) { path::RoundedRect(k, 10, 10, 236, 236, 36); };
  // Dashes of 26 with gaps of 18. Both strokes follow the same path with the same pattern, so each
  // white dash lies centred on a wider berry one, with 3 pixels of berry on either side.
  const double dash[] = {26, 18};
  cairo_set_dash(cr, dash, 2, 0);
  Stroke(cr, box, Hex(0xC2185B), 12);
  Stroke(cr, box, pal::white, 6);
  // A count of zero turns dashing off again for whatever is drawn next on this context.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void ToolHandle(cairo_t* cr, Rng&) {
  Body(cr, [](cairo_t* k) { path::Circle(k, 48, 48, 40); }, Hex(0x7FD3FF), 6);
  // Two curved arrows: turn it round or pull to resize.
  for (int side : {0, 1}) {
    // The two arcs sit half a turn apart and each covers 0.6 pi, which leaves gaps of 0.4 pi for
    // the arrowheads.
    double a0 = side ? 0.15 * M_PI : 1.15 * M_PI, a1 = a0 + 0.6 * M_PI;
    Stroke(cr, [=](cairo_t* k) { cairo_arc(k, 48, 48, 22, a0, a1); }, Hex(0x2E4A7D), 12);
    Stroke(cr, [=](cairo_t* k) { cairo_arc(k, 48, 48, 22, a0, a1); }, pal::white, 6);
    double ex = 48 + 22 * std::cos(a1), ey = 48 + 22 * std::sin(a1);
    // The unit tangent at the arc's end, pointing the way the angle grows, so the head carries on
    // along the curve.
    double tx = -std::sin(a1), ty = std::cos(a1);
    // The tip is 11 ahead of the arc's end and the base 10 to either side of it. For side 1 the
    // arc ends near (32.4, 63.6) and the tip lands near (24.7, 55.8).
    Fill(cr, [=](cairo_t* k) {
      cairo_move_to(k, ex + tx * 11, ey + ty * 11);
      cairo_line_to(k, ex - ty * 10, ey + tx * 10);
      cairo_line_to(k, ex + ty * 10, ey - tx * 10);
      cairo_close_path(k);
    }, pal::white);
    Stroke(cr, [=](cairo_t* k) {
      cairo_move_to(k, ex + tx * 11, ey + ty * 11);
      cairo_line_to(k, ex - ty * 10, ey + tx * 10);
      cairo_line_to(k, ex + ty * 10, ey - tx * 10);
      cairo_close_path(k);
    }, Hex(0x2E4A7D), 3);
  }
}

void ToolDelete(cairo_t* cr, Rng&) {
  Body(cr, [](cairo_t* k) { path::Circle(k, 48, 48, 40); }, Hex(0xFF5A6E), 6);
  // Two separate strokes in one path; the dark pass goes first and shows as a rim 4 pixels wide
  // round the white one.
  auto x = [](cairo_t* k) { cairo_move_to(k, 34, 34); cairo_line_to(k, 62, 62); cairo_move_to(k, 62, 34); cairo_line_to(k, 34, 62); };
  Stroke(cr, x, Hex(0x9A1E3A), 18);
  Stroke(cr, x, pal::white, 10);
}

void BiteMask(cairo_t* cr, Rng&) {
  // White: untouched. Grey ring: the bite's soft edge. Dark: eaten. Opaque everywhere.
  auto bite = [](double grow) {
    // The returned lambda outlives this call, so grow has to be copied into it.
    return [grow](cairo_t* k) {
      path::Circle(k, 128, 128, 76 + grow);
      // Tooth scallops bulging out of the bite's rim.
      for (int i = 0; i < 5; ++i) {
        // Angle -0.5 pi is straight up, since y grows downwards; the five scallops fan out 0.42
        // radians apart around it.
        double a = -0.5 * M_PI + (i - 2) * 0.42;
        // Grow widens the scallop in full but moves its centre out by only a fifth. At 24 the
        // centre is at 80.8 and the radius 44, reaching 124.8, just inside the half canvas of 128.
        path::Circle(k, 128 + std::cos(a) * (76 + grow * 0.2), 128 + std::sin(a) * (76 + grow * 0.2), 20 + grow);
      }
      for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres an even number of scallops on straight down: offsets of -0.675,
        // -0.225, 0.225 and 0.675 radians.
        double a = 0.5 * M_PI + (i - 1.5) * 0.45;
        path::Circle(k, 128 + std::cos(a) * (76 + grow * 0.2), 128 + std::sin(a) * (76 + grow * 0.2), 18 + grow);
      }
    };
  };
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The wider shape is laid down first and the dark one covers its middle, so what stays grey is a
  // ring 24 wide along the main circle.
  Fill(cr, bite(24), Color{0.55, 0.55, 0.55, 1});
  Fill(cr, bite(0), Color{0.08, 0.08, 0.08, 1});
}

void Wrapping(cairo_t* cr, Rng&) {
  // Cellophane: clear with bright streaks, gathered at the bottom by a ribbon.
  auto wrap = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 400, 30);
    cairo_curve_to(k, 700, 30, 790, 300, 770, 560);
    cairo_curve_to(k, 750, 780, 560, 900, 460, 960);
    cairo_line_to(k, 520, 1150);
    cairo_line_to(k, 280, 1150);
    cairo_line_to(k, 340, 960);
    cairo_curve_to(k, 240, 900, 50, 780, 30, 560);
    cairo_curve_to(k, 10, 300, 100, 30, 400, 30);
    cairo_close_path(k);
  };
  Fill(cr, wrap, WithAlpha(Hex(0xEAF6FF), 0.22));
  cairo_save(cr);
  cairo_new_path(cr);
  wrap(cr);
  // Keeps streaks, sparkles and crinkles inside the cellophane; it is lifted before the outline so
  // that stroke keeps its full width.
  cairo_clip(cr);
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 150, 260); cairo_curve_to(k, 130, 420, 150, 600, 240, 760); }, WithAlpha(pal::white, 0.7), 30);
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 210, 160); cairo_curve_to(k, 240, 130, 280, 110, 320, 100); }, WithAlpha(pal::white, 0.75), 22);
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 660, 420); cairo_curve_to(k, 680, 540, 660, 640, 600, 730); }, WithAlpha(pal::white, 0.5), 18);
  pattern::Sparkles(cr, Box{0, 0, 800, 1200}, WithAlpha(pal::white, 0.5), 160, 16);
  // Crinkles near the gathered neck.
  for (int i = 0; i < 5; ++i) {
    // The feet run from 320 to 480 and close up to 0.4 of that spread at the top, 368 to 432, so
    // the folds gather towards the neck.
    double x = 320 + i * 40;
    Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, x, 1140); cairo_line_to(k, 400 + (x - 400) * 0.4, 930); }, WithAlpha(pal::white, 0.6), 6);
  }
  cairo_restore(cr);
  Stroke(cr, wrap, WithAlpha(Hex(0x9BB8E8), 0.7), 7);
  // The ribbon and its bow at the neck.
  const Color rib = Hex(0xFF5FA2);
  // The neck is 120 wide where the band starts, and the band is 160, so it overhangs by 20 on each
  // side.
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 320, 960, 160, 40, 16); }, rib, 7);
  // Side mirrors every x offset about the middle line at 400, so one set of curves draws both
  // halves of the bow.
  for (int side : {-1, 1}) {
    Body(cr, [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, 400, 980);
      cairo_curve_to(k, 400 + side * 40, 900, 400 + side * 150, 900, 400 + side * 140, 980);
      cairo_curve_to(k, 400 + side * 150, 1060, 400 + side * 40, 1060, 400, 980);
      cairo_close_path(k);
    }, rib, 7, [cr](const Box& b) { pattern::Dots(cr, b, WithAlpha(pal::white, 0.8), 30, 6); });
    Body(cr, [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, 400, 990);
      cairo_curve_to(k, 400 + side * 30, 1040, 400 + side * 70, 1090, 400 + side * 90, 1130);
      cairo_line_to(k, 400 + side * 120, 1110);
      cairo_curve_to(k, 400 + side * 90, 1070, 400 + side * 50, 1020, 400 + side * 26, 980);
      cairo_close_path(k);
    }, rib, 6);
  }
  // Drawn last, so the knot hides the point where loops and tails meet.
  Body(cr, [](cairo_t* k) { path::Circle(k, 400, 980, 26); }, Darker(rib, 0.08), 6);
}

void Hand(cairo_t* cr, Rng&) {
  // A friendly glove pointing up-left; its fingertip is near (54, 22).
  const Color skin = Hex(0xFFFFFF), edge = Hex(0x8A6AA8);
  BodyStyle st;
  st.fill = skin;
  st.outline = edge;
  st.line = 8;
  st.gloss = false;
  cairo_save(cr);
  // Turns everything about the canvas centre; a negative angle is anticlockwise here. The finger's
  // top, (92, 10) before the turn, ends up near (54, 22), so moving the finger or changing the
  // angle moves the fingertip too.
  cairo_translate(cr, 100, 100);
  cairo_rotate(cr, -0.45);
  cairo_translate(cr, -100, -100);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 74, 10, 36, 100, 18); }, st);
  // The palm goes over the lower end of the finger, and the cuff later covers the wrist, so this
  // order hides the joins.
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 60, 90);
    cairo_curve_to(k, 60, 70, 140, 70, 150, 90);
    cairo_curve_to(k, 162, 120, 158, 170, 130, 186);
    cairo_line_to(k, 86, 186);
    cairo_curve_to(k, 62, 170, 52, 130, 60, 90);
    cairo_close_path(k);
  }, st);
  for (int i = 0; i < 3; ++i) Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, 112 + i * 14, 96); cairo_line_to(k, 112 + i * 14, 116); }, WithAlpha(edge, 0.6), 4);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 80, 176, 62, 22, 8); }, Hex(0xFF8FC7), 6);
  cairo_restore(cr);
}

}  // namespace

// The drawing functions use fixed coordinates, so each size here has to match its function: the
// particles, for instance, are centred on (32, 32) in a 64 square.
void AddEffects(SpriteList& list) {
  list.Add("particle_sparkle", "particles", 64, 64, ParticleSparkle);
  list.Add("particle_dot", "particles", 64, 64, ParticleDot);
  list.Add("particle_star", "particles", 64, 64, ParticleStar);
  list.Add("particle_heart", "particles", 64, 64, ParticleHeart);
  list.Add("vignette", "screen_fx", kVignetteW, kVignetteH, Vignette);
  list.Add("glow", "screen_fx", 256, 256, GlowSprite);
  list.Add("tool_box", "tools", 256, 256, ToolBox);
  list.Add("tool_handle", "tools", 96, 96, ToolHandle);
  list.Add("tool_delete", "tools", 96, 96, ToolDelete);
  list.Add("bite_mask", "bite_mask", 256, 256, BiteMask);
  list.Add("wrapping", "wrapping", 800, 1200, Wrapping);
  list.Add("hand", "hand", 200, 200, Hand);
  list.Add("white", "white", 8, 8, [](cairo_t* cr, Rng&) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  });
}

}  // namespace art
