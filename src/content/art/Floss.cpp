/*
 * Turns a set of overlapping shapes into one soft, fibrous cloud. Billows are placed along the
 * outer edge, then shapes and billows are rasterised into a single coverage field. Three blurs of
 * that field supply the masks for the halo, the body and the strands, as well as the test for
 * whether a point is inside. Each layer is painted in user units and let through a mask in device
 * pixels, from the halo at the back to the loose threads in front. The context must therefore draw
 * on an image surface, whose size the field and masks share.
 */
#include "content/art/Floss.h"

#include <algorithm>
#include <cmath>

#include "content/art/Paint.h"

namespace art {

namespace {

// A coverage-like value per device pixel.
struct Field {
  // Row by row, w * h values; At reads anything outside as empty, so callers may probe past the
  // canvas.
  int w = 0, h = 0;
  std::vector<float> v;
  float At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return v[static_cast<size_t>(y) * w + x];
  }
};

// One box pass of radius r along rows or columns; outside the field counts as empty.
void BoxPass(Field& f, int r, bool rows) {
  const int n = rows ? f.w : f.h, lines = rows ? f.h : f.w;
  // The distance between neighbours along a line, which lets one loop serve both rows and columns.
  const size_t step = rows ? 1 : static_cast<size_t>(f.w);
  std::vector<float> line(static_cast<size_t>(n));
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    float* p = f.v.data() + (rows ? static_cast<size_t>(l) * f.w : static_cast<size_t>(l));
    // Works from a copy, because the results overwrite p while the window still needs the old
    // values behind it.
    for (int i = 0; i < n; ++i) line[i] = p[i * step];
    double sum = 0;
    // The window for pixel 0 holds only pixels 0 to r. The divisor stays 2r + 1 all the same, so
    // coverage fades towards the field's border.
    for (int i = 0; i <= std::min(r, n - 1); ++i) sum += line[i];
    for (int i = 0; i < n; ++i) {
      p[i * step] = static_cast<float>(sum) * norm;
      if (i + r + 1 < n) sum += line[i + r + 1];
      if (i - r >= 0) sum -= line[i - r];
    }
  }
}

// Close to a gaussian of the given spread (three box passes each way).
Field Blurred(const Field& src, double sigma) {
  Field f = src;
  // Three boxes of width n have a combined variance of (n * n - 1) / 4; solving for n and taking
  // (n - 1) / 2 gives the radius. A sigma of 10 gives n = 20.02 and r = 10.
  const int r = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
  // Below a sigma of about 0.87 the radius rounds to zero and the copy is returned unblurred.
  if (r <= 0) return f;
  for (int k = 0; k < 3; ++k) {
    BoxPass(f, r, true);
    BoxPass(f, r, false);
  }
  return f;
}

double Smooth(double e0, double e1, double x) {
  // The edges may come in falling order, which turns the ramp round: Smooth(0.95, 0.5, x) is 1 at
  // 0.5 and 0 at 0.95. They must differ, or this divides by zero.
  double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Maps each field value through the given function to an 8-bit alpha mask of the same size. The
// caller owns the surface and has to destroy it.
template <typename Fn>
cairo_surface_t* MaskOf(const Field& f, Fn&& value) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, f.w, f.h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  // Cairo may pad its rows, so the surface is indexed by stride while the field is indexed by
  // width.
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      double a = std::clamp(value(f.v[static_cast<size_t>(y) * f.w + x]), 0.0, 1.0);
      data[y * stride + x] = static_cast<unsigned char>(std::lround(a * 255));
    }
  }
  // Tells cairo the pixels were changed directly, so it does not use stale contents.
  cairo_surface_mark_dirty(s);
  return s;
}

// Paints the current source through `mask`, which is in device pixels.
void PaintThrough(cairo_t* cr, cairo_surface_t* mask) {
  cairo_save(cr);
  // Puts the mask's first pixel on the target's first pixel whatever the scale. The source stays
  // put, as cairo fixed its placement when it was set.
  cairo_identity_matrix(cr);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
}

struct Billow {
  double x, y, r;
};

struct RimPoint {
  double x, y, tx, ty;  // position and unit tangent
};

}  // namespace

Color PastelRainbow(double t) { return Lighter(Rainbow(t), 0.2); }

void Floss(cairo_t* cr, const std::vector<PathFn>& pieces, const FlossStyle& st, Rng& rng) {
  // The bounds below start from the first piece, so there has to be one.
  if (pieces.empty()) return;
  Box b = Extents(cr, pieces[0]);
  for (const PathFn& p : pieces) {
    Box e = Extents(cr, p);
    // The far edges are taken before b.x and b.y move. Joining 10..30 with 0..15 gives x1 = 30,
    // then x 0 and width 30.
    double x1 = std::max(b.x + b.w, e.x + e.w), y1 = std::max(b.y + b.h, e.y + e.h);
    b.x = std::min(b.x, e.x);
    b.y = std::min(b.y, e.y);
    b.w = x1 - b.x;
    b.h = y1 - b.y;
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Measured along the x axis only, and kept above zero because line widths are divided by it.
  const double scale = std::max(1e-3, std::hypot(m.xx, m.yx));  // device pixels per user unit

  // Soft billows poke out of the rim wherever no other piece covers it.
  std::vector<Billow> rim;
  std::vector<RimPoint> edge;
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    for (const auto& loop : Outline(cr, pieces[i], st.billow * 1.1)) {
      const size_t n = loop.size();
      for (size_t k = 0; k < n; ++k) {
        // The tangent runs from the previous point to the next, with indices wrapping because the
        // loop is closed. Coinciding neighbours give no direction and are skipped.
        Pt p = loop[k], q = loop[(k + 1) % n], o = loop[(k + n - 1) % n];
        double tx = q.x - o.x, ty = q.y - o.y, tl = std::hypot(tx, ty);
        if (tl <= 0) continue;
        tx /= tl;
        ty /= tl;
        double nx = ty, ny = -tx;
        // Probes half a billow along the normal and flips it if that lands outside, so n points
        // inwards whichever way the outline runs.
        if (!InPiece(cr, pieces[i], p.x + nx * st.billow * 0.5, p.y + ny * st.billow * 0.5)) {
          nx = -nx;
          ny = -ny;
        }
        if (InAny(cr, pieces, p.x - nx * st.billow * 0.3, p.y - ny * st.billow * 0.3, i)) continue;
        double r = st.billow * rng.Uniform(0.75, 1.2);
        // The centre sits 35 to 60 percent of the radius inside the outline. With r 20 and in 10,
        // the billow sticks out by 10, and its strands start 6 outside the outline.
        double in = r * rng.Uniform(0.35, 0.6);
        rim.push_back({p.x + nx * in, p.y + ny * in, r});
        edge.push_back({p.x - nx * (r - in) * 0.6, p.y - ny * (r - in) * 0.6, tx, ty});
      }
    }
  }

  // The hard silhouette, in device pixels.
  cairo_surface_t* target = cairo_get_target(cr);
  const int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  Field body;
  {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mcr = cairo_create(mask);
    // The same matrix as the target, so the silhouette falls on the pixels the masks will cover.
    cairo_set_matrix(mcr, &m);
    cairo_set_source_rgba(mcr, 0, 0, 0, 1);
    // Each piece is filled on its own, so overlapping pieces that run in opposite directions
    // cannot cancel out.
    for (const PathFn& p : pieces) {
      cairo_new_path(mcr);
      p(mcr);
      cairo_fill(mcr);
    }
    // The billows can share one path: all arcs turn the same way, so overlaps stay filled.
    for (const Billow& r : rim) {
      cairo_new_sub_path(mcr);
      cairo_arc(mcr, r.x, r.y, r.r, 0, 2 * M_PI);
    }
    cairo_fill(mcr);
    cairo_destroy(mcr);
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    body.w = w;
    body.h = h;
    body.v.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) body.v[static_cast<size_t>(y) * w + x] = data[y * stride + x] / 255.0f;
    cairo_surface_destroy(mask);
  }
  const double feather = st.feather * scale;
  // With a feather of 10, a billow of 20 and a scale of 1, soft gets a sigma of 4.5 and deep one
  // of 30, so deep still changes well inside the body where soft is already flat.
  const Field soft = Blurred(body, feather * 0.45);                       // the feathered edge
  const Field deep = Blurred(body, feather * 2.2 + st.billow * scale * 0.4);  // how far inside
  const Field wide = Blurred(body, feather * 1.8 * std::max(0.3, st.wisps));  // where strands may drift
  auto softAt = [&](double ux, double uy) {
    double dx = ux, dy = uy;
    cairo_user_to_device(cr, &dx, &dy);
    return soft.At(static_cast<int>(dx), static_cast<int>(dy));
  };

  // Two steps: a translucent fringe round a dense core, so the rim is airy and lets light through.
  cairo_surface_t* alpha = MaskOf(soft, [](double e) { return 0.45 * Smooth(0.04, 0.4, e) + 0.55 * Smooth(0.45, 0.85, e); });
  const double rimStrength = st.rainbow ? 0.2 : 0.85;
  // Strongest where deep is 0.5 or less and gone by 0.95, so only the rim is lifted. It is also
  // strong outside the body, but the alpha mask cuts that away later.
  cairo_surface_t* rimLight = MaskOf(deep, [&](double d) { return rimStrength * Smooth(0.95, 0.5, d); });
  cairo_surface_t* halo = MaskOf(deep, [&](double d) { return st.halo * Smooth(0.0, 0.5, d); });
  cairo_surface_t* drift = MaskOf(wide, [](double e) { return Smooth(0.01, 0.5, e); });

  auto colourAt = [&](double x, double y, double lift) {
    if (!st.rainbow) return Mix(st.base, st.light, lift);
    // Runs from 0 at the top left of the bounds to 1 at the bottom right; the floor of 1 avoids
    // dividing by a zero size.
    double u = (x - b.x) / std::max(1.0, b.w) * 0.45 + (y - b.y) / std::max(1.0, b.h) * 0.55;
    return Lighter(PastelRainbow(0.5 + (u - 0.5) * 0.95 * st.rainbowSpan), lift * 0.35);
  };

  // A faint glow around the cotton.
  SetColor(cr, st.rainbow ? WithAlpha(Lighter(PastelRainbow(0.7), 0.5), 0.6) : st.light);
  PaintThrough(cr, halo);

  // The body: a broad light from the top left, soft lumps, and the rim lifted to the lightest.
  cairo_push_group(cr);
  {
    cairo_pattern_t* g;
    if (st.rainbow) {
      g = cairo_pattern_create_linear(b.x, b.y, b.x + b.w * 0.8, b.y + b.h);
      // The same formula as colourAt, so lumps and strands take hues close to the ground under
      // them. With a span of 1 it covers 0.025 to 0.975 of the rainbow.
      for (int i = 0; i <= 12; ++i) AddStop(g, i / 12.0, PastelRainbow(0.5 + (i / 12.0 - 0.5) * 0.95 * st.rainbowSpan));
    } else {
      g = cairo_pattern_create_linear(b.x, b.y, b.x + b.w, b.y + b.h);
      AddStop(g, 0, st.light);
      AddStop(g, 0.45, st.base);
      AddStop(g, 1, Mix(st.base, st.shade, 0.75));
    }
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);

    std::vector<Billow> lumps;
    // Points are drawn at random and rejected outside the body. The limit on tries ends the loop
    // for thin shapes, which then get fewer lumps.
    for (int tries = 0; tries < st.billows * 30 && static_cast<int>(lumps.size()) < st.billows; ++tries) {
      double x = rng.Uniform(b.x, b.x + b.w), y = rng.Uniform(b.y, b.y + b.h);
      if (softAt(x, y) < 0.5) continue;
      lumps.push_back({x, y, st.billow * rng.Uniform(1.6, 3.2)});
    }
    // Top to bottom, so each lump's lit top falls over the shadow of those above it.
    std::sort(lumps.begin(), lumps.end(), [](const Billow& a, const Billow& c) { return a.y < c.y; });
    for (const Billow& l : lumps) {
      // A soft shadow under each lump, then its lit top: a gentle cloud relief, no hard circles.
      Color shade = st.rainbow ? Darker(colourAt(l.x, l.y, 0), 0.1) : st.shade;
      cairo_pattern_t* s = cairo_pattern_create_radial(l.x + l.r * 0.2, l.y + l.r * 0.3, 0, l.x + l.r * 0.2,
                                                       l.y + l.r * 0.3, l.r);
      // Clear at the centre, faintest grey at 0.6 and clear again at the rim, so the shadow is a
      // soft ring. Beyond the radius the last stop carries on, so painting everywhere adds nothing
      // there.
      AddStop(s, 0, WithAlpha(shade, 0.0));
      AddStop(s, 0.6, WithAlpha(shade, 0.1));
      AddStop(s, 1, WithAlpha(shade, 0));
      cairo_set_source(cr, s);
      cairo_paint(cr);
      cairo_pattern_destroy(s);
      Color light = colourAt(l.x, l.y, 1);
      cairo_pattern_t* g2 = cairo_pattern_create_radial(l.x - l.r * 0.2, l.y - l.r * 0.25, 0, l.x - l.r * 0.1,
                                                        l.y - l.r * 0.1, l.r * 0.85);
      AddStop(g2, 0, WithAlpha(light, 0.8));
      AddStop(g2, 0.5, WithAlpha(light, 0.4));
      AddStop(g2, 1, WithAlpha(light, 0));
      cairo_set_source(cr, g2);
      cairo_paint(cr);
      cairo_pattern_destroy(g2);
    }

    SetColor(cr, st.rainbow ? Lighter(pal::white, 0) : st.light);
    if (st.rainbow) SetColor(cr, WithAlpha(pal::white, 0.75));
    PaintThrough(cr, rimLight);

    // The sheen: a wide soft light on the upper left.
    double cx = b.x + b.w * 0.34, cy = b.y + b.h * 0.3;
    cairo_pattern_t* sh = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::max(b.w, b.h) * 0.42);
    const double sheen = st.rainbow ? st.sheen * 0.6 : st.sheen;  // keeps the rainbow's colour
    AddStop(sh, 0, WithAlpha(pal::white, sheen));
    AddStop(sh, 0.5, WithAlpha(pal::white, sheen * 0.45));
    AddStop(sh, 1, WithAlpha(pal::white, 0));
    cairo_set_source(cr, sh);
    cairo_paint(cr);
    cairo_pattern_destroy(sh);
  }
  // The relief is cut out once, as a finished picture. Masking layer by layer would stack up the
  // translucent fringe and make it too solid.
  cairo_pop_group_to_source(cr);
  PaintThrough(cr, alpha);

  // Fine strands: swirled round the middle inside, along the rim at the edge, drifting out of it.
  cairo_push_group(cr);
  {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double cx = b.Cx(), cy = b.Cy();
    // Draws one bowed hair centred on (x, y) along the unit tangent. Both control points shift to
    // the same side, so it makes a single arc: a length of 40 with a bend of 14 puts its middle
    // 10.5 off the straight line.
    auto strand = [&](double x, double y, double tx, double ty, double len, double strength) {
      double bend = rng.Uniform(-0.35, 0.35) * len;
      double nx = -ty, ny = tx;
      double x0 = x - tx * len / 2, y0 = y - ty * len / 2, x1 = x + tx * len / 2, y1 = y + ty * len / 2;
      bool lit = rng.Uniform() < 0.68;
      Color c;
      if (st.rainbow) {
        c = lit ? WithAlpha(pal::white, rng.Uniform(0.3, 0.6) * strength)
                : WithAlpha(Darker(colourAt(x, y, 0), 0.15), rng.Uniform(0.08, 0.16) * strength);
      } else {
        c = lit ? WithAlpha(st.light, rng.Uniform(0.3, 0.6) * strength) : WithAlpha(st.shade, rng.Uniform(0.07, 0.15) * strength);
      }
      SetColor(cr, c);
      // Divided by the scale to stay 0.6 to 1.6 device pixels wide at any size.
      cairo_set_line_width(cr, rng.Uniform(0.6, 1.6) / scale);
      cairo_new_path(cr);
      cairo_move_to(cr, x0, y0);
      cairo_curve_to(cr, x0 + tx * len * 0.33 + nx * bend, y0 + ty * len * 0.33 + ny * bend,
                     x0 + tx * len * 0.66 + nx * bend, y0 + ty * len * 0.66 + ny * bend, x1, y1);
      cairo_stroke(cr);
    };
    // Scales with the area of the bounds counted in billow squares: 200 by 200 with a billow of 20
    // and strands 0.5 asks for 150.
    const int inner = static_cast<int>(b.w * b.h / (st.billow * st.billow) * 3.0 * st.strands);
    for (int i = 0, tries = 0; i < inner && tries < inner * 20; ++tries) {
      double x = rng.Uniform(b.x, b.x + b.w), y = rng.Uniform(b.y, b.y + b.h);
      if (softAt(x, y) < 0.3) continue;
      ++i;
      // A quarter turn from the direction to the middle, so strands circle it, give or take half a
      // radian.
      double a = std::atan2(y - cy, x - cx) + M_PI / 2 + rng.Uniform(-0.5, 0.5);
      strand(x, y, std::cos(a), std::sin(a), st.billow * rng.Uniform(1.2, 3.6), 1.0);
    }
    // At least one strand per edge point, even when wisps is 0.
    const int perEdge = std::max(1, static_cast<int>(std::lround(5 * st.wisps)));
    for (const RimPoint& e : edge) {
      for (int k = 0; k < perEdge; ++k) {
        double out = rng.Uniform(-0.6, 1.4) * st.feather;
        double nx = -e.ty, ny = e.tx;  // either side: the drift mask keeps the far ones faint
        double a = std::atan2(e.ty, e.tx) + rng.Uniform(-0.35, 0.35);
        strand(e.x + nx * out, e.y + ny * out, std::cos(a), std::sin(a), st.billow * rng.Uniform(1.2, 2.8), 1.1);
      }
    }
    // A few sugar glints.
    const int glints = static_cast<int>(b.w * b.h / (st.billow * st.billow) * 0.12) + 2;
    for (int i = 0, tries = 0; i < glints && tries < glints * 20; ++tries) {
      double x = rng.Uniform(b.x, b.x + b.w), y = rng.Uniform(b.y, b.y + b.h);
      if (softAt(x, y) < 0.8) continue;
      ++i;
      Glow(cr, x, y, rng.Uniform(1.5, 3.5) / scale * 1.6, WithAlpha(pal::white, 0.9));
    }
  }
  cairo_pop_group_to_source(cr);
  // The widest blur fades the strands out beyond the body instead of stopping them at its edge.
  PaintThrough(cr, drift);

  // Loose threads swirling round the cotton, as the machine spins them.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double reach = std::max(b.w, b.h) / 2;
  for (int i = 0; i < st.loose; ++i) {
    double rr = reach * rng.Uniform(0.85, 1.35), a = rng.Uniform(0, 2 * M_PI), span = rng.Uniform(0.3, 0.8);
    double squash = rng.Uniform(0.75, 1.0);
    cairo_save(cr);
    cairo_translate(cr, b.Cx(), b.Cy());
    // The squash applies only while the arc is built. Cairo keeps the path across the restore, so
    // the later stroke has an even width.
    cairo_scale(cr, 1, squash);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, rr, a, a + span);
    cairo_restore(cr);
    Color c = st.rainbow ? PastelRainbow(rng.Uniform()) : st.light;
    SetColor(cr, WithAlpha(c, rng.Uniform(0.25, 0.5)));
    cairo_set_line_width(cr, rng.Uniform(0.8, 1.8) / scale);
    // Stroked straight onto the target with no mask, since these threads are meant to show outside
    // the cotton.
    cairo_stroke(cr);
  }

  // The masks are owned here and nothing returns early after they are made, so this is the one
  // place that frees them.
  cairo_surface_destroy(alpha);
  cairo_surface_destroy(rimLight);
  cairo_surface_destroy(halo);
  cairo_surface_destroy(drift);
}

}  // namespace art
