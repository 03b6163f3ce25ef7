/*
 * Builds closed shapes on a cairo context and measures them. The builders in path only append,
 * painting nothing and leaving the existing path in place, so several calls can be combined and
 * filled at once. They start with a new sub-path where needed, because an arc would otherwise be
 * joined to the last point by a line. Extents and Outline work the other way round: they run a
 * callback on an emptied path, read the result in user space and clear it, so a path the caller
 * had begun is lost.
 */
#include "content/art/Paths.h"

#include <cmath>

namespace art {
namespace path {

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

// Path points are transformed as they are added, so the oval stays in place when the old matrix
// returns, and a later stroke keeps an even width. Both radii must be non-zero for the scaling to
// be valid.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
  cairo_matrix_t saved;
  cairo_get_matrix(cr, &saved);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_set_matrix(cr, &saved);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limits the radius so that corners cannot overlap: a 100 x 40 box asked for 30 gets 20, which
  // makes its ends half circles. cairo_arc itself adds the straight sides between corners.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double w, double h) {
  // X and Y map -1..1 onto the box. With a height of 100 the top lies 50 above cy, the notch 30
  // above and the tip 47.5 below.
  auto X = [&](double u) { return cx + u * w / 2; };
  auto Y = [&](double v) { return cy + v * h / 2; };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, X(0), Y(0.95));
  cairo_curve_to(cr, X(-0.35), Y(0.7), X(-1.0), Y(0.3), X(-1.0), Y(-0.3));
  cairo_curve_to(cr, X(-1.0), Y(-0.78), X(-0.62), Y(-1.0), X(-0.42), Y(-1.0));
  cairo_curve_to(cr, X(-0.2), Y(-1.0), X(0), Y(-0.85), X(0), Y(-0.6));
  cairo_curve_to(cr, X(0), Y(-0.85), X(0.2), Y(-1.0), X(0.42), Y(-1.0));
  cairo_curve_to(cr, X(0.62), Y(-1.0), X(1.0), Y(-0.78), X(1.0), Y(-0.3));
  cairo_curve_to(cr, X(1.0), Y(0.3), X(0.35), Y(0.7), X(0), Y(0.95));
  cairo_close_path(cr);
}

void RoundedPolygon(cairo_t* cr, const std::vector<Pt>& pts, double round) {
  const size_t n = pts.size();
  // Fewer than three points enclose no area, so nothing is added.
  if (n < 3) return;
  auto lerp = [](Pt a, Pt b, double t) { return Pt{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
  cairo_new_sub_path(cr);
  for (size_t i = 0; i < n; ++i) {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping: for i = 0 and n = 4
    // the previous point is 3.
    Pt v = pts[i], p = pts[(i + n - 1) % n], q = pts[(i + 1) % n];
    // On a square of side 100, round 0.25 starts the curve 25 from each corner and leaves 50
    // straight. Above 0.5 neighbouring cuts would overlap.
    Pt a = lerp(v, p, round), b = lerp(v, q, round);
    // Control points two thirds of the way to the corner make this cubic equal to a quadratic
    // curve with the corner as its control point.
    Pt c1 = lerp(a, v, 2.0 / 3.0), c2 = lerp(b, v, 2.0 / 3.0);
    if (i == 0) {
      cairo_move_to(cr, a.x, a.y);
    } else {
      cairo_line_to(cr, a.x, a.y);
    }
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, b.x, b.y);
  }
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double round,
          double rotation) {
  std::vector<Pt> pts;
  for (int i = 0; i < points * 2; ++i) {
    // Subtracting a quarter turn puts the first outer point at the top, as y grows downwards. Five
    // points give ten corners, 36 degrees apart.
    double a = rotation - M_PI / 2 + i * M_PI / points;
    double r = (i % 2 == 0) ? rOuter : rInner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  RoundedPolygon(cr, pts, round);
}

void Scalloped(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double bulge, double phase) {
  cairo_new_sub_path(cr);
  const double k = 1 + bulge * 1.3;
  for (int i = 0; i < n; ++i) {
    double a0 = phase + 2 * M_PI * i / n, a1 = phase + 2 * M_PI * (i + 1) / n;
    // The controls sit at 10 and 90 percent of the slice and are pushed out by k, while the ends
    // stay on the ellipse. With n = 8 and bulge 0.2 they lie at 4.5 and 40.5 degrees of a 45
    // degree slice, at 1.26 times the radius.
    double ca = a0 + (a1 - a0) * 0.1, cb = a1 - (a1 - a0) * 0.1;
    if (i == 0) cairo_move_to(cr, cx + rx * std::cos(a0), cy + ry * std::sin(a0));
    cairo_curve_to(cr, cx + rx * std::cos(ca) * k, cy + ry * std::sin(ca) * k, cx + rx * std::cos(cb) * k,
                   cy + ry * std::sin(cb) * k, cx + rx * std::cos(a1), cy + ry * std::sin(a1));
  }
  cairo_close_path(cr);
}

void Cloud(cairo_t* cr, double x, double y, double w, double h) {
  // Bumps along the top, a gently rounded bottom; all arcs turn the same way so the union fills.
  double r1 = h * 0.32, r2 = h * 0.46, r3 = h * 0.36;
  // The outer circles rest on the bottom of the box: with h = 100, r1 is 32 and their centres lie
  // 68 down.
  double base = y + h - r1;
  Circle(cr, x + r1, base, r1);
  Circle(cr, x + w * 0.36, y + r2, r2);
  Circle(cr, x + w * 0.63, y + h * 0.1 + r3, r3);
  Circle(cr, x + w - r1, base, r1);
  // Fills the gaps between the circles. Its lower edge is base - 0.2 * r1 + 1.2 * r1 = base + r1,
  // level with the outer circles. The cloud is thus five overlapping sub-paths, and Outline
  // returns five loops for it.
  RoundedRect(cr, x + r1 * 0.6, base - r1 * 0.2, w - r1 * 1.2, r1 * 1.2, r1 * 0.6);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, double pinch) {
  // A smaller pinch draws the sides nearer the centre and makes the points thinner: r = 50 and
  // pinch 0.18 give 9.
  double p = r * pinch;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - r);
  cairo_curve_to(cr, cx + p * 0.4, cy - p, cx + p, cy - p * 0.4, cx + r, cy);
  cairo_curve_to(cr, cx + p, cy + p * 0.4, cx + p * 0.4, cy + p, cx, cy + r);
  cairo_curve_to(cr, cx - p * 0.4, cy + p, cx - p, cy + p * 0.4, cx - r, cy);
  cairo_curve_to(cr, cx - p, cy - p * 0.4, cx - p * 0.4, cy - p, cx, cy - r);
  cairo_close_path(cr);
}

void Leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  // Both ends on one spot give no direction and would divide by zero below.
  if (len <= 0) return;
  // Such a curve reaches three quarters of its control offset. For width 20 the offset is 13.2, so
  // each side bulges 9.9 and the leaf is about 19.8 across.
  double nx = -dy / len * width * 0.66, ny = dx / len * width * 0.66;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_curve_to(cr, x0 + dx * 0.25 + nx, y0 + dy * 0.25 + ny, x0 + dx * 0.75 + nx, y0 + dy * 0.75 + ny, x1, y1);
  cairo_curve_to(cr, x0 + dx * 0.75 - nx, y0 + dy * 0.75 - ny, x0 + dx * 0.25 - nx, y0 + dy * 0.25 - ny, x0, y0);
  cairo_close_path(cr);
}

void Petal(cairo_t* cr, double cx, double cy, double angle, double length, double width, double pointy) {
  double c = std::cos(angle), s = std::sin(angle);
  // u runs along the petal from its base and v across it, so the points below need no rotation of
  // their own.
  auto P = [&](double u, double v) { return Pt{cx + c * u - s * v, cy + s * u + c * v}; };
  double hw = width / 2;
  Pt a = P(0, 0), b1 = P(length * 0.15, -hw * 0.9), b2 = P(length * 0.85, -hw * (1.25 - pointy * 0.8)),
     tip = P(length, 0), b3 = P(length * 0.85, hw * (1.25 - pointy * 0.8)), b4 = P(length * 0.15, hw * 0.9);
  // With pointy 1 both points fall on the tip and the end is sharp; with 0 they lie half of hw to
  // either side and the end is blunt.
  Pt t1 = P(length * (1.0 + 0.02 * (1 - pointy)), -hw * 0.5 * (1 - pointy)),
     t2 = P(length * (1.0 + 0.02 * (1 - pointy)), hw * 0.5 * (1 - pointy));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, b1.x, b1.y, b2.x, b2.y, t1.x, t1.y);
  cairo_curve_to(cr, tip.x, tip.y, tip.x, tip.y, t2.x, t2.y);
  cairo_curve_to(cr, b3.x, b3.y, b4.x, b4.y, a.x, a.y);
  cairo_close_path(cr);
}

}  // namespace path

Box Extents(cairo_t* cr, const PathFn& fn) {
  cairo_save(cr);
  cairo_new_path(cr);
  fn(cr);
  double x0, y0, x1, y1;
  // Measures the filled area without any stroke width; an empty path gives a box of zeros.
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  cairo_restore(cr);
  return Box{x0, y0, x1 - x0, y1 - y0};
}

std::vector<std::vector<Pt>> Outline(cairo_t* cr, const PathFn& fn, double spacing) {
  cairo_save(cr);
  cairo_new_path(cr);
  fn(cr);
  cairo_path_t* flat = cairo_copy_path_flat(cr);
  cairo_new_path(cr);
  cairo_restore(cr);

  std::vector<std::vector<Pt>> loops;
  std::vector<Pt> cur;
  auto finish = [&]() {
    // Drops loops without area, including the lone move-to that cairo adds after closing a
    // sub-path.
    if (cur.size() > 2) loops.push_back(cur);
    cur.clear();
  };
  // header.length counts the header and its points, so this lands on the next header.
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    const cairo_path_data_t* d = &flat->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        finish();
        cur.push_back({d[1].point.x, d[1].point.y});
        break;
      case CAIRO_PATH_LINE_TO:
        cur.push_back({d[1].point.x, d[1].point.y});
        break;
      case CAIRO_PATH_CLOSE_PATH:
        finish();
        break;
      default:
        break;
    }
  }
  finish();
  cairo_path_destroy(flat);

  // Resample each loop at even spacing along its length.
  std::vector<std::vector<Pt>> out;
  for (const auto& loop : loops) {
    double total = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
      // The modulo adds the edge from the last point back to the first, so open paths count as
      // closed too.
      const Pt &a = loop[i], &b = loop[(i + 1) % loop.size()];
      total += std::hypot(b.x - a.x, b.y - a.y);
    }
    // Rounds to a whole number of steps so that no short gap is left: length 100 at spacing 15
    // gives 7 points 14.29 apart. spacing must be above 0.
    int count = std::max(3, static_cast<int>(std::round(total / spacing)));
    double step = total / count, next = 0, walked = 0;
    std::vector<Pt> res;
    for (size_t i = 0; i < loop.size() && static_cast<int>(res.size()) < count; ++i) {
      const Pt &a = loop[i], &b = loop[(i + 1) % loop.size()];
      double seg = std::hypot(b.x - a.x, b.y - a.y);
      // next carries over from edge to edge. With edges of 10 and a step of 4, the first edge gets
      // points at 0, 4 and 8, and the second starts at 12, where t = 0.2. The count limit prevents
      // a final point on top of the first.
      while (next <= walked + seg && static_cast<int>(res.size()) < count) {
        double t = seg > 0 ? (next - walked) / seg : 0;
        res.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        next += step;
      }
      walked += seg;
    }
    out.push_back(res);
  }
  return out;
}

}  // namespace art
