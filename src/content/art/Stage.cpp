// The stage curtain, pop-ups, rewards (stars, day tiles, coin), the logo, the progress bar, the lock.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Fluff.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

const Color kVelvet = Hex(0xE0407F);
const Color kGold = Hex(0xFFC93C);

// Velvet folds: vertical light and dark bands across the cloth.
void Folds(cairo_t* cr, double x0, double w, double h, int folds) {
  // Both ends of the gradient have y = 0, so the colour changes with x alone and the folds hang
  // straight down.
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x0 + w, 0);
  // Four steps per fold put stops at the crest, the trough and halfway between: s runs 1, 0.5, 0,
  // 0.5, 1. Five folds make 21 stops. The count must be above zero, as it is a divisor below.
  for (int i = 0; i <= folds * 4; ++i) {
    double t = static_cast<double>(i) / (folds * 4);
    double s = 0.5 + 0.5 * std::cos(t * folds * 2 * M_PI);
    AddStop(g, t, Mix(Darker(kVelvet, 0.35), Lighter(kVelvet, 0.25), s));
  }
  cairo_set_source(cr, g);
  cairo_rectangle(cr, x0, 0, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Curtain(cairo_t* cr, Rng&, bool left) {
  const double W = 600, H = 1920;
  // Mirrors the right half so the rest can be drawn as if it were the left: x = 0 lands at 600 and
  // x = 600 at 0. The transform is still in force when the function returns.
  if (!left) {
    cairo_translate(cr, W, 0);
    cairo_scale(cr, -1, 1);
  }
  // Drawn as the left half: the inner edge (x = W) is scalloped and trimmed in gold.
  auto cloth = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 0, 0);
    cairo_line_to(k, W - 40, 0);
    const int n = 16;
    for (int i = 0; i < n; ++i) {
      // Sixteen scallops, each 120 high. The control points reach x = 606, but the curve covers
      // three quarters of that bulge and peaks at about 594, inside the 600 wide frame.
      double y0 = i * H / n, y1 = (i + 1) * H / n;
      cairo_curve_to(k, W - 40 + 46, y0 + (y1 - y0) * 0.1, W - 40 + 46, y1 - (y1 - y0) * 0.1, W - 40, y1);
    }
    cairo_line_to(k, 0, H);
    cairo_close_path(k);
  };
  // A clip can only be narrowed, so the state is saved here and restored once the cloth is
  // painted. Without that the trim would lose its outer half.
  cairo_save(cr);
  cairo_new_path(cr);
  cloth(cr);
  cairo_clip(cr);
  // The folds start 40 before the cloth and end 40 after it, so the gradient's ends lie outside.
  // Each fold is 680 / 5 = 136 wide.
  Folds(cr, -40, W + 80, H, 5);
  // Soft sheen down the folds and a darker hem.
  Fill(cr, [=](cairo_t* k) { cairo_rectangle(k, 0, H - 90, W, 90); }, WithAlpha(Darker(kVelvet, 0.4), 0.35));
  // The dots fill a strip from 70 to 20 above the bottom, within the 90 high dark hem.
  pattern::Dots(cr, Box{0, H - 70, W, 50}, WithAlpha(kGold, 0.9), 40, 8);
  cairo_restore(cr);
  // Gold trim only down the inner, scalloped edge.
  cairo_save(cr);
  // The path is the whole closed outline, so this clip, from x = 480 rightwards, is what keeps the
  // gold off the outer side.
  cairo_rectangle(cr, W - 120, 0, 200, H);
  cairo_clip(cr);
  Stroke(cr, cloth, kGold, 22);
  // Centred on the same line as the 22 wide gold, the 6 wide dark stroke reads as a groove with 8
  // of gold on both sides.
  Stroke(cr, cloth, Darker(kGold, 0.35), 6);
  cairo_restore(cr);
}

void CurtainTop(cairo_t* cr, Rng&) {
  const double W = 1080;
  auto valance = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    // The top and sides lie 10 outside the canvas. The 20 wide gold stroke there covers -20 to 0,
    // so it stays out of sight and the trim shows along the swags.
    cairo_move_to(k, -10, -10);
    cairo_line_to(k, W + 10, -10);
    cairo_line_to(k, W + 10, 150);
    const int n = 6;
    // Runs from right to left because the outline has just come down the right side. Each swag is
    // 180 wide and hangs from y = 150 to about 217.
    for (int i = n; i > 0; --i) {
      double x1 = i * W / n, x0 = (i - 1) * W / n;
      cairo_curve_to(k, x1 - 20, 240, x0 + 20, 240, x0, 150);
    }
    cairo_line_to(k, -10, 150);
    cairo_close_path(k);
  };
  cairo_save(cr);
  cairo_new_path(cr);
  valance(cr);
  cairo_clip(cr);
  // Twelve folds over 1080 are 90 wide, two to a swag, and 240 is tall enough to cover the lowest
  // point of the swags.
  Folds(cr, 0, W, 240, 12);
  for (int i = 0; i < 6; ++i) {
    double cx = (i + 0.5) * W / 6;
    // A shallow crease in each swag: the lower part of a circle around (cx, 40), with its lowest
    // point at y = 160.
    Stroke(cr, [=](cairo_t* k) { cairo_arc(k, cx, 40, 120, 0.2 * M_PI, 0.8 * M_PI); }, WithAlpha(Darker(kVelvet, 0.4), 0.4), 10);
  }
  cairo_restore(cr);
  Stroke(cr, valance, kGold, 20);
  Stroke(cr, valance, Darker(kGold, 0.35), 5);
  // Tassels where the swags meet.
  for (int i = 1; i < 6; ++i) {
    // Starting at 1 and stopping at 5 gives the inner joins, x = 180 to 900, and leaves the two
    // outer corners bare.
    double x = i * W / 6;
    Body(cr, [=](cairo_t* k) { path::Circle(k, x, 162, 16); }, kGold, 5);
    // The skirt widens from 16 to 36 and starts at y = 172, above the bottom of the ball at 178,
    // so the two parts overlap without a gap.
    Body(cr, [=](cairo_t* k) { path::RoundedPolygon(k, {{x - 8, 172}, {x + 8, 172}, {x + 18, 226}, {x - 18, 226}}, 0.2); }, kGold, 5);
  }
}

void PopupFrame(cairo_t* cr, Rng&) {
  BodyStyle st;
  st.fill = Hex(0xFFF6FA);
  st.outline = Hex(0xE26A9A);
  st.line = 14;
  st.gloss = false;
  st.shade = 0.12;
  st.depth = 20;
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 30, 30, 840, 1030, 90); }, st, [cr](const Box& b) {
    pattern::Dots(cr, b, WithAlpha(Hex(0xFFD6E8), 0.6), 70, 10);
  });
  const double dash[] = {22, 18};
  // The dash setting belongs to the context and lasts past this stroke, which is why it is cleared
  // again right after. The dashed line runs 36 inside the panel's edge on all four sides.
  cairo_set_dash(cr, dash, 2, 0);
  Stroke(cr, [](cairo_t* k) { path::RoundedRect(k, 66, 66, 768, 958, 64); }, Hex(0xFF9BC4), 8);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void PopupHeader(cairo_t* cr, Rng&) {
  const Color c = Hex(0xFF5FA2);
  for (int side : {-1, 1}) {
    // Multiplying the offsets by side mirrors one ribbon tail into the other, centred on x = 70
    // and x = 730. The tails come first so the banner, spanning 100 to 700, hides the 10 units
    // tucked under it.
    double x = 400 + side * 330;
    Body(cr, [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, x - side * 40, 70);
      cairo_line_to(k, x + side * 60, 70);
      cairo_line_to(k, x + side * 30, 120);
      cairo_line_to(k, x + side * 60, 170);
      cairo_line_to(k, x - side * 40, 170);
      cairo_close_path(k);
    }, Darker(c, 0.15), 8);
  }
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_move_to(k, 100, 40);
    // The top and bottom edges bow upwards by the same amount, about 22 at the middle, so the
    // banner keeps an even height of 110.
    cairo_curve_to(k, 300, 10, 500, 10, 700, 40);
    cairo_line_to(k, 700, 150);
    cairo_curve_to(k, 500, 120, 300, 120, 100, 150);
    cairo_close_path(k);
  }, c, 9, [cr](const Box& b) { pattern::Stars(cr, b, WithAlpha(pal::white, 0.3), 60, 10); });
}

void RateStar(cairo_t* cr, Rng&, bool on) {
  // Both states share this outline, so swapping one picture for the other doesn't move the star.
  auto star = [](cairo_t* k) { path::Star(k, 80, 86, 70, 34, 5, 0.3); };
  if (on) {
    Glow(cr, 80, 84, 80, WithAlpha(Hex(0xFFF3B0), 0.9));
    Body(cr, star, kGold, 8);
    Twinkle(cr, 130, 30, 14);
  } else {
    BodyStyle st;
    st.fill = Hex(0xE2DCEC);
    st.outline = Hex(0xB0A6C4);
    st.line = 8;
    st.gloss = false;
    Body(cr, star, st);
  }
}

void DayTile(cairo_t* cr, Rng&, bool done) {
  BodyStyle st;
  st.fill = done ? Hex(0xC8F2DC) : Hex(0xFFF0F7);
  st.outline = done ? Hex(0x3FAF78) : Hex(0xE26A9A);
  st.line = 10;
  st.gloss = false;
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 14, 14, 212, 272, 40); }, st, [cr, done](const Box& b) {
    pattern::Dots(cr, b, WithAlpha(pal::white, 0.7), 40, 7);
    (void)done;
  });
  // A gift box in the middle.
  const Color box = done ? Hex(0xB5E6CC) : Hex(0xB79CFF), ribbon = done ? Hex(0x8FD4B0) : Hex(0xFF5FA2);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 56, 130, 128, 104, 14); }, box, 7);
  // The lid is 10 wider than the box on each side and overlaps its top by 14. The ribbon is drawn
  // after both so that it runs unbroken from y = 104 to 234.
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 46, 104, 148, 40, 12); }, Lighter(box, 0.1), 7);
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 108, 104, 24, 130); }, ribbon);
  for (int side : {-1, 1}) {
    Body(cr, [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, 120, 104);
      // Both loops start and end at (120, 104), the top of the ribbon, and side flips them left
      // and right.
      cairo_curve_to(k, 120 + side * 10, 60, 120 + side * 56, 64, 120 + side * 44, 100);
      cairo_close_path(k);
    }, ribbon, 6);
  }
  // The badge is painted last because its circle, centred on (170, 76), overlaps the right loop of
  // the bow.
  if (done) {
    Glow(cr, 170, 80, 70, WithAlpha(pal::white, 0.8));
    Body(cr, [](cairo_t* k) { path::Circle(k, 170, 76, 48); }, Hex(0x3FCF88), 7);
    Stroke(cr, [](cairo_t* k) { cairo_move_to(k, 148, 76); cairo_line_to(k, 164, 94); cairo_line_to(k, 194, 60); }, pal::white, 14);
  }
}

void Coin(cairo_t* cr, Rng&) {
  Body(cr, [](cairo_t* k) { path::Circle(k, 64, 64, 54); }, kGold, 7);
  Stroke(cr, [](cairo_t* k) { path::Circle(k, 64, 64, 40); }, Darker(kGold, 0.25), 4);
  Body(cr, [](cairo_t* k) { path::Star(k, 64, 66, 28, 13, 5, 0.3); }, Hex(0xFFE88A), 4);
  Gloss(cr, 44, 40, 14, 8, -0.7, 0.9);
}

void Lock(cairo_t* cr, Rng&) {
  Body(cr, [](cairo_t* k) { path::Circle(k, 64, 64, 56); }, Hex(0xB79CFF), 6);
  // The shackle is the upper half of a circle with two short legs. It is stroked twice on the same
  // path, 16 wide and then 8, which leaves a dark edge of 4 on both sides. The lock body, starting
  // at y = 58, then covers the ends of the legs at y = 64.
  Stroke(cr, [](cairo_t* k) { cairo_arc(k, 64, 56, 20, M_PI, 2 * M_PI); cairo_line_to(k, 84, 64); cairo_move_to(k, 44, 64); cairo_line_to(k, 44, 56); },
         Hex(0x6B4AA8), 16);
  Stroke(cr, [](cairo_t* k) { cairo_arc(k, 64, 56, 20, M_PI, 2 * M_PI); cairo_line_to(k, 84, 64); cairo_move_to(k, 44, 64); cairo_line_to(k, 44, 56); },
         Hex(0xE8E4F4), 8);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 34, 58, 60, 46, 12); }, kGold, 5);
  Fill(cr, [](cairo_t* k) { path::Circle(k, 64, 76, 7); cairo_rectangle(k, 61, 78, 6, 14); }, Darker(kGold, 0.5));
}

void Logo(cairo_t* cr, Rng& rng) {
  // A pink fluffy cloud with the title on it.
  FluffStyle st;
  st.bump = 26;
  st.outlineWidth = 9;
  st.interior = 40;
  st.light = Hex(0xFFFFFF);
  st.base = Hex(0xFFE6F2);
  st.shade = Hex(0xF4A6CF);
  st.outline = Hex(0xE26A9A);
  st.drop = true;
  st.fibres = 0.4;
  Fluff(cr, {[](cairo_t* k) { path::Ellipse(k, 450, 280, 380, 150); },
             [](cairo_t* k) { path::Circle(k, 300, 180, 110); },
             [](cairo_t* k) { path::Circle(k, 560, 160, 130); },
             [](cairo_t* k) { path::Circle(k, 140, 300, 100); },
             [](cairo_t* k) { path::Circle(k, 760, 300, 100); }},
        st, rng);
  const char* letters[] = {"S", "u", "g", "a", "r", "c", "l", "o", "u", "d"};
  // Measure the word once so the letters can be spaced and tilted one by one.
  cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  const double size = 168;
  cairo_set_font_size(cr, size);
  // The array size and both loops use 10, the number of entries in letters, so a change of title
  // must update them together.
  double widths[10], total = 0;
  for (int i = 0; i < 10; ++i) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, letters[i], &e);
    // The advance includes the space around a letter, unlike its inked width, so adding advances
    // gives natural spacing.
    widths[i] = e.x_advance;
    total += widths[i];
  }
  // Centres the word on x = 450, the middle of the 900 wide canvas. A total of 800 would start it
  // at 50.
  double x = 450 - total / 2;
  for (int i = 0; i < 10; ++i) {
    // The baseline follows a sine wave of 12 above and below 290: the first letter is at 290 and
    // the third at about 302.
    double cx = x + widths[i] / 2, cy = 290 + std::sin(i * 0.9) * 12;
    Color c = i < 5 ? Rainbow(i / 10.0) : Rainbow(0.5 + (i - 5) / 10.0);
    cairo_save(cr);
    // Moving the origin to the letter's own position first makes the tilt turn about that point.
    // Rotating first would swing the letters around the canvas corner.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, (i % 2 ? 0.06 : -0.06));
    // Order matters: the offset shadow lies at the bottom, the wide plum and white pass covers
    // part of it, and the coloured letter goes on top.
    Lettering(cr, letters[i], 4, 8, size, WithAlpha(pal::shadow, 0.25), {}, 0);
    Lettering(cr, letters[i], 0, 0, size, pal::white, pal::plum, 30);
    Lettering(cr, letters[i], 0, 0, size, Darker(c, 0.05), {}, 0);
    cairo_restore(cr);
    x += widths[i];
  }
  Twinkle(cr, 120, 150, 26);
  Twinkle(cr, 800, 170, 22);
  Twinkle(cr, 720, 420, 16);
}

// The radius of 34 is half the height of 68, so the ends are full half circles.
void ProgressPill(cairo_t* k) { path::RoundedRect(k, 6, 6, 688, 68, 34); }

void ProgressFrame(cairo_t* cr, Rng&) {
  BodyStyle st;
  st.fill = Hex(0xF1E6F6);
  st.outline = Hex(0xB06AA8);
  st.line = 8;
  st.gloss = false;
  st.drop = false;
  Body(cr, ProgressPill, st);
  Fill(cr, [](cairo_t* k) { path::RoundedRect(k, 16, 16, 668, 48, 24); }, WithAlpha(Hex(0xC9A6D6), 0.35));
}

void ProgressFill(cairo_t* cr, Rng&) {
  cairo_save(cr);
  cairo_new_path(cr);
  // Uses the same 700 by 80 canvas as the frame but lies 8 further in than the frame's pill, so
  // the two can be stacked at one position and the frame's edge stays visible.
  path::RoundedRect(cr, 14, 14, 672, 52, 26);
  cairo_clip(cr);
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 0, 0, 700, 80); }, Hex(0xFF5FA2));
  // Slanted stripes can't follow the rounded ends themselves, so the clip trims them.
  pattern::Stripes(cr, Box{0, 0, 700, 80}, Hex(0xFF9BC8), 22, 22, 0.7);
  Fill(cr, [](cairo_t* k) { path::RoundedRect(k, 28, 20, 644, 14, 7); }, WithAlpha(pal::white, 0.5));
  cairo_restore(cr);
}

}  // namespace

void AddStage(SpriteList& list) {
  // At the size the curtain shows them on a 1080-wide screen (drawn in their old frames,
  // stretched as they always were): a picture scaled every frame costs SDL's software renderer
  // three times one copied as it is.
  list.Add("curtain_left", "curtain", 640, 1920, [](cairo_t* cr, Rng& rng) {
    cairo_scale(cr, 640 / 600.0, 1);
    Curtain(cr, rng, true);
  });
  list.Add("curtain_right", "curtain", 640, 1920, [](cairo_t* cr, Rng& rng) {
    cairo_scale(cr, 640 / 600.0, 1);
    Curtain(cr, rng, false);
  });
  list.Add("curtain_top", "curtain_top", 1080, 260, [](cairo_t* cr, Rng& rng) {
    cairo_scale(cr, 1, 260 / 240.0);
    CurtainTop(cr, rng);
  });
  // PopupFrame already has the signature of a DrawFn and is passed as it is. Drawings with an
  // extra flag, such as RateStar, need a lambda to fix its value.
  list.Add("popup_frame", "popup", 900, 1100, PopupFrame);
  list.Add("popup_header", "popup", 800, 200, PopupHeader);
  list.Add("star_on", "rate_stars", 160, 160, [](cairo_t* cr, Rng& rng) { RateStar(cr, rng, true); });
  list.Add("star_off", "rate_stars", 160, 160, [](cairo_t* cr, Rng& rng) { RateStar(cr, rng, false); });
  list.Add("day_tile", "day_tiles", 240, 300, [](cairo_t* cr, Rng& rng) { DayTile(cr, rng, false); });
  list.Add("day_tile_done", "day_tiles", 240, 300, [](cairo_t* cr, Rng& rng) { DayTile(cr, rng, true); });
  list.Add("coin", "rewards", 128, 128, Coin);
  list.Add("lock", "rewards", 128, 128, Lock);
  list.Add("logo", "logo", 900, 500, Logo);
  list.Add("progress_frame", "progress", 700, 80, ProgressFrame);
  list.Add("progress_fill", "progress", 700, 80, ProgressFill);
}

}  // namespace art
