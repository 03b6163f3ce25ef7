#pragma once
// Fruit and sweet pictures shared by the jar labels, the stickers and the menu icons.
#include <cairo.h>

namespace art {

enum class Icon {
  Strawberry, Blueberry, Lemon, MagicStar, MintLeaf, Orange, Grape, GreenApple, Cherry, Banana, Chocolate,
  Bubblegum, Cupcake, Donut, Lollipop, CakeSlice, Macaron, IceCream, Cookie, Candy, Watermelon, Pudding,
  Pineapple, Kiwi, BirthdayCake, RedApple,
};

/// Draws the icon centred on (cx, cy), fitting a size x size square.
void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size);

}  // namespace art
