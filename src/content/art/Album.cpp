// The home screen's shelf of the child's candies: the board they stand on and the little
// frame each picture sits in.
#include "content/art/Families.h"
#include "content/art/Paint.h"
#include "content/art/Patterns.h"

namespace art {

namespace {

constexpr int kShelfW = 1040, kShelfH = 70;
constexpr int kFrameW = 132, kFrameH = 176;

void Shelf(cairo_t* cr, Rng&) {
  // A candy-striped board with a darker front edge and two round brackets under it.
  const Color board = Hex(0xFFC2DF), edge = Hex(0xE0689F);
  for (double x : {150.0, kShelfW - 150.0})
    Body(cr, [=](cairo_t* k) { path::Circle(k, x, 46, 18); }, pal::lavender, 5);
  auto top = [](cairo_t* k) { path::RoundedRect(k, 10, 6, kShelfW - 20, 28, 14); };
  auto front = [](cairo_t* k) { path::RoundedRect(k, 10, 24, kShelfW - 20, 22, 10); };
  SoftShadow(cr, front, 0, 8, 8, 0.25);
  Body(cr, front, Darker(board, 0.1), 6, [cr](const Box& b) { pattern::Stripes(cr, b, WithAlpha(pal::white, 0.55), 18, 26, 0.6); });
  BodyStyle st;
  st.fill = board;
  st.outline = edge;
  st.line = 6;
  st.drop = false;
  Body(cr, top, st);
}

void Frame(cairo_t* cr, Rng&) {
  // A white picture card with a lemon rim; the picture covers its middle.
  auto card = [](cairo_t* k) { path::RoundedRect(k, 6, 6, kFrameW - 12, kFrameH - 12, 18); };
  SoftShadow(cr, card, 3, 5, 6, 0.25);
  BodyStyle st;
  st.fill = pal::white;
  st.outline = Darker(pal::lemon, 0.3);
  st.line = 6;
  st.gloss = false;
  st.drop = false;
  Body(cr, card, st);
  Stroke(cr, [](cairo_t* k) { path::RoundedRect(k, 14, 14, kFrameW - 28, kFrameH - 28, 12); }, pal::lemon, 4);
}

}  // namespace

void AddAlbum(SpriteList& list) {
  list.Add("album_shelf", "album_shelf", kShelfW, kShelfH, Shelf);
  list.Add("album_frame", "album_frame", kFrameW, kFrameH, Frame);
}

}  // namespace art
