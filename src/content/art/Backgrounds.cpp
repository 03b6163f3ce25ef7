// Scene backgrounds, 1080 x 1920. The middle stays calm for the candy; the sky and the ground hold
// the detail, and nothing important sits in the top or bottom 160 px (a crop to 1600 keeps it all).
// Each also comes wide ("<name>_wide", 2 : 1), for landscape screens: the scene in the middle and
// mirrored to the sides, where the one-of-a-kind things of its sky (a sun, a rainbow)
// are left out, so a wide screen shows one of each.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// Registers sixteen numbered scenes and three menu screens as sprites, each painted by one
// function in a fixed 1080 by 1920 space with y running down. AddBackgrounds passes each painter
// to AddBoth, which adds it as it is and again as a wide strip built from two more runs of the
// same painter. Painters work from back to front, starting with a fill of the whole picture, so
// later calls hide earlier ones and the order of the lines is part of the picture. The state they
// share is sideCopy, set by AddBoth around a run and read by Sun, RainbowScene and Sunset.
constexpr double W = 1080, H = 1920;
constexpr int kWideW = 1280, kWideH = 640;

// True while a wide background's side copies are drawn (the generator draws on several threads).
thread_local bool sideCopy = false;

// `name` at 1080 x 1920 and its wide copy: the picture, at two thirds of its size, in the
// middle, and mirrored copies of it to both sides (seamless, since each edge meets itself).
void AddBoth(SpriteList& list, const std::string& name, const std::string& family, DrawFn draw) {
  // The painter is handed over as it is here and captured by value in the lambda below, so the
  // wide sprite holds its own copy and needs none of this call's locals.
  list.Add(name, family, 1080, 1920, draw);
  list.Add(name + "_wide", family, kWideW, kWideH, [draw](cairo_t* cr, Rng& rng) {
    // 640 * 1080 / 1920 is exactly 360, so a tile keeps the tall picture's proportions. The
    // product has to come first, since 1080 / 1920 alone is 0 in integers, and kWideH must be a
    // multiple of 16 to leave no remainder.
    constexpr int tw = kWideH * 1080 / 1920;
    // Paints one tile and hands the surface to the caller, who must destroy it. The generator is
    // taken by value, so both runs start from the same state. What a painter skips on the sides
    // must draw no random numbers, or everything random after it would land elsewhere and the
    // joins would show.
    auto drawTile = [&](Rng r, bool side) {
      cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, kWideH);
      cairo_t* t = cairo_create(tile);
      cairo_scale(t, static_cast<double>(kWideH) / H, static_cast<double>(kWideH) / H);
      // The flag is up only while the painter runs on this thread. It has to come down again, or
      // the next tall picture drawn on the thread would lose its sun.
      sideCopy = side;
      draw(t, r);
      sideCopy = false;
      cairo_destroy(t);
      return tile;
    };
    // The same random numbers for both, so the copies meet without a seam.
    cairo_surface_t* middle = drawTile(rng, false);
    cairo_surface_t* side = drawTile(rng, true);
    // Five tiles fill the strip: their left edges are -260, 100, 460, 820 and 1180, so the middle
    // one stands at 460 to 820 and the outermost two show 100 pixels each.
    for (int k = -2; k <= 2; ++k) {
      const double x = (kWideW - tw) / 2.0 + k * tw;
      cairo_save(cr);
      // A flipped tile grows leftward from the origin, so the origin moves to its right edge
      // first: k = -1 has x = 100 and is drawn from 460 back to 100. The tests compare with 0
      // because -1 % 2 is -1 in C++, not 1.
      cairo_translate(cr, k % 2 == 0 ? x : x + tw, 0);
      if (k % 2 != 0) cairo_scale(cr, -1, 1);
      cairo_set_source_surface(cr, k == 0 ? middle : side, 0, 0);
      cairo_rectangle(cr, 0, 0, tw, kWideH);
      cairo_fill(cr);
      cairo_restore(cr);
    }
    // Freed only after the loop, since the side tile is the source of four of the five copies.
    cairo_surface_destroy(middle);
    cairo_surface_destroy(side);
  });
}

// Paints the whole surface, so it must come before anything else in a scene. Stop 0 lies at y0 and
// stop 1 at y1, and cairo carries the last colour on past the final stop: in Beach the stop at
// 0.65 is y = 1248, and below it the sky keeps one colour.
void VGradient(cairo_t* cr, std::initializer_list<std::pair<double, Color>> stops, double y0 = 0, double y1 = H) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  for (const auto& [t, c] : stops) AddStop(g, t, c);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// Draws the white shape and its shade at full strength into a group and fades the group once. With
// alpha on each shape instead, the shaded part would be painted twice and come out more solid than
// the rest.
void SoftCloud(cairo_t* cr, double x, double y, double w, double alpha = 1.0) {
  const double h = w * 0.55;
  auto cloud = [=](cairo_t* k) { path::Cloud(k, x, y, w, h); };
  cairo_push_group(cr);
  Fill(cr, cloud, pal::white);
  cairo_save(cr);
  // Clipping uses the whole current path, so anything left over from the fill has to go first. The
  // clip keeps the shade inside the cloud's outline.
  cairo_new_path(cr);
  cloud(cr);
  cairo_clip(cr);
  Crescent(cr, cloud, -w * 0.04, -h * 0.1, WithAlpha(Hex(0xC9C6E6), 0.55), w * 0.03);
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
}

// Rolling ground from baseY to the bottom edge.
void Hill(cairo_t* cr, double baseY, double amp, double waves, double phase, Color c) {
  auto hill = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    // The shape runs 10 units past the sides and the bottom, so the 8 wide outline stroked along
    // it shows only on the crest.
    cairo_move_to(k, -10, H + 10);
    for (double x = -10; x <= W + 10; x += 10) {
      cairo_line_to(k, x, baseY - amp * std::sin(x / W * waves * M_PI + phase));
    }
    cairo_line_to(k, W + 10, H + 10);
    cairo_close_path(k);
  };
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - amp, 0, baseY + 500);
  AddStop(g, 0, Lighter(c, 0.15));
  AddStop(g, 1, Darker(c, 0.08));
  cairo_new_path(cr);
  hill(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  Stroke(cr, hill, Darker(c, 0.18), 8);
}

// All sizes follow r: with 90 the glow gets 198, and the twelve rays, 30 degrees apart, run from
// 112.5 to 139.5, clear of the disc. The glow has to be painted before the return, so that the
// side tiles carry the same light as the middle one.
void Sun(cairo_t* cr, double x, double y, double r) {
  Glow(cr, x, y, r * 2.2, WithAlpha(Hex(0xFFF3B0), 0.7));
  if (sideCopy) return;  // one sun in the sky: only its warm light on the sides
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    Stroke(cr, [=](cairo_t* k) {
      cairo_move_to(k, x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25);
      cairo_line_to(k, x + std::cos(a) * r * 1.55, y + std::sin(a) * r * 1.55);
    }, Hex(0xFFD84D), r * 0.14);
  }
  Body(cr, [=](cairo_t* k) { path::Circle(k, x, y, r); }, Hex(0xFFE14D), r * 0.08);
}

// Every fourth star is a Twinkle and the others are dots, so 140 gives 35 and 105. With maxR 10, r
// falls between 3 and 10, which makes dots of radius 1.05 to 3.5 and passes 4.8 to 16 to Twinkle.
// Dots take one more random number here, for their opacity, so changing the split moves the stars
// that follow.
void StarField(cairo_t* cr, Rng& rng, int count, double y0, double y1, double maxR) {
  for (int i = 0; i < count; ++i) {
    double x = rng.Uniform(0, W), y = rng.Uniform(y0, y1), r = rng.Uniform(maxR * 0.3, maxR);
    if (i % 4 == 0) {
      Twinkle(cr, x, y, r * 1.6, WithAlpha(pal::white, 0.9));
    } else {
      Fill(cr, [=](cairo_t* k) { path::Circle(k, x, y, r * 0.35); }, WithAlpha(Hex(0xFFF6D0), rng.Uniform(0.5, 1)));
    }
  }
}

// The rope hangs as half a sine wave, close to y at the edges and lower by sag in the middle: 190
// and 70 give 260 at x = 540. Rope and flags ask the same function for their height, so the flags'
// top corners stay on the rope whatever the sag.
void Bunting(cairo_t* cr, double y, double sag) {
  const Color cols[] = {pal::bubblegum, pal::lemon, pal::sky, pal::mint, pal::lavender, pal::peach};
  auto rope = [=](double x) { return y + sag * std::sin(x / W * M_PI); };
  Stroke(cr, [&](cairo_t* k) {
    cairo_move_to(k, -10, rope(-10));
    for (double x = 0; x <= W + 10; x += 20) cairo_line_to(k, x, rope(x));
  }, Hex(0x9A7AB8), 6);
  for (int i = 0; i < 12; ++i) {
    // Flags are 60 wide on a step of 90, so the twelfth runs from 1020 to 1080, right up to the
    // picture's edge.
    double x = 30 + i * 90, yy = rope(x), x2 = x + 60, yy2 = rope(x2);
    Body(cr, [=](cairo_t* k) {
      cairo_move_to(k, x, yy);
      cairo_line_to(k, x2, yy2);
      cairo_line_to(k, (x + x2) / 2, (yy + yy2) / 2 + 80);
      cairo_close_path(k);
    }, cols[i % 6], 5);
  }
}

// y is the top of the trunk, not its foot, which lies at y + 110 * s: at scale 1.4 a tree placed
// at 1340 ends at 1494. The crown is drawn second so that it covers the trunk's top.
void Tree(cairo_t* cr, double x, double y, double s, Color leaf) {
  Body(cr, [=](cairo_t* k) { path::RoundedRect(k, x - 14 * s, y, 28 * s, 110 * s, 10 * s); }, Hex(0xB07A4F), 6);
  Body(cr, [=](cairo_t* k) {
    path::Circle(k, x, y - 50 * s, 70 * s);
    path::Circle(k, x - 50 * s, y - 10 * s, 50 * s);
    path::Circle(k, x + 50 * s, y - 10 * s, 50 * s);
  }, leaf, 7);
}

// The petals are centred r from the middle with a radius of 0.8 r, so neighbours overlap and the
// flower reaches 1.8 r, or 36 units for r = 20. That reach, not r, is the room a flower needs.
void Flowerlet(cairo_t* cr, double x, double y, double r, Color c) {
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * M_PI / 5;
    Fill(cr, [=](cairo_t* k) { path::Circle(k, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.8); }, c);
  }
  Fill(cr, [=](cairo_t* k) { path::Circle(k, x, y, r * 0.6); }, pal::lemon);
}

void Fairground(cairo_t* cr, Rng&) {
  VGradient(cr, {{0, Hex(0x9FDBFF)}, {0.6, Hex(0xFFE3F1)}, {1, Hex(0xFFF6E5)}});
  SoftCloud(cr, 80, 300, 300, 0.9);
  SoftCloud(cr, 700, 420, 260, 0.8);
  // Ferris wheel, far away and pale.
  const double fx = 260, fy = 1180, fr = 250;
  Color pale = Hex(0xE6C9F2);
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4;
    Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, fx, fy); cairo_line_to(k, fx + std::cos(a) * fr, fy + std::sin(a) * fr); }, pale, 8);
  }
  Stroke(cr, [=](cairo_t* k) { path::Circle(k, fx, fy, fr); }, pale, 14);
  // The legs go down to fy + 400 = 1580, while the crest of the next hill lies between 1450 and
  // 1510. That hill must stay after the wheel, as it hides the feet.
  Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, fx - 120, fy + 400); cairo_line_to(k, fx, fy); cairo_line_to(k, fx + 120, fy + 400); }, pale, 14);
  const Color cab[] = {pal::pink, pal::sky, pal::lemon, pal::mint};
  // The cabins sit 0.2 radians past the spokes. Only their position is turned, not their shape, so
  // each hangs upright from the rim by the middle of its top edge.
  for (int i = 0; i < 8; ++i) {
    double a = i * M_PI / 4 + 0.2;
    double x = fx + std::cos(a) * fr, y = fy + std::sin(a) * fr;
    Fill(cr, [=](cairo_t* k) { path::RoundedRect(k, x - 26, y, 52, 40, 14); }, WithAlpha(cab[i % 4], 0.7));
  }
  Hill(cr, 1480, 30, 2, 0.5, Hex(0x9BE39A));
  // Tents on the right.
  for (int t = 0; t < 2; ++t) {
    // The first tent is 260 wide at (640, 1500), the second 220 wide at (890, 1540). The roof's
    // lower edge, at y - 30, lies 10 below the wall's top, so no sky shows between them.
    double x = 640 + t * 250, y = 1500 + t * 40, w = 260 - t * 40;
    Body(cr, [=](cairo_t* k) { path::RoundedRect(k, x - w / 2, y - 40, w, 180, 10); }, t ? pal::sky : pal::pink, 7,
         [cr](const Box& b) { pattern::Stripes(cr, b, WithAlpha(pal::white, 0.9), 24, 24, 0); });
    Body(cr, [=](cairo_t* k) {
      cairo_move_to(k, x - w / 2 - 20, y - 30);
      cairo_line_to(k, x, y - 190);
      cairo_line_to(k, x + w / 2 + 20, y - 30);
      cairo_close_path(k);
    }, t ? Hex(0xFF7FA8) : Hex(0xB79CFF), 7);
    Body(cr, [=](cairo_t* k) { cairo_move_to(k, x, y - 190); cairo_line_to(k, x + 50, y - 210); cairo_line_to(k, x, y - 230); cairo_close_path(k); },
         pal::lemon, 5);
  }
  Hill(cr, 1700, 20, 3, 1.0, Hex(0x7FD88A));
  Bunting(cr, 190, 70);
}

void Beach(cairo_t* cr, Rng&) {
  VGradient(cr, {{0, Hex(0x7FD3FF)}, {0.65, Hex(0xD8F3FF)}});
  Sun(cr, 860, 330, 90);
  SoftCloud(cr, 60, 420, 280, 0.9);
  // Sea with gentle waves.
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 1300, W, 400); }, Hex(0x4FB8E8));
  for (int i = 0; i < 4; ++i) {
    double y = 1330 + i * 70;
    Stroke(cr, [=](cairo_t* k) {
      cairo_move_to(k, 0, y);
      // Twelve arcs of 90 add up to the full 1080. The control points lie 18 above the line, which
      // lifts the middle of an arc by three quarters of that, 13.5.
      for (int j = 0; j < 12; ++j) cairo_curve_to(k, j * 90 + 25, y - 18, j * 90 + 65, y - 18, (j + 1) * 90, y);
    }, WithAlpha(pal::white, 0.55), 8);
  }
  Hill(cr, 1580, 40, 1.2, 0.3, Hex(0xFFE2A8));
  // Umbrella and a ball on the sand.
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 200, 1400); cairo_line_to(k, 240, 1720); }, Hex(0xB07A4F), 14);
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 40, 1440);
    cairo_curve_to(k, 60, 1290, 330, 1260, 380, 1400);
    // Four scallops of 85 lead back from x = 380 to 295, 210, 125 and 40. The last one ends 20
    // lower, at 1440, which is the path's starting point, so closing it adds no straight edge.
    for (int i = 0; i < 4; ++i) {
      double x0 = 380 - i * 85;
      cairo_curve_to(k, x0 - 20, 1380, x0 - 65, 1380, x0 - 85, 1420 + (i == 3 ? 20 : 0));
    }
    cairo_close_path(k);
  }, pal::bubblegum, 8, [cr](const Box& b) {
    pattern::Stripes(cr, b, WithAlpha(pal::white, 0.9), 40, 50, -0.25);
  });
  Body(cr, [](cairo_t* k) { path::Circle(k, 860, 1690, 60); }, pal::lemon, 7, [cr](const Box& b) {
    pattern::Stripes(cr, b, Hex(0xFF5A6E), 20, 30, 0.6);
  });
  Body(cr, [](cairo_t* k) { path::Star(k, 560, 1740, 46, 22, 5, 0.35, 0.3); }, Hex(0xFF9A6B), 6);
}

void Clouds(cairo_t* cr, Rng& rng) {
  VGradient(cr, {{0, Hex(0xC9B8FF)}, {0.5, Hex(0xFFD1E8)}, {1, Hex(0xFFF0E0)}});
  // x, y and width of each cloud; later rows lie over earlier ones.
  const double spots[][3] = {{-60, 200, 380}, {620, 280, 420}, {200, 560, 300}, {760, 760, 300},
                             {-80, 980, 320}, {560, 1240, 360}, {60, 1460, 420}, {700, 1600, 380}};
  for (const auto& s : spots) SoftCloud(cr, s[0], s[1], s[2], 0.95);
  for (int i = 0; i < 24; ++i) Twinkle(cr, rng.Uniform(0, W), rng.Uniform(160, 1760), rng.Uniform(8, 18), WithAlpha(pal::white, 0.9));
}

void NightSky(cairo_t* cr, Rng& rng) {
  VGradient(cr, {{0, Hex(0x24336B)}, {0.7, Hex(0x5A4A9A)}, {1, Hex(0x7A5AA8)}});
  StarField(cr, rng, 140, 0, 1500, 10);
  Glow(cr, 800, 360, 260, WithAlpha(Hex(0xFFF6D0), 0.35));
  // The crescent is a full disc with a second circle erased from it. Both go into a group because
  // DEST_OUT removes whatever is already there, and straight on the picture it would cut a hole in
  // the sky. Ending the group also brings back the normal operator for the clouds and hills.
  cairo_push_group(cr);
  Body(cr, [](cairo_t* k) { path::Circle(k, 800, 360, 130); }, Hex(0xFFF0B0), 8);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  Fill(cr, [](cairo_t* k) { path::Circle(k, 860, 320, 120); }, pal::white);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  SoftCloud(cr, 40, 700, 300, 0.25);
  Hill(cr, 1600, 50, 1.5, 0.2, Hex(0x3A4A8A));
  Hill(cr, 1720, 30, 2.5, 1.2, Hex(0x2E3A70));
}

void CandyShop(cairo_t* cr, Rng& rng) {
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, W, H); }, Hex(0xFFF0F6));
  pattern::Stripes(cr, Box{0, 0, W, H}, Hex(0xFFDDEB), 60, 60, 0);
  // Awning with scallops along the top.
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, W, 260); }, Hex(0xFF7FB5));
  pattern::Stripes(cr, Box{0, 0, W, 260}, WithAlpha(pal::white, 0.95), 90, 90, 0);
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -10, 0);
    cairo_line_to(k, W + 10, 0);
    cairo_line_to(k, W + 10, 260);
    // Twelve scallops of 90, walked from right to left to carry on from the right edge. Control
    // points 70 below the edge pull each one down by three quarters of that, to about 312.
    for (int i = 12; i > 0; --i) cairo_curve_to(k, i * 90 - 10, 330, (i - 1) * 90 + 10, 330, (i - 1) * 90, 260);
    cairo_close_path(k);
  }, Hex(0xFF7FB5), 7, [cr](const Box& b) { pattern::Stripes(cr, b, WithAlpha(pal::white, 0.95), 45, 45, 0); });
  // Shelves with jars of sweets high up and low down.
  for (double sy : {520.0, 1540.0}) {
    Body(cr, [=](cairo_t* k) { path::RoundedRect(k, 40, sy, W - 80, 34, 14); }, Hex(0xD9A06E), 6);
    for (int j = 0; j < 5; ++j) {
      // The glass runs from top + 40 to top + 150, which is sy, so the jars stand exactly on the
      // shelf's upper edge.
      double x = 110 + j * 205, top = sy - 150;
      Color c = Rainbow(j / 5.0 + sy / 3000);
      Fill(cr, [=](cairo_t* k) { path::RoundedRect(k, x - 60, top + 40, 120, 110, 26); }, WithAlpha(Hex(0xE8F6FF), 0.9));
      for (int b = 0; b < 7; ++b) {
        // Four sweets lie in the bottom row and three in the next, shifted by 12, half a step, to
        // rest in the gaps. For b = 5 the column is 1 and the row 1, so it lies at x - 36 + 24 +
        // 12 = x, 26 above the first row.
        double bx = x - 36 + (b % 4) * 24 + (b / 4) * 12, by = top + 120 - (b / 4) * 26;
        Fill(cr, [=](cairo_t* k) { path::Circle(k, bx, by, 14); }, b % 2 ? c : Lighter(Rainbow(j / 5.0 + 0.3), 0.2));
      }
      Stroke(cr, [=](cairo_t* k) { path::RoundedRect(k, x - 60, top + 40, 120, 110, 26); }, Hex(0x9BB8E8), 6);
      Body(cr, [=](cairo_t* k) { path::RoundedRect(k, x - 44, top + 20, 88, 28, 10); }, c, 5);
    }
  }
  // 1574 is the lower shelf's top, 1540, plus its height of 34, so the counter begins right under
  // it. Moving the shelf means moving both of these lines.
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 1574, W, H); }, Hex(0xF2C9A0));
  pattern::Stripes(cr, Box{0, 1574, W, 400}, WithAlpha(Hex(0xE0B080), 0.6), 8, 80, 0);
  (void)rng;
}

void Meadow(cairo_t* cr, Rng& rng) {
  VGradient(cr, {{0, Hex(0x8FD8FF)}, {0.6, Hex(0xE8F8FF)}});
  Sun(cr, 180, 320, 80);
  SoftCloud(cr, 600, 300, 320, 0.95);
  Hill(cr, 1380, 60, 1.3, 0.2, Hex(0xB5EBA0));
  Hill(cr, 1560, 50, 2.2, 1.4, Hex(0x8EDB7A));
  const Color cols[] = {pal::bubblegum, pal::white, pal::lemon, pal::lavender, pal::peach};
  for (int i = 0; i < 36; ++i) {
    double x = rng.Uniform(20, W - 20), y = rng.Uniform(1600, 1780);
    Flowerlet(cr, x, y, rng.Uniform(10, 16), cols[i % 5]);
  }
  // Two butterflies.
  for (int b = 0; b < 2; ++b) {
    double x = 200 + b * 660, y = 1280 - b * 80;
    Color c = b ? pal::lavender : pal::peach;
    // side mirrors the offset and the tilt together, so the same two calls give the left and the
    // right wings. The body goes on after the loop, over the place where they meet.
    for (int side : {-1, 1}) {
      Body(cr, [=](cairo_t* k) { path::Ellipse(k, x + side * 24, y - 10, 24, 30, side * 0.4); }, c, 5);
      Body(cr, [=](cairo_t* k) { path::Ellipse(k, x + side * 18, y + 22, 16, 18, side * 0.4); }, c, 5);
    }
    Fill(cr, [=](cairo_t* k) { path::RoundedRect(k, x - 6, y - 30, 12, 62, 6); }, Hex(0x6B3A7A));
  }
}

void RainbowScene(cairo_t* cr, Rng& rng) {
  VGradient(cr, {{0, Hex(0xA8E4FF)}, {0.7, Hex(0xFFF0F8)}});
  const Color bands[] = {Hex(0xFF7F9F), Hex(0xFFB38A), Hex(0xFFE66D), Hex(0x9BE8B5), Hex(0x8FD0FF), Hex(0xC3A8FF)};
  // The radii go from 560 down to 340 in steps of 44 while the bands are 46 wide, so neighbours
  // overlap by 2 and no sky shows between them. The loop draws no random numbers, so skipping it
  // leaves the twinkles below in place.
  for (int i = 0; i < 6 && !sideCopy; ++i) {
    double r = 560 - i * 44;
    Stroke(cr, [=](cairo_t* k) { cairo_arc(k, W / 2, 860, r, M_PI, 2 * M_PI); }, WithAlpha(bands[i], 0.85), 46);
  }
  SoftCloud(cr, -40, 760, 330);
  SoftCloud(cr, 790, 760, 330);
  for (int i = 0; i < 14; ++i) Twinkle(cr, rng.Uniform(0, W), rng.Uniform(180, 700), rng.Uniform(8, 16));
  Hill(cr, 1600, 50, 1.6, 0.6, Hex(0xA8E6A0));
}

void UnderSea(cairo_t* cr, Rng& rng) {
  VGradient(cr, {{0, Hex(0x8FE0FF)}, {0.5, Hex(0x4FB0E8)}, {1, Hex(0x3A8AD0)}});
  for (int i = 0; i < 5; ++i) {
    double x = 120 + i * 220;
    // A light shaft slants to the left and widens from 90 at the top to 120 at y = 1400.
    Fill(cr, [=](cairo_t* k) { cairo_move_to(k, x, 0); cairo_line_to(k, x + 90, 0); cairo_line_to(k, x - 60, 1400); cairo_line_to(k, x - 180, 1400); cairo_close_path(k); },
         WithAlpha(pal::white, 0.08));
  }
  for (int i = 0; i < 26; ++i) {
    double x = rng.Uniform(0, W), y = rng.Uniform(200, 1700), r = rng.Uniform(8, 26);
    Stroke(cr, [=](cairo_t* k) { path::Circle(k, x, y, r); }, WithAlpha(pal::white, 0.6), 4);
    Fill(cr, [=](cairo_t* k) { path::Circle(k, x - r * 0.35, y - r * 0.35, r * 0.2); }, WithAlpha(pal::white, 0.7));
  }
  Hill(cr, 1640, 30, 2, 0.7, Hex(0xFFE2A8));
  // Seaweed up the sides.
  for (int s = 0; s < 4; ++s) {
    // Two strands stand on the left, at 60 and 150, and two on the right, at 1020 and 930. Their
    // heights grow with s from 380 to 500.
    double x = s < 2 ? 60 + s * 90 : W - 60 - (s - 2) * 90, h = 380 + s * 40;
    Color c = s % 2 ? Hex(0x5CCB6F) : Hex(0x4FB89A);
    // Six equal bends, each swinging right and then left, climb from 1720 to 1720 - h. The same
    // path is stroked twice, 36 wide in the dark colour and then 24 wide in the light one, which
    // leaves a rim of 6 on both sides; a change to one path has to be made in the other too.
    Stroke(cr, [=](cairo_t* k) {
      cairo_move_to(k, x, 1720);
      for (int j = 0; j < 6; ++j) cairo_curve_to(k, x + 40, 1720 - j * h / 6 - h / 24, x - 40, 1720 - j * h / 6 - h / 8, x, 1720 - (j + 1) * h / 6);
    }, Darker(c, 0.3), 36);
    Stroke(cr, [=](cairo_t* k) {
      cairo_move_to(k, x, 1720);
      for (int j = 0; j < 6; ++j) cairo_curve_to(k, x + 40, 1720 - j * h / 6 - h / 24, x - 40, 1720 - j * h / 6 - h / 8, x, 1720 - (j + 1) * h / 6);
    }, c, 24);
  }
  Body(cr, [](cairo_t* k) { path::Star(k, 720, 1740, 54, 26, 5, 0.4, 0.2); }, Hex(0xFF8A8A), 7);
  Body(cr, [](cairo_t* k) { path::Scalloped(k, 380, 1760, 46, 34, 6, 0.12, M_PI); }, Hex(0xFFC7DE), 6);
}

void Snow(cairo_t* cr, Rng& rng) {
  VGradient(cr, {{0, Hex(0xBFE4FF)}, {0.7, Hex(0xEAF6FF)}});
  SoftCloud(cr, 560, 260, 360, 0.9);
  Hill(cr, 1450, 60, 1.2, 0.9, Hex(0xF4FAFF));
  for (int t = 0; t < 3; ++t) {
    // Trees get smaller and stand higher: (110, 1520) at full size, (240, 1490) at 0.85 and (920,
    // 1460) at 0.7.
    double x = t == 2 ? 920 : 110 + t * 130, y = 1520 - t * 30, s = 1.0 - t * 0.15;
    Body(cr, [=](cairo_t* k) { path::RoundedRect(k, x - 14 * s, y, 28 * s, 70 * s, 8); }, Hex(0xB07A4F), 6);
    for (int l = 0; l < 3; ++l) {
      // Tiers are 120 tall but only 70 apart, so each one, drawn after the tier below, overlaps it
      // by 50. Their widths are 150, 114 and 78 before scaling.
      double w = (150 - l * 36) * s, ty = y - l * 70 * s;
      Body(cr, [=](cairo_t* k) { path::RoundedPolygon(k, {{x, ty - 120 * s}, {x + w / 2, ty}, {x - w / 2, ty}}, 0.15); }, Hex(0x4FB89A), 6);
      Fill(cr, [=](cairo_t* k) { path::Ellipse(k, x, ty - 100 * s, 22 * s, 14 * s); }, pal::white);
    }
  }
  Hill(cr, 1640, 40, 2, 0.1, Hex(0xFFFFFF));
  // Snowman.
  Body(cr, [](cairo_t* k) { path::Circle(k, 780, 1640, 90); }, pal::white, 7);
  Body(cr, [](cairo_t* k) { path::Circle(k, 780, 1510, 62); }, pal::white, 7);
  Fill(cr, [](cairo_t* k) { path::RoundedPolygon(k, {{780, 1512}, {840, 1522}, {780, 1530}}, 0.2); }, Hex(0xFF9A3C));
  for (int side : {-1, 1}) Fill(cr, [=](cairo_t* k) { path::Circle(k, 780 + side * 22, 1494, 8); }, Hex(0x4A3A5A));
  // The head reaches down to 1572 and the body up to 1550; the scarf, from 1560 to 1586, covers
  // the front of that join and so comes after both.
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 716, 1560, 128, 26, 12); }, pal::berry, 5);
  // The flakes come last so that they fall in front of the trees and the snowman.
  for (int i = 0; i < 90; ++i) {
    double x = rng.Uniform(0, W), y = rng.Uniform(0, 1800), r = rng.Uniform(4, 11);
    Fill(cr, [=](cairo_t* k) { path::Circle(k, x, y, r); }, WithAlpha(pal::white, 0.85));
  }
}

void Forest(cairo_t* cr, Rng&) {
  VGradient(cr, {{0, Hex(0xCDEFD8)}, {0.7, Hex(0xF4FFF0)}});
  SoftCloud(cr, 360, 260, 340, 0.8);
  Hill(cr, 1460, 40, 1.0, 0.4, Hex(0xB5E6A8));
  const double xs[] = {70, 250, 840, 1010};
  for (int i = 0; i < 4; ++i) Tree(cr, xs[i], 1340 + (i % 2) * 60, 1.4, i % 2 ? Hex(0x6FCF7F) : Hex(0x8EDB7A));
  Hill(cr, 1640, 30, 2.2, 1.0, Hex(0x8EDB7A));
  for (double x : {420.0, 680.0}) {
    Body(cr, [=](cairo_t* k) { path::RoundedRect(k, x - 20, 1640, 40, 60, 14); }, Hex(0xFFF6E5), 6);
    // From pi to 2 pi is the upper half of a circle, as y runs down, and closing the path gives
    // the cap its flat underside. It is drawn after the stalk and covers its top 10 units.
    Body(cr, [=](cairo_t* k) { cairo_new_sub_path(k); cairo_arc(k, x, 1650, 60, M_PI, 2 * M_PI); cairo_close_path(k); }, Hex(0xFF5A6E), 6,
         [cr](const Box& b) { pattern::Dots(cr, b, pal::white, 44, 10); });
  }
}

void Castle(cairo_t* cr, Rng& rng) {
  VGradient(cr, {{0, Hex(0xB9A8FF)}, {0.6, Hex(0xFFD8EC)}});
  SoftCloud(cr, 40, 300, 300, 0.9);
  SoftCloud(cr, 700, 200, 260, 0.8);
  for (int i = 0; i < 10; ++i) Twinkle(cr, rng.Uniform(0, W), rng.Uniform(160, 600), rng.Uniform(8, 14));
  Hill(cr, 1560, 60, 1, 0.0, Hex(0xA8E6A0));
  const Color wall = Hex(0xFFC7DE), roof = Hex(0xB79CFF);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 300, 1260, 480, 340, 16); }, wall, 8);
  // The middle tower comes last in the list, so it stands in front of the wall and the two side
  // towers.
  for (double x : {240.0, 840.0, 540.0}) {
    // The foot is fixed at 1600 and the height follows from top: 420 for the side towers and 520
    // for the middle one. Roof, flag and window are all placed from top, so they move with it.
    double w = x == 540 ? 160 : 140, top = x == 540 ? 1080 : 1180;
    Body(cr, [=](cairo_t* k) { path::RoundedRect(k, x - w / 2, top, w, 1600 - top, 12); }, wall, 8);
    Body(cr, [=](cairo_t* k) { path::RoundedPolygon(k, {{x, top - 200}, {x + w / 2 + 24, top + 6}, {x - w / 2 - 24, top + 6}}, 0.08); }, roof, 8);
    Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, x, top - 200); cairo_line_to(k, x, top - 260); }, Hex(0x9A7AB8), 6);
    Body(cr, [=](cairo_t* k) { cairo_move_to(k, x, top - 260); cairo_line_to(k, x + 56, top - 240); cairo_line_to(k, x, top - 220); cairo_close_path(k); },
         pal::bubblegum, 5);
    Body(cr, [=](cairo_t* k) { cairo_new_sub_path(k); cairo_arc(k, x, top + 80, 26, M_PI, 2 * M_PI); cairo_line_to(k, x + 26, top + 130); cairo_line_to(k, x - 26, top + 130); cairo_close_path(k); },
         Hex(0x8FD0FF), 6);
  }
  // The gate lies within the middle tower, which spans 460 to 620, and would be hidden if it were
  // drawn before the loop.
  Body(cr, [](cairo_t* k) { cairo_new_sub_path(k); cairo_arc(k, 540, 1500, 64, M_PI, 2 * M_PI); cairo_line_to(k, 604, 1600); cairo_line_to(k, 476, 1600); cairo_close_path(k); },
       Hex(0xD49A66), 7);
  Hill(cr, 1700, 24, 2.5, 0.5, Hex(0x8EDB7A));
}

void Space(cairo_t* cr, Rng& rng) {
  VGradient(cr, {{0, Hex(0x2A2260)}, {0.5, Hex(0x4A3A8A)}, {1, Hex(0x6A4AA0)}});
  StarField(cr, rng, 180, 0, H, 11);
  Body(cr, [](cairo_t* k) { path::Circle(k, 220, 360, 110); }, Hex(0xFF9BCB), 8, [cr](const Box& b) {
    pattern::Stripes(cr, b, WithAlpha(Hex(0xFFC7DE), 0.8), 20, 30, 0.2);
  });
  // The whole ring is stroked after the planet, so it passes in front of the disc all the way
  // round.
  Stroke(cr, [](cairo_t* k) { path::Ellipse(k, 220, 360, 190, 40, -0.25); }, WithAlpha(Hex(0xFFE66D), 0.9), 16);
  Body(cr, [](cairo_t* k) { path::Circle(k, 880, 1560, 150); }, Hex(0x7FD3FF), 8, [cr](const Box& b) {
    pattern::Dots(cr, b, WithAlpha(Hex(0x5CCB6F), 0.7), 110, 36);
  });
  Body(cr, [](cairo_t* k) { path::Circle(k, 150, 1700, 60); }, Hex(0xFFE66D), 7);
  for (int i = 0; i < 10; ++i) Twinkle(cr, rng.Uniform(0, W), rng.Uniform(160, 1760), rng.Uniform(12, 22));
}

void Circus(cairo_t* cr, Rng&) {
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, W, H); }, Hex(0xFFF2E6));
  // Tent canvas: stripes fanning out from the peak.
  for (int i = 0; i < 16; ++i) {
    if (i % 2) continue;
    double a0 = M_PI * 0.05 + i * M_PI * 0.9 / 16, a1 = a0 + M_PI * 0.9 / 16;
    Fill(cr, [=](cairo_t* k) {
      cairo_move_to(k, W / 2, -200);
      cairo_line_to(k, W / 2 + std::cos(a0) * 3000, -200 + std::sin(a0) * 3000);
      cairo_line_to(k, W / 2 + std::cos(a1) * 3000, -200 + std::sin(a1) * 3000);
      cairo_close_path(k);
    }, Hex(0xFF9BB5));
  }
  Glow(cr, W / 2, 900, 700, WithAlpha(Hex(0xFFF6D0), 0.7));
  Bunting(cr, 230, 90);
  // The ring.
  Body(cr, [](cairo_t* k) { path::Ellipse(k, W / 2, 1700, 620, 170); }, Hex(0xFF5A6E), 8);
  Fill(cr, [](cairo_t* k) { path::Ellipse(k, W / 2, 1700, 560, 130); }, Hex(0xF2C9A0));
  for (int i = 0; i < 9; ++i) {
    double a = M_PI * (0.08 + i * 0.105);
    // 590 and 150 lie midway between the red ellipse (620, 170) and the sand (560, 130), which
    // puts the stars on the rim. The angles stay between 0 and pi, the near side of the ring.
    double x = W / 2 + std::cos(a) * 590, y = 1700 + std::sin(a) * 150;
    Fill(cr, [=](cairo_t* k) { path::Star(k, x, y, 16, 8, 5, 0.3); }, pal::lemon);
  }
}

void Garden(cairo_t* cr, Rng& rng) {
  VGradient(cr, {{0, Hex(0x9FDBFF)}, {0.65, Hex(0xFFF4DC)}});  // a warm morning, unlike the meadow
  Sun(cr, 880, 300, 80);
  SoftCloud(cr, 60, 330, 300, 0.9);
  Hill(cr, 1380, 30, 1.4, 0.2, Hex(0xB5EBA0));
  for (double x : {110.0, 960.0}) {
    Body(cr, [=](cairo_t* k) { path::Circle(k, x, 1320, 110); path::Circle(k, x - 90, 1380, 80); path::Circle(k, x + 90, 1380, 80); },
         Hex(0x6FCF7F), 7);
  }
  // White picket fence.
  for (int i = 0; i < 11; ++i) {
    // Eleven pickets, 60 wide on a step of 100, end exactly at 1080. The rail is drawn after them
    // and ties them together.
    double x = 20 + i * 100;
    Body(cr, [=](cairo_t* k) { path::RoundedPolygon(k, {{x + 30, 1380}, {x + 60, 1420}, {x + 60, 1620}, {x, 1620}, {x, 1420}}, 0.15); },
         pal::white, 6);
  }
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, -10, 1470, W + 20, 30, 10); }, pal::white, 6);
  Hill(cr, 1640, 20, 3, 0.0, Hex(0x8EDB7A));
  const Color cols[] = {pal::bubblegum, pal::lemon, pal::lavender, Hex(0xFF7F6B), pal::sky};
  for (int i = 0; i < 12; ++i) {
    // One flower to each step of 90, moved by at most 10 sideways, so the row stays evenly filled.
    // The stem is drawn first and its upper end disappears under the flower.
    double x = 50 + i * 90 + rng.Uniform(-10, 10), y = 1610 + rng.Uniform(-20, 20);
    Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, x, y); cairo_line_to(k, x, y + 100); }, Hex(0x4FB860), 8);
    Flowerlet(cr, x, y, 20, cols[i % 5]);
  }
}

void Sunset(cairo_t* cr, Rng&) {
  VGradient(cr, {{0, Hex(0x8A6AD8)}, {0.35, Hex(0xFF8FC7)}, {0.62, Hex(0xFFC48A)}, {0.72, Hex(0xFFE6A0)}});
  // The disc is centred on the horizon at 1380, and the sea painted next covers its lower half, so
  // the sea has to stay after this block. Disc and glow are placed around the middle, away from
  // the edges where tiles meet.
  if (!sideCopy) {
    Glow(cr, W / 2, 1380, 500, WithAlpha(Hex(0xFFF0B0), 0.6));
    Fill(cr, [](cairo_t* k) { path::Circle(k, W / 2, 1380, 170); }, Hex(0xFFE07A));
  }
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 1380, W, H); }, Hex(0xB07AD0));
  for (int i = 0; i < 7 && !sideCopy; ++i) {
    // The sun's reflection: seven centred bars that shrink from 300 to 120 wide and fade from 0.7
    // to 0.28 on the way down.
    double y = 1420 + i * 46, w = 300 - i * 30;
    Fill(cr, [=](cairo_t* k) { path::RoundedRect(k, W / 2 - w / 2, y, w, 14, 7); }, WithAlpha(Hex(0xFFE07A), 0.7 - i * 0.07));
  }
  SoftCloud(cr, 40, 560, 320, 0.5);
  SoftCloud(cr, 720, 380, 280, 0.45);
  Hill(cr, 1730, 20, 1.0, 0.5, Hex(0x8A5AB0));
}

void PolkaWall(cairo_t* cr, Rng&) {
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, W, H); }, Hex(0xFFE3EF));
  pattern::Dots(cr, Box{0, 0, W, 1500}, Hex(0xFFFFFF), 120, 22);
  // The small dots use the same step of 120 as the white ones but start 60 across and 50 down, so
  // they fall between them. The height of 1450 makes both areas end at 1500, where the floor
  // begins.
  pattern::Dots(cr, Box{60, 50, W, 1450}, WithAlpha(Hex(0xFFC2DC), 0.8), 120, 10);
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 1500, W, H); }, Hex(0xC9B3FF));
  pattern::Stripes(cr, Box{0, 1500, W, 420}, WithAlpha(pal::white, 0.4), 30, 50, 0);
  // The skirting board spans 1480 to 1520 and hides the join between wall and floor at 1500.
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, -10, 1480, W + 20, 40, 14); }, pal::white, 6);
}

}  // namespace

void AddBackgrounds(SpriteList& list) {
  using Fn = void (*)(cairo_t*, Rng&);
  // A scene's number is its place in this table plus one: Fairground is background_1 and PolkaWall
  // background_16. Inserting or reordering scenes changes which picture a name stands for.
  static const Fn scenes[16] = {Fairground, Beach, Clouds, NightSky, CandyShop, Meadow, RainbowScene, UnderSea,
                                Snow,       Forest, Castle, Space,   Circus,    Garden, Sunset,      PolkaWall};
  for (int i = 0; i < 16; ++i) AddBoth(list, "background_" + std::to_string(i + 1), "backgrounds", scenes[i]);
  // The menu screens share the same look.
  AddBoth(list, "splash_bg", "screens", [](cairo_t* cr, Rng& rng) {
    VGradient(cr, {{0, Hex(0xFFB3D9)}, {0.5, Hex(0xE6D6FF)}, {1, Hex(0xBFE6FF)}});
    const double spots[][3] = {{-80, 260, 420}, {640, 420, 380}, {-40, 1380, 380}, {660, 1520, 420}};
    for (const auto& s : spots) SoftCloud(cr, s[0], s[1], s[2], 0.9);
    for (int i = 0; i < 30; ++i) Twinkle(cr, rng.Uniform(0, W), rng.Uniform(160, 1760), rng.Uniform(8, 20));
  });
  AddBoth(list, "home_bg", "screens", [](cairo_t* cr, Rng& rng) {
    VGradient(cr, {{0, Hex(0x8FD8FF)}, {0.6, Hex(0xFFE6F2)}});
    Sun(cr, 880, 300, 80);
    SoftCloud(cr, 40, 360, 320, 0.95);
    SoftCloud(cr, 640, 640, 260, 0.8);
    Hill(cr, 1460, 60, 1.2, 0.8, Hex(0xFFC7DE));
    // Lollipop trees on the pink hills.
    const Color cols[] = {pal::mint, pal::lemon, pal::sky, pal::lavender};
    for (int i = 0; i < 4; ++i) {
      // The trees stand in from both sides, at 90 and 240 on the left and 990 and 840 on the
      // right, which keeps the middle free.
      double x = i < 2 ? 90 + i * 150 : W - 90 - (i - 2) * 150, y = 1420 + (i % 2) * 40;
      Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, x, y); cairo_line_to(k, x, y + 220); }, pal::white, 18);
      Body(cr, [=](cairo_t* k) { path::Circle(k, x, y, 64); }, cols[i], 7, [cr](const Box& b) {
        pattern::Stripes(cr, b, WithAlpha(pal::white, 0.6), 14, 22, 0.8);
      });
    }
    // This hill buries the feet of the lollipop sticks, so it comes after them. At x = 90 its
    // surface is at about 1636 and the stick ends at 1640, so lowering the hill by even a few
    // units would leave that stick hanging.
    Hill(cr, 1660, 30, 2.4, 0.3, Hex(0xA8E6A0));
    for (int i = 0; i < 12; ++i) Twinkle(cr, rng.Uniform(0, W), rng.Uniform(160, 900), rng.Uniform(8, 14));
  });
  AddBoth(list, "gameplay_bg", "screens", [](cairo_t* cr, Rng&) {
    // A soft candy-stall wall with a counter below, where the machine stands.
    Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, W, H); }, Hex(0xFFF3F8));
    pattern::Stripes(cr, Box{0, 0, W, H}, Hex(0xFFE3EF), 70, 70, 0);
    Glow(cr, W / 2, 820, 700, WithAlpha(pal::white, 0.8));
    pattern::Dots(cr, Box{0, 0, W, 260}, WithAlpha(Hex(0xFFC2DC), 0.6), 90, 12);
    Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 1380, W, H); }, Hex(0xF7D3B0));
    pattern::Stripes(cr, Box{0, 1380, W, 600}, WithAlpha(Hex(0xEBBE94), 0.6), 10, 120, 0);
    // The ledge, from 1350 to 1400, covers the line at 1380 where wall and counter meet.
    Body(cr, [](cairo_t* k) { path::RoundedRect(k, -10, 1350, W + 20, 50, 18); }, Hex(0xFF9BC4), 7);
  });
}

}  // namespace art
