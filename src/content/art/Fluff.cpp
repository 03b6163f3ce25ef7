/*
 * Paints a cotton body in layers, from the back: an optional drop shadow, a grown silhouette in
 * the outline colour, then a shaded body cut to an ungrown mask so that a ring of outline stays
 * visible. Fluff first merges the pieces' bounds, places puffs along the free rim and scatters
 * more inside. One silhouette lambda, built from the pieces plus the rim puffs, serves shadow,
 * outline and mask alike, which keeps their edges in step. Random draws come from the caller's
 * generator in a fixed sequence, so an added or moved draw changes everything drawn after it.
 */
#include "content/art/Fluff.h"

#include <algorithm>
#include <cmath>

#include "content/art/Paint.h"

namespace art {

namespace {

struct Puff {
  double x, y, r;
  Color c;
};

// Maps a point to a diagonal position in the box, 0 at top-left and 0.95 at bottom-right; the
// middle gives (0.225 + 0.275) * 0.95 = 0.475. Sizes below 1 count as 1, which avoids dividing by
// zero for a flat box.
Color RainbowAt(const Box& b, double x, double y) {
  double t = ((x - b.x) / std::max(1.0, b.w) * 0.45 + (y - b.y) / std::max(1.0, b.h) * 0.55);
  return Rainbow(t * 0.95);
}

void DrawPuff(cairo_t* cr, const Puff& p, const FluffStyle& st) {
  Color light = st.rainbow ? Lighter(p.c, 0.55) : st.light;
  Color base = st.rainbow ? Lighter(p.c, 0.2) : st.base;
  Color shade = st.rainbow ? Darker(p.c, 0.12) : st.shade;
  double hx = p.x - p.r * 0.35, hy = p.y - p.r * 0.4;
  // The small inner circle sits up and to the left but still inside the outer one, giving a lit
  // side. The last stop has zero alpha, so neighbouring puffs melt together without a hard rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(hx, hy, p.r * 0.05, p.x, p.y, p.r);
  AddStop(g, 0, WithAlpha(light, 0.9));
  AddStop(g, 0.5, WithAlpha(base, 0.55));
  AddStop(g, 0.82, WithAlpha(Mix(base, shade, 0.8), 0.4));
  AddStop(g, 1, WithAlpha(shade, 0));
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, p.x, p.y, p.r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Shrinks the covered area of an A8 surface by r pixels (a square min filter, in two passes).
void Erode(cairo_surface_t* mask, int r) {
  if (r <= 0) return;
  cairo_surface_flush(mask);
  unsigned char* data = cairo_image_surface_get_data(mask);
  const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  // Holds an untouched copy of the current row or column, because the results overwrite the pixels
  // that later windows still need to read.
  std::vector<unsigned char> line(static_cast<size_t>(std::max(w, h)));
  for (int y = 0; y < h; ++y) {
    unsigned char* row = data + y * stride;
    for (int x = 0; x < w; ++x) line[x] = row[x];
    for (int x = 0; x < w; ++x) {
      unsigned char v = 255;
      // The window is clipped at the image border, so pixels off the image don't count as empty.
      // With r = 1 the row 0 255 255 255 0 becomes 0 0 255 0 0.
      for (int k = std::max(0, x - r); k <= std::min(w - 1, x + r); ++k) v = std::min(v, line[k]);
      row[x] = v;
    }
  }
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) line[y] = data[y * stride + x];
    for (int y = 0; y < h; ++y) {
      unsigned char v = 255;
      for (int k = std::max(0, y - r); k <= std::min(h - 1, y + r); ++k) v = std::min(v, line[k]);
      data[y * stride + x] = v;
    }
  }
  cairo_surface_mark_dirty(mask);
}

}  // namespace

void Fluff(cairo_t* cr, const std::vector<PathFn>& pieces, const FluffStyle& st, Rng& rng) {
  if (pieces.empty()) return;
  Box b = Extents(cr, pieces[0]);
  for (const PathFn& p : pieces) {
    Box e = Extents(cr, p);
    // The right and bottom edges are worked out before b.x and b.y move, since b.w and b.h are
    // relative to the old corner.
    double x1 = std::max(b.x + b.w, e.x + e.w), y1 = std::max(b.y + b.h, e.y + e.h);
    b.x = std::min(b.x, e.x);
    b.y = std::min(b.y, e.y);
    b.w = x1 - b.x;
    b.h = y1 - b.y;
  }

  // Rim puffs sit on the outline, a little inside, wherever no other piece covers it.
  std::vector<Puff> rim;
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    for (const auto& loop : Outline(cr, pieces[i], st.bump * 1.15)) {
      const size_t n = loop.size();
      for (size_t k = 0; k < n; ++k) {
        Pt p = loop[k], q = loop[(k + 1) % n], o = loop[(k + n - 1) % n];
        double tx = q.x - o.x, ty = q.y - o.y, tl = std::hypot(tx, ty);
        // Coinciding neighbours give no direction, and dividing by a zero length would spoil the
        // normal.
        if (tl <= 0) continue;
        double nx = ty / tl, ny = -tx / tl;
        // Probes half a bump along the normal and flips it if that lands outside, so from here on
        // it points inward whichever way the loop winds.
        if (!InPiece(cr, pieces[i], p.x + nx * st.bump * 0.5, p.y + ny * st.bump * 0.5)) {
          nx = -nx;
          ny = -ny;
        }
        if (InAny(cr, pieces, p.x - nx * st.bump * 0.3, p.y - ny * st.bump * 0.3, i)) continue;
        double r = st.bump * rng.Uniform(0.8, 1.2);
        // Moving the centre inward by 0.3 r leaves 0.7 r poking out: a puff of radius 30 rises 21
        // units beyond the outline.
        Puff pf{p.x + nx * r * 0.3, p.y + ny * r * 0.3, r, {}};
        pf.c = RainbowAt(b, pf.x, pf.y);
        rim.push_back(pf);
      }
    }
  }
  std::vector<Puff> inner;
  // Random points in the box are kept if they hit a piece. The cap of 20 tries per lump ends the
  // loop for thin shapes, which may then get fewer lumps than asked.
  for (int tries = 0; tries < st.interior * 20 && static_cast<int>(inner.size()) < st.interior; ++tries) {
    double x = rng.Uniform(b.x, b.x + b.w), y = rng.Uniform(b.y, b.y + b.h);
    if (!InAny(cr, pieces, x, y)) continue;
    Puff pf{x, y, st.bump * rng.Uniform(1.0, 2.2), {}};
    pf.c = RainbowAt(b, x, y);
    inner.push_back(pf);
  }
  // Paint order runs downward and slightly rightward, so lower puffs overlap the ones above them.
  auto byY = [](const Puff& a, const Puff& c) { return a.y + a.x * 0.3 < c.y + c.x * 0.3; };
  std::sort(inner.begin(), inner.end(), byY);
  std::sort(rim.begin(), rim.end(), byY);

  auto silhouette = [&](cairo_t* k, double grow) {
    for (const PathFn& p : pieces) {
      cairo_new_path(k);
      p(k);
      cairo_fill_preserve(k);
      if (grow > 0) {
        // A stroke is centred on its path, so twice the width is needed to grow the shape by
        // `grow`.
        cairo_set_line_width(k, grow * 2);
        cairo_set_line_join(k, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(k);
      }
      cairo_new_path(k);
    }
    cairo_new_path(k);
    for (const Puff& p : rim) {
      cairo_new_sub_path(k);
      cairo_arc(k, p.x, p.y, p.r + grow, 0, 2 * M_PI);
    }
    cairo_fill(k);
  };

  // The silhouette as a mask, in the same user space as cr.
  cairo_surface_t* target = cairo_get_target(cr);
  // The mask matches the target pixel for pixel, so cr has to draw on an image surface.
  int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* mcr = cairo_create(mask);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_set_matrix(mcr, &m);
  cairo_set_source_rgba(mcr, 0, 0, 0, 1);
  // Adding coverage keeps the mask solid where two pieces' soft edges cross inside the union.
  cairo_set_operator(mcr, CAIRO_OPERATOR_ADD);
  // Grown, then shrunk back: this closes the small pockets that rim puffs leave in the notches
  // between pieces (they would show the outline colour through the body).
  const double close = st.outlineWidth;
  silhouette(mcr, close);
  cairo_destroy(mcr);
  // Erode works in pixels, so the grown width is converted by the horizontal scale: 7 units at
  // scale 2 is 14 pixels. This undoes the growth when cr is evenly scaled and not rotated.
  Erode(mask, static_cast<int>(std::lround(close * std::fabs(m.xx))));

  if (st.drop) {
    cairo_save(cr);
    cairo_translate(cr, st.bump * 0.25, st.bump * 0.35);
    SetColor(cr, WithAlpha(pal::shadow, 0.16));
    silhouette(cr, st.outlineWidth * 1.5);
    cairo_restore(cr);
  }
  SetColor(cr, st.rainbow ? Darker(pal::lavender, 0.3) : st.outline);
  silhouette(cr, st.outlineWidth);

  // The body is painted over the whole group without regard to its shape; the mask trims it at the
  // end.
  cairo_push_group(cr);
  {
    // Base: light top-left to shaded bottom-right.
    cairo_pattern_t* g = cairo_pattern_create_linear(b.x, b.y, b.x + b.w, b.y + b.h);
    if (st.rainbow) {
      cairo_pattern_destroy(g);
      g = RainbowPattern(b.x, b.y, b.x + b.w * 0.8, b.y + b.h);
    } else {
      AddStop(g, 0, st.light);
      AddStop(g, 0.5, st.base);
      AddStop(g, 1, Mix(st.base, st.shade, 0.7));
    }
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);

    for (const Puff& p : inner) DrawPuff(cr, p, st);
    for (const Puff& p : rim) DrawPuff(cr, p, st);

    // Sugar threads: short thin arcs.
    int threads = static_cast<int>((b.w * b.h) / (st.bump * st.bump) * 1.2 * st.fibres);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The thread count follows the box area measured in bumps: 300 by 300 with bump 30 and fibres
    // 1 gives about 120. The bump must be above zero because it divides there.
    for (int i = 0; i < threads; ++i) {
      double x = rng.Uniform(b.x, b.x + b.w), y = rng.Uniform(b.y, b.y + b.h);
      double r = st.bump * rng.Uniform(0.4, 1.1), a = rng.Uniform(0, 2 * M_PI);
      bool lightThread = rng.Uniform() < 0.6;
      Color c = lightThread ? WithAlpha(pal::white, 0.45) : WithAlpha(st.rainbow ? pal::plum : st.shade, st.rainbow ? 0.1 : 0.22);
      SetColor(cr, c);
      cairo_set_line_width(cr, st.bump * rng.Uniform(0.04, 0.09));
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r, a, a + rng.Uniform(0.6, 1.6));
      cairo_stroke(cr);
    }

    // Whole-body shade and a broad light.
    double cx = b.x + b.w * 0.3, cy = b.y + b.h * 0.25;
    cairo_pattern_t* s = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::hypot(b.w, b.h) * 0.85);
    Color sc = st.rainbow ? pal::plum : Darker(st.shade, 0.1);
    AddStop(s, 0, WithAlpha(sc, 0));
    AddStop(s, 0.55, WithAlpha(sc, 0.04));
    AddStop(s, 1, WithAlpha(sc, 0.32));
    cairo_set_source(cr, s);
    cairo_paint(cr);
    cairo_pattern_destroy(s);
    Gloss(cr, b.x + b.w * 0.32, b.y + b.h * 0.27, b.w * 0.2, b.h * 0.13, -0.5, 0.4);
  }
  cairo_pop_group_to_source(cr);
  // The group became the source under the old matrix and keeps its place. Identity is set just for
  // the mask, whose coordinates are pixels.
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

}  // namespace art
