#pragma once
// Path builders: each appends one closed sub-path to the current path (clockwise on screen).
#include <functional>
#include <vector>

#include <cairo.h>

namespace art {

struct Pt {
  double x = 0, y = 0;
};

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  double Cx() const { return x + w / 2; }
  double Cy() const { return y + h / 2; }
};

using PathFn = std::function<void(cairo_t*)>;

namespace path {
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// A chubby heart filling the w x h box centred on (cx, cy).
void Heart(cairo_t* cr, double cx, double cy, double w, double h);
/// Corners cut at `round` (0..0.5) of each edge and replaced by a curve.
void RoundedPolygon(cairo_t* cr, const std::vector<Pt>& pts, double round);
void Star(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double round = 0.25,
          double rotation = 0);
/// An ellipse whose rim bulges into n scallops.
void Scalloped(cairo_t* cr, double cx, double cy, double rx, double ry, int n, double bulge, double phase = 0);
/// Flat-bottomed cartoon cloud inside the box.
void Cloud(cairo_t* cr, double x, double y, double w, double h);
/// A four-point sparkle.
void Sparkle(cairo_t* cr, double cx, double cy, double r, double pinch = 0.18);
/// A petal/leaf: pointed at both ends, from (x0,y0) to (x1,y1), `width` across.
void Leaf(cairo_t* cr, double x0, double y0, double x1, double y1, double width);
/// A rounded petal from the centre outward.
void Petal(cairo_t* cr, double cx, double cy, double angle, double length, double width, double pointy);
}  // namespace path

/// Bounding box of what `fn` draws, in user space.
Box Extents(cairo_t* cr, const PathFn& fn);
/// The outline of `fn` as points, flattened and resampled every `spacing` units.
std::vector<std::vector<Pt>> Outline(cairo_t* cr, const PathFn& fn, double spacing);

}  // namespace art
