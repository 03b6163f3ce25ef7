/*
 * Turns styled text into one texture and draws it as a quad aligned inside the rect. DrawGraphic
 * builds a key from the current fields and the pixel scale, and Rebuild runs only when that key
 * differs from the stored one. Rebuild takes lines of placed pieces from Layout and blends their
 * glyph coverage into a picture. Layout works in whole pixels, so its results are divided by the
 * scale to get UI units; preferredSize runs it too, without touching the stored picture.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Camera.h"
#include "platform/render/Resources.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/RectTransform.h"

namespace sc {
namespace {
std::string FaceName(const std::string& family, bool bold, bool italic) {
  if (bold && italic) return family + "-BoldItalic";
  if (bold) return family + "-Bold";
  if (italic) return family + "-Italic";
  return family + "-Regular";
}

// Rounds to whole pixels: 14 units at scale 1.5 give 21. The floor of 1 keeps a tiny scale from
// asking for a size of 0.
int PixelSize(float uiSize, float scale) { return std::max(1, static_cast<int>(std::lround(uiSize * scale))); }

// Splits a run into words, runs of blanks and line breaks.
enum class TokenKind { Word, Space, Break };
struct Token {
  TokenKind kind;
  std::string text;
};
// A '\r' is dropped, so "\r\n" yields a single Break, and each tab counts as one space: "a \tb"
// becomes Word "a", Space of 2, Word "b". Splitting happens only at ASCII characters, so UTF-8
// sequences stay whole.
std::vector<Token> Tokenize(const std::string& s) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      out.push_back({TokenKind::Break, {}});
      ++i;
    } else if (c == '\r') {
      ++i;
    } else if (c == ' ' || c == '\t') {
      size_t j = i;
      while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
      out.push_back({TokenKind::Space, std::string(j - i, ' ')});
      i = j;
    } else {
      size_t j = i;
      while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n' && s[j] != '\r') ++j;
      out.push_back({TokenKind::Word, s.substr(i, j - i)});
      i = j;
    }
  }
  return out;
}

// Snaps the scale to steps of 1/64 so that tiny changes keep the same key and picture: 1.503 * 64
// is about 96.2, which gives 96 / 64 = 1.5. The lower bound also keeps the later divisions by the
// scale away from zero.
float QuantizedScale(float s) { return std::max(1.0f / 64, std::round(s * 64) / 64); }

// Each run's face at its size, at `s` pixels a UI unit; false when one can't be had.
bool LoadRunFonts(const std::string& font, const std::vector<TextRun>& runs, float s,
                  std::vector<std::shared_ptr<Font>>& fonts) {
  fonts.resize(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    fonts[i] = Resources::LoadFont(FaceName(font, runs[i].bold, runs[i].italic), PixelSize(runs[i].size, s));
    if (!fonts[i]) return false;
  }
  return true;
}

}  // namespace

// The key, the built flag and the texture are left out on purpose, so the copy starts unbuilt. A
// new public field must be added to this list by hand, or copies get its default.
Text::Text(const Text& o)
    : Graphic(o),
      text(o.text),
      font(o.font),
      fontSize(o.fontSize),
      fontStyle(o.fontStyle),
      lineSpacing(o.lineSpacing),
      richText(o.richText),
      alignment(o.alignment),
      horizontalOverflow(o.horizontalOverflow),
      verticalOverflow(o.verticalOverflow) {}

Text::~Text() = default;

// Whatever Layout and Rebuild read from this object has to be in the key; a field left out would
// leave a stale picture on screen when it changes.
Text::Key Text::MakeKey(float s) const {
  Key k;
  k.text = text;
  k.font = font;
  k.fontSize = fontSize;
  k.style = static_cast<int>(fontStyle);
  k.alignment = static_cast<int>(alignment);
  const Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  // -1 means the width has no effect, so resizing the rect of a label that doesn't wrap causes no
  // rebuild. The rounding matches the one in Layout.
  k.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? static_cast<int>(std::lround(r.width * s)) : -1;
  k.maxHeight = verticalOverflow == VerticalWrapMode::Truncate ? static_cast<int>(std::lround(r.height * s)) : -1;
  k.lineSpacing = lineSpacing;
  k.pixelScale = s;
  k.richText = richText;
  const Color32 c = Color32::From(color);
  // Alpha is left out: Rebuild paints at full alpha and DrawGraphic applies the fade, so fading a
  // label reuses its texture.
  k.rgb = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  return k;
}

bool Text::Layout(float s, std::vector<Line>& lines, std::vector<TextRun>& runs, int& width, int& height) {
  TextRun base;
  base.size = static_cast<float>(fontSize);
  base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  runs = RichText::Parse(text, base, richText);
  std::shared_ptr<Font> baseFont = Resources::LoadFont(FaceName(font, base.bold, base.italic), PixelSize(base.size, s));
  if (!baseFont) return false;
  std::vector<std::shared_ptr<Font>> fonts;
  if (!LoadRunFonts(font, runs, s, fonts)) return false;

  const int wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rectTransform()
                       ? static_cast<int>(std::lround(rectTransform()->rect().width * s))
                       : std::numeric_limits<int>::max();
  // A line takes the largest line skip and ascent among its pieces. The spacing factor scales the
  // distance between lines, not the ascent.
  auto grow = [&](Line& line, const Font& f) {
    line.height = std::max(line.height, static_cast<int>(std::lround(f.lineSkip() * lineSpacing)));
    line.ascent = std::max(line.ascent, f.ascent());
  };
  // Starting with one line keeps back() valid and gives empty text the height of one line.
  lines.assign(1, Line{});
  std::vector<Piece> spaces;
  int spacesWidth = 0;
  bool wrapped = false;
  for (size_t ri = 0; ri < runs.size(); ++ri) {
    const Font& f = *fonts[ri];
    for (Token& t : Tokenize(runs[ri].text)) {
      Line* line = &lines.back();
      if (t.kind == TokenKind::Break) {
        // A blank line has no pieces to size it, so it takes the face of the run that holds the
        // break. Blanks still waiting are discarded, so trailing ones don't widen the line or
        // shift its alignment.
        if (line->pieces.empty()) grow(*line, f);
        spaces.clear();
        spacesWidth = 0;
        lines.emplace_back();
        wrapped = false;
      } else if (t.kind == TokenKind::Space) {
        // Blanks where a line was wrapped are dropped; elsewhere they wait for the next word.
        if (wrapped && line->pieces.empty()) continue;
        const int w = f.Measure(t.text);
        spaces.push_back({std::move(t.text), static_cast<int>(ri), w});  // x holds the width until placed
        spacesWidth += w;
      } else {
        const int w = f.Measure(t.text);
        // The first word of a line is placed even when it is wider than the limit. Otherwise, with
        // a limit of 100, a line at 60, blanks of 5 and a word of 40 make 105, so the word moves
        // down and the blanks are dropped.
        if (!line->pieces.empty() && line->width + spacesWidth + w > wrap) {
          lines.emplace_back();
          // Adding a line may reallocate the vector, so the pointer must be fetched again.
          line = &lines.back();
          spaces.clear();
          spacesWidth = 0;
          wrapped = true;
        }
        for (Piece& sp : spaces) {
          const int sw = sp.x;
          sp.x = line->width;
          line->width += sw;
          // Waiting blanks may come from an earlier run, so each is measured into the line with
          // its own face.
          grow(*line, *fonts[sp.run]);
          line->pieces.push_back(std::move(sp));
        }
        spaces.clear();
        spacesWidth = 0;
        line->pieces.push_back({std::move(t.text), static_cast<int>(ri), line->width});
        line->width += w;
        grow(*line, f);
      }
    }
  }
  for (Line& l : lines)
    if (l.height == 0) grow(l, *baseFont);
  // Keeps whole lines from the top until one doesn't fit: a height of 50 with lines of 20 keeps
  // two. If none fits, the size is 0 by 0 and Rebuild makes no texture.
  if (verticalOverflow == VerticalWrapMode::Truncate && rectTransform()) {
    const int maxH = static_cast<int>(std::lround(rectTransform()->rect().height * s));
    int total = 0;
    size_t keep = 0;
    while (keep < lines.size() && total + lines[keep].height <= maxH) total += lines[keep++].height;
    lines.resize(keep);
  }
  width = 0;
  height = 0;
  for (const Line& l : lines) {
    width = std::max(width, l.width);
    height += l.height;
  }
  return true;
}

void Text::Rebuild(const Key& key) {
  // The key is stored before anything can fail, so a missing font isn't tried again on every draw,
  // only once the key changes.
  key_ = key;
  built_ = true;
  texture_.reset();
  const float s = key.pixelScale;
  std::vector<Line> lines;
  std::vector<TextRun> runs;
  int w = 0, h = 0;
  if (!Layout(s, lines, runs, w, h) || w <= 0 || h <= 0) return;

  // Straight-alpha RGBA, rows top-down while composing.
  std::vector<float> rgba(static_cast<size_t>(w) * h * 4, 0.0f);
  const Color own{color.r, color.g, color.b, 1};
  const float hf = HorizontalFraction(alignment);
  std::vector<uint8_t> coverage;
  int top = 0;
  for (const Line& line : lines) {
    // Aligns each line within the widest one: with w 200 and a line of 120, centred text starts at
    // 40 and right-aligned text at 80.
    const int x0 = static_cast<int>(std::lround((w - line.width) * hf));
    for (const Piece& p : line.pieces) {
      const TextRun& run = runs[p.run];
      auto f = Resources::LoadFont(FaceName(font, run.bold, run.italic), PixelSize(run.size, s));
      int pw = 0;
      if (!f || !f->Render(p.text, coverage, pw)) continue;
      const Color c = run.hasColor ? run.color : own;
      // Puts all pieces on one baseline: in a line with ascent 20, a face with ascent 14 starts 6
      // rows lower.
      const int gy = top + line.ascent - f->ascent();
      const int gh = f->height();
      for (int y = 0; y < gh; ++y) {
        const int dy = gy + y;
        // Glyph rows can reach past the picture, for instance with a small lineSpacing, and must
        // not be written outside the buffer.
        if (dy < 0 || dy >= h) continue;
        for (int x = 0; x < pw; ++x) {
          const int dx = x0 + p.x + x;
          if (dx < 0 || dx >= w) continue;
          const float a = coverage[static_cast<size_t>(y) * pw + x] / 255.0f * c.a;
          if (a <= 0) continue;
          float* d = &rgba[(static_cast<size_t>(dy) * w + dx) * 4];
          // Source-over blending for overlapping glyphs: 0.5 over 0.5 gives 0.75. Colours are
          // stored unmultiplied, so they are weighted by alpha and divided by the result.
          const float outA = a + d[3] * (1 - a);
          for (int k = 0; k < 3; ++k) {
            const float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
            d[k] = outA > 0 ? (src * a + d[k] * d[3] * (1 - a)) / outA : 0;
          }
          d[3] = outA;
        }
      }
    }
    top += line.height;
  }
  std::vector<Color32> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float* s4 = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      // Flips the rows, since the texture's first row is the bottom one: with h 10, row 0 goes to
      // row 9.
      pixels[static_cast<size_t>(h - 1 - y) * w + x] = Color32::From({s4[0], s4[1], s4[2], s4[3]});
    }
  texture_ = std::make_shared<Texture2D>(w, h, TextureFormat::ARGB32);
  texture_->name = "Text";
  texture_->SetPixels32(pixels);
  texture_->Apply();
  textureSizeUI_ = {w / s, h / s};
}

Vec2 Text::preferredSize() {
  const Canvas* cv = canvas();
  const Camera* cam = cv ? const_cast<Canvas*>(cv)->rootCanvas()->eventCamera() : nullptr;
  // Without a canvas or camera, one pixel per UI unit is assumed.
  const float s = QuantizedScale(cv && cam ? cv->PixelsPerUIUnit(*cam) : 1.0f);
  std::vector<Line> lines;
  std::vector<TextRun> runs;
  int w = 0, h = 0;
  if (!Layout(s, lines, runs, w, h)) return {};
  return {w / s, h / s};
}

void Text::DrawGraphic(DrawContext& ctx, Color vc) {
  if (text.empty()) return;
  const Canvas* cv = canvas();
  const float s = QuantizedScale(cv ? cv->PixelsPerUIUnit(ctx.camera()) : 1.0f);
  const Key key = MakeKey(s);
  if (!built_ || !(key == key_)) Rebuild(key);
  if (!texture_) return;
  const Rect r = drawRect();
  const Vec2 size = textureSizeUI_;
  // Shares out the spare room by the anchor: a rect of 100 and a picture of 60 leave 20 on each
  // side when centred. A picture of 140 gives a negative offset and sticks out 20 on both sides.
  const float x = r.x + (r.width - size.x) * HorizontalFraction(alignment);
  const float topY = r.y + r.height - (r.height - size.y) * FractionFromTop(alignment);
  Vec2 corners[4];
  WorldCornersOf({x, topY - size.y, size.x, size.y}, corners);
  static const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The text's own colour is in the picture; the tint and the alpha come on top.
  const Color tint = canvasTint();
  ctx.DrawQuad(texture_.get(), corners, uvs, {tint.r, tint.g, tint.b, vc.a});
}

}  // namespace sc
