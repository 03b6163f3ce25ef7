// Heart and flower stickers: odd numbers are hearts, even numbers flowers, each one different.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// Middle of the 256-unit canvas on both axes; the shapes below are placed as offsets from it.
constexpr double C = 128;

// Captures its numbers by value, so the returned path can be kept and replayed for shadow, stroke,
// clip and fill.
PathFn HeartAt(double cx, double cy, double w, double h) {
  return [=](cairo_t* k) { path::Heart(k, cx, cy, w, h); };
}

// Every offset and width is multiplied by s, so the whole face scales about (cx, cy). The eye
// highlights shift left on both sides instead of mirroring, as if lit from one direction.
void Face(cairo_t* cr, double cx, double cy, double s) {
  const Color ink = Hex(0x6B3A7A);
  for (int side : {-1, 1}) {
    Fill(cr, [=](cairo_t* k) { path::Ellipse(k, cx + side * 28 * s, cy, 8 * s, 11 * s); }, ink);
    Fill(cr, [=](cairo_t* k) { path::Circle(k, cx + side * 28 * s - 3 * s, cy - 4 * s, 3 * s); }, pal::white);
    Fill(cr, [=](cairo_t* k) { path::Ellipse(k, cx + side * 46 * s, cy + 20 * s, 12 * s, 7 * s); }, WithAlpha(Hex(0xFF5F8F), 0.55));
  }
  // With y pointing down, the arc from 36 to 144 degrees passes through the bottom of its circle,
  // which makes a smile.
  Stroke(cr, [=](cairo_t* k) { cairo_arc(k, cx, cy + 12 * s, 12 * s, 0.2 * M_PI, 0.8 * M_PI); }, ink, 5 * s);
}

// Kinds 1 to 11 have their own case and 12 falls to the default. One BodyStyle is shared and
// altered between Body calls, so a changed field stays in force for later bodies of the same
// heart. Of all the kinds, 11 alone draws from rng.
void DrawHeart(cairo_t* cr, Rng& rng, int kind) {
  BodyStyle st;
  st.line = 9;
  auto main = HeartAt(C, C + 6, 212, 196);
  switch (kind) {
    case 1: st.fill = Hex(0xFF4D6D); Body(cr, main, st); break;
    case 2:
      st.fill = Hex(0xFF8FC7);
      Body(cr, main, st, [cr](const Box& b) { pattern::Dots(cr, b, WithAlpha(pal::white, 0.9), 38, 8); });
      break;
    case 3:
      st.fill = Hex(0xB79CFF);
      Body(cr, main, st, [cr](const Box& b) { pattern::Stripes(cr, b, WithAlpha(pal::white, 0.75), 14, 16, 0.75); });
      break;
    // Two overlapping hearts: the pink one is painted second and lies in front.
    case 4:
      st.fill = Hex(0x7FD3FF);
      Body(cr, HeartAt(C + 30, C - 18, 150, 138), st);
      st.fill = Hex(0xFF5FA2);
      Body(cr, HeartAt(C - 26, C + 26, 150, 138), st);
      break;
    case 5: {
      auto shape = main;
      SoftShadow(cr, shape, 6, 8, 8, 0.2);
      // Stroked before the bands go on, so they cover its inner half and about 9 of the 18 units
      // remain as the outline.
      Stroke(cr, shape, Darker(pal::lavender, 0.35), 18);
      cairo_save(cr);
      cairo_new_path(cr);
      shape(cr);
      cairo_clip(cr);
      for (int i = 0; i < 6; ++i) {
        // Bands start every 34 units but are 35 high; the one-unit overlap hides seams. Six of
        // them span y from 30 to 235, with colours at 0, 1/6 and so on up to 5/6.
        Fill(cr, [=](cairo_t* k) { cairo_rectangle(k, 0, 30 + i * 34, 256, 35); }, Rainbow(i / 6.0));
      }
      Crescent(cr, shape, -14, -14, WithAlpha(pal::plum, 0.2), 6);
      cairo_restore(cr);
      Gloss(cr, C - 50, C - 40, 26, 14, -0.6, 0.8);
      break;
    }
    case 6:
      // The wings are painted first so that the heart covers their roots. Multiplying x offsets by
      // side mirrors one curve into the other.
      for (int side : {-1, 1}) {
        BodyStyle ws;
        ws.fill = pal::white;
        ws.outline = Hex(0x9BB8E8);
        ws.line = 7;
        ws.gloss = false;
        Body(cr, [=](cairo_t* k) {
          cairo_new_sub_path(k);
          cairo_move_to(k, C + side * 40, C - 10);
          cairo_curve_to(k, C + side * 90, C - 90, C + side * 126, C - 70, C + side * 122, C - 40);
          cairo_curve_to(k, C + side * 126, C - 20, C + side * 110, C - 10, C + side * 100, C - 6);
          cairo_curve_to(k, C + side * 112, C + 10, C + side * 96, C + 26, C + side * 60, C + 18);
          cairo_close_path(k);
        }, ws);
      }
      st.fill = Hex(0x7FE3B5);
      Body(cr, HeartAt(C, C + 10, 150, 140), st);
      break;
    case 7:
      st.fill = Hex(0xFFA23F);
      Body(cr, main, st);
      st.fill = Hex(0xFFE66D);
      // The inner heart lies on the outer one, so it gets no drop shadow of its own.
      st.drop = false;
      Body(cr, HeartAt(C, C + 2, 120, 110), st);
      break;
    case 8:
      st.fill = Hex(0xFFB38A);
      Body(cr, main, st);
      Face(cr, C, C, 1.0);
      break;
    case 9:
      // The string goes down first; the balloon and its knot are painted afterwards, and the knot
      // hides the string's upper end at C + 84.
      Stroke(cr, [](cairo_t* k) { cairo_move_to(k, C + 4, C + 84); cairo_curve_to(k, C + 30, C + 100, C - 20, C + 110, C + 6, C + 126); },
             Hex(0x9A7AB8), 5);
      st.fill = Hex(0xFF5FA2);
      Body(cr, HeartAt(C, C - 6, 180, 166), st);
      Fill(cr, [](cairo_t* k) {
        cairo_move_to(k, C, C + 72);
        cairo_line_to(k, C - 10, C + 88);
        cairo_line_to(k, C + 10, C + 88);
        cairo_close_path(k);
      }, Darker(Hex(0xFF5FA2), 0.3));
      break;
    case 10:
      st.fill = Hex(0xDDF3FF);
      st.outline = Hex(0x3F7FC8);
      Body(cr, main, st, [cr](const Box& b) { pattern::Checks(cr, b, Hex(0x5B9CFF), 20); });
      break;
    case 11:
      st.fill = Hex(0x9A6BE8);
      // rng is captured by reference so that these draws advance the caller's generator. Position
      // and radius are drawn once per dot, then copied into the path.
      Body(cr, main, st, [cr, &rng](const Box& b) {
        for (int i = 0; i < 60; ++i) {
          double x = rng.Uniform(b.x, b.x + b.w), y = rng.Uniform(b.y, b.y + b.h), r = rng.Uniform(2, 5);
          Fill(cr, [=](cairo_t* k) { path::Circle(k, x, y, r); }, i % 2 ? pal::lemon : pal::white);
        }
      });
      Twinkle(cr, C + 70, C - 70, 24);
      Twinkle(cr, C - 80, C + 40, 16);
      break;
    default: {
      st.fill = Hex(0xFF7F6B);
      Body(cr, HeartAt(C, C + 18, 196, 180), st);
      // A little bow on top.
      BodyStyle bs;
      bs.fill = Hex(0x7FD3FF);
      bs.line = 6;
      // Both loops of the bow start and end at (C, C - 62), where the round knot is painted over
      // the join.
      for (int side : {-1, 1}) {
        Body(cr, [=](cairo_t* k) {
          cairo_new_sub_path(k);
          cairo_move_to(k, C, C - 62);
          cairo_curve_to(k, C + side * 30, C - 100, C + side * 64, C - 96, C + side * 58, C - 62);
          cairo_curve_to(k, C + side * 54, C - 36, C + side * 30, C - 40, C, C - 62);
          cairo_close_path(k);
        }, bs);
      }
      Body(cr, [](cairo_t* k) { path::Circle(k, C, C - 62, 13); }, Darker(Hex(0x7FD3FF), 0.1), 6);
      break;
    }
  }
}

// Spreads the petals evenly from angle rot, 72 degrees apart for a count of 5. Each petal is a
// separate body, so later ones overlap earlier ones, and their roots all meet at the middle, which
// callers cover afterwards with Centre.
void Petals(cairo_t* cr, int count, double length, double width, double pointy, double rot, Color c, double line = 7) {
  BodyStyle ps;
  ps.fill = c;
  ps.line = line;
  ps.gloss = false;
  ps.drop = true;
  for (int i = 0; i < count; ++i) {
    double a = rot + i * 2 * M_PI / count;
    Body(cr, [=](cairo_t* k) { path::Petal(k, C, C, a, length, width, pointy); }, ps);
  }
}

// The seed pattern scales with the disc: r = 50 gives 20 and 4 as the last two arguments. Without
// seeds the callback draws nothing.
void Centre(cairo_t* cr, double r, Color c, bool seeds = false) {
  Body(cr, [=](cairo_t* k) { path::Circle(k, C, C, r); }, c, 7, [cr, r, seeds](const Box& b) {
    if (seeds) pattern::Dots(cr, b, WithAlpha(Hex(0x8A5234), 0.6), r * 0.4, r * 0.08);
  });
}

void StemAndLeaves(cairo_t* cr) {
  // The same curve is stroked twice, 16 wide and then 9, leaving a 3.5-unit dark edge on each
  // side. Both copies must stay identical or the edge turns uneven.
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, C, C + 20); cairo_curve_to(k, C + 4, C + 70, C - 4, C + 100, C, C + 124); },
         Darker(Hex(0x58C96B), 0.35), 16);
  Stroke(cr, [](cairo_t* k) { cairo_move_to(k, C, C + 20); cairo_curve_to(k, C + 4, C + 70, C - 4, C + 100, C, C + 124); },
         Hex(0x58C96B), 9);
  BodyStyle ls;
  ls.fill = Hex(0x58C96B);
  ls.line = 6;
  ls.gloss = false;
  Body(cr, [](cairo_t* k) { path::Leaf(k, C, C + 100, C - 70, C + 60, 40); }, ls);
  Body(cr, [](cairo_t* k) { path::Leaf(k, C, C + 88, C + 64, C + 52, 36); }, ls);
}

// Layers run from back to front: stem or petals, then the centre, then small details. Kind 12 uses
// the default case, the one flower that draws from rng.
void DrawFlower(cairo_t* cr, Rng& rng, int kind) {
  switch (kind) {
    case 1:  // daisy
      Petals(cr, 14, 108, 30, 0.1, 0, pal::white);
      Centre(cr, 36, Hex(0xFFD23C));
      break;
    case 2:  // round five-petal
      Petals(cr, 5, 104, 92, 0.0, -M_PI / 2, Hex(0xFF8FC7));
      Centre(cr, 30, Hex(0xFFF6E5));
      break;
    case 3: {  // tulip
      // The stem starts at C + 20 while the bloom reaches down to C + 36, so the stem has to be
      // painted first for its top to be hidden.
      StemAndLeaves(cr);
      BodyStyle ts;
      ts.fill = Hex(0xFF4D6D);
      ts.line = 8;
      Body(cr, [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, C - 62, C - 60);
        cairo_line_to(k, C - 30, C - 30);
        cairo_line_to(k, C, C - 74);
        cairo_line_to(k, C + 30, C - 30);
        cairo_line_to(k, C + 62, C - 60);
        cairo_curve_to(k, C + 70, C + 10, C + 40, C + 36, C, C + 36);
        cairo_curve_to(k, C - 40, C + 36, C - 70, C + 10, C - 62, C - 60);
        cairo_close_path(k);
      }, ts);
      break;
    }
    case 4:  // sunflower
      Petals(cr, 18, 112, 30, 0.7, 0, Hex(0xFFC93C), 6);
      Centre(cr, 50, Hex(0xA8703C), true);
      break;
    case 5: {  // rose
      BodyStyle rs;
      rs.fill = Hex(0xFF5F8F);
      rs.line = 8;
      Body(cr, [](cairo_t* k) { path::Scalloped(k, C, C, 90, 86, 7, 0.16); }, rs);
      cairo_new_path(cr);
      // A spiral of three turns whose radius grows from 8 to about 78, slightly flattened. On an
      // empty path cairo treats the first line_to as a move_to, so the start needs no special
      // case, but the path must be cleared beforehand.
      for (double t = 0; t < 1; t += 0.004) {
        double a = t * 6 * M_PI, r = 8 + t * 70;
        cairo_line_to(cr, C + r * std::cos(a), C + r * std::sin(a) * 0.95);
      }
      SetColor(cr, Darker(Hex(0xFF5F8F), 0.4));
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      Gloss(cr, C - 30, C - 40, 24, 12, -0.6, 0.6);
      break;
    }
    case 6:  // pointy blue star-flower
      Petals(cr, 6, 110, 56, 1.0, -M_PI / 2, Hex(0x6FA8FF));
      Centre(cr, 26, Hex(0xFFFFFF));
      break;
    case 7: {  // cherry blossom with notched petals
      BodyStyle ps;
      ps.fill = Hex(0xFFC7DE);
      ps.line = 7;
      ps.gloss = false;
      for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        Body(cr, [=](cairo_t* k) {
          cairo_save(k);
          cairo_translate(k, C, C);
          // The heart is built above the origin and the quarter turn makes its upward direction
          // match angle a. For the first petal a is -90 degrees, so the rotation is zero.
          // Restoring inside the path keeps the turn away from the outline's width.
          cairo_rotate(k, a + M_PI / 2);
          path::Heart(k, 0, -60, 92, 100);
          cairo_restore(k);
        }, ps);
      }
      Centre(cr, 20, Hex(0xFF5FA2));
      for (int i = 0; i < 5; ++i) {
        // The half step puts each dot between two petals, the first at -54 degrees, and radius 36
        // keeps them outside the centre of 20.
        double a = -M_PI / 2 + (i + 0.5) * 2 * M_PI / 5;
        Fill(cr, [=](cairo_t* k) { path::Circle(k, C + 36 * std::cos(a), C + 36 * std::sin(a), 5); }, Hex(0xFFE14D));
      }
      break;
    }
    case 8:  // cosmos, many thin petals
      Petals(cr, 10, 110, 40, 0.2, 0.1, Hex(0xB79CFF));
      Petals(cr, 10, 80, 30, 0.2, 0.1 + M_PI / 10, Hex(0xD9C9FF));
      Centre(cr, 26, Hex(0xFFE14D));
      break;
    case 9:  // four-leaf clover
      for (int i = 0; i < 4; ++i) {
        // The extra 45 degrees sets the leaves on the diagonals.
        double a = i * M_PI / 2 + M_PI / 4;
        Body(cr, [=](cairo_t* k) {
          cairo_save(k);
          cairo_translate(k, C, C);
          cairo_rotate(k, a + M_PI / 2);
          path::Heart(k, 0, -56, 104, 100);
          cairo_restore(k);
        }, Hex(0x5CCB6F), 8);
      }
      Fill(cr, [](cairo_t* k) { path::Circle(k, C, C, 12); }, Hex(0x3FA855));
      break;
    case 10: {  // pansy with petals of two colours
      // Both arrays are read with the same index, and their order is the paint order: the two
      // purple petals lie behind the yellow ones.
      const Color cs[] = {Hex(0x9A6BE8), Hex(0x9A6BE8), Hex(0xFFE14D), Hex(0xFFE14D), Hex(0xFFE14D)};
      const double as[] = {-2.2, -0.95, 0.2, 1.57, 2.9};
      for (int i = 0; i < 5; ++i) {
        BodyStyle ps;
        ps.fill = cs[i];
        ps.line = 7;
        ps.gloss = false;
        Body(cr, [=](cairo_t* k) { path::Petal(k, C, C, as[i], 104, 100, 0.0); }, ps);
      }
      Fill(cr, [](cairo_t* k) { path::Star(k, C, C, 30, 14, 5, 0.3); }, WithAlpha(Hex(0x6B3A7A), 0.7));
      Centre(cr, 12, Hex(0xFFA23F));
      break;
    }
    case 11:  // lemon star flower with a face
      Petals(cr, 5, 112, 70, 0.6, -M_PI / 2, Hex(0xFFE66D));
      Centre(cr, 46, Hex(0xFFB38A));
      // At scale 0.7 the cheeks reach about 41 units sideways, which still fits the centre's
      // radius of 46.
      Face(cr, C, C - 4, 0.7);
      break;
    default:  // double-layered coral flower
      Petals(cr, 8, 112, 64, 0.2, M_PI / 8, Hex(0xFF7F6B));
      // Petals of one ring are 45 degrees apart, and the rings differ by 22.5, so the inner petals
      // cover the gaps of the outer ring.
      Petals(cr, 8, 78, 48, 0.2, 0, Hex(0xFFB38A));
      Centre(cr, 28, Hex(0xFFF6E5), false);
      for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4 + rng.Uniform(-0.1, 0.1);
        Fill(cr, [=](cairo_t* k) { path::Circle(k, C + 14 * std::cos(a), C + 14 * std::sin(a), 4); }, Hex(0xFFA23F));
      }
      break;
  }
}

}  // namespace

void AddHeartFlowers(SpriteList& list) {
  for (int i = 1; i <= 24; ++i) {
    // Integer division pairs the numbers: 1 and 2 give kind 1, 23 and 24 give kind 12. A kind
    // therefore names one heart and one flower, and both switches need to handle 1 to 12.
    int kind = (i + 1) / 2;
    bool heart = i % 2 == 1;
    list.Add("heartflower_" + std::to_string(i), "heartflowers", 256, 256, [kind, heart](cairo_t* cr, Rng& rng) {
      if (heart) {
        DrawHeart(cr, rng, kind);
      } else {
        DrawFlower(cr, rng, kind);
      }
    });
  }
}

}  // namespace art
