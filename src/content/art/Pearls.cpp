// Pearl stickers: glossy beads of many colours, shapes and patterns.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// Offsets and sizes are fractions of r, so the highlight keeps its place on beads of different
// sizes. At r = 88 the main gloss sits about 33 left of and 37 above the centre, and the small
// reflected dot, radius 6, lies on the opposite lower right.
void Shine(cairo_t* cr, double cx, double cy, double r) {
  Gloss(cr, cx - r * 0.38, cy - r * 0.42, r * 0.34, r * 0.2, -0.7, 0.95);
  Fill(cr, [=](cairo_t* k) { path::Circle(k, cx + r * 0.42, cy + r * 0.36, r * 0.07); }, WithAlpha(pal::white, 0.7));
}

// Each case picks a fill and calls Body, with an optional callback that paints decoration on the
// bead. Body's own gloss stays off here because Shine adds the highlight last, over any
// decoration.
void DrawPearl(cairo_t* cr, Rng& rng, int n) {
  constexpr double c = 128, r = 88;
  auto round = [=](cairo_t* k) { path::Circle(k, c, c, r); };
  BodyStyle st;
  st.line = 9;
  st.gloss = false;
  st.shade = 0.4;
  switch (n) {
    case 1: st.fill = Hex(0xFF8FC7); Body(cr, round, st); break;
    case 2:
      st.fill = Hex(0x6FC8FF);
      Body(cr, round, st, [cr](const Box& b) {
        for (double y : {-40.0, 0.0, 40.0}) {
          Fill(cr, [=](cairo_t* k) { path::Ellipse(k, b.Cx(), b.Cy() + y, b.w * 0.7, 9, 0); }, WithAlpha(pal::white, 0.85));
        }
      });
      break;
    case 3:
      st.fill = Hex(0xFFE14D);
      Body(cr, round, st);
      Fill(cr, [=](cairo_t* k) { path::Star(k, c - 32, c - 34, 30, 13, 5, 0.3); }, pal::white);
      Fill(cr, [=](cairo_t* k) { path::Star(k, c + 38, c + 30, 12, 5, 5, 0.3); }, WithAlpha(pal::white, 0.8));
      break;
    case 4:
      st.fill = Hex(0x7FE3B5);
      Body(cr, round, st, [cr](const Box& b) {
        // The rectangle starts at mid-height yet is a full b.h tall, so half of it falls below the
        // box and is left to the clip.
        Fill(cr, [=](cairo_t* k) { cairo_rectangle(k, b.x, b.Cy(), b.w, b.h); }, Hex(0xFFB38A));
        Stroke(cr, [=](cairo_t* k) { cairo_move_to(k, b.x, b.Cy()); cairo_line_to(k, b.x + b.w, b.Cy()); }, pal::white, 8);
      });
      break;
    case 5:
      st.fill = Hex(0xB79CFF);
      Body(cr, round, st, [cr](const Box& b) { pattern::Dots(cr, b, WithAlpha(pal::white, 0.9), 40, 9); });
      break;
    case 6: {
      st.fill = Hex(0xFFF6F0);
      st.outline = Hex(0xC9A9C9);
      Body(cr, round, st, [cr](const Box& b) {
        cairo_pattern_t* g = RainbowPattern(b.x, b.y, b.x + b.w, b.y + b.h, 0.35);
        cairo_set_source(cr, g);
        // With no path, cairo_paint floods the whole clip, so the bead's outline is what bounds
        // the rainbow. The source keeps its own reference to g, which is why destroying g
        // afterwards releases just ours.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
      });
      break;
    }
    case 7:
      st.fill = Hex(0xFFB38A);
      Body(cr, [=](cairo_t* k) { path::Heart(k, c, c + 4, 196, 180); }, st);
      break;
    case 8:
      st.fill = Hex(0xFF5FA2);
      Body(cr, round, st, [cr](const Box& b) {
        cairo_new_path(cr);
        // A spiral of short segments: the angle reaches 5 pi, two and a half turns, while the
        // radius grows to half the box width. At t = 0.5 the point is a quarter of the width from
        // the centre. The first line_to acts as a move_to because the path was just cleared.
        for (double t = 0; t < 1; t += 0.005) {
          double a = t * 5 * M_PI, rr = t * b.w * 0.5;
          cairo_line_to(cr, b.Cx() + rr * std::cos(a), b.Cy() + rr * std::sin(a));
        }
        SetColor(cr, WithAlpha(pal::white, 0.8));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
      });
      break;
    case 9:
      st.fill = Hex(0x4A64C8);
      Body(cr, round, st, [cr, &rng](const Box& b) {
        for (int i = 0; i < 22; ++i) {
          Fill(cr, [&](cairo_t* k) { path::Sparkle(k, rng.Uniform(b.x, b.x + b.w), rng.Uniform(b.y, b.y + b.h), rng.Uniform(4, 11)); },
               i % 2 ? pal::white : pal::lemon);
        }
      });
      break;
    case 10: {
      st.fill = Hex(0xFFC93C);
      std::vector<Pt> oct;
      // The pi / 8 offset turns the octagon so it has flat sides at the top, bottom, left and
      // right. The first corner lands at about (209, 162) and the rest follow at 45 degree steps.
      for (int i = 0; i < 8; ++i) oct.push_back({c + r * std::cos(i * M_PI / 4 + M_PI / 8), c + r * std::sin(i * M_PI / 4 + M_PI / 8)});
      Body(cr, [=](cairo_t* k) { path::RoundedPolygon(k, oct, 0.12); }, st, [cr, oct](const Box&) {
        std::vector<Pt> inner;
        // Pulling each corner to 55% of its distance from the centre keeps the order, so inner[i]
        // and oct[i] are the two ends of one facet line below.
        for (const Pt& p : oct) inner.push_back({c + (p.x - c) * 0.55, c + (p.y - c) * 0.55});
        Fill(cr, [=](cairo_t* k) { path::RoundedPolygon(k, inner, 0.05); }, WithAlpha(pal::white, 0.35));
        for (size_t i = 0; i < oct.size(); ++i) {
          Stroke(cr, [&](cairo_t* k) { cairo_move_to(k, inner[i].x, inner[i].y); cairo_line_to(k, oct[i].x, oct[i].y); },
                 WithAlpha(Hex(0xC8860E), 0.6), 4);
        }
      });
      break;
    }
    case 11: {
      // A little planet: the back of the ring, the bead, then the front of the ring.
      auto ring = [=](double a0, double a1) {
        // The unit circle becomes a tilted 120 by 34 ellipse under this matrix. It is restored
        // before stroking, otherwise the line width would be squashed along with the shape.
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, 120, 34);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, a0, a1);
        cairo_restore(cr);
        SetColor(cr, Darker(Hex(0xFF7F6B), 0.3));
        cairo_set_line_width(cr, 24);
        // Preserving the path lets the second stroke reuse it. The 12 wide yellow line over the 24
        // wide dark one leaves a 6 wide rim on both sides.
        cairo_stroke_preserve(cr);
        SetColor(cr, Hex(0xFFE66D));
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
      };
      // Angles run clockwise because y points down, so pi to 2 pi is the upper arc. The bead,
      // radius 70, then hides its middle, and the lower arc is drawn over the bead.
      ring(M_PI, 2 * M_PI);
      st.fill = Hex(0xFF7F6B);
      Body(cr, [=](cairo_t* k) { path::Circle(k, c, c, 70); }, st);
      Shine(cr, c, c, 70);
      ring(0.05, M_PI - 0.05);
      break;
    }
    case 12:
      st.fill = Hex(0x4FC8C8);
      Body(cr, [=](cairo_t* k) { path::Ellipse(k, c, c, 108, 72); }, st,
           [cr](const Box& b) { pattern::Stripes(cr, b, WithAlpha(pal::white, 0.8), 10, 22, 0); });
      break;
    case 13:
      st.fill = pal::lavender;
      Body(cr, round, st, [cr](const Box& b) {
        for (int i = 0; i < 6; ++i) {
          // Bands are one unit taller than their sixth of the box, so neighbours overlap and no
          // seam shows between them.
          Fill(cr, [=](cairo_t* k) { cairo_rectangle(k, b.x, b.y + i * b.h / 6, b.w, b.h / 6 + 1); }, Rainbow(i / 6.0));
        }
      });
      break;
    case 14:
      st.fill = Hex(0xFF4D6D);
      Body(cr, [=](cairo_t* k) { path::Scalloped(k, c, c, 80, 80, 6, 0.32); }, st);
      Body(cr, [=](cairo_t* k) { path::Circle(k, c, c, 26); }, Hex(0xFFE14D), 6);
      break;
    case 15:
      st.fill = Hex(0x9A6BE8);
      Body(cr, [=](cairo_t* k) { path::Star(k, c, c + 8, 108, 56, 5, 0.35); }, st);
      break;
    default:
      st.fill = Hex(0x5CCB6F);
      Body(cr, [=](cairo_t* k) {
        cairo_new_sub_path(k);
        // The drop starts at its tip (128, 16), swells to x = 212 at y = 164, rounds off at y =
        // 238 and returns by mirrored control points.
        cairo_move_to(k, c, c - 112);
        cairo_curve_to(k, c + 40, c - 50, c + 84, c - 6, c + 84, c + 36);
        cairo_curve_to(k, c + 84, c + 84, c + 46, c + 110, c, c + 110);
        cairo_curve_to(k, c - 46, c + 110, c - 84, c + 84, c - 84, c + 36);
        cairo_curve_to(k, c - 84, c - 6, c - 40, c - 50, c, c - 112);
        cairo_close_path(k);
      }, st);
      break;
  }
  // The planet has already had its shine, sized to its smaller bead and placed under the front of
  // the ring. A second one here would lie across the ring.
  if (n != 11) Shine(cr, c, c, r);
}

}  // namespace

// The lambda copies i, since the drawing runs after this loop has moved on. Number 16 has no case
// of its own and reaches the default branch, the drop.
void AddPearls(SpriteList& list) {
  for (int i = 1; i <= 16; ++i) {
    list.Add("pearl_" + std::to_string(i), "pearls", 256, 256, [i](cairo_t* cr, Rng& rng) { DrawPearl(cr, rng, i); });
  }
}

}  // namespace art
