// The "no video now" picture: the video's screen, and on it a cloud fast asleep. A child who
// can't read the dialog still sees that the cartoon is sleeping, not broken.
#include "content/art/Families.h"
#include "content/art/Paint.h"

namespace art {

namespace {

constexpr int kSize = 360;

void SleepingScreen(cairo_t* cr, Rng&) {
  // The screen on its little stand.
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 150, 290, 60, 40, 12); }, pal::lavender, 6);
  Body(cr, [](cairo_t* k) { path::RoundedRect(k, 105, 316, 150, 30, 15); }, Darker(pal::lavender, 0.1), 6);
  const auto frame = [](cairo_t* k) { path::RoundedRect(k, 20, 50, 320, 250, 46); };
  SoftShadow(cr, frame, 4, 8, 10, 0.2);
  Body(cr, frame, pal::lavender, 8);
  // The night on the screen: calm navy with a moon and two stars.
  const auto glass = [](cairo_t* k) { path::RoundedRect(k, 46, 76, 268, 198, 30); };
  Fill(cr, glass, Hex(0x3B5A94));
  cairo_save(cr);
  cairo_new_path(cr);
  glass(cr);
  cairo_clip(cr);
  Crescent(cr, glass, 6, 8, WithAlpha(pal::navy, 0.5), 10);
  Gloss(cr, 110, 100, 70, 22, -0.2, 0.18);
  cairo_restore(cr);
  Stroke(cr, glass, Darker(pal::lavender, 0.35), 6);
  Body(cr, [](cairo_t* k) { path::Circle(k, 270, 112, 18); }, pal::lemon, 4);
  Fill(cr, [](cairo_t* k) { path::Circle(k, 279, 105, 15); }, Hex(0x3B5A94));
  Twinkle(cr, 82, 108, 9, pal::lemon);
  Twinkle(cr, 222, 96, 7, pal::white);

  // The cloud, asleep: closed eyes, rosy cheeks, a small smile.
  BodyStyle cloud;
  cloud.fill = pal::white;
  cloud.outline = Hex(0x9CB7E6);
  cloud.line = 7;
  cloud.shade = 0.15;
  Body(cr, [](cairo_t* k) { path::Cloud(k, 82, 150, 180, 106); }, cloud);
  const Color face = pal::navy;
  for (double ex : {140.0, 200.0})
    Stroke(cr, [=](cairo_t* k) {
      cairo_new_sub_path(k);
      cairo_arc(k, ex, 200, 13, 0.25, 2.9);
    }, face, 6);
  Fill(cr, [](cairo_t* k) { path::Circle(k, 122, 222, 11); }, WithAlpha(pal::pink, 0.7));
  Fill(cr, [](cairo_t* k) { path::Circle(k, 218, 222, 11); }, WithAlpha(pal::pink, 0.7));
  Stroke(cr, [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_arc(k, 170, 222, 10, 0.4, 2.7);
  }, face, 5);
  // Zzz rising from it.
  Lettering(cr, "z", 262, 170, 38, pal::white, pal::navy, 4);
  Lettering(cr, "z", 288, 140, 30, pal::white, pal::navy, 3);
  Lettering(cr, "z", 306, 116, 22, pal::white, pal::navy, 3);
}

}  // namespace

void AddNoVideo(SpriteList& list) { list.Add("video_sleeping", "gate_picture", kSize, kSize, SleepingScreen); }

}  // namespace art
