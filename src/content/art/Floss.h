#pragma once
// Spun sugar as it looks on the stick: a soft billowy body that is lightest at its rim, a
// translucent feathered edge with fine strands drifting out of it, a faint glow around it and a
// gentle sheen. No outline: cotton candy has none.
#include <vector>

#include "content/art/Color.h"
#include "content/art/Paths.h"
#include "content/art/Rng.h"

namespace art {

struct FlossStyle {
  double billow = 30;       ///< typical size of the soft billows along the rim, user units
  double feather = 12;      ///< width of the translucent edge, user units
  Color light = Rgb(255, 255, 255);
  Color base = Rgb(240, 240, 242);
  Color shade = Rgb(206, 205, 210);
  bool rainbow = false;     ///< a soft pastel rainbow instead of the colours above
  double rainbowSpan = 1;   ///< how much of the rainbow runs across the cotton (wraps past 1)
  int billows = 40;         ///< soft lumps inside the body
  double strands = 1.0;     ///< amount of fine sugar strands
  double wisps = 1.0;       ///< how far the strands drift beyond the edge
  double halo = 0.32;       ///< strength of the glow around the cotton
  double sheen = 0.6;       ///< strength of the broad highlight top-left
  int loose = 0;            ///< long loose threads swirling round the outside
};

/// `pieces` are closed shapes; their union is the cotton's body.
void Floss(cairo_t* cr, const std::vector<PathFn>& pieces, const FlossStyle& style, Rng& rng);

/// The candy rainbow lifted to pastel, for magic cotton.
Color PastelRainbow(double t);

}  // namespace art
