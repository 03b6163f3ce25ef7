#include "content/art/Families.h"

namespace art {

// The decoration strip shows its items in 118x118 UI boxes, stretched to fill them; the canvas
// matches the screen's width, so on a 1080-wide screen a box is 118x118 pixels at any height.
// Pictures shown bigger elsewhere (the chosen background, bag and bow; a placed sticker or toy,
// which the child can enlarge) get a copy at that size so an open strip decodes no full picture.
constexpr int kStripIcon = 118;

bool AddThumbnails(SpriteList& list) {
  struct Group {
    const char* prefix;
    int count;
  };
  bool ok = true;
  for (const Group& g : {Group{"background_", 16}, Group{"bag_", 16}, Group{"bow_", 8}, Group{"pearl_", 16},
                         Group{"fruitcake_", 16}, Group{"heartflower_", 24}, Group{"toy_", 16}}) {
    const std::string family = std::string(g.prefix) + "thumbs";
    for (int i = 1; i <= g.count; ++i) {
      const std::string n = std::to_string(i);
      ok &= list.AddThumbnail(g.prefix + n, std::string(g.prefix) + "thumb_" + n, family, kStripIcon, kStripIcon);
    }
  }
  return ok;
}

}  // namespace art
