#pragma once
// Art loaded by name from the asset folders, cached for the run.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace sc {

class Font;

/// Loads NAME.png from the first folder of the search path that has it (an artist's folder
/// comes before the generated one, so a drawn file replaces a generated one by name).
/// A missing or unreadable file logs one line naming it and gives a visible stand-in
/// (a magenta and white checker), so the game still starts.
///
/// Only the file's header is read here: the pixels come in when first drawn or read (see
/// Texture2D::FromFile). Art lives as long as something holds it: the cache only finds art
/// already in use, so a scene's art goes with the scene unless a run-wide object keeps it.
class Resources {
 public:
  static std::shared_ptr<Texture2D> LoadTexture(const std::string& name);
  /// The whole texture, pivot in the middle, 100 pixels per unit.
  static std::shared_ptr<Sprite> LoadSprite(const std::string& name);

  /// One loaded picture and the memory it holds now.
  struct ArtEntry {
    std::string name;
    int width = 0, height = 0;
    size_t pixelBytes = 0;     // CPU pixels
    size_t rendererBytes = 0;  // the renderer's copy
  };
  struct ArtTotals {
    int textures = 0;
    int decoded = 0;   // with CPU pixels
    int uploaded = 0;  // with a renderer copy
    size_t pixelBytes = 0;
    size_t rendererBytes = 0;
  };
  /// Every picture loaded by name and still in use, by name.
  static std::vector<ArtEntry> LoadedArt();
  static ArtTotals Totals(const std::vector<ArtEntry>& art);
  /// After a frame: art the renderer holds a copy of lets go of its CPU pixels, unless it is
  /// readable, and art not drawn for a while lets go of the renderer's copy. Returns what is
  /// in use after that.
  static ArtTotals ReleaseUploadedPixels();
  /// Implemented by platform/ui (SDL2_ttf).
  static std::shared_ptr<Font> LoadFont(const std::string& name, int pointSize);

  /// Folders searched in order. Defaults: the folders named at build time (artist's, then
  /// generated) when given, then every `assets/art` found beside the executable or above it,
  /// the farthest up first.
  static void SetSearchPath(std::vector<std::string> folders);
  static const std::vector<std::string>& SearchPath();
  /// The file that would be loaded for `name`, or empty.
  static std::string FindFile(const std::string& name);
  /// Whether this is the stand-in given for missing art, or art whose pixels turned out
  /// unreadable when decoded (file art is decoded to tell).
  static bool IsStandIn(const Texture2D* texture);
  static std::shared_ptr<Texture2D> StandInTexture();
  /// Forgets cached art and which names were already reported missing.
  static void ClearCache();
};

}  // namespace sc
