// Checks the generated sprites against what the scenes rely on: names, sizes, looks that differ,
// tintable near-white art, pale soft cotton in every flavour, the bite mask's bands and the jar
// layers lining up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Flavors.h"
#include "content_art/ArtImage.h"

namespace {

const std::string kArtDir = std::string(SUGARCLOUD_ASSET_DIR) + "/art";

struct Entry {
  std::string name;
  std::string family;
};

// The list is read from disk once, on the first call, and shared by the tests after that. A
// missing file gives an empty list, which ListsEveryNameTheScenesUse reports.
const std::vector<Entry>& Manifest() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> out;
    std::ifstream in(kArtDir + "/manifest.txt");
    for (std::string line; std::getline(in, line);) {
      std::istringstream ls(line);
      Entry e;
      std::string extra;
      // A blank line leaves both words empty but is still added, so HasOneWellFormedLinePerSprite
      // can fail on it.
      ls >> e.name >> e.family;
      if (ls >> extra) e.family += " " + extra;  // a malformed line shows up in the checks
      out.push_back(e);
    }
    return out;
  }();
  return entries;
}

// Loads a sprite the first time it is asked for and keeps it. Map entries do not move when others
// are added, so a test can hold references to two images at once. A failed load is recorded as a
// test failure and leaves a 0 x 0 image in the cache, so pixels must not be read from it.
const ArtImage& Image(const std::string& name) {
  static std::map<std::string, ArtImage> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    ArtImage img;
    std::string err = img.Load(kArtDir + "/" + name + ".png");
    EXPECT_EQ(err, "") << name;
    it = cache.emplace(name, std::move(img)).first;
  }
  return it->second;
}

// Numbering starts at 1, as in the sprite names: "bow_" with a count of 2 gives bow_1 and bow_2.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

// Sizes the scenes rely on. atLeast: the size is a minimum; 0 x 0: any size.
struct SizeRule {
  std::vector<std::string> names;
  int w, h;
  bool atLeast;
};

// The table is static because LoadAtTheirSizes keeps pointers to its rules. A name listed here is
// also required to be in the manifest, even where its size is left open with 0 x 0.
const std::vector<SizeRule>& SizeRules() {
  static const std::vector<SizeRule> rules = {
      {Numbered("shape_", 4), 640, 640, true},
      {Numbered("shape_magic_", 4), 640, 640, true},
      {Numbered("shape_icon_", 4), 256, 256, false},
      {Numbered("stick_", 12), 96, 640, false},
      {{"flavor_jar"}, 256, 320, false},
      {Numbered("flavor_cream_", 12), 256, 320, false},
      {Numbered("flavor_label_", 12), 256, 320, false},
      {Numbered("flavor_text_", 12), 256, 320, false},
      {Numbered("cotton_white_", 7), 384, 384, false},
      {Numbered("cotton_magic_", 7), 384, 384, false},
      {Numbered("pearl_", 16), 256, 256, false},
      {Numbered("fruitcake_", 16), 256, 256, false},
      {Numbered("heartflower_", 24), 256, 256, false},
      {Numbered("bag_", 16), 512, 768, false},
      {Numbered("bow_", 8), 256, 192, false},
      {Numbered("toy_", 16), 256, 256, false},
      {Numbered("background_", 16), 1080, 1920, false},
      {{"splash_bg", "home_bg", "gameplay_bg"}, 1080, 1920, false},
      {{"machine_body"}, 900, 700, false},
      {{"machine_bowl_back"}, 900, 400, false},
      {{"machine_bowl_front"}, 900, 300, false},
      {{"machine_switch_off", "machine_switch_on"}, 200, 200, false},
      {{"sugar"}, 256, 128, false},
      {{"lock"}, 128, 128, false},
      {{"btn_home", "btn_back", "btn_next", "btn_replay", "btn_sound", "btn_music", "btn_close", "btn_arrow_left",
        "btn_arrow_right", "btn_group_on", "btn_group_off", "mark_off"},
       160, 160, true},
      {{"btn_play"}, 420, 420, false},
      {{"btn_ok"}, 420, 180, false},
      {{"btn_tap_to_eat"}, 520, 200, false},
      {Numbered("group_icon_", 7), 0, 0, false},
      {{"item_slot"}, 150, 150, false},
      {{"topbar"}, 1080, 200, false},
      {{"bottombar"}, 1080, 260, false},
      {{"curtain_left", "curtain_right"}, 640, 1920, false},
      {{"curtain_top"}, 1080, 260, false},
      {{"popup_frame"}, 900, 1100, false},
      {{"popup_header"}, 800, 200, false},
      {{"star_on", "star_off"}, 0, 0, false},
      {{"day_tile", "day_tile_done"}, 240, 300, false},
      {{"coin"}, 128, 128, false},
      {{"bite_mask"}, 256, 256, false},
      {{"logo"}, 900, 500, false},
      {{"progress_frame", "progress_fill"}, 700, 80, false},
      {{"particle_sparkle", "particle_dot", "particle_star", "particle_heart"}, 64, 64, false},
      {{"vignette"}, 1080, 1920, false},
      {{"glow"}, 256, 256, false},
      {{"tool_box"}, 256, 256, false},
      {{"tool_handle", "tool_delete"}, 96, 96, false},
      {{"wrapping"}, 800, 1200, false},
      {{"hand"}, 200, 200, false},
      {{"white"}, 8, 8, false},
  };
  return rules;
}

// Searching backwards from position 0 can only match at the very start, so the rest of the string
// is not scanned.
bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }

// Families drawn as items on a transparent canvas.
bool IsItem(const std::string& name) {
  // These are prefixes, so "popup_" covers both the frame and the header. Names that match none of
  // them, such as topbar, the curtains or vignette, skip the corner check. A new kind of item
  // needs its prefix added here to be checked.
  for (const char* p : {"shape_", "stick_", "flavor_", "cotton_", "pearl_", "fruitcake_", "heartflower_", "bag_", "bow_",
                        "toy_", "machine_", "sugar", "lock", "btn_", "mark_off", "group_icon_", "item_slot", "star_",
                        "day_tile", "coin", "logo", "particle_", "tool_", "hand", "popup_"}) {
    if (StartsWith(name, p)) return true;
  }
  return false;
}

// This goes one way only: each name in the size rules must be in the manifest, while the manifest
// may hold further names.
TEST(ArtManifest, ListsEveryNameTheScenesUse) {
  std::set<std::string> listed;
  for (const Entry& e : Manifest()) listed.insert(e.name);
  ASSERT_FALSE(listed.empty()) << "no manifest at " << kArtDir;
  for (const SizeRule& r : SizeRules()) {
    for (const std::string& n : r.names) EXPECT_TRUE(listed.count(n)) << n << " is missing from the manifest";
  }
}

TEST(ArtManifest, HasOneWellFormedLinePerSprite) {
  std::set<std::string> seen;
  for (const Entry& e : Manifest()) {
    EXPECT_FALSE(e.name.empty());
    EXPECT_FALSE(e.family.empty()) << e.name << " has no family";
    // Manifest joins further words to the family with a space, so a space here means the line had
    // three words or more.
    EXPECT_EQ(e.family.find(' '), std::string::npos) << e.name << ": more than two words on its line";
    EXPECT_TRUE(seen.insert(e.name).second) << e.name << " is listed twice";
    EXPECT_TRUE(std::filesystem::exists(kArtDir + "/" + e.name + ".png")) << e.name;
  }
}

TEST(ArtSprites, LoadAtTheirSizes) {
  // Turns the rules round, from a list of names per rule to one rule per name. If a name stood in
  // two rules, the later one would win.
  std::map<std::string, const SizeRule*> rules;
  for (const SizeRule& r : SizeRules()) {
    for (const std::string& n : r.names) rules[n] = &r;
  }
  for (const Entry& e : Manifest()) {
    const ArtImage& img = Image(e.name);
    ASSERT_GT(img.Width(), 0) << e.name;
    auto it = rules.find(e.name);
    // A sprite without a rule, or with an open size, only has to load.
    if (it == rules.end() || it->second->w == 0) continue;
    const SizeRule& r = *it->second;
    if (r.atLeast) {
      EXPECT_GE(img.Width(), r.w) << e.name;
      EXPECT_GE(img.Height(), r.h) << e.name;
    } else {
      EXPECT_EQ(img.Width(), r.w) << e.name;
      EXPECT_EQ(img.Height(), r.h) << e.name;
    }
  }
  // Both sprites fall under a minimum size only, so each could pass above with a different size.
  // They have to match each other as well.
  EXPECT_EQ(Image("mark_off").Width(), Image("btn_sound").Width());
  EXPECT_EQ(Image("mark_off").Height(), Image("btn_sound").Height());
}

TEST(ArtSprites, AreNotEmpty) {
  // Faint by design: mostly see-through, but still clearly there.
  const std::set<std::string> faint = {"wrapping", "vignette", "glow", "flavor_jar"};
  for (const Entry& e : Manifest()) {
    const ArtImage& img = Image(e.name);
    if (faint.count(e.name)) {
      // Faint art needs more than a tenth of its pixels above alpha 0.1. The rest needs fewer
      // pixels but stronger ones: on a 256 x 256 sprite, more than 983 of them above half alpha.
      EXPECT_GT(img.CoveredFraction(0.1), 0.1) << e.name;
    } else {
      EXPECT_GT(img.CoveredFraction(0.5), 0.015) << e.name << " is (nearly) empty";
    }
  }
}

TEST(ArtSprites, ItemsHaveTransparentCorners) {
  for (const Entry& e : Manifest()) {
    if (!IsItem(e.name)) continue;
    const ArtImage& img = Image(e.name);
    const int w = img.Width(), h = img.Height();
    // The samples lie one pixel in from each corner, so a 256 x 256 sprite is read at 1 and 254. A
    // drawing that runs to the edge of its canvas there fails.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{w - 2, 1}, std::pair{1, h - 2}, std::pair{w - 2, h - 2}}) {
      EXPECT_LT(img.At(x, y).a, 0.05) << e.name << " corner " << x << "," << y;
    }
  }
}

TEST(ArtSprites, FullScreenArtIsOpaque) {
  std::vector<std::string> names = Numbered("background_", 16);
  for (const char* n : {"splash_bg", "home_bg", "gameplay_bg", "bite_mask", "white"}) names.push_back(n);
  for (const std::string& n : names) {
    const ArtImage& img = Image(n);
    // With 8-bit alpha, 254 is 0.996 and falls below the threshold, so each pixel must be fully
    // 255. The exact comparison holds because a full count divided by itself is 1.
    EXPECT_DOUBLE_EQ(img.CoveredFraction(0.999), 1.0) << n << " has see-through pixels";
  }
}

// Mean difference per channel over the covered area. A copy scores 0, a slight recolouring about
// 0.02; two flavours' creams (one drawing, two colours) about 0.06, different drawings 0.1 or more.
constexpr double kMinDifference = 0.045;

TEST(ArtFamilies, ItemsOfAFamilyLookClearlyDifferent) {
  std::map<std::string, std::vector<std::string>> families;
  for (const Entry& e : Manifest()) families[e.family].push_back(e.name);
  for (const auto& [family, names] : families) {
    for (size_t i = 0; i < names.size(); ++i) {
      // Starting at i + 1 compares each pair once and no sprite with itself: a family of 16 makes
      // 120 pairs. Each image keeps its block averages, so the pixels are not summed again for
      // each pair.
      for (size_t j = i + 1; j < names.size(); ++j) {
        const ArtImage &a = Image(names[i]), &b = Image(names[j]);
        // Sprites of different sizes are not compared, though Difference could do it.
        if (a.Width() != b.Width() || a.Height() != b.Height()) continue;
        // Mirror pairs (the curtain halves, the left and right arrows) are meant to match.
        if (ArtImage::Difference(a, b, true) < 0.03) continue;
        EXPECT_GT(ArtImage::Difference(a, b), kMinDifference) << names[i] << " and " << names[j] << " look almost the same";
      }
    }
  }
}

TEST(ArtSprites, TintedArtIsNearWhite) {
  // Tinted at run time by multiplying with the flavour colour: colour here would spoil the tint.
  std::vector<std::string> names = Numbered("shape_", 4);
  for (const std::string& n : Numbered("cotton_white_", 7)) names.push_back(n);
  for (const char* n : {"sugar", "particle_sparkle", "particle_dot", "particle_star", "particle_heart", "glow"}) names.push_back(n);
  for (const std::string& n : names) {
    const ArtImage& img = Image(n);
    double darkest = 1, mostColour = 0, sum = 0;
    int count = 0;
    for (int y = 0; y < img.Height(); ++y) {
      for (int x = 0; x < img.Width(); ++x) {
        Rgba p = img.At(x, y);
        // Pixels under half alpha are left out. The others are judged by their straight colour, so
        // a soft edge does not look darker than it is.
        if (p.a < 0.5) continue;
        double lo = std::min({p.r, p.g, p.b}), hi = std::max({p.r, p.g, p.b});
        darkest = std::min(darkest, lo);
        mostColour = std::max(mostColour, hi - lo);
        sum += (p.r + p.g + p.b) / 3;
        ++count;
      }
    }
    // This has to stop the test before the average below divides by the count.
    ASSERT_GT(count, 0) << n;
    // The three limits catch different faults. A pixel of 1, 1, 0.85 is light enough, but its
    // spread of 0.15 is too much colour. An even grey of 0.7 has no colour and is not dark, yet a
    // sprite full of it fails the average.
    EXPECT_GT(darkest, 0.5) << n << " has dark pixels";
    EXPECT_LT(mostColour, 0.14) << n << " has coloured pixels";
    EXPECT_GT(sum / count, 0.85) << n << " is too grey on average";
  }
}

TEST(ArtSprites, MagicArtIsRainbow) {
  std::vector<std::string> names = Numbered("shape_magic_", 4);
  for (const std::string& n : Numbered("cotton_magic_", 7)) names.push_back(n);
  // Flavour 4 is the magic one, so its jar layers have to be rainbow-coloured too. In kFlavors,
  // which counts from 0, it is index 3.
  for (const char* n : {"flavor_cream_4", "flavor_label_4", "flavor_text_4"}) names.push_back(n);
  for (const std::string& n : names) {
    const ArtImage& img = Image(n);
    std::set<int> hues;  // twelve hue buckets
    // Every second pixel of every second row is enough to find the hues, at a quarter of the work.
    for (int y = 0; y < img.Height(); y += 2) {
      for (int x = 0; x < img.Width(); x += 2) {
        Rgba p = img.At(x, y);
        double hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
        // Greys and near-greys have no clear hue. Skipping them also keeps the divisions below
        // away from zero when all channels are equal.
        if (p.a < 0.5 || hi - lo < 0.2) continue;
        double h;
        if (hi == p.r) {
          // The hue runs from 0 to 6, with red at 0, green at 2 and blue at 4. Adding 6 before the
          // remainder keeps reds that lean to blue positive: 1, 0, 0.5 gives -0.5, which becomes
          // 5.5.
          h = std::fmod((p.g - p.b) / (hi - lo) + 6, 6);
        } else if (hi == p.g) {
          h = (p.b - p.r) / (hi - lo) + 2;
        } else {
          h = (p.r - p.g) / (hi - lo) + 4;
        }
        // Doubling gives buckets of 30 degrees: orange at 1, 0.5, 0 has hue 0.5 and lands in
        // bucket 1, and the 5.5 above in bucket 11.
        hues.insert(static_cast<int>(h * 2) % 12);
      }
    }
    // One plain colour with its shades fills a bucket or two, so six means the art spans much of
    // the colour circle.
    EXPECT_GE(hues.size(), 6u) << n << " is not rainbow-coloured";
  }
}

TEST(BiteMask, DarkBiteInsideAGreyRingOnWhite) {
  const ArtImage& m = Image("bite_mask");
  ASSERT_EQ(m.Width(), 256);
  // Walking out from the centre in any direction: dark, then grey, then white, never back.
  for (int k = 0; k < 16; ++k) {
    // Sixteen rays, 22.5 degrees apart.
    double a = k * M_PI / 8;
    // The stage is the furthest band reached so far: 0 dark, 1 grey, 2 white. It only grows, so a
    // later sample in a lower band shows up as a step back.
    int stage = 0, darkRun = 0, greyRun = 0;
    // Stopping short of 127 keeps each sample inside the 256-pixel picture.
    for (double r = 0; r < 127; r += 1) {
      int x = static_cast<int>(128 + std::cos(a) * r), y = static_cast<int>(128 + std::sin(a) * r);
      // Blue alone is enough to tell the bands apart, as dark, grey and white differ in each
      // channel.
      double b = m.At(x, y).b;
      int s = b < 0.3 ? 0 : (b <= 0.8 ? 1 : 2);
      EXPECT_GE(s, stage) << "ray " << k << " goes back inwards at r=" << r;
      stage = std::max(stage, s);
      // The steps are one pixel long, so these counts are roughly the width of each band in pixels
      // along the ray.
      darkRun += s == 0;
      greyRun += s == 1;
    }
    EXPECT_EQ(stage, 2) << "ray " << k << " never reaches white";
    EXPECT_GT(darkRun, 40) << "ray " << k;
    EXPECT_GT(greyRun, 8) << "ray " << k;
  }
  // The bite's rim is scalloped, not a plain circle: its radius varies around it.
  double minR = 1e9, maxR = 0;
  // These rays are 2 degrees apart and walk in half pixels, finer than above, so that narrow
  // scallops are not missed. Each stops at the first sample that is no longer dark.
  for (int k = 0; k < 180; ++k) {
    double a = k * M_PI / 90, r = 0;
    while (r < 127 && m.At(static_cast<int>(128 + std::cos(a) * r), static_cast<int>(128 + std::sin(a) * r)).b < 0.3) r += 0.5;
    minR = std::min(minR, r);
    maxR = std::max(maxR, r);
  }
  // On a plain circle the two radii would differ by little more than the rounding to whole pixels,
  // well under 6.
  EXPECT_GT(maxR - minR, 6) << "no tooth scallops";
}

// Boxes come from OpaqueBounds as left, top, right, bottom. A box is empty when nothing was opaque
// enough, and then the answer is false, so a blank layer fails. Slack is how far the inner box may
// stick out: with 2, a left edge of 8 still passes against 10.
bool Inside(const std::vector<int>& inner, const std::vector<int>& outer, int slack) {
  return inner.size() == 4 && outer.size() == 4 && inner[0] >= outer[0] - slack && inner[1] >= outer[1] - slack &&
         inner[2] <= outer[2] + slack && inner[3] <= outer[3] + slack;
}

TEST(FlavorJar, LayersStackInsideTheJar) {
  // The glass is faint, so its box is taken at a much lower alpha than the layers'. The size rules
  // give the jar and its layers the same 256 x 320 canvas, which is why their boxes can be
  // compared directly.
  const std::vector<int> jar = Image("flavor_jar").OpaqueBounds(0.05);
  ASSERT_EQ(jar.size(), 4u);
  for (int f = 1; f <= 12; ++f) {
    std::string n = std::to_string(f);
    const auto cream = Image("flavor_cream_" + n).OpaqueBounds(0.5);
    const auto label = Image("flavor_label_" + n).OpaqueBounds(0.5);
    const auto text = Image("flavor_text_" + n).OpaqueBounds(0.5);
    EXPECT_TRUE(Inside(cream, jar, 0)) << "cream " << f << " spills out of the jar";
    EXPECT_TRUE(Inside(label, jar, 0)) << "label " << f << " sticks out of the jar";
    EXPECT_TRUE(Inside(text, label, 0)) << "icon " << f << " sticks out of its label";
    // The cream sits in the lower part, under the lid.
    EXPECT_GT(cream[1], jar[1] + 60) << f;
  }
}

// The midpoint between the strongest and weakest channel, on the scale of the input. Byte colours
// must be divided by 255 by the caller: 255, 128, 128 gives 191.5, or about 0.75.
double Lightness(double r, double g, double b) { return (std::max({r, g, b}) + std::min({r, g, b})) / 2; }

TEST(Flavors, JarCreamsAreSaturatedAndDistinct) {
  std::set<std::string> names;
  for (int i = 0; i < 12; ++i) {
    const content::FlavorInfo& f = content::kFlavors[i];
    const content::Rgb8& c = f.cream;
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    // Magic has its own checks and skips the saturation limit. It is still compared with the
    // flavours after it, since the loop below does not leave it out.
    if (i == 3) {
      EXPECT_GT(lo, 150) << "magic is a light lavender";
      EXPECT_GT(c.b, c.g);
      continue;
    }
    EXPECT_GE(hi - lo, 100) << f.name << "'s jar is too pale to tell from the others";
    for (int j = 0; j < i; ++j) {
      const content::Rgb8& d = content::kFlavors[j].cream;
      // Straight-line distance in byte units. Channels that each differ by 25 give 43 and fail,
      // while 30 each gives 52 and passes.
      double dist = std::sqrt((c.r - d.r) * (c.r - d.r) + (c.g - d.g) * (c.g - d.g) + (c.b - d.b) * (c.b - d.b));
      EXPECT_GT(dist, 45) << f.name << " and " << content::kFlavors[j].name << " jars are too alike";
    }
  }
}

// Spun sugar is pale: the tint multiplies white cotton, so it is the lightest the cotton gets.
TEST(Flavors, CottonTintsArePastelYetTellTheFlavoursApart) {
  for (int i = 0; i < 12; ++i) {
    if (i == 3) continue;  // magic is never tinted
    const content::FlavorInfo& f = content::kFlavors[i];
    const double l = Lightness(f.r, f.g, f.b) / 255;
    // A tint of 255, 180, 200 passes this and the next two checks: lightness 0.85, weakest channel
    // 180, spread 75. Lightness alone would also let through 255, 115, 255, which is far too
    // strong a colour.
    EXPECT_GE(l, 0.72) << f.name << " tints the cotton too deep";
    EXPECT_GE(std::min({f.r, f.g, f.b}), 120) << f.name << " is not mixed with enough white";
    EXPECT_GE(std::max({f.r, f.g, f.b}) - std::min({f.r, f.g, f.b}), 45) << f.name << " is too close to white";
    // Both sides are divided by 255, so the tint is compared with its own jar's cream on one
    // scale.
    EXPECT_GT(l, Lightness(f.cream.r, f.cream.g, f.cream.b) / 255) << f.name << ": the cotton is lighter than the jar";
    for (int j = 0; j < i; ++j) {
      if (j == 3) continue;
      const content::FlavorInfo& g = content::kFlavors[j];
      double d = std::sqrt((f.r - g.r) * (f.r - g.r) + (f.g - g.g) * (f.g - g.g) + (f.b - g.b) * (f.b - g.b));
      EXPECT_GT(d, 30) << f.name << " and " << g.name << " cotton look alike";
    }
  }
}

TEST(Flavors, CreamIsTheFlavourColour) {
  for (int f = 1; f <= 12; ++f) {
    // The magic cream is a rainbow, so its average would say nothing about one flavour colour.
    if (f == 4) continue;
    const ArtImage& img = Image("flavor_cream_" + std::to_string(f));
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = 0; y < img.Height(); ++y) {
      for (int x = 0; x < img.Width(); ++x) {
        Rgba p = img.At(x, y);
        // Only nearly solid pixels count, which keeps the soft edge out of the average.
        if (p.a < 0.9) continue;
        r += p.r, g += p.g, b += p.b, ++n;
      }
    }
    ASSERT_GT(n, 0);
    const content::Rgb8& c = content::kFlavors[f - 1].cream;
    // The sprite average is in 0..1 and the flavour colour in 0..255, so the average is scaled up
    // first.
    double dr = r / n * 255 - c.r, dg = g / n * 255 - c.g, db = b / n * 255 - c.b;
    // The limit leaves room for light and shade in the drawing: an average off by 40 in each
    // channel is 69 away and passes, one off by 41 fails.
    EXPECT_LT(std::sqrt(dr * dr + dg * dg + db * db), 70) << content::kFlavors[f - 1].name;
  }
}

TEST(Flavors, MagicShimmerStaysLightThroughTheWholeCycle) {
  // The wisp's colour cycle sweeps each channel between 5 and 255, so any mix can come up.
  double darkest = 1;
  // Steps of 5 give 52 values per channel, so about 140,000 mixes are tried.
  for (int r = 0; r <= 255; r += 5)
    for (int g = 0; g <= 255; g += 5)
      for (int b = 0; b <= 255; b += 5) {
        content::Rgb8 c = content::MagicShimmer(r, g, b);
        darkest = std::min(darkest, Lightness(c.r, c.g, c.b) / 255);
        // Stopping at the first bad mix avoids thousands of failure lines.
        ASSERT_GE(std::min({c.r, c.g, c.b}), 140) << r << "," << g << "," << b;
      }
  EXPECT_GE(darkest, 0.75);
  // It keeps the hue, so the shimmer still runs through the colours.
  struct Case {
    int r, g, b;
    int strongest;  // 0 red, 1 green, 2 blue
  } cases[] = {{250, 10, 10, 0}, {10, 250, 130, 1}, {130, 10, 250, 2}, {5, 5, 40, 2}};
  // The last case is a dim blue with a spread of only 35, yet it too must come out with a spread
  // of at least 60.
  for (const Case& k : cases) {
    content::Rgb8 c = content::MagicShimmer(k.r, k.g, k.b);
    const int ch[3] = {c.r, c.g, c.b};
    // The position of the largest channel is 0, 1 or 2, matching the numbering in the case. On a
    // tie the first one wins.
    EXPECT_EQ(std::max_element(ch, ch + 3) - ch, k.strongest) << k.r << "," << k.g << "," << k.b;
    EXPECT_LE(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 110) << "a pastel, not a full colour";
    EXPECT_GE(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 60) << "still a colour";
  }
}

// The cotton as the game shows it: a white sprite multiplied by the flavour's tint, or a magic one.
struct CottonLook {
  double meanLightness = 0;  ///< over the dense body
  double darkLightness = 0;  ///< the darkest twentieth of the body
  double rimLightness = 0;   ///< over the translucent fringe
  double fringe = 0;         ///< translucent pixels per dense one
};

// Multiplies each pixel by the tint and sorts it by alpha. The rim lies within the fringe: a pixel
// at 0.5 counts for both, one at 0.1 for the fringe only, and one at 0.95 for neither the body nor
// the fringe.
CottonLook Look(const ArtImage& img, double tr, double tg, double tb) {
  std::vector<double> body;
  double rim = 0;
  int rimCount = 0, fringe = 0;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      Rgba p = img.At(x, y);
      const double l = Lightness(p.r * tr, p.g * tg, p.b * tb);
      if (p.a >= 0.97) body.push_back(l);
      if (p.a > 0.05 && p.a < 0.9) ++fringe;
      if (p.a > 0.2 && p.a < 0.8) {
        rim += l;
        ++rimCount;
      }
    }
  }
  CottonLook look;
  // Without a body or a rim there is nothing to divide by. The zeros returned here fail the
  // paleness check in the caller.
  if (body.empty() || rimCount == 0) return look;
  std::sort(body.begin(), body.end());
  for (double l : body) look.meanLightness += l;
  look.meanLightness /= static_cast<double>(body.size());
  // The values are sorted from dark to light, so with 2000 body pixels this reads number 100. A
  // few stray dark pixels do not move it, but a dark patch does.
  look.darkLightness = body[body.size() / 20];
  look.rimLightness = rim / rimCount;
  look.fringe = static_cast<double>(fringe) / static_cast<double>(body.size());
  return look;
}

TEST(CottonArt, EveryFlavourAndShapeIsPalePastelAndLightestAtItsSoftRim) {
  for (int f = 1; f <= 12; ++f) {
    const content::FlavorInfo& info = content::kFlavors[f - 1];
    const bool magic = f == 4;
    // A tint of 1 leaves the magic sprites as drawn. The others get the byte tint scaled to 0..1.
    const double tr = magic ? 1 : info.r / 255.0, tg = magic ? 1 : info.g / 255.0, tb = magic ? 1 : info.b / 255.0;
    std::vector<std::string> sprites = Numbered(magic ? "shape_magic_" : "shape_", 4);
    // Three of the seven cotton sprites join the four shapes, making seven looks per flavour.
    for (int i : {3, 5, 7}) sprites.push_back((magic ? "cotton_magic_" : "cotton_white_") + std::to_string(i));
    for (const std::string& n : sprites) {
      const CottonLook look = Look(Image(n), tr, tg, tb);
      const std::string what = n + " in " + info.name;
      EXPECT_GE(look.meanLightness, 0.7) << what << " is not pale";
      EXPECT_GE(look.darkLightness, 0.6) << what << " has dark patches";
      // For 10,000 solid pixels this asks for at least 600 translucent ones.
      EXPECT_GE(look.fringe, 0.06) << what << " has a hard edge";
      // Magic keeps its colours to the edge; a flavour's cotton lightens towards it.
      if (!magic) {
        EXPECT_GT(look.rimLightness, look.meanLightness) << what << ": the rim is darker than the body";
      }
    }
  }
}

TEST(Bags, WindowLetsTheCandyShowThrough) {
  for (const std::string& n : Numbered("bag_", 16)) {
    const ArtImage& img = Image(n);
    // Bags are 512 x 768, so x = 256 is the middle column; this point lies in the window.
    const double window = img.At(256, 300).a;
    // Together the two limits allow 8-bit alpha values from 3 to 127.
    EXPECT_GT(window, 0.01) << n << ": the window should be faintly glazed";
    EXPECT_LT(window, 0.5) << n << ": the window should be see-through";
    // The tie at the neck is solid.
    EXPECT_GT(img.At(256, 640).a, 0.9) << n;
  }
}

TEST(Sticks, RunDownTheMiddleFromTheTop) {
  for (const std::string& n : Numbered("stick_", 12)) {
    const ArtImage& img = Image(n);
    // Sticks are 96 wide, so x = 48 is the middle. One gap anywhere from y = 30 to 570 fails, as
    // each sample must be solid.
    for (int y = 30; y < 580; y += 10) EXPECT_GT(img.At(48, y).a, 0.9) << n << " at y=" << y;
    auto b = img.OpaqueBounds(0.5);
    ASSERT_EQ(b.size(), 4u);
    // Index 1 is the top edge of the box, so the stick has to begin within the first 30 rows.
    EXPECT_LT(b[1], 30) << n << ": the top end is where the cotton sits";
  }
}

}  // namespace
