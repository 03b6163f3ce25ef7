/*
 * Draws small food and star pictures from vector shapes, each by its own function, around a common
 * origin. DrawIcon is the entry point: it moves and scales the context, picks the function for the
 * requested icon and restores the context. Within a picture the order of calls is the layering, so
 * parts that should look tucked behind are painted first. The pictures take no random generator;
 * scattered details come from fixed tables or from a seeded integer sequence, so an icon keeps the
 * same details on each drawing.
 */
#include "content/art/Icons.h"

#include <cmath>

#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// All icons are drawn in a 256-unit square centred on the origin.
const Color kLeaf = Hex(0x58C96B);
const Color kStem = Hex(0x9A6A45);

// Runs from (x0, y0) to (x1, y1). The vein covers 15 to 80 percent of that line, which keeps it
// clear of both tips, and the shadow is off because leaves mostly lie against other parts.
void LeafBody(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Color c = kLeaf) {
  BodyStyle st;
  st.fill = c;
  st.line = 6;
  st.gloss = false;
  st.drop = false;
  Body(cr, [=](cairo_t* k) { path::Leaf(k, x0, y0, x1, y1, w); }, st);
  Stroke(cr, [=](cairo_t* k) {
    cairo_move_to(k, x0 + (x1 - x0) * 0.15, y0 + (y1 - y0) * 0.15);
    cairo_line_to(k, x0 + (x1 - x0) * 0.8, y0 + (y1 - y0) * 0.8);
  }, Darker(c, 0.25), 4);
}

// Strokes one curve twice, the darker one 6 units wider, which leaves a 3-unit edge on each side.
// The control points make it leave vertically and arrive horizontally, so swapping the end points
// changes the bend.
void StemLine(cairo_t* cr, double x0, double y0, double x1, double y1, double w = 10) {
  Stroke(cr, [=](cairo_t* k) {
    cairo_move_to(k, x0, y0);
    cairo_curve_to(k, x0, (y0 + y1) / 2, (x0 + x1) / 2, y1, x1, y1);
  }, Darker(kStem, 0.25), w + 6);
  Stroke(cr, [=](cairo_t* k) {
    cairo_move_to(k, x0, y0);
    cairo_curve_to(k, x0, (y0 + y1) / 2, (x0 + x1) / 2, y1, x1, y1);
  }, kStem, w);
}

// Scatters 26 short strokes from a seeded integer sequence, so the same seed gives the same layout
// relative to the box. Unsigned arithmetic is essential here, since the multiplications are meant
// to wrap.
void Sprinkles(cairo_t* cr, const Box& b, int seed, double len) {
  static const Color colors[] = {pal::lemon, pal::sky, pal::mint, pal::white, pal::lavender, pal::bubblegum};
  unsigned s = static_cast<unsigned>(seed) * 2654435761u;
  for (int i = 0; i < 26; ++i) {
    s = s * 1664525u + 1013904223u;
    // The shift drops the low bits, which repeat quickly in this kind of sequence. The remainder
    // is taken in integers before the division, giving steps of 0.001 from 0 up to 0.999 of the
    // box width.
    double x = b.x + (s >> 8) % 1000 / 1000.0 * b.w;
    s = s * 1664525u + 1013904223u;
    double y = b.y + (s >> 8) % 1000 / 1000.0 * b.h;
    // Reuses the value drawn for y; the result runs from 0 to 6.27 radians, nearly a full turn.
    double a = (s >> 4) % 628 / 100.0;
    Stroke(cr, [=](cairo_t* k) {
      cairo_move_to(k, x - std::cos(a) * len / 2, y - std::sin(a) * len / 2);
      // The index relies on the table above having six colours; a shorter table would be read past
      // its end.
      cairo_line_to(k, x + std::cos(a) * len / 2, y + std::sin(a) * len / 2);
    }, colors[i % 6], len * 0.45);
  }
}

// Draws a fixed grid of 13 by 13 around the origin, whatever the shape's size, so callers run it
// as the detail step of a Body. The reach depends on spacing: 20 covers 120 units sideways and 108
// up and down.
void Seeds(cairo_t* cr, Color c, double spacing, double w, double h) {
  for (int row = -6; row <= 6; ++row) {
    for (int col = -6; col <= 6; ++col) {
      // Odd rows shift by half a step to stagger the seeds. A negative odd row gives -1 here,
      // which also counts as true.
      double x = col * spacing + (row % 2 ? spacing / 2 : 0), y = row * spacing * 0.9;
      Fill(cr, [=](cairo_t* k) { path::Ellipse(k, x, y, w, h, 0); }, c);
    }
  }
}

void Strawberry(cairo_t* cr) {
  auto berry = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 0, 112);
    cairo_curve_to(k, -62, 90, -100, 20, -96, -28);
    cairo_curve_to(k, -92, -72, -42, -78, 0, -66);
    cairo_curve_to(k, 42, -78, 92, -72, 96, -28);
    cairo_curve_to(k, 100, 20, 62, 90, 0, 112);
    cairo_close_path(k);
  };
  Body(cr, berry, Hex(0xFF4D6D), 9, [cr](const Box&) { Seeds(cr, Hex(0xFFF0A0), 30, 4, 7); });
  // The leaves share one root at (0, -68), near the dip in the berry's top edge, and fan out over
  // the fruit. The stem follows last to cover the point where they meet.
  const Pt tips[] = {{-74, -44}, {74, -44}, {-32, -36}, {32, -36}};
  for (const Pt& t : tips) LeafBody(cr, 0, -68, t.x, t.y, 30);
  StemLine(cr, 0, -72, 10, -108, 8);
}

void Blueberry(cairo_t* cr) {
  // The upper berry is last in the table, so it is painted over the lower two; the leaf is drawn
  // before them all and sits behind.
  const Pt pos[] = {{-48, 30}, {48, 36}, {0, -30}};
  LeafBody(cr, 10, -70, 90, -110, 40);
  for (const Pt& p : pos) {
    Body(cr, [=](cairo_t* k) { path::Circle(k, p.x, p.y, 56); }, Hex(0x5B74F0), 8);
    Fill(cr, [=](cairo_t* k) { path::Star(k, p.x + 6, p.y - 22, 16, 7, 5, 0.3); }, Hex(0x34429A));
  }
}

void Lemon(cairo_t* cr) {
  LeafBody(cr, 30, -60, 95, -105, 38);
  Body(cr, [](cairo_t* k) { path::Leaf(k, -118, 30, 118, -24, 170); }, Hex(0xFFDD3C), 9,
       [cr](const Box&) { Seeds(cr, WithAlpha(pal::white, 0.35), 22, 3, 3); });
}

void MagicStar(cairo_t* cr) {
  auto star = [](cairo_t* k) { path::Star(k, 0, 8, 112, 56, 5, 0.3); };
  // The rainbow fill replaces the usual Body call, so shadow, inner shading and outline are laid
  // down by hand in that order.
  SoftShadow(cr, star, 5, 7, 8, 0.2);
  RainbowFill(cr, star, -100, -100, 100, 110);
  cairo_save(cr);
  cairo_new_path(cr);
  star(cr);
  // Confines both crescents to the star. The outline waits until after the restore, as the clip
  // would cut off the outer half of its stroke.
  cairo_clip(cr);
  Crescent(cr, star, -10, -10, WithAlpha(pal::plum, 0.25), 6);
  Crescent(cr, star, 7, 7, WithAlpha(pal::white, 0.5), 4);
  cairo_restore(cr);
  Stroke(cr, star, Darker(pal::lavender, 0.35), 9);
  Twinkle(cr, -20, -10, 22);
  Twinkle(cr, 96, -84, 20);
  Twinkle(cr, -100, 78, 14);
  Twinkle(cr, 30, 46, 12);
}

void MintLeaf(cairo_t* cr) {
  LeafBody(cr, -10, 100, -95, -80, 95, Hex(0x3FD08A));
  LeafBody(cr, 0, 100, 95, -60, 90, Hex(0x6BE3A6));
  StemLine(cr, -4, 96, 0, 118, 10);
}

void Orange(cairo_t* cr) {
  Body(cr, [](cairo_t* k) { path::Circle(k, 0, 10, 100); }, Hex(0xFF9A2E), 9,
       [cr](const Box&) { Seeds(cr, WithAlpha(pal::white, 0.25), 20, 3, 3); });
  // Painted after the fruit, so the leaf lies on top of it, and the small star then covers the
  // leaf's root.
  LeafBody(cr, 4, -86, 80, -112, 44);
  Fill(cr, [](cairo_t* k) { path::Star(k, 0, -86, 12, 6, 5, 0.3); }, Hex(0x7A9A3A));
}

void Grape(cairo_t* cr) {
  LeafBody(cr, 0, -92, 90, -100, 48);
  StemLine(cr, 0, -70, -10, -112, 8);
  // Rows of three, two, three and two from top to bottom, so lower grapes overlap the ones above.
  // The radii in the next table belong to the same indices, and both tables need ten entries.
  const Pt pos[] = {{-50, -50}, {0, -56}, {50, -50}, {-26, -2}, {26, -2}, {-52, 44}, {0, 48}, {52, 44}, {-24, 90}, {24, 90}};
  const double rs[] = {34, 34, 34, 34, 34, 30, 32, 30, 28, 28};
  for (int i = 0; i < 10; ++i) {
    Pt p = pos[i];
    // Lifts the two grapes of the second row from y = -2 to y = -6.
    if (i >= 3 && i < 5) p.y -= 4;
    BodyStyle st;
    st.fill = Hex(0xA45BE8);
    st.line = 6;
    // The last two grapes alone cast a shadow; the others have neighbours painted right behind
    // them.
    st.drop = i >= 8;
    Body(cr, [=](cairo_t* k) { path::Circle(k, p.x, p.y, rs[i]); }, st);
  }
}

// Serves both the green and the red apple through its colour. The outline starts and ends in the
// dip at (0, -58) and mirrors left to right, so a change to one side needs the same change with x
// negated on the other.
void Apple(cairo_t* cr, Color c) {
  auto apple = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 0, -58);
    cairo_curve_to(k, 30, -86, 104, -82, 104, -8);
    cairo_curve_to(k, 104, 62, 56, 110, 24, 104);
    cairo_curve_to(k, 12, 100, -12, 100, -24, 104);
    cairo_curve_to(k, -56, 110, -104, 62, -104, -8);
    cairo_curve_to(k, -104, -82, -30, -86, 0, -58);
    cairo_close_path(k);
  };
  // The stem and leaf go first so that the fruit hides the stem's foot, which starts at y = -54,
  // just below the dip.
  StemLine(cr, 0, -54, 12, -110, 10);
  LeafBody(cr, 8, -80, 80, -106, 40);
  Body(cr, apple, c, 9);
}

void Cherry(cairo_t* cr) {
  // Both stems end at (20, -100), where the leaf also begins. Their lower ends fall inside the two
  // circles painted later, so moving a cherry means moving its stem too.
  StemLine(cr, -44, 34, 20, -100, 7);
  StemLine(cr, 48, 44, 20, -100, 7);
  LeafBody(cr, 20, -100, 90, -90, 40);
  Body(cr, [](cairo_t* k) { path::Circle(k, -50, 60, 54); }, Hex(0xE8274B), 8);
  Body(cr, [](cairo_t* k) { path::Circle(k, 52, 68, 52); }, Hex(0xF0365A), 8);
}

void Banana(cairo_t* cr) {
  auto banana = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -96, -70);
    cairo_curve_to(k, -110, 30, -20, 104, 100, 52);
    cairo_curve_to(k, 116, 44, 112, 30, 96, 30);
    cairo_curve_to(k, 10, 52, -54, 10, -66, -76);
    cairo_curve_to(k, -70, -92, -92, -90, -96, -70);
    cairo_close_path(k);
  };
  Body(cr, banana, Hex(0xFFE14D), 9);
  // Dark dots finish the two ends of the fruit. Their centres follow the curve's end points and
  // have to move with them.
  Fill(cr, [](cairo_t* k) { path::Circle(k, -82, -82, 10); }, Hex(0x8A5A3A));
  Fill(cr, [](cairo_t* k) { path::Circle(k, 106, 40, 7); }, Hex(0x8A5A3A));
}

void Chocolate(cairo_t* cr) {
  cairo_save(cr);
  // Tilts the bar and its wrapper together by about 11 degrees anticlockwise. The restore at the
  // end returns the caller's axes.
  cairo_rotate(cr, -0.2);
  auto bar = [](cairo_t* k) { path::RoundedRect(k, -70, -100, 140, 200, 20); };
  Body(cr, bar, Hex(0x8A5234), 9, [cr](const Box&) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 2; ++c) {
        // Columns start at -58 and 2, rows at -88, -28 and 32. With squares of 56 by 54 that
        // leaves gaps of 4 and 6 units.
        double x = -58 + c * 60, y = -88 + r * 60;
        Fill(cr, [=](cairo_t* k) { path::RoundedRect(k, x, y, 56, 54, 10); }, Hex(0x6E3E26));
        // The lighter face is inset by 4 at the top and left but by 6 at the right and bottom, so
        // the dark square shows more there and the piece looks raised.
        Fill(cr, [=](cairo_t* k) { path::RoundedRect(k, x + 4, y + 4, 46, 44, 8); }, Hex(0x9C6141));
      }
    }
  });
  // A bright wrapper over the lower half.
  BodyStyle wrap;
  wrap.fill = Hex(0xFF5FA2);
  wrap.line = 8;
  // The wrapper lies on the bar, so it casts no drop shadow of its own.
  wrap.drop = false;
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, -80, 10, 160, 100, 16); }, wrap, [cr](const Box& b) {
    pattern::Stars(cr, b, WithAlpha(pal::white, 0.7), 40, 9);
  });
  cairo_restore(cr);
}

void Bubblegum(cairo_t* cr) {
  BodyStyle st;
  st.fill = Hex(0xFF7FD0);
  st.line = 9;
  Body(cr, [](cairo_t* k) { path::Circle(k, -6, -10, 96); }, st);
  // Adds highlights of its own: a large one up and to the left and a faint small one opposite.
  Gloss(cr, -46, -56, 30, 18, -0.6, 0.9);
  Gloss(cr, 36, 40, 10, 6, -0.6, 0.6);
  Body(cr, [](cairo_t* k) { path::Circle(k, 70, 82, 34); }, Hex(0x6FC8FF), 7);
  Body(cr, [](cairo_t* k) { path::Circle(k, -70, 88, 28); }, Hex(0xFFE14D), 7);
}

void Cupcake(cairo_t* cr) {
  auto wrapper = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -86, 10);
    cairo_line_to(k, 86, 10);
    cairo_line_to(k, 62, 112);
    cairo_line_to(k, -62, 112);
    cairo_close_path(k);
  };
  Body(cr, wrapper, Hex(0x7FD3FF), 8, [cr](const Box& b) {
    for (int i = -5; i <= 5; ++i) {
      // Pleats are 17 units apart at the top and 12 at the bottom. The outermost runs from 85 to
      // 60, following the wrapper's slanted side from 86 to 62.
      Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, i * 17, 10); cairo_line_to(k, i * 12, 112); },
             WithAlpha(pal::white, 0.6), 6);
    }
    (void)b;
  });
  BodyStyle fs;
  fs.fill = Hex(0xFFA8D6);
  fs.line = 8;
  // Tiers go from the widest at the bottom to the narrowest at the top, each overlapping the last.
  // The explicit PathFn gives the three lambdas one common type, which the list in a range loop
  // requires.
  for (auto piece : {PathFn([](cairo_t* k) { path::Scalloped(k, 0, 4, 98, 30, 10, 0.22); }),
                     PathFn([](cairo_t* k) { path::Scalloped(k, 0, -32, 76, 30, 8, 0.22); }),
                     PathFn([](cairo_t* k) { path::Scalloped(k, 0, -64, 50, 24, 6, 0.22); })}) {
    // The seed is the same for each tier, so the sprinkles keep their relative layout and just
    // stretch with the box.
    Body(cr, piece, fs, [cr](const Box& b) { Sprinkles(cr, b, 3, 14); });
  }
  Body(cr, [](cairo_t* k) { path::Circle(k, 4, -96, 22); }, Hex(0xE8274B), 7);
  StemLine(cr, 8, -114, 24, -128, 4);
}

void Donut(cairo_t* cr) {
  auto ring = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_arc(k, 0, 0, 108, 0, 2 * M_PI);
    cairo_close_path(k);
    cairo_new_sub_path(k);
    // The inner circle runs the opposite way, so under cairo's default winding rule the two cancel
    // in the middle and the hole stays empty. Two circles drawn in the same direction would fill
    // it.
    cairo_arc_negative(k, 0, 0, 34, 2 * M_PI, 0);
    cairo_close_path(k);
  };
  Body(cr, ring, Hex(0xE8A968), 9);
  auto icing = [](cairo_t* k) {
    path::Scalloped(k, 0, -2, 90, 88, 12, 0.08, 0.3);
    cairo_new_sub_path(k);
    // The icing's hole is 44 wide in radius against 34 in the dough, which leaves a 10-unit ring
    // of dough visible.
    cairo_arc_negative(k, 0, 0, 44, 2 * M_PI, 0);
    cairo_close_path(k);
  };
  BodyStyle st;
  st.fill = Hex(0xFF6FB0);
  st.line = 7;
  st.drop = false;
  Body(cr, icing, st, [cr](const Box& b) { Sprinkles(cr, b, 7, 16); });
}

void Lollipop(cairo_t* cr) {
  BodyStyle stick;
  stick.fill = pal::white;
  stick.outline = Hex(0xB9A7D8);
  stick.line = 7;
  stick.gloss = false;
  // The stick begins at y = 10 but the disc reaches down to 54, so the disc is painted later and
  // hides the top.
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, -10, 10, 20, 118, 10); }, stick);
  auto disc = [](cairo_t* k) { path::Circle(k, 0, -34, 88); };
  Body(cr, disc, Hex(0xFF5FA2), 9, [cr](const Box&) {
    cairo_save(cr);
    // Moves the origin to the disc's centre so that the spiral can be computed around zero. The
    // offset must match the one in the disc path.
    cairo_translate(cr, 0, -34);
    for (int arm = 0; arm < 3; ++arm) {
      cairo_new_path(cr);
      for (double t = 0; t < 1; t += 0.01) {
        // Each arm makes 1.6 turns and the three start 120 degrees apart. The radius ends near 91,
        // past the disc's 88, so the stripes run right up to the edge.
        double a = t * 3.2 * M_PI + arm * 2 * M_PI / 3, r = t * 92;
        if (t == 0) {
          cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        } else {
          cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
        }
      }
      SetColor(cr, arm == 0 ? pal::lemon : (arm == 1 ? pal::sky : pal::white));
      cairo_set_line_width(cr, 16);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  });
  // A little ribbon on the stick.
  Body(cr, [](cairo_t* k) { path::Heart(k, -22, 26, 36, 26); }, Hex(0x7FE3B5), 5);
  Body(cr, [](cairo_t* k) { path::Heart(k, 22, 26, 36, 26); }, Hex(0x7FE3B5), 5);
}

void CakeSlice(cairo_t* cr) {
  auto side = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -110, 0);
    cairo_line_to(k, 96, -40);
    cairo_line_to(k, 96, 70);
    cairo_line_to(k, -110, 104);
    cairo_close_path(k);
  };
  Body(cr, side, Hex(0xFFE3A8), 9, [cr](const Box&) {
    for (double y : {26.0, 62.0}) {
      // The filling lines fall to the left at nearly the slope of the slice's top edge, so they
      // read as layers in perspective. They start and end outside the slice to leave no gap at its
      // sides.
      Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, -120, y + 12); cairo_line_to(k, 110, y - 30); }, Hex(0xFF7FB5), 14);
    }
  });
  auto top = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -110, 0);
    cairo_line_to(k, 96, -40);
    cairo_line_to(k, 60, -78);
    cairo_close_path(k);
  };
  BodyStyle ts;
  ts.fill = Hex(0xFFB3D9);
  ts.line = 8;
  ts.drop = false;
  Body(cr, top, ts);
  Stroke(cr, [](cairo_t* k) {
    cairo_move_to(k, -110, 0);
    for (int i = 0; i <= 8; ++i) {
      // Nine points follow the front edge from (-110, 0) to (96, -40), since 8 * 25.75 = 206 and 8
      // * 5 = 40. Odd points hang 12 lower, which gives the icing its drips.
      double x = -110 + i * 25.75, y = -i * 5.0;
      cairo_line_to(k, x, y + (i % 2 ? 12 : 0));
    }
  }, Hex(0xFFB3D9), 10);
  Body(cr, [](cairo_t* k) { path::Circle(k, 54, -86, 22); }, Hex(0xE8274B), 7);
}

void Macaron(cairo_t* cr) {
  Color shell = Hex(0x7FE3B5);
  // Stacked from the bottom up: lower shell, cream, upper shell, each partly covering the one
  // before. The row of small rings comes last and spans x from -92 to about 92.6.
  Body(cr, [](cairo_t* k) { path::Ellipse(k, 0, 44, 106, 44); }, shell, 9);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, -100, -12, 200, 30, 14); }, Hex(0xFFF6E5), 7);
  Body(cr, [](cairo_t* k) { path::Ellipse(k, 0, -40, 106, 46); }, shell, 9);
  Stroke(cr, [](cairo_t* k) {
    for (int i = 0; i < 14; ++i) path::Circle(k, -92 + i * 14.2, 8, 5);
  }, Darker(shell, 0.2), 3);
}

void IceCream(cairo_t* cr) {
  auto cone = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -62, -2);
    cairo_line_to(k, 62, -2);
    cairo_line_to(k, 6, 120);
    cairo_curve_to(k, 3, 126, -3, 126, -6, 120);
    cairo_close_path(k);
  };
  Body(cr, cone, Hex(0xF0B56A), 8, [cr](const Box& b) {
    // Two stripe sets with opposite angles cross to form the waffle grid.
    pattern::Stripes(cr, b, WithAlpha(Hex(0xB97B3A), 0.7), 5, 20, 0.6);
    pattern::Stripes(cr, b, WithAlpha(Hex(0xB97B3A), 0.7), 5, 20, -0.6);
  });
  // The scoops and cherry are painted upward from the cone, so each one overlaps the part beneath
  // it.
  Body(cr, [](cairo_t* k) { path::Scalloped(k, 0, -12, 70, 30, 8, 0.2); path::Circle(k, 0, -40, 62); },
       Hex(0x8FE8C0), 8);
  Body(cr, [](cairo_t* k) { path::Circle(k, 0, -92, 50); }, Hex(0xFF9BCB), 8);
  Body(cr, [](cairo_t* k) { path::Circle(k, 10, -136, 18); }, Hex(0xE8274B), 6);
}

void Cookie(cairo_t* cr) {
  Body(cr, [](cairo_t* k) { path::Scalloped(k, 0, 0, 104, 104, 14, 0.05); }, Hex(0xE0A860), 9, [cr](const Box&) {
    const Pt chips[] = {{-40, -50}, {30, -60}, {60, 0}, {-10, -6}, {-60, 20}, {20, 50}, {-30, 64}, {70, 52}};
    for (const Pt& p : chips) {
      // The last argument comes from the chip's x position, which is different for all eight, so
      // they vary without random numbers.
      Fill(cr, [=](cairo_t* k) { path::Star(k, p.x, p.y, 14, 9, 5, 0.4, p.x * 0.1); }, Hex(0x6E3E26));
    }
  });
}

void Candy(cairo_t* cr) {
  Color c = Hex(0xB79CFF);
  // The twisted ends are painted first. Their points at x = 50 and -50 lie under the ellipse,
  // which reaches 70 to each side.
  for (int side : {-1, 1}) {
    Body(cr, [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, side * 50, 0);
      cairo_line_to(k, side * 120, -46);
      cairo_curve_to(k, side * 108, -10, side * 108, 10, side * 120, 46);
      cairo_close_path(k);
    }, Darker(c, 0.05), 8);
  }
  Body(cr, [](cairo_t* k) { path::Ellipse(k, 0, 0, 70, 60); }, c, 9, [cr](const Box& b) {
    pattern::Stripes(cr, b, WithAlpha(pal::white, 0.75), 12, 18, 0.7);
  });
}

void Watermelon(cairo_t* cr) {
  auto rind = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -118, -30);
    cairo_line_to(k, 118, -30);
    // With y pointing down, an arc from 0 to pi sweeps the lower half, so the flat cut faces up.
    // The pale layer and the flesh repeat it with radii 104 and 94 about the same centre.
    cairo_arc(k, 0, -30, 118, 0, M_PI);
    cairo_close_path(k);
  };
  Body(cr, rind, Hex(0x4CC463), 9);
  Fill(cr, [](cairo_t* k) { cairo_move_to(k, -104, -30); cairo_arc(k, 0, -30, 104, 0, M_PI); cairo_close_path(k); },
       Hex(0xF4FFE0));
  BodyStyle flesh;
  flesh.fill = Hex(0xFF5A72);
  // A nearly invisible outline keeps the flesh from getting a border against the pale layer, while
  // Body still runs the seed callback.
  flesh.line = 0.1;
  flesh.drop = false;
  Body(cr, [](cairo_t* k) { cairo_move_to(k, -94, -30); cairo_arc(k, 0, -30, 94, 0, M_PI); cairo_close_path(k); },
       flesh, [cr](const Box&) {
         const Pt seeds[] = {{-50, 0}, {-10, 20}, {30, 0}, {60, -12}, {0, 44}, {-30, 36}, {40, 36}};
         for (const Pt& p : seeds) Fill(cr, [=](cairo_t* k) { path::Ellipse(k, p.x, p.y, 6, 10, 0.3); }, Hex(0x4A2A3A));
       });
  // Drawn last to cover the flat edges of all three layers with one line.
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, -118, -30); cairo_line_to(k, 118, -30); }, Darker(Hex(0xFF5A72), 0.3), 8);
}

void Pudding(cairo_t* cr) {
  Body(cr, [](cairo_t* k) { path::Ellipse(k, 0, 92, 120, 26); }, Hex(0xDDE8FF), 7);
  auto flan = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, -64, -44);
    cairo_line_to(k, 64, -44);
    cairo_curve_to(k, 80, 20, 92, 70, 96, 84);
    cairo_line_to(k, -96, 84);
    cairo_curve_to(k, -92, 70, -80, 20, -64, -44);
    cairo_close_path(k);
  };
  Body(cr, flan, Hex(0xFFDE7A), 9);
  auto caramel = [](cairo_t* k) {
    cairo_new_sub_path(k);
    // The caramel is 4 units wider than the flan's top on each side, so no yellow shows past it.
    // If the flan's top edge moves, this path has to follow.
    cairo_move_to(k, -68, -44);
    cairo_line_to(k, 68, -44);
    cairo_curve_to(k, 72, -20, 60, -6, 48, -10);
    cairo_curve_to(k, 40, 14, 24, 14, 18, -8);
    cairo_curve_to(k, 4, 4, -12, 6, -20, -6);
    cairo_curve_to(k, -30, 20, -50, 16, -52, -6);
    cairo_curve_to(k, -66, -4, -74, -20, -68, -44);
    cairo_close_path(k);
  };
  BodyStyle cs;
  cs.fill = Hex(0xC0712E);
  cs.line = 7;
  cs.drop = false;
  Body(cr, caramel, cs);
  Body(cr, [](cairo_t* k) { path::Circle(k, 0, -64, 20); }, Hex(0xE8274B), 6);
}

void Pineapple(cairo_t* cr) {
  // Five leaves fan out with tips at x = -68, -34, 0, 34 and 68; the middle one is tallest at -124
  // and the outer ones stop at -88. Their roots at y = -50 are hidden by the fruit, whose top is
  // at -56.
  for (int i = -2; i <= 2; ++i) LeafBody(cr, i * 8, -50, i * 34, -124 + std::abs(i) * 18, 26, Hex(0x4CC463));
  Body(cr, [](cairo_t* k) { path::Ellipse(k, 0, 34, 72, 90); }, Hex(0xFFC93C), 9, [cr](const Box& b) {
    pattern::Stripes(cr, b, WithAlpha(Hex(0xD08A20), 0.8), 5, 26, 0.78);
    pattern::Stripes(cr, b, WithAlpha(Hex(0xD08A20), 0.8), 5, 26, -0.78);
  });
}

void Kiwi(cairo_t* cr) {
  Body(cr, [](cairo_t* k) { path::Circle(k, 0, 0, 108); }, Hex(0x9A6A45), 9);
  BodyStyle st;
  st.fill = Hex(0x8CD94E);
  st.line = 4;
  st.drop = false;
  Body(cr, [](cairo_t* k) { path::Circle(k, 0, 0, 92); }, st, [cr](const Box&) {
    for (int i = 0; i < 16; ++i) {
      // Sixteen rays at 22.5 degrees each. A ray runs from radius 30 to 80 with a seed at 44,
      // turned by a further quarter so that its long axis follows the ray.
      double a = i * M_PI / 8;
      Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, 30 * std::cos(a), 30 * std::sin(a)); cairo_line_to(k, 80 * std::cos(a), 80 * std::sin(a)); },
             WithAlpha(pal::white, 0.35), 5);
      Fill(cr, [=](cairo_t* k) { path::Ellipse(k, 44 * std::cos(a), 44 * std::sin(a), 4, 8, a + M_PI / 2); }, Hex(0x3A2A2A));
    }
  });
  // The pale core comes last, over the middle where the rays converge.
  Body(cr, [](cairo_t* k) { path::Ellipse(k, 0, 0, 28, 22); }, Hex(0xF4FFD8), 4);
}

void BirthdayCake(cairo_t* cr) {
  Body(cr, [](cairo_t* k) { path::Ellipse(k, 0, 104, 122, 22); }, Hex(0xE8E0FF), 7);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, -104, 10, 208, 94, 22); }, Hex(0xFF9BCB), 9,
       [cr](const Box& b) { pattern::Dots(cr, b, WithAlpha(pal::white, 0.8), 34, 7); });
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, -70, -50, 140, 66, 20); }, Hex(0xFFF6E5), 9,
       [cr](const Box& b) { pattern::Dots(cr, b, WithAlpha(pal::bubblegum, 0.5), 30, 5); });
  Stroke(cr, [](cairo_t* k) {
    cairo_move_to(k, -104, 22);
    // Eight scallops of 26 units add up to 208, exactly the lower tier's width from -104 to 104.
    // Their control points lie 20 units below the ends, which makes each one sag.
    for (int i = 0; i < 8; ++i) cairo_curve_to(k, -104 + i * 26 + 6, 42, -104 + i * 26 + 20, 42, -104 + (i + 1) * 26, 22);
  }, Hex(0xFFF6E5), 10);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, -9, -104, 18, 56, 8); }, Hex(0x7FD3FF), 6,
       [cr](const Box& b) { pattern::Stripes(cr, b, WithAlpha(pal::white, 0.8), 5, 8, 0.7); });
  // The glow comes before the flame so that it shines behind it and doesn't wash out its colour.
  Glow(cr, 0, -118, 26, WithAlpha(pal::lemon, 0.7));
  Body(cr, [](cairo_t* k) { path::Leaf(k, 0, -104, 0, -140, 24); }, Hex(0xFFB52E), 5);
}

}  // namespace

// Fits the 256-unit drawing space to `size`, centred on (cx, cy); size 212 gives a scale of about
// 0.83, which applies to line widths too.
void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size) {
  cairo_save(cr);
  // Translation comes before scaling so that cx and cy stay in the caller's units.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, size / 256.0, size / 256.0);
  // There is no default case: a value without an entry draws nothing, so a new icon needs a line
  // here as well as its function.
  switch (icon) {
    case Icon::Strawberry: Strawberry(cr); break;
    case Icon::Blueberry: Blueberry(cr); break;
    case Icon::Lemon: Lemon(cr); break;
    case Icon::MagicStar: MagicStar(cr); break;
    case Icon::MintLeaf: MintLeaf(cr); break;
    case Icon::Orange: Orange(cr); break;
    case Icon::Grape: Grape(cr); break;
    case Icon::GreenApple: Apple(cr, Hex(0x8EDB4A)); break;
    case Icon::RedApple: Apple(cr, Hex(0xFF4D5E)); break;
    case Icon::Cherry: Cherry(cr); break;
    case Icon::Banana: Banana(cr); break;
    case Icon::Chocolate: Chocolate(cr); break;
    case Icon::Bubblegum: Bubblegum(cr); break;
    case Icon::Cupcake: Cupcake(cr); break;
    case Icon::Donut: Donut(cr); break;
    case Icon::Lollipop: Lollipop(cr); break;
    case Icon::CakeSlice: CakeSlice(cr); break;
    case Icon::Macaron: Macaron(cr); break;
    case Icon::IceCream: IceCream(cr); break;
    case Icon::Cookie: Cookie(cr); break;
    case Icon::Candy: Candy(cr); break;
    case Icon::Watermelon: Watermelon(cr); break;
    case Icon::Pudding: Pudding(cr); break;
    case Icon::Pineapple: Pineapple(cr); break;
    case Icon::Kiwi: Kiwi(cr); break;
    case Icon::BirthdayCake: BirthdayCake(cr); break;
  }
  cairo_restore(cr);
}

}  // namespace art
