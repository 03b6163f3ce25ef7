// sugarcloud_gallery ASSET_DIR OUT.png [--family NAME,...] [--tile PIXELS] [--columns N]
// Lays every sprite of ASSET_DIR/manifest.txt on one sheet, grouped by family.
// sugarcloud_gallery ASSET_DIR OUT.png --stack NAME,NAME,...
// Draws the named sprites over each other at full size, to check layers that must line up;
// NAME@X:Y places one with its top-left corner at (X, Y).
// sugarcloud_gallery ASSET_DIR OUT.png --flavours [--tile PIXELS]
// Every flavour x shape as the making scene shows it: the cotton tinted with the flavour's
// colour on its stick over the scene's background, with the bowl's cotton and the wisp.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "content/Flavors.h"

namespace {

// One usable manifest line: the first word is the sprite's file name without ".png", the second
// the family it is grouped under.
struct Entry {
  std::string name;
  std::string family;
};

// Filled by Run and read-only afterwards. An empty `families` means no filter, so the whole
// manifest is shown. A non-empty `stack` is checked before `flavours`, so it wins when both are
// given.
struct Options {
  std::string dir, out;
  std::vector<std::string> families;
  std::vector<std::string> stack;
  bool flavours = false;
  int tile = 150;
  int columns = 10;
};

// Returns 2 so that callers can write `return Usage()`; exit code 1 is used for loading, writing
// and missing-sprite failures.
int Usage() {
  std::fprintf(stderr,
               "usage: sugarcloud_gallery ASSET_DIR OUT.png [--family NAME,...] [--tile PIXELS] [--columns N]\n"
               "       sugarcloud_gallery ASSET_DIR OUT.png --stack NAME[@X:Y],...\n"
               "       sugarcloud_gallery ASSET_DIR OUT.png --flavours [--tile PIXELS]\n");
  return 2;
}

// Accepts a value only if the whole string is a decimal number within [lo, hi]. "12px" stops at
// 'p' and is refused, as is an empty string, where `end` never moves. `out` is written only on
// success, so a default stays intact otherwise.
bool ParseInt(const char* s, int lo, int hi, int& out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (end == s || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

// Fills the rectangle with a two-tone board so that transparent parts of a sprite stay visible.
// The light colour is painted first, then the dark cells are gathered into one path and filled
// once.
void Checker(cairo_t* cr, double x, double y, double w, double h) {
  const double cell = 10;
  cairo_save(cr);
  // The clip trims the cells at the right and bottom edges, which stick out when w or h is not a
  // multiple of 10. The save/restore pair keeps it from affecting later drawing.
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.86, 0.86, 0.88);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.72, 0.72, 0.76);
  for (int j = 0; j * cell < h; ++j) {
    // Even rows start at cell 0 and odd rows at cell 1, and stepping by two gives the alternation:
    // 0, 2, 4 and then 1, 3, 5.
    for (int i = (j % 2); i * cell < w; i += 2) cairo_rectangle(cr, x + i * cell, y + j * cell, cell, cell);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// Draws text centred in a strip `maxWidth` wide that starts at x, with y as the baseline. It uses
// whatever source colour the caller has set.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size, double maxWidth) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  if (e.x_advance > maxWidth) {
    // Text that is too wide shrinks in proportion: at size 20 with an advance of 200 and a limit
    // of 100, the size becomes 10. It has to be measured again, because the centring below uses
    // the new advance.
    cairo_set_font_size(cr, size * maxWidth / e.x_advance);
    cairo_text_extents(cr, text.c_str(), &e);
  }
  cairo_move_to(cr, x + (maxWidth - e.x_advance) / 2, y);
  cairo_show_text(cr, text.c_str());
}

// Loads the layers first, because the sheet size depends on all of them, then paints them in the
// order given, so later names cover earlier ones. A layer that fails to load is reported and
// skipped; the rest are still drawn, but the exit code becomes 1.
int Stack(const Options& opt) {
  std::vector<cairo_surface_t*> layers;
  std::vector<std::pair<int, int>> offsets;
  int w = 0, h = 0, failed = 0;
  // Taken by value because the "@X:Y" suffix is cut off the name below.
  for (std::string name : opt.stack) {
    int ox = 0, oy = 0;
    if (size_t at = name.find('@'); at != std::string::npos) {
      if (std::sscanf(name.c_str() + at + 1, "%d:%d", &ox, &oy) != 2) {
        std::fprintf(stderr, "sugarcloud_gallery: bad offset in '%s' (want NAME@X:Y)\n", name.c_str());
        return 2;
      }
      name.resize(at);
    }
    std::string file = opt.dir + "/" + name + ".png";
    cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
    // Cairo returns an error surface rather than null when loading fails, so the status is what
    // must be tested, and the error surface is destroyed like any other.
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "sugarcloud_gallery: cannot load %s\n", file.c_str());
      cairo_surface_destroy(img);
      ++failed;
      continue;
    }
    // The sheet starts at (0, 0) and reaches the furthest right and bottom edges: a 100-wide layer
    // at X = 20 needs 120 pixels. Parts pushed to negative coordinates fall off the sheet.
    w = std::max(w, ox + cairo_image_surface_get_width(img));
    h = std::max(h, oy + cairo_image_surface_get_height(img));
    layers.push_back(img);
    // Pushed only together with its layer, so index i means the same sprite in both vectors even
    // after failed loads.
    offsets.emplace_back(ox, oy);
  }
  if (layers.empty()) return 1;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(sheet);
  Checker(cr, 0, 0, w, h);
  for (size_t i = 0; i < layers.size(); ++i) {
    cairo_set_source_surface(cr, layers[i], offsets[i].first, offsets[i].second);
    cairo_paint(cr);
    cairo_surface_destroy(layers[i]);
  }
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(sheet, opt.out.c_str());
  cairo_surface_destroy(sheet);
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "sugarcloud_gallery: cannot write %s: %s\n", opt.out.c_str(), cairo_status_to_string(st));
    return 1;
  }
  return failed > 0 ? 1 : 0;
}

// A copy of `img` multiplied by the colour, as the game's renderer tints a sprite.
cairo_surface_t* Tinted(cairo_surface_t* img, double r, double g, double b) {
  // The result is a new surface that the caller must destroy; `img` is left unchanged. The factors
  // must lie in 0..1, since a larger product could spill into the neighbouring channel's byte.
  const int w = cairo_image_surface_get_width(img), h = cairo_image_surface_get_height(img);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // Cairo requires a flush before pixels are read directly, and the mark_dirty call below after
  // they are written.
  cairo_surface_flush(img);
  const unsigned char* src = cairo_image_surface_get_data(img);
  unsigned char* dst = cairo_image_surface_get_data(out);
  const int ss = cairo_image_surface_get_stride(img), ds = cairo_image_surface_get_stride(out);
  const double k[3] = {b, g, r};  // ARGB32 words hold blue in the low byte, then green, red, alpha
  for (int y = 0; y < h; ++y) {
    // Rows are located by stride, which may exceed w * 4, and the two surfaces each use their own.
    const auto* s = reinterpret_cast<const uint32_t*>(src + y * ss);
    auto* d = reinterpret_cast<uint32_t*>(dst + y * ds);
    for (int x = 0; x < w; ++x) {
      // Alpha is copied as it is. The colours are premultiplied, so scaling them by at most 1
      // keeps each one no larger than alpha. For example, a channel of 200 with factor 0.5 becomes
      // 100.
      uint32_t p = s[x], q = p & 0xFF000000u;
      for (int c = 0; c < 3; ++c) {
        uint32_t v = (p >> (8 * c)) & 0xFF;
        q |= static_cast<uint32_t>(std::lround(v * k[c])) << (8 * c);
      }
      d[x] = q;
    }
  }
  cairo_surface_mark_dirty(out);
  return out;
}

// Draws `img` centred on (cx, cy), `size` wide (its aspect kept).
void Place(cairo_t* cr, cairo_surface_t* img, double cx, double cy, double size, double alpha = 1) {
  // One scale serves both axes. A 200x100 image at size 100 gets s = 0.5 and is drawn 100x50, with
  // its corner at (cx - 50, cy - 25).
  const double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
  const double s = size / iw;
  cairo_save(cr);
  cairo_translate(cr, cx - iw * s / 2, cy - ih * s / 2);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, img, 0, 0);
  // The filter belongs to the source pattern, so it must be set after cairo_set_source_surface,
  // which installs a new one.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

// Draws one row per flavour and one column per view. Sprites come through a cache that owns them
// until the end, while the tinted copies are destroyed right after use.
int FlavourSheet(const Options& opt) {
  std::map<std::string, cairo_surface_t*> cache;
  int missing = 0;
  // Returns a sprite owned by the cache, so callers must not destroy it, or null if it can't be
  // loaded. The null is cached too, so a missing file is reported and counted once however many
  // tiles ask for it.
  auto load = [&](const std::string& name) -> cairo_surface_t* {
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::string file = opt.dir + "/" + name + ".png";
    cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "sugarcloud_gallery: cannot load %s\n", file.c_str());
      cairo_surface_destroy(img);
      img = nullptr;
      ++missing;
    }
    cache[name] = img;
    return img;
  };

  const int tile = opt.tile, pad = 6, labelW = 150, headerH = 34;
  // The order matters: the first four columns load shape sprites 1 to 4 by index, and the last two
  // have branches of their own.
  const char* columns[] = {"cloud", "heart", "star", "bear", "bowl", "wisp"};
  const int cols = 6, rows = 12;
  const int width = labelW + cols * (tile + pad) + pad, height = headerH + rows * (tile + pad) + pad;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.97, 0.95, 0.98);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.42, 0.23, 0.48);
  for (int c = 0; c < cols; ++c) Label(cr, columns[c], labelW + c * (tile + pad), 24, 20, tile);

  cairo_surface_t* bg = load("gameplay_bg");
  cairo_surface_t* stick = load("stick_1");
  for (int f = 1; f <= rows; ++f) {
    // Rows count from 1 and the table from 0; the table needs at least `rows` entries.
    const content::FlavorInfo& info = content::kFlavors[f - 1];
    const bool magic = f == 4;
    // Row 4 uses its own "magic" sprites for shapes and puffs, so its factors are 1 and tinting
    // leaves their colours alone. Other rows turn 0..255 into 0..1.
    const double tr = magic ? 1 : info.r / 255.0, tg = magic ? 1 : info.g / 255.0, tb = magic ? 1 : info.b / 255.0;
    const double y = headerH + (f - 1) * (tile + pad);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
    Label(cr, std::to_string(f) + " " + info.name, pad, y + tile / 2.0 + 6, 18, labelW - 2 * pad);
    for (int c = 0; c < cols; ++c) {
      const double x = labelW + c * (tile + pad);
      cairo_save(cr);
      // Everything in the tile is clipped to it; the background paint below would otherwise cover
      // the whole sheet.
      cairo_rectangle(cr, x, y, tile, tile);
      cairo_clip(cr);
      if (bg) {  // a piece of the scene's wall, at the scale the cotton is shown
        cairo_save(cr);
        const double s = tile / 700.0;
        // Background point (190, 500) lands on the tile's corner, and 700 background units span
        // the tile, so x 190..890 and y 500..1200 are in view.
        cairo_translate(cr, x - 190 * s, y - 500 * s);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, bg, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
      }
      const double cx = x + tile / 2.0, cy = y + tile / 2.0;
      if (c < 4) {
        // The cotton (600 units) on its stick, as parked for decorating.
        const double u = tile / 700.0;
        // Drawn before the cotton so that the cotton covers the part of the stick it overlaps.
        if (stick) Place(cr, stick, cx, cy + 300 * u, 96 * u);
        if (cairo_surface_t* shape = load((magic ? "shape_magic_" : "shape_") + std::to_string(c + 1))) {
          cairo_surface_t* t = Tinted(shape, tr, tg, tb);
          Place(cr, t, cx, cy - 40 * u, 600 * u);
          cairo_surface_destroy(t);
        }
      } else if (c == 4) {
        // The machine's pile of puffs, with the soft glow the scene tints halfway to white.
        const double u = tile / 560.0;
        static const double kX[7] = {-150, 150, -80, 90, 0, -40, 40};
        for (int i = 0; i < 7; ++i) {
          cairo_surface_t* puff = load((magic ? "cotton_magic_" : "cotton_white_") + std::to_string(i + 1));
          if (!puff) continue;
          cairo_surface_t* t = Tinted(puff, tr, tg, tb);
          // Each puff is larger and higher than the one before: the width grows from 130 to 400
          // units, while the centre moves from 70 units below the middle to 2 above it.
          Place(cr, t, cx + kX[i] * u, cy + 110 * u - (40 + 12 * i) * u, (130 + 45 * i) * u);
          cairo_surface_destroy(t);
        }
        if (cairo_surface_t* glow = load("glow")) {
          // Averaging with 1 goes halfway to white: a factor of 0.4 becomes 0.7.
          cairo_surface_t* t = magic ? Tinted(glow, 1, 1, 1) : Tinted(glow, (1 + tr) / 2, (1 + tg) / 2, (1 + tb) / 2);
          Place(cr, t, cx, cy + 20 * u, 520 * u);
          cairo_surface_destroy(t);
        }
      } else if (cairo_surface_t* wisp = load("cotton_white_2")) {
        // The wisp gathering on the stick: white, or for magic three moments of its shimmer.
        if (!magic) {
          Place(cr, wisp, cx, cy, tile * 0.6, 0.9);
        } else {
          const int states[3][3] = {{250, 130, 10}, {10, 250, 130}, {130, 10, 250}};
          for (int k = 0; k < 3; ++k) {
            content::Rgb8 s = content::MagicShimmer(states[k][0], states[k][1], states[k][2]);
            cairo_surface_t* t = Tinted(wisp, s.r / 255.0, s.g / 255.0, s.b / 255.0);
            // The three wisps sit at 25%, 50% and 75% of the tile's width, with the middle one
            // raised and the outer two lowered.
            Place(cr, t, x + tile * (0.25 + 0.25 * k), cy + (k == 1 ? -tile * 0.18 : tile * 0.12), tile * 0.42, 0.9);
            cairo_surface_destroy(t);
          }
        }
      }
      cairo_restore(cr);
    }
  }
  for (auto& [name, img] : cache)
    if (img) cairo_surface_destroy(img);
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(sheet, opt.out.c_str());
  cairo_surface_destroy(sheet);
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "sugarcloud_gallery: cannot write %s: %s\n", opt.out.c_str(), cairo_status_to_string(st));
    return 1;
  }
  if (missing > 0) std::fprintf(stderr, "sugarcloud_gallery: %d sprite(s) missing\n", missing);
  return missing > 0 ? 1 : 0;
}

}  // namespace

int Run(int argc, char** argv);

// Run does the work so that its cairo objects can be released before the caches are reset. Cairo
// goes before fontconfig because its cached fonts may still refer to fontconfig data.
int main(int argc, char** argv) {
  int code = Run(argc, argv);
  // Frees cairo's and fontconfig's caches so leak checkers see a clean exit.
  cairo_debug_reset_static_data();
  FcFini();
  return code;
}

// Parses the arguments, hands over to Stack or FlavourSheet if asked, and otherwise builds the
// family sheet: read the manifest, lay out the blocks, then draw them once the height is known.
int Run(int argc, char** argv) {
  Options opt;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Options with a value match only if another argument follows. A trailing "--tile" therefore
    // falls through to the unknown-option branch.
    if (a == "--family" && i + 1 < argc) {
      std::stringstream ss(argv[++i]);
      for (std::string f; std::getline(ss, f, ',');) opt.families.push_back(f);
    } else if (a == "--stack" && i + 1 < argc) {
      std::stringstream ss(argv[++i]);
      for (std::string f; std::getline(ss, f, ',');) opt.stack.push_back(f);
    } else if (a == "--flavours") {
      opt.flavours = true;
    } else if (a == "--tile" && i + 1 < argc) {
      if (!ParseInt(argv[++i], 32, 2048, opt.tile)) return Usage();
    } else if (a == "--columns" && i + 1 < argc) {
      if (!ParseInt(argv[++i], 1, 100, opt.columns)) return Usage();
    } else if (a.rfind("--", 0) == 0) {
      std::fprintf(stderr, "sugarcloud_gallery: unknown option '%s'\n", a.c_str());
      return Usage();
    } else {
      positional.push_back(a);
    }
  }
  if (positional.size() != 2) return Usage();
  opt.dir = positional[0];
  opt.out = positional[1];

  if (!opt.stack.empty()) return Stack(opt);
  if (opt.flavours) return FlavourSheet(opt);

  std::ifstream in(opt.dir + "/manifest.txt");
  if (!in) {
    std::fprintf(stderr, "sugarcloud_gallery: cannot read %s/manifest.txt\n", opt.dir.c_str());
    return 1;
  }
  // The map sorts families by name, so `order` separately keeps the sequence in which they first
  // appear in the manifest.
  std::vector<std::string> order;
  std::map<std::string, std::vector<Entry>> byFamily;
  for (std::string line; std::getline(in, line);) {
    std::istringstream ls(line);
    Entry e;
    // Blank lines and lines with a single word are skipped, and words after the second are
    // ignored.
    if (!(ls >> e.name >> e.family)) continue;
    if (!opt.families.empty() && std::find(opt.families.begin(), opt.families.end(), e.family) == opt.families.end()) {
      continue;
    }
    // Must come before the operator[] below, which creates the key and would make every family
    // look already seen.
    if (!byFamily.count(e.family)) order.push_back(e.family);
    byFamily[e.family].push_back(e);
  }
  if (order.empty()) {
    std::fprintf(stderr, "sugarcloud_gallery: nothing to show\n");
    return 1;
  }

  // Families are blocks of tiles with a title; blocks flow left to right and wrap.
  const int pad = 8, labelH = std::max(14, opt.tile / 10), headerH = 30;
  // With the default tile of 150, the label strip is 15 high, a cell is 158x173 and the sheet is
  // 1588 wide.
  const int cellW = opt.tile + pad, cellH = opt.tile + labelH + pad;
  const int width = pad + opt.columns * cellW;
  struct Block {
    std::string family;
    int x, y, cols;
  };
  std::vector<Block> blocks;
  int x = pad, y = pad, rowH = 0;
  for (const std::string& f : order) {
    const int n = static_cast<int>(byFamily[f].size());
    // Each listed family has at least one sprite, so cols is never 0. Rows round up: 23 sprites in
    // 10 columns give (23 + 9) / 10 = 3.
    const int cols = std::min(n, opt.columns), rows = (n + cols - 1) / cols;
    const int bw = cols * cellW + pad, bh = headerH + rows * cellH + pad;
    // A full-width block starting at x = pad ends exactly at width + pad, so it still fits. The
    // second test keeps a block already at the left edge from wrapping again.
    if (x + bw > width + pad && x > pad) {
      x = pad;
      y += rowH;
      rowH = 0;
    }
    blocks.push_back({f, x, y, cols});
    x += bw;
    // The tallest block sets the row height, so the next row clears all of them.
    rowH = std::max(rowH, bh);
  }
  const int height = y + rowH + pad;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.97, 0.95, 0.98);
  cairo_paint(cr);

  int missing = 0;
  for (const Block& blk : blocks) {
    cairo_set_source_rgb(cr, 0.42, 0.23, 0.48);
    Label(cr, blk.family, blk.x, blk.y + 22, 20, std::min(400, blk.cols * cellW));
    const auto& entries = byFamily[blk.family];
    for (size_t i = 0; i < entries.size(); ++i) {
      double tx = blk.x + static_cast<double>(i % blk.cols) * cellW;
      double ty = blk.y + headerH + static_cast<double>(i / blk.cols) * cellH;
      Checker(cr, tx, ty, opt.tile, opt.tile);
      std::string file = opt.dir + "/" + entries[i].name + ".png";
      cairo_surface_t* img = cairo_image_surface_create_from_png(file.c_str());
      if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
        // The smaller ratio makes the whole sprite fit, and small sprites are enlarged. A 300x100
        // sprite in a 150 tile gets s = 0.5 and is drawn 150x50, centred with 50 pixels above and
        // below.
        double s = std::min(opt.tile / iw, opt.tile / ih);
        cairo_save(cr);
        cairo_translate(cr, tx + (opt.tile - iw * s) / 2, ty + (opt.tile - ih * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, img, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
      } else {
        // A missing sprite keeps its tile and label, marked with a red diagonal, so the others
        // don't shift.
        ++missing;
        cairo_set_source_rgb(cr, 0.9, 0.1, 0.2);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, tx, ty);
        cairo_line_to(cr, tx + opt.tile, ty + opt.tile);
        cairo_stroke(cr);
        std::fprintf(stderr, "sugarcloud_gallery: cannot load %s\n", file.c_str());
      }
      // Runs for both outcomes, since a failed load also returns a surface to release.
      cairo_surface_destroy(img);
      cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
      Label(cr, entries[i].name, tx, ty + opt.tile + labelH - 3, labelH * 0.8, opt.tile);
    }
  }
  cairo_destroy(cr);
  cairo_status_t st = cairo_surface_write_to_png(sheet, opt.out.c_str());
  cairo_surface_destroy(sheet);
  if (st != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "sugarcloud_gallery: cannot write %s: %s\n", opt.out.c_str(), cairo_status_to_string(st));
    return 1;
  }
  if (missing > 0) std::fprintf(stderr, "sugarcloud_gallery: %d sprite(s) missing\n", missing);
  // The sheet is written even when sprites are missing, but the exit code still reports it.
  return missing > 0 ? 1 : 0;
}
