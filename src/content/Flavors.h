#pragma once
// The twelve flavours, shared by the game (particles, cotton tint) and the art generator (jars).
// Index 0 is flavour 1. Flavour 4 is the magic one: its colour is only a fallback, it is never tinted.

namespace content {

struct FlavorInfo {
  const char* name;
  unsigned char r, g, b;
};

inline constexpr FlavorInfo kFlavors[12] = {
    {"strawberry", 255, 72, 120},  //
    {"blueberry", 72, 118, 255},   //
    {"lemon", 255, 226, 40},       //
    {"magic", 200, 176, 255},      // light lavender
    {"mint", 44, 214, 150},        //
    {"orange", 255, 146, 36},      //
    {"grape", 158, 78, 230},       //
    {"apple", 140, 222, 50},       //
    {"cherry", 214, 18, 56},       //
    {"banana", 250, 204, 100},     //
    {"chocolate", 150, 86, 50},    //
    {"bubblegum", 255, 108, 206},  //
};

}  // namespace content
