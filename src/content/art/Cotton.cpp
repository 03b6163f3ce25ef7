// Cotton puffs that fill the machine's bowl, and the sugar pile.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Floss.h"
#include "content/art/Paint.h"

namespace art {

namespace {

constexpr int kPuffCanvas = 384;

void DrawPuff(cairo_t* cr, Rng& rng, int size, bool magic) {
  // Radius of the whole puff grows from about a quarter to nearly the full canvas.
  const double c = kPuffCanvas / 2.0;
  // Size runs from 1 to 7, so the radius goes from 42 to 174 against a half canvas of 192.
  const double radius = 42 + (size - 1) * 22.0;
  // Integer division: 3 lobes at size 1, 4 at sizes 2 and 3, 6 at size 7.
  const int lobes = 3 + size / 2;
  std::vector<PathFn> pieces;
  pieces.push_back([=](cairo_t* k) { path::Circle(k, c, c + radius * 0.05, radius * 0.62); });
  double phase = rng.Uniform(0, 2 * M_PI);
  for (int i = 0; i < lobes; ++i) {
    // The jitter is smaller than half the spacing (1.05 radians with 6 lobes), so neighbouring
    // lobes never swap places.
    double a = phase + 2 * M_PI * i / lobes + rng.Uniform(-0.25, 0.25);
    // Distance plus lobe radius stays within 0.97 of the puff's radius; the billows that Floss
    // adds go beyond that.
    double d = radius * rng.Uniform(0.3, 0.42), r = radius * rng.Uniform(0.42, 0.55);
    double x = c + d * std::cos(a), y = c + d * std::sin(a) * 0.85;
    // Captured by value, because Floss runs these after the loop's variables are gone.
    pieces.push_back([=](cairo_t* k) { path::Circle(k, x, y, r); });
  }
  FlossStyle st;
  st.billow = 12 + size * 2.2;
  st.feather = 7 + size * 1.2;
  st.billows = 8 + size * 4;
  st.rainbow = magic;
  st.rainbowSpan = 1.6 - size * 0.08;  // a small puff still shows every colour
  st.wisps = 1.1;
  st.strands = 0.45 + size * 0.05;
  st.sheen = 0.3 + size * 0.04;
  st.loose = 9 - size;  // the small ones are wisps spun off the head
  Floss(cr, pieces, st, rng);
  if (magic) {
    // Drawn after Floss so they sit on top: 3 twinkles at size 1, 9 at size 7.
    for (int i = 0; i < 2 + size; ++i) {
      double a = rng.Uniform(0, 2 * M_PI), d = rng.Uniform(0, radius * 0.8);
      Twinkle(cr, c + d * std::cos(a), c + d * std::sin(a), rng.Uniform(6, 10 + size * 1.5));
    }
  }
}

void DrawSugar(cairo_t* cr, Rng& rng) {
  // A heap of near-white grains; it is tinted with the flavour colour.
  auto heap = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 14, 116);
    cairo_curve_to(k, 30, 60, 80, 22, 128, 20);
    cairo_curve_to(k, 176, 22, 226, 60, 242, 116);
    cairo_close_path(k);
  };
  SoftShadow(cr, heap, 4, 5, 6, 0.15);
  cairo_pattern_t* g = cairo_pattern_create_linear(40, 20, 200, 120);
  AddStop(g, 0, Rgb(255, 255, 255));
  AddStop(g, 1, Rgb(214, 212, 224));
  cairo_new_path(cr);
  heap(cr);
  cairo_set_source(cr, g);
  // Keeps the heap's path alive for the clip below.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  cairo_clip(cr);
  for (int i = 0; i < 900; ++i) {
    // The range is wider than the heap, so grains reach its very edge and the clip trims the rest.
    double x = rng.Uniform(10, 246), y = rng.Uniform(18, 118);
    double s = rng.Uniform(1.5, 3.5);
    bool light = rng.Uniform() < 0.55;
    SetColor(cr, light ? WithAlpha(pal::white, 0.9) : WithAlpha(Rgb(170, 168, 186), 0.5));
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, s, s);
    cairo_fill(cr);
  }
  for (int i = 0; i < 10; ++i) Twinkle(cr, rng.Uniform(40, 216), rng.Uniform(40, 100), rng.Uniform(4, 8));
  cairo_restore(cr);
  // Stroked after the clip is lifted, otherwise the outer half of the outline would be cut off.
  Stroke(cr, heap, Rgb(186, 184, 200), 5);
}

}  // namespace

void AddCotton(SpriteList& list) {
  for (int i = 1; i <= 7; ++i) {
    // The size is copied into the lambda, so each sprite keeps its own whenever it is drawn.
    list.Add("cotton_white_" + std::to_string(i), "cotton_white", kPuffCanvas, kPuffCanvas,
             [i](cairo_t* cr, Rng& rng) { DrawPuff(cr, rng, i, false); });
  }
  for (int i = 1; i <= 7; ++i) {
    list.Add("cotton_magic_" + std::to_string(i), "cotton_magic", kPuffCanvas, kPuffCanvas,
             [i](cairo_t* cr, Rng& rng) { DrawPuff(cr, rng, i, true); });
  }
  list.Add("sugar", "sugar", 256, 128, DrawSugar);
}

}  // namespace art
