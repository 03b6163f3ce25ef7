// The application icon for desktops: the logo's pink cloud, squared up, at the hicolor sizes.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/Families.h"
#include "content/art/Fluff.h"
#include "content/art/Paint.h"

namespace art {

namespace {

// Drawn on a 512-unit square and scaled; the small sizes drop what would only be noise.
void AppIcon(cairo_t* cr, int size) {
  // At least one whole pixel of outline, or a tiny icon melts into the panel behind it.
  const double outlinePx = std::max(1.0, std::round(size * 10.0 / 512));
  // The cloud with its rim and outline spans about 520 units; fit it inside a margin that
  // leaves room for the outline, which is relatively thick at the small sizes.
  const double margin = std::max(20.0, 2.5 * outlinePx * 512.0 / size);
  const double fit = (512 - 2 * margin) / 520;
  const double scale = size / 512.0 * fit;
  cairo_scale(cr, size / 512.0, size / 512.0);
  cairo_translate(cr, 256, 256);
  cairo_scale(cr, fit, fit);
  cairo_translate(cr, -256, -262);
  // One cloud for every size: the same puffs whatever the sprite is called.
  Rng rng = Rng::FromName("app_icon");

  const bool small = size <= 32;
  FluffStyle st;
  st.bump = 24;
  st.outlineWidth = outlinePx / scale;
  st.interior = size >= 64 ? 30 : 0;
  st.fibres = size >= 128 ? 0.4 : 0;
  st.light = Hex(0xFFFFFF);
  // Deeper pinks where there are only a few pixels to tell the cloud from a white panel.
  st.base = small ? Hex(0xFFC4E0) : Hex(0xFFE6F2);
  st.shade = small ? Hex(0xEE86BC) : Hex(0xF4A6CF);
  st.outline = small ? Hex(0xC8467E) : Hex(0xE26A9A);
  st.drop = size >= 48;
  Fluff(cr, {[](cairo_t* k) { path::Ellipse(k, 256, 318, 214, 112); },
             [](cairo_t* k) { path::Circle(k, 178, 236, 98); },
             [](cairo_t* k) { path::Circle(k, 326, 206, 118); },
             [](cairo_t* k) { path::Circle(k, 102, 322, 72); },
             [](cairo_t* k) { path::Circle(k, 412, 322, 74); }},
        st, rng);

  // The logo's first letter, from the size where it reads as a letter.
  if (size >= 48) {
    const double letter = 250;
    const double cx = 262, cy = 318;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.06);
    Lettering(cr, "S", 6, 10, letter, WithAlpha(pal::shadow, 0.25), {}, 0);
    Lettering(cr, "S", 0, 0, letter, pal::white, pal::plum, std::max(30.0, 3 * outlinePx / scale));
    Lettering(cr, "S", 0, 0, letter, Darker(Rainbow(0.0), 0.05), {}, 0);
    cairo_restore(cr);
  }
  if (size >= 64) {
    Twinkle(cr, 78, 150, 30);
    Twinkle(cr, 452, 136, 24);
  }
}

}  // namespace

void AddAppIcon(SpriteList& list) {
  for (int size : {16, 32, 48, 64, 128, 256, 512})
    list.Add("app_icon_" + std::to_string(size), "app_icon", size, size, [size](cairo_t* cr, Rng&) { AppIcon(cr, size); });
}

}  // namespace art
