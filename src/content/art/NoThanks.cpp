// The rate prompt's "no thanks": a quiet pill with its words, so a parent never takes it for
// the red round close button.
#include "content/art/Families.h"
#include "content/art/Paint.h"

namespace art {

namespace {

constexpr int kWidth = 460, kHeight = 150;

void NoThanksPill(cairo_t* cr, Rng&) {
  const double pad = 10, w = kWidth - 2 * pad, h = kHeight - 2 * pad - 8, r = h / 2;
  auto pill = [=](cairo_t* k) { path::RoundedRect(k, pad, pad, w, h, r); };
  auto base = [=](cairo_t* k) { path::RoundedRect(k, pad, pad + 8, w, h, r); };
  const Color fill = Hex(0xEFE8FA), edge = Hex(0xB7A6D6);
  // A shallow press edge under a flat, calm face: soft, and nothing like a candy button.
  SoftShadow(cr, base, 2, 4, 6, 0.18);
  Fill(cr, base, Darker(fill, 0.12));
  BodyStyle st;
  st.fill = fill;
  st.outline = edge;
  st.line = 6;
  st.shade = 0.12;
  st.light = 0.3;
  st.gloss = false;
  st.drop = false;
  Body(cr, pill, st);
  Lettering(cr, "No thanks", kWidth / 2.0, pad + h / 2 + 2, 58, pal::plum, {}, 0);
}

}  // namespace

void AddNoThanks(SpriteList& list) { list.Add("btn_no_thanks", "buttons", kWidth, kHeight, NoThanksPill); }

}  // namespace art
