#pragma once
// Reads a whole text as a floating-point number in from_chars' grammar: no leading space or '+',
// no hex. The browser build's standard library has from_chars for integers only, so there it
// goes through strtod on a copy, which reads the same decimal texts to the same values.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace sc {

template <class F>
bool ReadDecimal(std::string_view text, F& out) {
  static_assert(std::is_floating_point_v<F>);
#if defined(__EMSCRIPTEN__)
  if (text.empty()) return false;
  const char c = text[0];
  if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
  if (text.find_first_of("xXpP") != std::string_view::npos) return false;
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  F v;
  if constexpr (std::is_same_v<F, float>) v = std::strtof(s.c_str(), &end);
  else v = static_cast<F>(std::strtod(s.c_str(), &end));
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  out = v;
  return true;
#else
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
#endif
}

}  // namespace sc
