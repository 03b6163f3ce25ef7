/*
 * Builds rich-text strings by putting an opening and a closing tag round a message. The enum
 * overload of Colored looks its colour up through NameOf and passes the name to the string
 * overload, which also takes a colour code. Messages go in unescaped, so calls can be nested:
 * Bold(Italics("x")) gives <b><i>x</i></b>.
 */
#include "ui/StringLoggingExtensions.h"

const char* StringLoggingExtensions::NameOf(Colors color) {
  // Indexed by the enum's value, so it must keep the order of Colors: grey is value 8 and names[8]
  // is "grey".
  static const char* const names[] = {"aqua",   "black",  "blue",  "brown",  "cyan",   "darkblue", "fuchsia",
                                      "green",  "grey",   "lightblue", "lime", "magenta", "maroon", "navy",
                                      "olive",  "purple", "red",   "silver", "teal",   "white",    "yellow"};
  const int i = static_cast<int>(color);
  // A value cast from outside the enum's range yields "white" instead of reading past the table.
  return i >= 0 && i < static_cast<int>(sizeof names / sizeof names[0]) ? names[i] : "white";
}

std::string StringLoggingExtensions::Colored(const std::string& message, Colors color) {
  return Colored(message, std::string(NameOf(color)));
}

std::string StringLoggingExtensions::Colored(const std::string& message, const std::string& colorCode) {
  return "<color=" + colorCode + ">" + message + "</color>";
}

std::string StringLoggingExtensions::Sized(const std::string& message, int size) {
  return "<size=" + std::to_string(size) + ">" + message + "</size>";
}

std::string StringLoggingExtensions::Bold(const std::string& message) { return "<b>" + message + "</b>"; }

std::string StringLoggingExtensions::Italics(const std::string& message) { return "<i>" + message + "</i>"; }
