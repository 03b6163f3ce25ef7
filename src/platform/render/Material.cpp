/*
 * Keeps textures by property name, with the main one in a public field instead of the map. Resolve
 * looks up the mask and passes it with the image to a compositor. That compositor is made on the
 * first masked Resolve and kept for later ones.
 */
#include "platform/render/Material.h"

#include "platform/render/MaskedComposite.h"

namespace sc {
namespace {
const std::string kMainTex = "_MainTex";
const std::string kAlphaTex = "_AlphaTex";
}  // namespace

Material::Material() = default;
Material::Material(std::string n) : name(std::move(n)) {}
Material::Material(const Material& o) : name(o.name), color(o.color), mainTexture(o.mainTexture), alphaTexArea(o.alphaTexArea), textures_(o.textures_) {}
Material& Material::operator=(const Material& o) {
  if (this == &o) return *this;
  name = o.name;
  color = o.color;
  mainTexture = o.mainTexture;
  alphaTexArea = o.alphaTexArea;
  textures_ = o.textures_;
  // Drops what was composed from the previous textures; the next masked Resolve makes a new
  // compositor.
  composite_.reset();
  return *this;
}
Material::~Material() = default;

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
  if (property == kMainTex) {
    mainTexture = std::move(texture);
    return;
  }
  textures_[property] = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
  if (property == kMainTex) return mainTexture;
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

bool Material::HasTexture(const std::string& property) const { return GetTexture(property) != nullptr; }

const Texture2D* Material::Resolve(const std::shared_ptr<Texture2D>& image) {
  auto mask = GetTexture(kAlphaTex);
  // With no mask the image itself is drawn, and a null image comes back as null.
  if (!image || !mask) return image.get();
  if (!composite_) composite_ = std::make_unique<MaskedComposite>();
  return composite_->Compose(image, mask, alphaTexArea).get();
}

}  // namespace sc
