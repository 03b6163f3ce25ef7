/*
 * Splits marked-up text into styled runs in one left-to-right pass. Parse collects characters in a
 * pending buffer and, at each accepted tag, flushes them under the current style before changing
 * it. Opening tags push the previous style on a stack and matching closing tags restore it, which
 * is how nesting works. ParseColor serves the color tag and can also be called on its own.
 */
#include "platform/ui/RichText.h"

#include "platform/core/DecimalText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace sc {
namespace {

struct Named {
  const char* name;
  int rgb;
};
// Names must be lowercase, because ParseColor lowers only the input before comparing.
constexpr Named kNames[] = {
    {"aqua", 0x00ffff},   {"black", 0x000000},    {"blue", 0x0000ff},   {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},  {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xffa500}, {"purple", 0x800080},   {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},   {"white", 0xffffff},    {"yellow", 0xffff00},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays, and the value then fails
// to parse.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

enum class Tag { Bold, Italic, Size, Color };
}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
  v = Unquote(v);
  if (!v.empty() && v.front() == '#') {
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    // Alpha starts at 255, so the six-digit form is opaque. Each digit pair makes one byte: "80"
    // is 8 * 16 + 0 = 128.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.size() / 2; ++i) {
      const int hi = Hex(v[2 * i]), lo = Hex(v[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      bytes[i] = hi * 16 + lo;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
  }
  for (const Named& n : kNames) {
    // Equal lengths keep the index into n.name within the name. `out` is written only on success.
    if (v.size() != std::char_traits<char>::length(n.name)) continue;
    bool same = true;
    for (size_t i = 0; i < v.size() && same; ++i)
      same = std::tolower(static_cast<unsigned char>(v[i])) == n.name[i];
    if (same) {
      out = Color::FromBytes((n.rgb >> 16) & 255, (n.rgb >> 8) & 255, n.rgb & 255);
      return true;
    }
  }
  return false;
}

namespace {
// The tag a closing tag's `name` ends; false for a name that is no tag.
bool ClosingTag(std::string_view name, Tag& want) {
  bool known = true;
  if (name == "b") want = Tag::Bold;
  else if (name == "i") want = Tag::Italic;
  else if (name == "size") want = Tag::Size;
  else if (name == "color") want = Tag::Color;
  else known = false;
  return known;
}

// An opening tag's `body`: its tag, and the style `next` it gives the text after it; false
// for one that isn't a tag or has a bad value.
bool OpeningTag(std::string_view body, TextRun& next, Tag& tag) {
  bool ok = false;
  if (body == "b") {
    tag = Tag::Bold;
    next.bold = true;
    ok = true;
  } else if (body == "i") {
    tag = Tag::Italic;
    next.italic = true;
    ok = true;
  } else if (body.substr(0, 5) == "size=") {
    const std::string_view v = Unquote(body.substr(5));
    float n = 0;
    if (ReadDecimal(v, n) && n > 0) {
      tag = Tag::Size;
      next.size = n;
      ok = true;
    }
  } else if (body.substr(0, 6) == "color=") {
    Color col;
    if (RichText::ParseColor(body.substr(6), col)) {
      tag = Tag::Color;
      next.hasColor = true;
      next.color = col;
      ok = true;
    }
  }
  return ok;
}
}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const TextRun& base, bool markup) {
  std::vector<TextRun> runs;
  struct Open {
    Tag tag;
    // The whole style in force before the tag, restored when it closes.
    TextRun before;
  };
  std::vector<Open> stack;
  TextRun style = base;
  style.text.clear();
  std::string pending;

  // Must run before `style` changes, since the pending text belongs to the old style. Equal
  // neighbours merge: "a<b></b>b" yields the single run "ab".
  auto flush = [&] {
    if (pending.empty()) return;
    if (!runs.empty() && runs.back().SameStyle(style)) {
      runs.back().text += pending;
    } else {
      TextRun r = style;
      r.text = pending;
      runs.push_back(std::move(r));
    }
    pending.clear();
  };

  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (!markup || c != '<') {
      pending += c;
      ++i;
      continue;
    }
    const size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) {
      pending += c;
      ++i;
      continue;
    }
    std::string_view body = text.substr(i + 1, close - i - 1);
    bool handled = false;
    if (!body.empty() && body.front() == '/') {
      Tag want{};
      const bool known = ClosingTag(body.substr(1), want);
      // Only the innermost open tag can close. In "<b><i>x</b>" the top of the stack is italic, so
      // "</b>" stays as text.
      if (known && !stack.empty() && stack.back().tag == want) {
        flush();
        style = stack.back().before;
        stack.pop_back();
        handled = true;
      }
    } else {
      TextRun next = style;
      Tag tag{};
      const bool ok = OpeningTag(body, next, tag);
      if (ok) {
        flush();
        stack.push_back({tag, style});
        style = next;
        handled = true;
      }
    }
    if (handled) {
      i = close + 1;
    } else {
      // Only the '<' becomes text and scanning resumes right after it, so a real tag further on is
      // still found: in "1 < 2 <i>x" the first body, " 2 <i", is rejected, yet "<i>" then takes
      // effect.
      pending += c;
      ++i;
    }
  }
  // Emits the text after the last tag, including text under tags left open.
  flush();
  return runs;
}

}  // namespace sc
