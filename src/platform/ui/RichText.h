#pragma once
// The markup of Text: <b>, <i>, <size=N> and <color=...> tags.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

/// A piece of text in one style.
struct TextRun {
  std::string text;
  float size = 14;
  bool bold = false;
  bool italic = false;
  /// False: the Text's own colour.
  bool hasColor = false;
  Color color;
  bool SameStyle(const TextRun& o) const {
    return size == o.size && bold == o.bold && italic == o.italic && hasColor == o.hasColor &&
           (!hasColor || color == o.color);
  }
};

/// Splits marked-up text into runs. Tags nest; a tag that isn't one of these, or a closing
/// tag that doesn't match the open one, is shown as text; tags left open run to the end.
class RichText {
 public:
  static std::vector<TextRun> Parse(std::string_view text, const TextRun& base, bool markup = true);
  /// "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "lightblue", ...).
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace sc
