// Buttons, the decoration menu (group buttons and icons, item slots) and the bars.
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Icons.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// A candy button: a darker base under a domed face, glossy on top. Returns the face's box.
void ButtonBase(cairo_t* cr, double w, double h, Color c) {
  // Everything scales with the shorter side. A 200 x 200 button gets a pad of 12 and a face 176 x
  // 168.8; the extra 0.6 pad taken off the height makes room for the base, which sits 10.8 lower
  // and ends at 191.6.
  const double pad = std::min(w, h) * 0.06, r = (std::min(w, h) - 2 * pad) / 2;
  const double bx = pad, by = pad, bw = w - 2 * pad, bh = h - 2 * pad - pad * 0.6;
  auto base = [=](cairo_t* k) { path::RoundedRect(k, bx, by + pad * 0.9, bw, bh, r); };
  auto face = [=](cairo_t* k) { path::RoundedRect(k, bx, by, bw, bh, r); };
  SoftShadow(cr, base, pad * 0.3, pad * 0.6, pad * 0.6, 0.25);
  Fill(cr, base, Darker(c, 0.3));
  BodyStyle st;
  st.fill = c;
  // The outline is 9 on a 200 button. Below a shorter side of about 133 the minimum of 6 takes
  // over.
  st.line = std::max(6.0, std::min(w, h) * 0.045);
  st.drop = false;
  st.gloss = false;
  st.outline = Darker(c, 0.42);
  Body(cr, face, st);
  // The base's outline also crosses the lower part of the face, so the face is drawn a second time
  // to cover it. Only the rim below the face remains visible.
  Stroke(cr, base, Darker(c, 0.42), st.line);
  Body(cr, face, st);
  // Glossy band across the top half.
  cairo_save(cr);
  cairo_new_path(cr);
  face(cr);
  cairo_clip(cr);
  // The band is 34% of the face's height and starts 8% down. The clip keeps it inside the face's
  // rounded ends.
  Fill(cr, [=](cairo_t* k) { path::RoundedRect(k, bx + bw * 0.12, by + bh * 0.08, bw * 0.76, bh * 0.34, bh * 0.17); },
       WithAlpha(pal::white, 0.35));
  cairo_restore(cr);
}

// Icon helpers: white glyphs with a dark outline, drawn in a 200-unit square.
void Glyph(cairo_t* cr, const PathFn& shape, Color outline, double line = 9) {
  Stroke(cr, shape, outline, line * 2.2);
  Fill(cr, shape, pal::white);
}
// For open lines, which have no inside to fill. The dark stroke is 16 wider, leaving an 8 unit rim
// on each side of the white one.
void GlyphStroke(cairo_t* cr, const PathFn& shape, Color outline, double width) {
  Stroke(cr, shape, outline, width + 16);
  Stroke(cr, shape, pal::white, width);
}

void HomeGlyph(cairo_t* cr, Color o) {
  Glyph(cr, [](cairo_t* k) {
    path::RoundedPolygon(k, {{100, 40}, {158, 92}, {146, 92}, {146, 150}, {54, 150}, {54, 92}, {42, 92}}, 0.12);
  }, o);
  // The door reuses the outline colour, so it follows the button's tint.
  Fill(cr, [](cairo_t* k) { path::RoundedRect(k, 88, 112, 24, 38, 8); }, WithAlpha(o, 0.8));
}

void ArrowGlyph(cairo_t* cr, Color o, int dir) {
  cairo_save(cr);
  // The shape is written once, pointing right. For the left, x becomes 200 - x, so the tail at 48
  // lands on 152. The restore at the end keeps the mirroring from reaching later drawing.
  if (dir < 0) {
    cairo_translate(cr, 200, 0);
    cairo_scale(cr, -1, 1);
  }
  Glyph(cr, [](cairo_t* k) {
    path::RoundedPolygon(k, {{48, 82}, {104, 82}, {104, 50}, {158, 98}, {104, 146}, {104, 114}, {48, 114}}, 0.1);
  }, o);
  cairo_restore(cr);
}

void ChevronGlyph(cairo_t* cr, Color o, int dir) {
  cairo_save(cr);
  // Same mirroring around x = 100 as in ArrowGlyph.
  if (dir < 0) {
    cairo_translate(cr, 200, 0);
    cairo_scale(cr, -1, 1);
  }
  GlyphStroke(cr, [](cairo_t* k) { cairo_move_to(k, 80, 52); cairo_line_to(k, 124, 96); cairo_line_to(k, 80, 140); }, o, 22);
  cairo_restore(cr);
}

void BackGlyph(cairo_t* cr, Color o) {
  GlyphStroke(cr, [](cairo_t* k) {
    cairo_move_to(k, 70, 70);
    cairo_line_to(k, 112, 70);
    // Half a turn from (112, 70) to (112, 138), linking the upper line to the lower one.
    cairo_arc(k, 112, 104, 34, -M_PI / 2, M_PI / 2);
    cairo_line_to(k, 80, 138);
  }, o, 18);
  // Drawn after the line so that the arrowhead covers its round end.
  Glyph(cr, [](cairo_t* k) { path::RoundedPolygon(k, {{38, 70}, {82, 40}, {82, 100}}, 0.15); }, o, 7);
}

void ReplayGlyph(cairo_t* cr, Color o) {
  // Angles grow clockwise on screen. The arc runs from -72 to 225 degrees, leaving a gap of 63 at
  // the upper left; the arrowhead below sits over its starting end and points along the way round.
  GlyphStroke(cr, [](cairo_t* k) { cairo_arc(k, 100, 100, 46, -0.4 * M_PI, 1.25 * M_PI); }, o, 18);
  Glyph(cr, [](cairo_t* k) { path::RoundedPolygon(k, {{104, 28}, {146, 58}, {100, 82}}, 0.15); }, o, 7);
}

void SpeakerGlyph(cairo_t* cr, Color o) {
  Glyph(cr, [](cairo_t* k) { path::RoundedPolygon(k, {{40, 80}, {70, 80}, {106, 48}, {106, 148}, {70, 116}, {40, 116}}, 0.1); }, o);
  for (int i = 0; i < 2; ++i) {
    // Two sound waves around the same centre, with radii 26 and 48, each opening 54 degrees above
    // and below the horizontal.
    GlyphStroke(cr, [=](cairo_t* k) { cairo_arc(k, 108, 98, 26 + i * 22, -0.3 * M_PI, 0.3 * M_PI); }, o, 10);
  }
}

void NoteGlyph(cairo_t* cr, Color o) {
  // Heads, stems and beam share one path. Glyph strokes all of it before filling, so the white
  // covers the outlines where the pieces overlap.
  Glyph(cr, [](cairo_t* k) {
    path::Ellipse(k, 72, 140, 24, 18, -0.4);
    path::Ellipse(k, 136, 124, 24, 18, -0.4);
    path::RoundedRect(k, 84, 50, 14, 92, 6);
    path::RoundedRect(k, 148, 36, 14, 92, 6);
    path::RoundedPolygon(k, {{84, 50}, {162, 30}, {162, 60}, {84, 80}}, 0.1);
  }, o, 8);
}

void CloseGlyph(cairo_t* cr, Color o) {
  GlyphStroke(cr, [](cairo_t* k) { cairo_move_to(k, 64, 62); cairo_line_to(k, 136, 134); cairo_move_to(k, 136, 62); cairo_line_to(k, 64, 134); }, o, 24);
}

void CheckGlyph(cairo_t* cr, Color o) {
  GlyphStroke(cr, [](cairo_t* k) { cairo_move_to(k, 58, 98); cairo_line_to(k, 88, 128); cairo_line_to(k, 144, 66); }, o, 24);
}

void PlayGlyph(cairo_t* cr, Color o) {
  Glyph(cr, [](cairo_t* k) { path::RoundedPolygon(k, {{74, 48}, {150, 96}, {74, 144}}, 0.2); }, o, 10);
}

// Draws the base, then places a glyph made for the 200-unit square on a button of any size. The
// glyph gets a darker shade of the button's colour for its outline.
void RoundButton(cairo_t* cr, double size, Color c, void (*glyph)(cairo_t*, Color)) {
  ButtonBase(cr, size, size, c);
  cairo_save(cr);
  cairo_scale(cr, size / 200.0, size / 200.0);
  // Transforms apply to the glyph in reverse order: centre it on the origin, shrink it to 0.9,
  // move it to (100, 96), then scale to the button. The 96 matches the face, whose middle lies
  // slightly above the button's. On a 420 button the glyph's centre lands at (210, 201.6).
  cairo_translate(cr, 100, 96);
  cairo_scale(cr, 0.9, 0.9);
  cairo_translate(cr, -100, -100);
  glyph(cr, Darker(c, 0.5));
  cairo_restore(cr);
}

void MarkOff(cairo_t* cr, Rng&) {
  auto slash = [](cairo_t* k) { cairo_move_to(k, 44, 44); cairo_line_to(k, 156, 148); };
  // Three strokes on one line, widest first. Widths 40, 30 and 18 leave a dark rim of 5 and a
  // white one of 6 on each side of the red. Nothing else is painted, so whatever lies beneath the
  // mark stays visible.
  Stroke(cr, slash, Hex(0x9A1E3A), 40);
  Stroke(cr, slash, pal::white, 30);
  Stroke(cr, slash, Hex(0xFF4D5E), 18);
}

void TapToEat(cairo_t* cr, Rng&) {
  const Color c = Hex(0xFF5FA2);
  ButtonBase(cr, 520, 200, c);
  // A happy open mouth next to a bitten cotton puff.
  Body(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_arc(k, 190, 84, 70, 0.05 * M_PI, 0.95 * M_PI);
    // Closes the mouth along the top, running back from the arc's left end to its right one. The
    // tongue and teeth are painted over it afterwards.
    cairo_curve_to(k, 150, 70, 230, 70, 259, 90);
    cairo_close_path(k);
  }, Hex(0x8A1E4A), 8);
  Fill(cr, [](cairo_t* k) { path::Ellipse(k, 190, 134, 36, 18); }, Hex(0xFF8FA8));
  Fill(cr, [](cairo_t* k) { path::RoundedRect(k, 150, 86, 80, 16, 6); }, pal::white);
  // The group holds only the puff, so the bites erased from it reveal the button beneath instead
  // of cutting through the button too.
  cairo_push_group(cr);
  Body(cr, [](cairo_t* k) { path::Scalloped(k, 350, 92, 60, 56, 9, 0.14); }, Hex(0xFFF0F8), 8);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  // Two overlapping circles on the puff's right edge make an uneven bite.
  Fill(cr, [](cairo_t* k) { path::Circle(k, 408, 60, 30); path::Circle(k, 398, 100, 22); }, pal::white);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  Twinkle(cr, 440, 130, 16);
}

void GroupButton(cairo_t* cr, bool on) {
  const Color c = on ? Hex(0xFF8FC7) : Hex(0xE6DDF5);
  // Has to come before the body, so that only the part around the button shows.
  if (on) Glow(cr, 100, 100, 100, WithAlpha(Hex(0xFFF3B0), 0.9));
  BodyStyle st;
  st.fill = c;
  st.line = 9;
  st.outline = on ? Hex(0xC2185B) : Hex(0xA898C8);
  st.gloss = false;
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 16, 16, 168, 168, 46); }, st);
  Stroke(cr, [](cairo_t* k) { path::RoundedRect(k, 30, 30, 140, 140, 36); }, WithAlpha(pal::white, on ? 0.9 : 0.6), 6);
}

// g selects the picture, and any number outside 1 to 6 gets the landscape. Within each case the
// order of drawing decides which part lies in front.
void GroupIcon(cairo_t* cr, Rng&, int g) {
  // 160 x 160; the icons stay inside the group button's face.
  switch (g) {
    case 1:
      for (int i = 0; i < 3; ++i) {
        const Color cs[] = {Hex(0xFF8FC7), Hex(0x7FD3FF), Hex(0xFFE14D)};
        // Centres are (48, 98), (80, 62) and (112, 98). With a radius of 30 the balls overlap, and
        // each one covers part of the one before.
        double x = 48 + i * 32, y = i == 1 ? 62 : 98;
        BodyStyle st;
        st.fill = cs[i];
        st.line = 5;
        st.gloss = false;
        Body(cr, [=](cairo_t* k) { path::Circle(k, x, y, 30); }, st);
        Gloss(cr, x - 11, y - 12, 10, 6, -0.7, 0.9);
      }
      break;
    case 2: DrawIcon(cr, Icon::Cupcake, 80, 84, 142); break;
    case 3:
      Body(cr, [](cairo_t* k) { path::Heart(k, 58, 70, 84, 76); }, Hex(0xFF4D6D), 6);
      for (int i = 0; i < 5; ++i) {
        // Petals stand 22 from the flower's centre with a radius of 18, which leaves a hole of 4
        // in the middle. The orange circle of 13 covers it.
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        Body(cr, [=](cairo_t* k) { path::Circle(k, 106 + std::cos(a) * 22, 104 + std::sin(a) * 22, 18); }, Hex(0xFFE66D), 5);
      }
      Fill(cr, [](cairo_t* k) { path::Circle(k, 106, 104, 13); }, Hex(0xFF8A3D));
      break;
    case 4: {
      // A little candy bag: crimped top, a round window with pink cotton, a bow at the neck.
      auto bag = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 34, 30);
        // Eight points at steps of 11.5 fill the 92 between x 34 and 126, going up to 20 and back
        // to 30 in turn.
        for (int i = 0; i < 8; ++i) cairo_line_to(k, 34 + (i + 0.5) * 11.5, i % 2 ? 30 : 20);
        cairo_line_to(k, 126, 30);
        cairo_curve_to(k, 136, 80, 120, 112, 90, 128);
        cairo_line_to(k, 70, 128);
        cairo_curve_to(k, 40, 112, 24, 80, 34, 30);
        cairo_close_path(k);
      };
      Body(cr, bag, Hex(0x7FD3FF), 6, [cr](const Box& b) { pattern::Dots(cr, b, WithAlpha(pal::white, 0.85), 20, 4); });
      Body(cr, [](cairo_t* k) { path::Circle(k, 80, 70, 28); }, Hex(0xFFC2DF), 5);
      Gloss(cr, 70, 60, 10, 6, -0.6, 0.9);
      for (int side : {-1, 1}) {
        Body(cr, [=](cairo_t* k) { path::Ellipse(k, 80 + side * 16, 132, 15, 10, side * 0.3); }, Hex(0xFF5FA2), 5);
      }
      Body(cr, [](cairo_t* k) { path::Circle(k, 80, 132, 8); }, Hex(0xE8307A), 4);
      break;
    }
    case 5:
      cairo_save(cr);
      // The bow is written around (128, 92); this moves that point to (80, 80), the middle of the
      // 160 square.
      cairo_translate(cr, -48, -12);
      cairo_scale(cr, 1.0, 1.0);
      for (int side : {-1, 1}) {
        Body(cr, [=](cairo_t* k) {
          cairo_new_sub_path(k);
          cairo_move_to(k, 128, 92);
          cairo_curve_to(k, 128 + side * 16, 40, 128 + side * 76, 44, 128 + side * 70, 92);
          cairo_curve_to(k, 128 + side * 76, 136, 128 + side * 20, 130, 128, 92);
          cairo_close_path(k);
        }, Hex(0xFF4D8D), 6);
      }
      Body(cr, [](cairo_t* k) { path::RoundedRect(k, 112, 74, 32, 38, 12); }, Hex(0xE8307A), 6);
      cairo_restore(cr);
      break;
    case 6: {
      const Color fur = Hex(0xD49A66);
      // The ears go first so that the head covers their lower parts.
      for (int side : {-1, 1}) Body(cr, [=](cairo_t* k) { path::Circle(k, 80 + side * 40, 40, 20); }, fur, 6);
      Body(cr, [](cairo_t* k) { path::Circle(k, 80, 84, 56); }, fur, 6);
      Fill(cr, [](cairo_t* k) { path::Ellipse(k, 80, 104, 24, 18); }, Hex(0xFFE3C4));
      Fill(cr, [](cairo_t* k) { path::Ellipse(k, 80, 96, 9, 7); }, Hex(0x5A2E66));
      for (int side : {-1, 1}) Fill(cr, [=](cairo_t* k) { path::Circle(k, 80 + side * 22, 76, 6); }, Hex(0x5A2E66));
      break;
    }
    default:
      Body(cr, [](cairo_t* k) { path::RoundedRect(k, 20, 28, 120, 104, 16); }, Hex(0xFFF6E5), 7, [cr](const Box&) {
        Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 20, 28, 120, 104); }, Hex(0xA8E4FF));
        Fill(cr, [](cairo_t* k) { path::Circle(k, 108, 56, 14); }, Hex(0xFFE14D));
        // The hills start and end at y 140, below the card's lower edge at 132, so their base line
        // isn't part of the picture.
        Fill(cr, [](cairo_t* k) { cairo_move_to(k, 10, 140); cairo_line_to(k, 62, 76); cairo_line_to(k, 100, 120); cairo_line_to(k, 118, 100); cairo_line_to(k, 150, 140); cairo_close_path(k); },
             Hex(0x7FD88A));
      });
      // Added after the body, so this inner white border lies on top of the scene.
      Stroke(cr, [](cairo_t* k) { path::RoundedRect(k, 28, 36, 104, 88, 10); }, WithAlpha(pal::white, 0.9), 6);
      break;
  }
}

void ItemSlot(cairo_t* cr, Rng&) {
  BodyStyle st;
  st.fill = Hex(0xFFF8FC);
  st.outline = Hex(0xF2A6CC);
  st.line = 6;
  st.gloss = false;
  st.shade = 0.15;
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 8, 8, 134, 134, 30); }, st);
  cairo_save(cr);
  cairo_new_path(cr);
  path::RoundedRect(cr, 8, 8, 134, 134, 30);
  cairo_clip(cr);
  // The same rounded square serves as body, clip and shading. Its size and radius have to be
  // changed in all three places, or the shading no longer follows the slot's edge.
  Crescent(cr, [](cairo_t* k) { path::RoundedRect(k, 8, 8, 134, 134, 30); }, 6, 8, WithAlpha(Hex(0xD9A6C6), 0.35), 5);
  cairo_restore(cr);
}

void Bar(cairo_t* cr, double w, double h, bool top) {
  // A soft candy band; the edge towards the screen's middle is scalloped.
  auto band = [=](cairo_t* k) {
    cairo_new_sub_path(k);
    const int n = 12;
    // The control points lie 30 beyond the edge, but such a curve only reaches three quarters of
    // that. The top bar, 200 high, has its edge at 164 and bulges to 186.5, which leaves room for
    // the outline.
    const double step = w / n, edge = top ? h - 36 : 36, bulge = top ? 30 : -30;
    // The band's far side and both ends lie 10 outside the picture, so the outline shows only
    // along the scallops.
    double far = top ? -10 : h + 10;
    cairo_move_to(k, -10, far);
    cairo_line_to(k, w + 10, far);
    cairo_line_to(k, w + 10, edge);
    // Runs from right to left because the path has just come down the right end. With a width of
    // 1080 each scallop is 90 wide.
    for (int i = n; i > 0; --i) {
      double x1 = i * step, x0 = (i - 1) * step;
      cairo_curve_to(k, x1 - step * 0.1, edge + bulge, x0 + step * 0.1, edge + bulge, x0, edge);
    }
    cairo_line_to(k, -10, edge);
    cairo_close_path(k);
  };
  BodyStyle st;
  st.fill = top ? Hex(0xFFC2DF) : Hex(0xD9CCFF);
  st.line = 8;
  st.gloss = false;
  st.drop = true;
  Body(cr, band, st, [cr, w, h, top](const Box&) {
    // The stripes use the full picture size instead of the box passed in, which also counts the
    // parts outside the picture.
    pattern::Stripes(cr, Box{0, 0, w, h}, WithAlpha(pal::white, 0.35), 36, 36, 0.7);
    (void)top;
  });
}

}  // namespace

// Registers the sprites with name, group, size and drawing function. The sizes given here are
// repeated inside several of the drawing calls, and the two have to agree.
void AddButtons(SpriteList& list) {
  struct Round {
    const char* name;
    int size;
    Color color;
    // A plain function pointer, so the lambdas in the table can't capture anything; that is why
    // the arrows pass their direction as a constant.
    void (*glyph)(cairo_t*, Color);
  };
  static const Round rounds[] = {
      {"btn_home", 200, Hex(0x7FC8FF), HomeGlyph},
      {"btn_back", 200, Hex(0xFFB38A), BackGlyph},
      {"btn_next", 200, Hex(0x6FE0A8), [](cairo_t* cr, Color o) { ArrowGlyph(cr, o, 1); }},
      {"btn_replay", 200, Hex(0xB79CFF), ReplayGlyph},
      {"btn_play", 420, Hex(0xFF5FA2), PlayGlyph},
      {"btn_sound", 200, Hex(0xFFD84D), SpeakerGlyph},
      {"btn_music", 200, Hex(0xFF8FC7), NoteGlyph},
      {"btn_close", 200, Hex(0xFF6F7F), CloseGlyph},
      {"btn_arrow_left", 200, Hex(0x9FB8FF), [](cairo_t* cr, Color o) { ChevronGlyph(cr, o, -1); }},
      {"btn_arrow_right", 200, Hex(0x9FB8FF), [](cairo_t* cr, Color o) { ChevronGlyph(cr, o, 1); }},
  };
  for (const Round& r : rounds) {
    // The drawing function keeps its own copy of the row rather than a reference to the loop
    // variable.
    Round copy = r;
    list.Add(r.name, "buttons", r.size, r.size, [copy](cairo_t* cr, Rng&) { RoundButton(cr, copy.size, copy.color, copy.glyph); });
  }
  list.Add("btn_ok", "buttons", 420, 180, [](cairo_t* cr, Rng&) {
    const Color c = Hex(0x6FE0A8);
    ButtonBase(cr, 420, 180, c);
    cairo_save(cr);
    // Shrunk to 0.8, the glyph's 200-unit square is 160 wide, so starting at 210 - 80 = 130
    // centres it on the 420 button. RoundButton isn't used because it only makes square ones.
    cairo_translate(cr, 210 - 80, 6);
    cairo_scale(cr, 0.8, 0.8);
    CheckGlyph(cr, Darker(c, 0.5));
    cairo_restore(cr);
  });
  list.Add("btn_tap_to_eat", "buttons", 520, 200, TapToEat);
  list.Add("mark_off", "marks", 200, 200, MarkOff);
  list.Add("btn_group_on", "group_buttons", 200, 200, [](cairo_t* cr, Rng&) { GroupButton(cr, true); });
  list.Add("btn_group_off", "group_buttons", 200, 200, [](cairo_t* cr, Rng&) { GroupButton(cr, false); });
  // Number 7 has no case of its own in GroupIcon and takes the default one.
  for (int g = 1; g <= 7; ++g) {
    list.Add("group_icon_" + std::to_string(g), "group_icons", 160, 160, [g](cairo_t* cr, Rng& rng) { GroupIcon(cr, rng, g); });
  }
  list.Add("item_slot", "ui", 150, 150, ItemSlot);
  list.Add("topbar", "bars", 1080, 200, [](cairo_t* cr, Rng&) { Bar(cr, 1080, 200, true); });
  list.Add("bottombar", "bars", 1080, 260, [](cairo_t* cr, Rng&) { Bar(cr, 1080, 260, false); });
}

}  // namespace art
