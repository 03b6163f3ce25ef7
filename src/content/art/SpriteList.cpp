/*
 * Keeps sprites in the order they are added and hangs thumbnails on ones already present, so a
 * sprite must be added before its thumbnails.
 */
#include "content/art/SpriteList.h"

#include <set>

namespace art {

void SpriteList::Add(std::string name, std::string family, int width, int height, DrawFn draw) {
  sprites.push_back(Sprite{std::move(name), std::move(family), width, height, std::move(draw), {}});
}

bool SpriteList::AddThumbnail(const std::string& of, std::string name, std::string family, int width, int height) {
  for (Sprite& s : sprites) {
    if (s.name != of) continue;
    s.thumbnails.push_back(Thumbnail{std::move(name), std::move(family), width, height});
    return true;
  }
  return false;
}

std::string SpriteList::FindDuplicate() const {
  std::set<std::string> seen;
  for (const Sprite& s : sprites) {
    // A failed insert means the name was seen before, whether on a sprite or a thumbnail, as both
    // share one set.
    if (!seen.insert(s.name).second) return s.name;
    for (const Thumbnail& t : s.thumbnails)
      if (!seen.insert(t.name).second) return t.name;
  }
  return {};
}

}  // namespace art
