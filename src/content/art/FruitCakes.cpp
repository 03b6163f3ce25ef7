// Fruit and cake stickers.
#include <string>

#include "content/art/Families.h"
#include "content/art/Icons.h"

namespace art {

// The table position fixes the name: icons[0] becomes fruitcake_1 and icons[15] fruitcake_16, so
// reordering entries changes which picture a name shows.
void AddFruitCakes(SpriteList& list) {
  static const Icon icons[16] = {Icon::Strawberry, Icon::Cherry,  Icon::Cupcake,    Icon::Donut,
                                 Icon::Lollipop,   Icon::CakeSlice, Icon::Macaron,  Icon::IceCream,
                                 Icon::Cookie,     Icon::Candy,   Icon::Watermelon, Icon::Pudding,
                                 Icon::Pineapple,  Icon::Kiwi,    Icon::BirthdayCake, Icon::RedApple};
  for (int i = 0; i < 16; ++i) {
    Icon icon = icons[i];
    // The icon is captured by value, independent of the loop. Size 212 centred on 256 leaves 22
    // units per side.
    list.Add("fruitcake_" + std::to_string(i + 1), "fruitcakes", 256, 256,
             [icon](cairo_t* cr, Rng&) { DrawIcon(cr, icon, 128, 128, 212); });
  }
}

}  // namespace art
