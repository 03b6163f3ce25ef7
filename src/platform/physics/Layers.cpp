/*
 * Keeps one table of 32 layer names, filled on first use, and turns names into indices and bit
 * masks.
 */
#include "platform/physics/Layers.h"

#include <array>

namespace sc {
namespace {
std::array<std::string, Layers::kCount>& Names() {
  static std::array<std::string, Layers::kCount> names = [] {
    std::array<std::string, Layers::kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "Decoration";
    n[9] = "DecorationTransform";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& n = Names();
  // When two layers share a name, the lower index wins.
  for (int i = 0; i < kCount; ++i)
    if (n[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[layer];
}

bool Layers::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return false;
  Names()[layer] = std::move(name);
  return true;
}

// For example, "Water" (4) and "UI" (5) give 16 | 32 = 48.
int Layers::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto name : names)
    if (const int l = NameToLayer(name); l >= 0) mask |= 1u << l;
  return static_cast<int>(mask);
}

}  // namespace sc
