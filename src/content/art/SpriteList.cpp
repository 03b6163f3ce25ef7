#include "content/art/SpriteList.h"

#include <set>

namespace art {

void SpriteList::Add(std::string name, std::string family, int width, int height, DrawFn draw) {
  sprites.push_back(Sprite{std::move(name), std::move(family), width, height, std::move(draw)});
}

std::string SpriteList::FindDuplicate() const {
  std::set<std::string> seen;
  for (const Sprite& s : sprites) {
    if (!seen.insert(s.name).second) return s.name;
  }
  return {};
}

}  // namespace art
