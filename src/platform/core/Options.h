#pragma once
#include <functional>
#include <string>
#include <vector>

namespace sc {

struct EngineConfig;

/// What a flag's value read as; only the member of its kind is set.
struct OptionValue {
  long long whole = 0;
  double decimal = 0;
  std::string text;
  int width = 0, height = 0;
};

/// One command-line flag: how its value reads, what --help says of it, what it sets. The parser,
/// its errors, --help, the manual page and README's table all come from these.
struct Option {
  enum class Kind {
    Switch,   // no value
    Whole,    // a whole number from lo to hi
    Decimal,  // a decimal number above lo and at most hi
    Text,     // any text; with `what` set, not empty
    Size,     // WIDTHxHEIGHT, each side from lo to hi
    Word,     // exactly the one word `value`, written --name=word
  };
  std::string name{};   // "--frames"
  Kind kind = Kind::Switch;
  std::string value{};  // how --help shows the value: "N", "DIR"; for Word, the word
  double lo = 0, hi = 0;
  std::string what{};   // the value in an error: "a whole number", "a folder"
  std::string note{};   // after the range in an error: "(a year)"
  std::string help{};   // one line for --help
  std::string byDefault{};  // the value without the flag, for --help: "1", "1080x1920"
  std::string more{};   // the rest, for README's table and the manual page
  std::function<void(EngineConfig&, const OptionValue&)> set{};
  /// The flag as a recording keeps it, from what the run was given; empty: it is not kept.
  std::function<std::vector<std::string>(const EngineConfig&)> recorded{};
  std::string goesWith{};       // a flag this one needs beside it
  bool drives = false;        // feeds the input: one of these a run
  bool replayTakes = false;   // a replay takes it from its recording
  bool replayRefuses = false; // ... and refuses it on the command line
};

/// The flags a run reads: the engine's own, then those the game adds before App::Init.
class Options {
 public:
  /// Adds flags after those there; a flag of the same name is replaced in place.
  static void Add(std::vector<Option> options);
  static const std::vector<Option>& All();
  static const Option* Find(const std::string& name);
};

}  // namespace sc
