/*
 * Paints shapes in layers on a cairo context, from callbacks that add a path. Body is the centre:
 * it measures the shape, lays down shadow and outline, fills, clips to the shape, and then adds
 * the caller's pattern, the crescents of shade and light, and the gloss. A callback runs again for
 * each layer, so it must add the same path every time and paint nothing itself. The helpers start
 * a new path and change the source colour, so a caller's unfinished path is lost and its colour
 * must be set again.
 */
#include "content/art/Paint.h"

#include <cmath>

namespace art {

void Fill(cairo_t* cr, const PathFn& shape, Color c) {
  cairo_new_path(cr);
  shape(cr);
  SetColor(cr, c);
  cairo_fill(cr);
}

void Stroke(cairo_t* cr, const PathFn& shape, Color c, double width) {
  cairo_new_path(cr);
  shape(cr);
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// Fakes a blur with five strokes of falling width laid over each other, then a fill. With blur 6
// the strokes are 12, 9.6, 7.2, 4.8 and 2.4 wide and reach half that beyond the edge, so the rim
// gets all five layers and the far border just one.
void SoftShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, double blur, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  cairo_new_path(cr);
  shape(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const int steps = 5;
  Color c = WithAlpha(pal::shadow, alpha / steps * 1.6);
  SetColor(cr, c);
  for (int i = steps; i >= 1; --i) {
    cairo_set_line_width(cr, blur * 2 * i / steps);
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, WithAlpha(pal::shadow, alpha * 0.5));
  cairo_fill(cr);
  cairo_restore(cr);
}

void Crescent(cairo_t* cr, const PathFn& shape, double dx, double dy, Color c, double feather) {
  // The colour is painted and then partly erased in a separate group; erasing directly would also
  // cut into the picture below.
  cairo_push_group(cr);
  SetColor(cr, c);
  cairo_paint(cr);
  // From here on drawing removes what the group holds. Popping the group brings back the caller's
  // operator for the last paint.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  cairo_new_path(cr);
  shape(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill_preserve(cr);
  if (feather > 0) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Each pass erases 30 percent a little further out. With feather 6 the passes reach 2, 4 and 6
    // units, leaving about 34, 49 and 70 percent of the colour in those bands.
    for (int i = 1; i <= 3; ++i) {
      cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
      cairo_set_line_width(cr, feather * 2 * i / 3);
      cairo_stroke_preserve(cr);
    }
  }
  // cairo_restore does not bring back the path, so the preserved one is dropped by hand.
  cairo_new_path(cr);
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  // Turns the unit circle and its gradient into an oval together. Neither radius may be 0, as
  // cairo rejects a matrix that cannot be inverted.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, -0.2, 0, 0, 0, 1);
  AddStop(g, 0, WithAlpha(pal::white, alpha));
  AddStop(g, 0.6, WithAlpha(pal::white, alpha * 0.8));
  AddStop(g, 1, WithAlpha(pal::white, 0));
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Color c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStop(g, 0, c);
  AddStop(g, 0.35, WithAlpha(c, c.a * 0.45));
  AddStop(g, 1, WithAlpha(c, 0));
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Twinkle(cairo_t* cr, double cx, double cy, double r, Color c) {
  Glow(cr, cx, cy, r * 0.9, WithAlpha(c, 0.55 * c.a));
  Fill(cr, [&](cairo_t* k) { path::Sparkle(k, cx, cy, r, 0.16); }, c);
}

void Lettering(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color fill, Color outline,
               double outlineWidth) {
  cairo_save(cr);
  cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Centres the inked area, not the advance width. With cx 230, width 100 and x_bearing 4 the pen
  // starts at 176, and the ink runs from 180 to 280.
  double x = cx - ext.width / 2 - ext.x_bearing, y = cy - ext.height / 2 - ext.y_bearing;
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (outlineWidth > 0) {
    SetColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    // The fill below covers the inner half of this stroke, so half of outlineWidth stays visible
    // around the letters.
    cairo_stroke_preserve(cr);
  }
  SetColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The caller owns the returned pattern and must destroy it. repeats must be at least 1; a value of
// 2 gives 13 stops, with Rainbow's argument running from 0 to 2.
cairo_pattern_t* RainbowPattern(double x0, double y0, double x1, double y1, double alpha, int repeats) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  const int n = 6 * repeats;
  for (int i = 0; i <= n; ++i) AddStop(g, static_cast<double>(i) / n, WithAlpha(Rainbow(static_cast<double>(i) / 6), alpha));
  return g;
}

void RainbowFill(cairo_t* cr, const PathFn& shape, double x0, double y0, double x1, double y1, double alpha) {
  cairo_pattern_t* g = RainbowPattern(x0, y0, x1, y1, alpha);
  cairo_new_path(cr);
  shape(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Body(cairo_t* cr, const PathFn& shape, const BodyStyle& st, const InsideFn& inside) {
  // The box leaves out the outline, which reaches st.line units further, so the canvas needs that
  // much margin.
  Box b = Extents(cr, shape);
  // Without a set depth, a 440 x 122 shape gets 0.08 * 122 = 9.76.
  const double d = st.depth > 0 ? st.depth : 0.08 * std::min(b.w, b.h);
  const Color outline = st.outline.a > 0 ? st.outline : Darker(st.fill, 0.42);
  if (st.drop) SoftShadow(cr, shape, d * 0.45, d * 0.6, st.line * 0.5 + d * 0.5, 0.22);

  // The outline goes first, twice as wide, and the fill covers its inner half: a union of pieces
  // then shows no seams.
  Stroke(cr, shape, outline, st.line * 2);
  cairo_save(cr);
  cairo_new_path(cr);
  shape(cr);
  if (st.flat) {
    SetColor(cr, st.fill);
  } else {
    double gx = b.x + b.w * 0.3, gy = b.y + b.h * 0.25;
    cairo_pattern_t* g = cairo_pattern_create_radial(gx, gy, 0, gx, gy, std::hypot(b.w, b.h) * 0.85);
    AddStop(g, 0, Lighter(st.fill, 0.25));
    AddStop(g, 0.45, st.fill);
    AddStop(g, 1, Darker(st.fill, 0.1));
    cairo_set_source(cr, g);
    // The context holds its own reference to the source, so the pattern can be released before the
    // fill.
    cairo_pattern_destroy(g);
  }
  cairo_fill_preserve(cr);
  // Keeps pattern, crescents and gloss off the outline until the restore at the end.
  cairo_clip(cr);
  if (inside) inside(b);
  if (st.shade > 0) {
    Color sc = WithAlpha(Darker(st.fill, 0.45), st.shade);
    // Moving the shape up and left uncovers a strip at the bottom right; the light below moves it
    // the other way.
    Crescent(cr, shape, -d, -d, sc, d * 0.5);
  }
  if (st.light > 0) Crescent(cr, shape, d * 0.55, d * 0.55, WithAlpha(pal::white, st.light), d * 0.35);
  if (st.gloss) {
    // The minimum radii keep the spot visible on small shapes: a box 20 wide would give 2.6 and
    // gets 4.
    Gloss(cr, b.x + b.w * 0.3, b.y + b.h * 0.24, std::max(4.0, b.w * 0.13), std::max(3.0, b.h * 0.07),
          -0.6, 0.7);
  }
  cairo_restore(cr);
}

void Body(cairo_t* cr, const PathFn& shape, Color fill, double line, const InsideFn& inside) {
  BodyStyle st;
  st.fill = fill;
  st.line = line;
  Body(cr, shape, st, inside);
}

bool InPiece(cairo_t* cr, const PathFn& piece, double x, double y) {
  cairo_new_path(cr);
  piece(cr);
  bool in = cairo_in_fill(cr, x, y);
  cairo_new_path(cr);
  return in;
}

// The default skip of -1 matches no index, so all pieces are tested; an empty list gives false.
bool InAny(cairo_t* cr, const std::vector<PathFn>& pieces, double x, double y, int skip) {
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    if (i != skip && InPiece(cr, pieces[i], x, y)) return true;
  }
  return false;
}

}  // namespace art
