#pragma once
// Named layers: a game object's layer() is an index 0..31; physics uses it as the category
// bit of the object's colliders (1 << layer).
#include <initializer_list>
#include <string>
#include <string_view>

namespace sc {

/// The layer names of the game. "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2),
/// "Water" (4), "UI" (5), "Decoration" (8) and "DecorationTransform" (9) exist from the start.
class Layers {
 public:
  static constexpr int kCount = 32;

  /// The layer of that name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  /// The name of a layer; empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  /// Names (or renames) a layer; false for an index outside 0..31.
  static bool SetLayerName(int layer, std::string name);

  /// A mask with the bits of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  /// The bit of one layer (0 for an index outside 0..31).
  static int Bit(int layer) {
    return layer >= 0 && layer < kCount ? static_cast<int>(1u << layer) : 0;
  }
};

}  // namespace sc
