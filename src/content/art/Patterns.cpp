/*
 * Fills a box with repeating marks or bands in one colour. Most patterns gather all their marks
 * into one path and paint it once, so overlapping marks do not darken a translucent colour. Marks
 * run past the box on purpose and nothing here clips them, so the caller must set a clip first, as
 * Body does before it calls its inside callback.
 */
#include "content/art/Patterns.h"

#include <cmath>

#include "content/art/Paint.h"

namespace art::pattern {

namespace {
// Calls fn(x, y) on a staggered grid covering the box.
template <typename Fn>
void Grid(const Box& b, double spacing, Fn fn) {
  int row = 0;
  // Starts and ends one spacing outside, so marks cut by the border are drawn too. At spacing 40
  // the rows are 34.8 apart and odd rows shift by 20, leaving neighbours about 40 apart in every
  // direction. spacing must be positive or the loops never end.
  for (double y = b.y - spacing; y <= b.y + b.h + spacing; y += spacing * 0.87, ++row) {
    double off = (row % 2) ? spacing / 2 : 0;
    for (double x = b.x - spacing + off; x <= b.x + b.w + spacing; x += spacing) fn(x, y);
  }
}
}  // namespace

void Dots(cairo_t* cr, const Box& b, Color c, double spacing, double radius) {
  cairo_new_path(cr);
  Grid(b, spacing, [&](double x, double y) { path::Circle(cr, x, y, radius); });
  SetColor(cr, c);
  cairo_fill(cr);
}

void Stripes(cairo_t* cr, const Box& b, Color c, double width, double gap, double angle) {
  cairo_save(cr);
  cairo_translate(cr, b.Cx(), b.Cy());
  cairo_rotate(cr, angle);
  // The full diagonal is twice what the corners need, so the bands cover the box at any angle: a
  // 30 x 40 box gives 50, with corners 25 from the centre.
  double r = std::hypot(b.w, b.h);
  cairo_new_path(cr);
  for (double x = -r; x < r; x += width + gap) cairo_rectangle(cr, x, -r, width, 2 * r);
  SetColor(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Checks(cairo_t* cr, const Box& b, Color c, double cell) {
  // Gingham: two crossing sets of translucent bands.
  Color half = WithAlpha(c, c.a * 0.55);
  // Separate fills make the crossings denser: for an opaque c a single band has alpha 0.55 and a
  // crossing about 0.80.
  Stripes(cr, b, half, cell, cell, 0);
  Stripes(cr, b, half, cell, cell, M_PI / 2);
}

void Stars(cairo_t* cr, const Box& b, Color c, double spacing, double size) {
  cairo_new_path(cr);
  Grid(b, spacing, [&](double x, double y) { path::Star(cr, x, y, size, size * 0.5, 5, 0.2); });
  SetColor(cr, c);
  cairo_fill(cr);
}

void Hearts(cairo_t* cr, const Box& b, Color c, double spacing, double size) {
  cairo_new_path(cr);
  Grid(b, spacing, [&](double x, double y) { path::Heart(cr, x, y, size, size * 0.9); });
  SetColor(cr, c);
  cairo_fill(cr);
}

void Waves(cairo_t* cr, const Box& b, Color c, double spacing, double amplitude, double width) {
  cairo_new_path(cr);
  for (double y = b.y - spacing; y <= b.y + b.h + spacing; y += spacing) {
    cairo_move_to(cr, b.x - spacing, y);
    for (double x = b.x - spacing; x <= b.x + b.w + spacing; x += 4) {
      // One full wave spans one spacing, the same distance as between the lines.
      cairo_line_to(cr, x, y + amplitude * std::sin((x - b.x) / spacing * 2 * M_PI));
    }
  }
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Zigzag(cairo_t* cr, const Box& b, Color c, double spacing, double amplitude, double width) {
  cairo_new_path(cr);
  for (double y = b.y - spacing; y <= b.y + b.h + spacing; y += spacing) {
    int k = 0;
    for (double x = b.x - spacing; x <= b.x + b.w + spacing; x += amplitude * 1.2, ++k) {
      // Points alternate half an amplitude above and below the line: amplitude 10 gives 5 either
      // way, 12 apart. A zero amplitude would keep x from advancing.
      double yy = y + ((k % 2) ? amplitude : -amplitude) * 0.5;
      if (k == 0) {
        cairo_move_to(cr, x, yy);
      } else {
        cairo_line_to(cr, x, yy);
      }
    }
  }
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Sparkles(cairo_t* cr, const Box& b, Color c, double spacing, double size) {
  cairo_new_path(cr);
  int i = 0;
  Grid(b, spacing, [&](double x, double y) {
    // Sizes vary in a fixed cycle without random numbers: 0.6, 0.8, 1.0, 0.7 and 0.9 times size,
    // then again.
    double s = size * (0.6 + 0.4 * ((i++ * 7) % 5) / 4.0);
    path::Sparkle(cr, x, y, s, 0.2);
  });
  SetColor(cr, c);
  cairo_fill(cr);
}

}  // namespace art::pattern
