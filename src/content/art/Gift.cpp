// The daily gift opening: today's tile with its box open and glowing, and the lid that flies
// off it. Both are drawn on the day tile's canvas, so the lid sits exactly where the tile
// paints it.
#include <cmath>
#include <tuple>

#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

// The day tile's own colours and the gift's place on it (see the day tile in Stage.cpp).
const Color kTileFill = Hex(0xFFF0F7), kTileLine = Hex(0xE26A9A);
const Color kBox = Hex(0xB79CFF), kRibbon = Hex(0xFF5FA2);

void Lid(cairo_t* cr) {
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 46, 104, 148, 40, 12); }, Lighter(kBox, 0.1), 7);
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 108, 108, 24, 32); }, kRibbon);
  for (int side : {-1, 1}) {
    Body(cr, [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_move_to(k, 120, 104);
      cairo_curve_to(k, 120 + side * 10, 60, 120 + side * 56, 64, 120 + side * 44, 100);
      cairo_close_path(k);
    }, kRibbon, 6);
  }
}

void OpenTile(cairo_t* cr, Rng&) {
  BodyStyle st;
  st.fill = kTileFill;
  st.outline = kTileLine;
  st.line = 10;
  st.gloss = false;
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 14, 14, 212, 272, 40); }, st,
       [cr](const Box& b) { pattern::Dots(cr, b, WithAlpha(pal::white, 0.7), 40, 7); });
  // Light pours out of the open box.
  Glow(cr, 120, 110, 100, WithAlpha(Hex(0xFFF3A8), 0.9));
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 56, 130, 128, 104, 14); }, kBox, 7);
  // The box's open mouth: its inside, lit from within.
  Fill(cr, [](cairo_t* k) { path::RoundedRect(k, 64, 134, 112, 22, 9); }, Hex(0xFFF7C9));
  Fill(cr, [](cairo_t* k) { cairo_rectangle(k, 108, 156, 24, 78); }, kRibbon);
  for (auto [x, y, r] : {std::tuple{84.0, 70.0, 16.0}, {160.0, 58.0, 20.0}, {122.0, 36.0, 13.0}})
    Twinkle(cr, x, y, r, Hex(0xFFD84D));
}

void GiftLid(cairo_t* cr, Rng&) { Lid(cr); }

}  // namespace

void AddGift(SpriteList& list) {
  list.Add("day_tile_open", "gift", 240, 300, OpenTile);
  list.Add("gift_lid", "gift", 240, 300, GiftLid);
}

}  // namespace art
