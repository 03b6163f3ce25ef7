/*
 * Declares painters that repeat one motif over a box in the caller's colour. Sizes, gaps and
 * amplitudes are in the context's current units, so a scale set beforehand scales the motif too,
 * and pearls, sticks and stage pieces layer them for detail.
 */
#pragma once
// Repeating decorations painted across a box (usually inside a clip set by Body).
#include "content/art/Color.h"
#include "content/art/Paths.h"

namespace art::pattern {
void Dots(cairo_t* cr, const Box& b, Color c, double spacing, double radius);
void Stripes(cairo_t* cr, const Box& b, Color c, double width, double gap, double angle);
void Checks(cairo_t* cr, const Box& b, Color c, double cell);
void Stars(cairo_t* cr, const Box& b, Color c, double spacing, double size);
void Hearts(cairo_t* cr, const Box& b, Color c, double spacing, double size);
void Waves(cairo_t* cr, const Box& b, Color c, double spacing, double amplitude, double width);
void Zigzag(cairo_t* cr, const Box& b, Color c, double spacing, double amplitude, double width);
void Sparkles(cairo_t* cr, const Box& b, Color c, double spacing, double size);
}  // namespace art::pattern
