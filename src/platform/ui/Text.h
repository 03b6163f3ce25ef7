#pragma once
// A text label drawn with SDL2_ttf and the Comic Neue faces.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UITypes.h"

namespace sc {

class Texture2D;

/// Draws `text` inside its rect: wrapped at the rect's width, aligned by `alignment`, sizes in
/// UI units. With `richText` the tags <b>, <i>, <size=N> and <color=#RRGGBB | name> style
/// parts of it. The picture is rendered at the canvas's pixel density when something about
/// it changes and kept until then. A face that can't be found logs once and draws nothing.
class Text : public Graphic {
 public:
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  Text() = default;
  /// A copy renders its own picture.
  Text(const Text& other);
  ~Text() override;

  std::string text;
  /// Family name; the faces are "<font>-Regular", "-Bold", "-Italic", "-BoldItalic".
  std::string font = "ComicNeue";
  /// UI units.
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  /// Multiplies the face's line distance.
  float lineSpacing = 1.0f;
  bool richText = true;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Overflow by default: a label that is too short still shows all of its lines.
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;

  /// Size the text takes laid out in its rect's width, UI units (0, 0 without a font).
  Vec2 preferredSize();
  /// The last rendered picture (null before the first draw or with nothing to show).
  const std::shared_ptr<Texture2D>& renderedTexture() const { return texture_; }

 protected:
  void DrawGraphic(DrawContext& ctx, Color vertexColor) override;

 private:
  struct Piece {
    std::string text;
    int run;
    int x;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int height = 0;
    int ascent = 0;
  };
  struct Key {
    std::string text, font;
    int fontSize = 0, style = 0, alignment = 0, wrapWidth = 0, maxHeight = 0;
    float lineSpacing = 0, pixelScale = 0;
    bool richText = false;
    uint32_t rgb = 0;
    bool operator==(const Key&) const = default;
  };
  Key MakeKey(float pixelScale) const;
  /// Lays the text out at `pixelScale` pixels per UI unit; false without fonts.
  bool Layout(float pixelScale, std::vector<Line>& lines, std::vector<TextRun>& runs, int& width, int& height);
  void Rebuild(const Key& key);

  Key key_;
  bool built_ = false;
  std::shared_ptr<Texture2D> texture_;
  Vec2 textureSizeUI_{};
};

}  // namespace sc
