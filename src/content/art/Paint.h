#pragma once
// The house look: a filled body with a darker outline, a light top-left and a soft bottom-right shade.
#include <functional>
#include <string>
#include <vector>

#include "content/art/Color.h"
#include "content/art/Paths.h"

namespace art {

struct BodyStyle {
  Color fill;
  Color outline{0, 0, 0, 0};  ///< alpha 0: a darker shade of the fill
  double line = 8;            ///< outline width, user units
  double shade = 0.30;        ///< strength of the bottom-right shade
  double light = 0.45;        ///< strength of the top-left rim light
  bool gloss = true;          ///< the small glossy spot top-left
  bool drop = true;           ///< soft drop shadow bottom-right
  bool flat = false;          ///< no gradient across the fill
  double depth = 0;           ///< size of the shade crescents; 0 picks one from the size
};

using InsideFn = std::function<void(const Box&)>;

/// Draws `shape` in the house look; `inside` paints patterns clipped to the shape before the shading.
void Body(cairo_t* cr, const PathFn& shape, const BodyStyle& style, const InsideFn& inside = {});
/// Shortcut: a body of one colour with the default look.
void Body(cairo_t* cr, const PathFn& shape, Color fill, double line = 8, const InsideFn& inside = {});

void Fill(cairo_t* cr, const PathFn& shape, Color c);
void Stroke(cairo_t* cr, const PathFn& shape, Color c, double width);
/// A soft blurred shadow of `shape`, offset by (dx, dy).
void SoftShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, double blur, double alpha);
/// Inside the current clip, paints `c` where `shape` moved by (dx, dy) does not reach.
void Crescent(cairo_t* cr, const PathFn& shape, double dx, double dy, Color c, double feather);
/// A glossy white oval, for shine.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double angle, double alpha);
/// A radial glow of colour c fading to transparent.
void Glow(cairo_t* cr, double cx, double cy, double r, Color c);
/// A twinkle: a sparkle with a soft glow.
void Twinkle(cairo_t* cr, double cx, double cy, double r, Color c = pal::white);
/// Centred friendly lettering with an outline.
void Lettering(cairo_t* cr, const std::string& text, double cx, double cy, double size, Color fill, Color outline,
               double outlineWidth);
/// Fills `shape` with a linear rainbow running from (x0,y0) to (x1,y1).
void RainbowFill(cairo_t* cr, const PathFn& shape, double x0, double y0, double x1, double y1, double alpha = 1);
cairo_pattern_t* RainbowPattern(double x0, double y0, double x1, double y1, double alpha = 1, int repeats = 1);

/// Whether (x, y) is inside the piece's path; leaves no path behind.
bool InPiece(cairo_t* cr, const PathFn& piece, double x, double y);
/// Whether (x, y) is inside any of the pieces but the one at `skip`.
bool InAny(cairo_t* cr, const std::vector<PathFn>& pieces, double x, double y, int skip = -1);

}  // namespace art
