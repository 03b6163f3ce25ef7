#pragma once
// A font face at one pixel size (SDL2_ttf), for Text.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

/// One face at one size. Loaded through Resources::LoadFont(name, pixels), which caches
/// them for the run; a font that can't be found is replaced by one the system has (one line
/// in the log), and loads as null only when there is none.
class Font {
 public:
  /// Null (and logged) when the file can't be opened.
  static std::unique_ptr<Font> Open(const std::string& path, int pixelSize);
  /// The file a font name stands for ("ComicNeue-Bold"), or empty. A path is taken as it is;
  /// a name is looked up in the art search path and then in the system's font folders.
  static std::string FindFile(const std::string& name);
  /// The system folders searched for the game's faces; SUGARCLOUD_FONT_DIRS (folders split
  /// by ':') replaces them.
  static std::vector<std::string> SystemFolders();
  /// A face the system has (fontconfig's sans) in the weight and slant the name asks for,
  /// or empty.
  static std::string SystemFallback(const std::string& name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pixelSize() const { return pixelSize_; }
  /// Distance from the top of a rendered line to the baseline, pixels.
  int ascent() const;
  /// Height of a rendered line, pixels.
  int height() const;
  /// Recommended distance between baselines, pixels.
  int lineSkip() const;
  /// Width of a UTF-8 string, pixels (0 for an empty one).
  int Measure(std::string_view utf8) const;
  /// Coverage of a UTF-8 string: `width` × height() bytes, rows top-down. False when empty.
  bool Render(std::string_view utf8, std::vector<uint8_t>& coverage, int& width) const;

 private:
  Font() = default;
  void* font_ = nullptr;  // TTF_Font*
  int pixelSize_ = 0;
};

}  // namespace sc
