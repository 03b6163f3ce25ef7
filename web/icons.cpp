// sugarcloud_icons LOGO.png OUT_DIR: the page's icons, the logo cloud on the game's pastel sky.
// "icon-N" has rounded corners and a margin; "maskable-N" fills the square and keeps the logo in
// the middle 80% that every launcher's mask leaves; icon-180 is the one iOS rounds itself.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Fills whatever path the caller has left on cr and uses it up, so the shape must be built first.
// The gradient spans 0 to size in the coordinates in force now, so this runs before the logo's
// translate and scale.
void Sky(cairo_t* cr, double size) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, size);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0xB8 / 255.0, 0xC6 / 255.0, 0xF2 / 255.0);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0xFF / 255.0, 0xD6 / 255.0, 0xEA / 255.0);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only ours.
  cairo_pattern_destroy(sky);
}

// logoWidth is the logo's share of the full canvas width, margin included. The logo surface is
// only borrowed, and main reuses it for the next icon.
bool Write(cairo_surface_t* logo, const std::string& path, int size, bool rounded, double logoWidth) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  const double n = size;
  if (rounded) {
    // At size 192 the margin is 7.68 and the radius 42.24. Cairo joins each arc to the last with a
    // straight edge, and closing the path adds the top one.
    const double m = n * 0.04, r = n * 0.22, a = m, b = n - m;
    cairo_new_sub_path(cr);
    cairo_arc(cr, b - r, a + r, r, -M_PI / 2, 0);
    cairo_arc(cr, b - r, b - r, r, 0, M_PI / 2);
    cairo_arc(cr, a + r, b - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, a + r, a + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
  } else {
    cairo_rectangle(cr, 0, 0, n, n);
  }
  Sky(cr, n);
  const double lw = cairo_image_surface_get_width(logo), lh = cairo_image_surface_get_height(logo);
  // Only the width is fitted; the height follows in proportion. At 512 and 0.74 the logo is 378.88
  // pixels wide.
  const double scale = n * logoWidth / lw;
  // Translating before scaling keeps the centring offsets in canvas pixels.
  cairo_translate(cr, (n - lw * scale) / 2, (n - lh * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, logo, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "sugarcloud_icons: can't write %s\n", path.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sugarcloud_icons LOGO.png OUT_DIR\n");
    return 2;
  }
  cairo_surface_t* logo = cairo_image_surface_create_from_png(argv[1]);
  if (cairo_surface_status(logo) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "sugarcloud_icons: can't read %s: %s\n", argv[1], cairo_status_to_string(cairo_surface_status(logo)));
    return 1;
  }
  const std::string out = argv[2];
  bool ok = true;
  for (int size : {192, 512}) {
    // Write stands left of && so that one failure doesn't skip the remaining icons.
    ok = Write(logo, out + "/icon-" + std::to_string(size) + ".png", size, true, 0.86) && ok;
    ok = Write(logo, out + "/maskable-" + std::to_string(size) + ".png", size, false, 0.74) && ok;
  }
  ok = Write(logo, out + "/icon-180.png", 180, false, 0.84) && ok;
  cairo_surface_destroy(logo);
  return ok ? 0 : 1;
}
