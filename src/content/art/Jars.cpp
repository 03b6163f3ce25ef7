// Flavour jars: one shared glass jar plus per-flavour cream, label and icon layers on one 256 x 320 frame.
#include <cmath>
#include <string>

#include "content/Flavors.h"
#include "content/art/Families.h"
#include "content/art/Icons.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// Paints the layers of a flavour jar as separate sprites that stack without offsets, because each
// uses the same frame size and fixed coordinates. AddFlavors is the entry point: it registers one
// glass jar, then a cream, a label and an icon for each flavour from 1 to 12. The flavour number
// is the only input that tells the layers apart; it picks colours, shapes and icons from tables.
// Flavour 4 leaves the common route in both the cream and the label.
constexpr int kW = 256, kH = 320;
constexpr double kLabelX = 128, kLabelY = 200;

// Flavour numbers start at 1 while the table starts at 0, so flavour 1 reads entry 0. There is no
// range check: passing 0 would read before the table.
Color FlavorColor(int flavor) {
  const content::Rgb8& c = content::kFlavors[flavor - 1].cream;
  return Rgb(c.r, c.g, c.b);
}

void JarBody(cairo_t* k) { path::RoundedRect(k, 30, 74, 196, 232, 46); }

void DrawJar(cairo_t* cr, Rng&) {
  // Glass: a faint tint, a clear rim and white reflections, so the cream shows through.
  SoftShadow(cr, JarBody, 5, 7, 8, 0.18);
  Fill(cr, JarBody, WithAlpha(Hex(0xE8F6FF), 0.28));
  // The clip keeps the reflections inside the glass and lasts until the restore. The outline is
  // stroked after that, since the clip would cut off the half of the line lying outside the edge.
  cairo_save(cr);
  cairo_new_path(cr);
  JarBody(cr);
  cairo_clip(cr);
  Crescent(cr, JarBody, -12, -10, WithAlpha(Hex(0x9BB8E8), 0.35), 6);
  Crescent(cr, JarBody, 10, 0, WithAlpha(pal::white, 0.45), 4);
  Fill(cr, [](cairo_t* k) { path::RoundedRect(k, 46, 104, 18, 150, 9); }, WithAlpha(pal::white, 0.7));
  Fill(cr, [](cairo_t* k) { path::RoundedRect(k, 48, 264, 14, 18, 7); }, WithAlpha(pal::white, 0.6));
  Fill(cr, [](cairo_t* k) { path::RoundedRect(k, 196, 110, 10, 40, 5); }, WithAlpha(pal::white, 0.5));
  Fill(cr, [](cairo_t* k) { path::Ellipse(k, 128, 300, 90, 10); }, WithAlpha(Hex(0xBFD8F5), 0.5));
  cairo_restore(cr);
  Stroke(cr, JarBody, WithAlpha(Hex(0x8FAEDD), 0.95), 8);
  // Neck and lid.
  BodyStyle neck;
  neck.fill = Hex(0xEAF4FF);
  neck.outline = Hex(0x8FAEDD);
  neck.line = 7;
  neck.drop = false;
  neck.gloss = false;
  // The pieces overlap, so drawing order hides the joints: the neck spans y 60 to 84 and covers
  // the jar's top edge at 74, then the lid, ending at 68, covers the top of the neck.
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 60, 60, 136, 24, 8); }, neck);
  BodyStyle lid;
  lid.fill = Hex(0xFFA6CF);
  lid.line = 8;
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 48, 16, 160, 52, 20); }, lid, [cr](const Box&) {
    for (int i = 0; i < 9; ++i) {
      double x = 66 + i * 15.5;
      Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, x, 26); cairo_line_to(k, x, 58); }, WithAlpha(pal::white, 0.45), 5);
    }
  });
}

void CreamShape(cairo_t* k) {
  cairo_new_sub_path(k);
  cairo_move_to(k, 40, 138);
  // Four bumps of 44 take the top edge from x 40 to 216. The control points sit 14 above the ends,
  // so each crest rises three quarters of that, to y 127.5. The sides and floor then stay 10
  // inside the jar body.
  for (int i = 0; i < 4; ++i) {
    double x0 = 40 + i * 44;
    cairo_curve_to(k, x0 + 11, 124, x0 + 33, 124, x0 + 44, 138);
  }
  cairo_line_to(k, 216, 258);
  cairo_arc(k, 180, 260, 36, 0, M_PI / 2);
  cairo_arc(k, 76, 260, 36, M_PI / 2, M_PI);
  cairo_close_path(k);
}

void DrawCream(cairo_t* cr, Rng& rng, int flavor) {
  BodyStyle st;
  st.fill = Lighter(FlavorColor(flavor), 0.12);
  st.line = 5;
  st.drop = false;
  st.gloss = false;
  st.outline = WithAlpha(Darker(FlavorColor(flavor), 0.2), 0.8);
  // Flavour 4 replaces the cream colour and the swirls with coloured bands, then returns so that
  // the common decoration is not added on top.
  if (flavor == 4) {
    st.fill = pal::lavender;
    Body(cr, CreamShape, st, [cr, &rng](const Box& b) {
      // Rainbow layers of sugar with glitter.
      static const Color layers[] = {pal::bubblegum, pal::peach, pal::lemon, pal::mint, pal::sky, pal::lavender};
      // Each band is filled from its wavy top right down to y 320, and the next one, 28 lower,
      // paints over the rest. The order therefore matters: drawn in reverse, the first band would
      // cover all the others.
      for (int i = 0; i < 6; ++i) {
        double y = 130 + i * 28;
        Fill(cr, [=](cairo_t* k) {
          cairo_move_to(k, 20, y + 10);
          // Five waves of 44 run from x 20 to 240, past the cream's sides at 40 and 216, so no
          // band ends short of the edge.
          for (int j = 0; j < 5; ++j) cairo_curve_to(k, 20 + j * 44 + 14, y, 20 + j * 44 + 30, y, 20 + (j + 1) * 44, y + 10);
          cairo_line_to(k, 240, 320);
          cairo_line_to(k, 20, 320);
          cairo_close_path(k);
        }, layers[i]);
      }
      for (int i = 0; i < 14; ++i) Twinkle(cr, rng.Uniform(b.x, b.x + b.w), rng.Uniform(b.y + 10, b.y + b.h), rng.Uniform(4, 9));
    });
    return;
  }
  Body(cr, CreamShape, st, [cr, &rng, flavor](const Box& b) {
    // Swirls of lighter cream and a few sugar crystals.
    for (int i = 0; i < 3; ++i) {
      double y = 170 + i * 40;
      Stroke(cr, [=](cairo_t* k) {
        cairo_move_to(k, 30, y);
        cairo_curve_to(k, 90, y - 18, 150, y + 18, 226, y - 6);
      }, WithAlpha(Lighter(FlavorColor(flavor), 0.45), 0.55), 10);
    }
    // Each crystal takes two values from the caller's generator, x then y. The 8 added to the top
    // of the range keeps centres off the highest part of the wavy edge.
    for (int i = 0; i < 40; ++i) {
      double x = rng.Uniform(b.x, b.x + b.w), y = rng.Uniform(b.y + 8, b.y + b.h);
      Fill(cr, [=](cairo_t* k) { path::Circle(k, x, y, 2.2); }, WithAlpha(pal::white, 0.7));
    }
  });
}

// Only adds the outline to the current path; the caller fills or strokes it. DrawLabel reuses it
// for several passes, so it must give the same geometry on each call.
void LabelShape(cairo_t* k, int flavor) {
  const double x = kLabelX, y = kLabelY;
  switch (flavor) {
    case 1: path::Scalloped(k, x, y, 66, 60, 14, 0.12); break;
    case 2: path::RoundedRect(k, x - 74, y - 54, 148, 108, 22); break;
    case 3: path::Ellipse(k, x, y, 78, 56); break;
    case 4: path::Star(k, x, y + 4, 84, 46, 5, 0.3); break;
    case 5: path::RoundedPolygon(k, {{x, y - 68}, {x + 78, y}, {x, y + 68}, {x - 78, y}}, 0.3); break;
    case 6: path::Circle(k, x, y, 64); break;
    case 7: {
      std::vector<Pt> hex;
      // Unequal radii make the hexagon wider than tall. Corner 0 lands at (204, 200) and corner 1
      // at about (166, 257).
      for (int i = 0; i < 6; ++i) hex.push_back({x + 76 * std::cos(i * M_PI / 3), y + 66 * std::sin(i * M_PI / 3)});
      path::RoundedPolygon(k, hex, 0.22);
      break;
    }
    case 8: path::Cloud(k, x - 80, y - 54, 160, 110); break;
    case 9: path::Heart(k, x, y + 2, 150, 124); break;
    case 10: {
      // A ticket: a rounded bar with bites out of its ends.
      cairo_new_sub_path(k);
      cairo_move_to(k, x - 78, y - 46);
      cairo_line_to(k, x + 78, y - 46);
      cairo_line_to(k, x + 78, y - 16);
      // The arc is centred on the edge itself. Going in the negative direction takes it through
      // the inside of the ticket; cairo_arc with these angles would bulge outwards instead.
      cairo_arc_negative(k, x + 78, y, 16, -M_PI / 2, M_PI / 2);
      cairo_line_to(k, x + 78, y + 46);
      cairo_line_to(k, x - 78, y + 46);
      cairo_line_to(k, x - 78, y + 16);
      cairo_arc_negative(k, x - 78, y, 16, M_PI / 2, -M_PI / 2);
      cairo_close_path(k);
      break;
    }
    case 11: {
      // An arched badge.
      cairo_new_sub_path(k);
      cairo_move_to(k, x - 66, y + 58);
      cairo_line_to(k, x - 66, y - 6);
      cairo_arc(k, x, y - 6, 66, M_PI, 2 * M_PI);
      cairo_line_to(k, x + 66, y + 58);
      cairo_close_path(k);
      break;
    }
    default: {
      // A flower of six round petals.
      for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3;
        path::Circle(k, x + 40 * std::cos(a), y + 40 * std::sin(a), 34);
      }
      // The petals stop 6 short of the centre (40 - 34), so this circle is needed to close the gap
      // between them.
      path::Circle(k, x, y, 44);
      break;
    }
  }
}

void DrawLabel(cairo_t* cr, Rng&, int flavor) {
  static const Color fills[] = {Hex(0xFFF6E5), Hex(0xDDF3FF), Hex(0xFFFDF0), pal::lavender, Hex(0xE3FFF1), Hex(0xFFE9DA),
                                Hex(0xF0E8FF), Hex(0xF1FFE0), Hex(0xFFE6EE), Hex(0xFFF3C7), Hex(0xFFF0E0), Hex(0xFFE3F6)};
  const Color accent = FlavorColor(flavor);
  BodyStyle st;
  st.fill = fills[flavor - 1];
  st.outline = Darker(accent, 0.25);
  st.line = 8;
  st.shade = 0.18;
  auto shape = [flavor](cairo_t* k) { LabelShape(k, flavor); };
  if (flavor == 4) {
    SoftShadow(cr, shape, 4, 6, 6, 0.2);
    // Both strokes are centred on the outline and the later fill hides their inner halves. Of the
    // 22 wide stroke 11 remains outside, and the 12 wide rainbow covers the nearest 6, leaving a
    // dark rim of 5.
    Stroke(cr, shape, Darker(pal::lavender, 0.35), 22);
    cairo_pattern_t* rim = RainbowPattern(50, 120, 200, 280);
    cairo_new_path(cr);
    shape(cr);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    Fill(cr, shape, Hex(0xFBF4FF));
    for (int i = 0; i < 6; ++i) Twinkle(cr, 60 + i * 27, i % 2 ? 130 : 272, 9);
    return;
  }
  Body(cr, shape, st, [cr, flavor, accent](const Box& b) {
    Color pc = WithAlpha(Lighter(accent, 0.35), 0.45);
    // The remainder lets two flavours share a pattern, such as 1 and 7 with small dots. Flavour 4
    // has already returned, so case 4 serves flavour 10.
    switch (flavor % 6) {
      case 0: pattern::Dots(cr, b, pc, 26, 6); break;
      case 1: pattern::Dots(cr, b, pc, 22, 4); break;
      case 2: pattern::Stripes(cr, b, pc, 10, 14, 0.6); break;
      case 3: pattern::Checks(cr, b, pc, 14); break;
      case 4: pattern::Waves(cr, b, pc, 24, 5, 5); break;
      default: pattern::Stars(cr, b, pc, 30, 7); break;
    }
  });
  // An inner stitched ring shows it is a sticker label (not on the shapes made of several pieces).
  if (flavor == 8 || flavor == 12) return;
  // Shrinks the outline about the label centre, so a point 78 to the right moves to about 65.5.
  // Cairo keeps the path across the restore, and stroking afterwards leaves the line width and
  // dashes unscaled.
  cairo_save(cr);
  cairo_translate(cr, kLabelX, kLabelY);
  cairo_scale(cr, 0.84, 0.84);
  cairo_translate(cr, -kLabelX, -kLabelY);
  cairo_new_path(cr);
  shape(cr);
  cairo_restore(cr);
  const double dash[] = {10, 9};
  cairo_set_dash(cr, dash, 2, 0);
  SetColor(cr, WithAlpha(accent, 0.75));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The dash setting stays on the context, so it is cleared to keep later strokes solid.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawText(cairo_t* cr, Rng&, int flavor) {
  static const Icon icons[] = {Icon::Strawberry, Icon::Blueberry, Icon::Lemon, Icon::MagicStar,
                               Icon::MintLeaf,   Icon::Orange,    Icon::Grape, Icon::GreenApple,
                               Icon::Cherry,     Icon::Banana,    Icon::Chocolate, Icon::Bubblegum};
  DrawIcon(cr, icons[flavor - 1], kLabelX, kLabelY, flavor == 4 ? 112 : 100);
}

}  // namespace

void AddFlavors(SpriteList& list) {
  list.Add("flavor_jar", "flavor_jar", kW, kH, DrawJar);
  // The upper bound must match the tables indexed by flavour - 1. Each lambda copies i, so it
  // keeps its own number after the loop moves on.
  for (int i = 1; i <= 12; ++i) {
    std::string n = std::to_string(i);
    list.Add("flavor_cream_" + n, "flavor_cream", kW, kH, [i](cairo_t* cr, Rng& rng) { DrawCream(cr, rng, i); });
    list.Add("flavor_label_" + n, "flavor_label", kW, kH, [i](cairo_t* cr, Rng& rng) { DrawLabel(cr, rng, i); });
    list.Add("flavor_text_" + n, "flavor_text", kW, kH, [i](cairo_t* cr, Rng& rng) { DrawText(cr, rng, i); });
  }
}

}  // namespace art
