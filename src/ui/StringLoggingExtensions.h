#pragma once
#include <string>

/// Colour names the log helpers put into a colour tag, in value order.
enum class Colors {
  aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, lightblue, lime,
  magenta, maroon, navy, olive, purple, red, silver, teal, white, yellow,
};

/// Wraps a message in rich-text tags for log output.
class StringLoggingExtensions {
 public:
  static std::string Colored(const std::string& message, Colors color);
  static std::string Colored(const std::string& message, const std::string& colorCode);
  static std::string Sized(const std::string& message, int size);
  static std::string Bold(const std::string& message);
  static std::string Italics(const std::string& message);
  static const char* NameOf(Colors color);
};
