#pragma once
// Named textures and a colour for what a graphic draws with.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

namespace sc {

class MaskedComposite;

/// A set of named textures and a main colour. "_MainTex" is mainTexture; "_AlphaTex" is a
/// mask: what is drawn through the material shows only where the mask is opaque.
class Material {
 public:
  Material();
  explicit Material(std::string name);
  /// A copy shares the textures but composes on its own.
  Material(const Material& other);
  Material& operator=(const Material& other);
  ~Material();

  std::string name;
  Color color = Color::White();
  std::shared_ptr<Texture2D> mainTexture;
  /// The part of the "_AlphaTex" mask that the image lies over, in fractions of the mask
  /// (x, y, width, height from its lower-left corner): a picture of part of the screen
  /// masked by a mask of the whole screen.
  Rect alphaTexArea{0, 0, 1, 1};

  void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture);
  std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
  /// Set and not null.
  bool HasTexture(const std::string& property) const;

  /// What to draw for `image` through this material: the image itself, or (with a mask under
  /// "_AlphaTex") the image masked, composed and kept up to date block by block.
  const Texture2D* Resolve(const std::shared_ptr<Texture2D>& image);

 private:
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
  std::unique_ptr<MaskedComposite> composite_;
};

}  // namespace sc
