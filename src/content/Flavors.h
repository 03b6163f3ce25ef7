#pragma once
// The twelve flavours, shared by the game (particles, cotton tint) and the art generator (jars).
// Index 0 is flavour 1. Flavour 4 is the magic one: its colour is only a fallback, it is never tinted.

namespace content {

struct Rgb8 {
  unsigned char r, g, b;
};

struct FlavorInfo {
  const char* name;
  /// The flavour's colour in the game: the cotton is tinted with it (multiplied onto white
  /// sprites) and its sparkles take it. A light pastel, since spun sugar is airy and pale.
  unsigned char r, g, b;
  /// The jar's cream: deeper, so the twelve jars tell apart at a glance.
  Rgb8 cream;
};

inline constexpr FlavorInfo kFlavors[12] = {
    {"strawberry", 255, 160, 196, {255, 72, 120}},  //
    {"blueberry", 150, 186, 255, {72, 118, 255}},   //
    {"lemon", 252, 240, 130, {255, 226, 40}},       //
    {"magic", 226, 214, 255, {200, 176, 255}},      // light lavender
    {"mint", 150, 236, 204, {44, 214, 150}},        //
    {"orange", 255, 186, 130, {255, 146, 36}},      //
    {"grape", 200, 166, 255, {158, 78, 230}},       //
    {"apple", 200, 240, 146, {140, 222, 50}},       //
    {"cherry", 255, 140, 158, {214, 18, 56}},       //
    {"banana", 255, 220, 160, {250, 204, 100}},     //
    {"chocolate", 222, 192, 172, {150, 86, 50}},    //
    {"bubblegum", 248, 160, 236, {255, 108, 206}},  //
};

/// The magic wisp's colour-cycle value (each channel 0..255) as a light pastel of the same hue,
/// so the cycle shimmers softly and never turns the cotton dark.
inline constexpr Rgb8 MagicShimmer(int r, int g, int b) {
  const int hi = r > g ? (r > b ? r : b) : (g > b ? g : b);
  auto lift = [hi](int c) {
    const int full = hi > 0 ? (c < 0 ? 0 : c) * 255 / hi : 255;  // the hue at full brightness
    return static_cast<unsigned char>(255 - (255 - full) * 2 / 5);
  };
  return {lift(r), lift(g), lift(b)};
}

}  // namespace content
