#pragma once
// Spun-sugar cotton: a union of shapes with a puffy scalloped rim and soft lumpy shading.
#include <vector>

#include "content/art/Color.h"
#include "content/art/Paths.h"
#include "content/art/Rng.h"

namespace art {

struct FluffStyle {
  double bump = 30;          ///< typical puff radius along the rim, user units
  double outlineWidth = 7;
  Color light = Rgb(255, 255, 255);
  Color base = Rgb(250, 250, 252);
  Color shade = Rgb(196, 194, 210);
  Color outline = Rgb(178, 176, 194);
  bool rainbow = false;      ///< candy rainbow instead of near-white
  int interior = 60;         ///< lumps scattered inside
  bool drop = false;         ///< drop shadow under the whole cotton
  double fibres = 1.0;       ///< amount of thin sugar threads
};

/// `pieces` are closed shapes; their union is the cotton's body.
void Fluff(cairo_t* cr, const std::vector<PathFn>& pieces, const FluffStyle& style, Rng& rng);

}  // namespace art
