/*
 * Works from one table of options to read arguments, print help and turn a config back into flags.
 * An option carries its name, kind of value, limits and wording, so the limits that reject a value
 * are also the ones the help prints. CommandLineOptions builds the table; ParseCommandLine looks
 * up each argument in it, has ReadValue check the value, lets the option's set function store it,
 * and finally has CheckTogether judge the flags as a group. RecordedFlags goes the other way,
 * asking the options which arguments would bring the config back. A failure is false plus a
 * message in error, and by then the config may already hold values from earlier arguments.
 */
#include "platform/app/CommandLine.h"
#include "platform/core/DecimalText.h"

#include <charconv>
#include <cmath>
#include <set>

namespace sc {
namespace {
// Numbers on the command line are plain decimal: no hex, no "inf" or "nan", no spaces or signs
// that the C library would quietly take.
bool IsDecimal(const std::string& s, bool fraction) {
  // Digits are counted on both sides of the point, so "5." and ".5" pass with fraction set, while
  // "." and the empty string fail for having none.
  size_t i = 0, digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (fraction && i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  // The exponent may carry a sign, unlike the number itself, but needs a digit of its own: "1e-3"
  // passes, "1e" and "1e+" do not.
  if (fraction && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start) return false;
  }
  // Anything left over means a character that fits nowhere, such as the "s" in "10s".
  return i == s.size();
}

// The lower limit is excluded and the upper one included, so --seconds with lo 0 refuses "0" but
// takes "0.001". IsDecimal runs first because it fixes the allowed spelling; isfinite is there for
// well-formed text whose exponent is too large for a double, such as "1e999".
bool ParseDouble(const std::string& s, double lo, double hi, double& out) {
  return IsDecimal(s, true) && ReadDecimal(s, out) && std::isfinite(out) && out > lo && out <= hi;
}

// Both limits are included here. They arrive as doubles because an option keeps one pair of limits
// for whole and decimal values alike; the ones used in this table are whole numbers that a double
// holds exactly, so the casts lose nothing.
bool ParseLong(const std::string& s, double lo, double hi, long long& out) {
  if (!IsDecimal(s, false)) return false;
  // IsDecimal has no limit on length, so a long row of digits can still overflow; from_chars then
  // reports an error code and the value is refused rather than wrapped.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= static_cast<long long>(lo) &&
         out <= static_cast<long long>(hi);
}

// Fifteen significant digits keep the limits readable in messages: 4294967295 prints in full,
// where plain %g would give 4.29497e+09.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

// Game time a run may be asked for: a year is more than any soak needs.
constexpr double kMaxSeconds = 366.0 * 24 * 3600;

using K = Option::Kind;

// The engine's flags in four groups, in the order --help lists them.

// How the run goes and when it ends.
void AddRunOptions(std::vector<Option>& o) {
  o.push_back({.name = "--headless", .help = "no window and no audio device; fixed frame time",
               .more = "SDL's dummy drivers, 1/60 s a frame. Without a display and without this flag the "
                       "program says so in one line and exits 1 (SDL's offscreen or dummy video driver only when "
                       "`SDL_VIDEODRIVER` names it)",
               .set = [](EngineConfig& c, const OptionValue&) { c.headless = true; },
               .recorded = [](const EngineConfig& c) {
                 // An empty list means there is nothing to record, so a run in a window leaves no
                 // trace of this flag.
                 return c.headless ? std::vector<std::string>{"--headless"} : std::vector<std::string>{};
               }});
  o.push_back({.name = "--frames", .kind = K::Whole, .value = "N", .lo = 1, .hi = 1e9, .what = "a whole number",
               .help = "end the run after N frames", .more = "a normal quit: the store is saved",
               .set = [](EngineConfig& c, const OptionValue& v) { c.frames = v.whole; },
               .recorded = [](const EngineConfig& c) {
                 // Flag and value are separate words, the form ParseCommandLine takes back with
                 // the value in the next argument.
                 return c.frames ? std::vector<std::string>{"--frames", std::to_string(*c.frames)}
                                 : std::vector<std::string>{};
               }});
  o.push_back({.name = "--seconds", .kind = K::Decimal, .value = "S", .lo = 0, .hi = kMaxSeconds,
               .what = "a decimal number", .note = " (a year)", .help = "end the run after S seconds of run time",
               .more = "a normal quit: the store is saved",
               .set = [](EngineConfig& c, const OptionValue& v) { c.seconds = v.decimal; },
               .recorded = [](const EngineConfig& c) {
                 if (!c.seconds) return std::vector<std::string>{};
                 char text[48];
                 // Seventeen significant digits bring a double back exactly when it is read again.
                 // Very small values come out with an exponent, which IsDecimal accepts for
                 // decimal options.
                 std::snprintf(text, sizeof text, "%.17g", *c.seconds);
                 return std::vector<std::string>{"--seconds", text};
               }});
}

// What the run reads and writes on disk.
void AddFileOptions(std::vector<Option>& o) {
  o.push_back({.name = "--data-dir", .kind = K::Text, .value = "DIR", .what = "a folder",
               .help = "where the preference store and the log live",
               .more = "default `~/.local/share/Sugarcloud/sugarcloud/`, with the home folder from the password "
                       "database when `HOME` is unset; without either the flag is asked for. The log, "
                       "`sugarcloud.log`, keeps its last half MiB in `sugarcloud.log.1`",
               .set = [](EngineConfig& c, const OptionValue& v) { c.dataDir = v.text; }});
  o.push_back({.name = "--dump-prefs", .help = "print the saved preference store and exit",
               .more = "one `key = value` a line, sorted by key",
               .set = [](EngineConfig& c, const OptionValue&) { c.dumpPrefs = true; }});
  o.push_back({.name = "--shots", .kind = K::Text, .value = "DIR", .what = "a folder",
               .help = "write a PNG of the screen at each scene start and every second",
               .more = "the last frame too, as `final.png`",
               .set = [](EngineConfig& c, const OptionValue& v) { c.shotsDir = v.text; }});
  o.push_back({.name = "--shots-every", .kind = K::Decimal, .value = "S", .lo = 0, .hi = kMaxSeconds,
               .what = "a decimal number of seconds", .help = "seconds of run time between screenshots", .byDefault = "1",
               .set = [](EngineConfig& c, const OptionValue& v) { c.shotsEvery = v.decimal; }});
}

// What the run starts from: its random numbers, its screen, its first scene.
void AddStartOptions(std::vector<Option>& o) {
  // The upper limit is the largest uint32_t, so the narrowing cast in set can't change a seed that
  // passed the range check.
  o.push_back({.name = "--seed", .kind = K::Whole, .value = "N", .lo = 0, .hi = 4294967295.0, .what = "a whole number",
               .help = "seed the random numbers, for replays",
               .set = [](EngineConfig& c, const OptionValue& v) { c.seed = static_cast<uint32_t>(v.whole); },
               .replayRefuses = true});
  o.push_back({.name = "--size", .kind = K::Size, .value = "WxH", .lo = 64, .hi = 8192,
               .what = "WIDTHxHEIGHT in pixels", .help = "the screen in pixels", .byDefault = "1080x1920",
               .set =
                   [](EngineConfig& c, const OptionValue& v) {
                     c.width = v.width;
                     c.height = v.height;
                     // Kept apart from width and height because someone asking for 1080x1920
                     // explicitly could not otherwise be told from someone who gave no size.
                     c.sizeGiven = true;
                   },
               .recorded = [](const EngineConfig& c) {
                 // Recorded whether or not --size was given, so the recording doesn't depend on
                 // the default staying the same.
                 return std::vector<std::string>{"--size", std::to_string(c.width) + "x" + std::to_string(c.height)};
               },
               .replayTakes = true, .replayRefuses = true});
  o.push_back({.name = "--fps", .help = "show the frame rate", .more = "in the top right corner",
               .set = [](EngineConfig& c, const OptionValue&) { c.showFps = true; },
               .recorded = [](const EngineConfig& c) {
                 return c.showFps ? std::vector<std::string>{"--fps"} : std::vector<std::string>{};
               },
               .replayTakes = true});
  // With no "what" text, ReadValue lets an empty name through; an empty startScene then counts as
  // no scene, and recorded leaves the flag out.
  o.push_back({.name = "--scene", .kind = K::Text, .value = "NAME",
               .help = "after start-up, go straight to this scene (demos, tools)",
               .set = [](EngineConfig& c, const OptionValue& v) { c.startScene = v.text; },
               .recorded = [](const EngineConfig& c) {
                 return c.startScene.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{"--scene", c.startScene};
               },
               .replayTakes = true, .replayRefuses = true});
}

// A run's input written down, and played back.
void AddRecordingOptions(std::vector<Option>& o) {
  o.push_back({.name = "--record", .kind = K::Text, .value = "FILE", .what = "a file",
               .help = "write every input of the run to FILE",
               .more = "pointer, keys, focus and resize, each with its frame and time step, and the seed and the "
                       "flags: text, one event a line, first line `sugarcloud-replay 1`",
               .set = [](EngineConfig& c, const OptionValue& v) { c.recordFile = v.text; }});
  o.push_back({.name = "--replay", .kind = K::Text, .value = "FILE", .what = "a file",
               .help = "play a recording back: its inputs on its frames",
               .more = "headless or in a window; it ends with the recording. A headless replay gives the same store "
                       "and pictures. A bad or cut file is a one-line error naming the line, and nothing is written",
               .set =
                   [](EngineConfig& c, const OptionValue& v) {
                     c.replayFile = v.text;
                     // Playing back a recording also sets openNoUrls, so this one flag changes two
                     // settings.
                     c.openNoUrls = true;
                   },
               .drives = true});
}

std::vector<Option> EngineOptions() {
  std::vector<Option> o;
  AddRunOptions(o);
  AddFileOptions(o);
  AddStartOptions(o);
  AddRecordingOptions(o);
  return o;
}

const Option& HelpOption() {
  static const Option help{.name = "--help", .help = "this text",
                           .more = "`--help=markdown` gives this table, `--help=man` the manual page's list"};
  return help;
}

const std::vector<Option>& Engine() {
  // Built once and never changed afterwards, which matters because CommandLineOptions hands out
  // pointers to its elements.
  static const std::vector<Option> engine = EngineOptions();
  return engine;
}

const Option* Find(const std::vector<const Option*>& table, const std::string& name) {
  for (const Option* o : table)
    if (o->name == name) return o;
  return nullptr;
}

// "a, b and c"
std::string Listed(const std::vector<std::string>& items) {
  std::string s;
  // The first item is tested before the last, so a single item gets no "and" in front of it.
  for (size_t i = 0; i < items.size(); ++i) s += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return s;
}

// Reads one value; false with the option's own error.
bool ReadValue(const Option& o, const std::string& v, OptionValue& out, std::string& error) {
  const std::string shown = ", not \"" + v + "\"";
  switch (o.kind) {
    case K::Switch:
      return true;
    case K::Whole:
      if (ParseLong(v, o.lo, o.hi, out.whole)) return true;
      error = o.name + " needs " + o.what + " from " + Number(o.lo) + " to " + Number(o.hi) + o.note + shown;
      return false;
    case K::Decimal:
      if (ParseDouble(v, o.lo, o.hi, out.decimal)) return true;
      error = o.name + " needs " + o.what + " above " + Number(o.lo) + " and at most " + Number(o.hi) + o.note + shown;
      return false;
    case K::Text:
      // An option with "what" text must have a value that isn't empty, and that text names what is
      // missing: "--data-dir needs a folder".
      out.text = v;
      if (!o.what.empty() && v.empty()) return error = o.name + " needs " + o.what, false;
      return true;
    case K::Size: {
      // Splits at the first x. In "1080x1920x2" the second half is "1920x2", which ParseLong
      // refuses, so extra parts can't slip through.
      const size_t x = v.find('x');
      long long w, h;
      if (x != std::string::npos && ParseLong(v.substr(0, x), o.lo, o.hi, w) && ParseLong(v.substr(x + 1), o.lo, o.hi, h)) {
        out.width = static_cast<int>(w);
        out.height = static_cast<int>(h);
        return true;
      }
      error = o.name + " needs " + o.what + " (" + Number(o.lo) + " to " + Number(o.hi) + ")" + o.note + shown;
      return false;
    }
    case K::Word:
      // For this kind, value is not a placeholder for the help but the one word that is accepted.
      if (v == o.value) return true;
      error = o.name + " takes only \"" + o.value + "\"" + shown;
      return false;
  }
  return false;
}

// What the flags given say together: one driver of the input, companions present, and a replay
// that brings its own screen.
bool CheckTogether(const std::vector<const Option*>& table, const std::set<std::string>& given, std::string& error) {
  std::vector<std::string> drivers;
  int driving = 0;
  // Names of all driving options are collected, given or not, so the message can list the whole
  // choice, while driving counts just those given.
  for (const Option* o : table)
    if (o->drives) drivers.push_back(o->name), driving += given.count(o->name) ? 1 : 0;
  if (driving > 1) return error = Listed(drivers) + " each drive the run; give only one", false;
  for (const Option* o : table)
    if (given.count(o->name) && !o->goesWith.empty() && !given.count(o->goesWith))
      return error = o->name + " goes with " + o->goesWith, false;
  // A recording brings its own settings for the flags marked replayRefuses, and a second value
  // beside it would compete with them.
  if (given.count("--replay")) {
    std::vector<std::string> words, flags;
    bool refused = false;
    for (const Option* o : table)
      if (o->replayRefuses) {
        // Drops the two dashes so the message can use the name as a word: with the engine's own
        // flags it reads "takes the seed, size and scene of its recording; leave out --seed,
        // --size and --scene". It lists all refused flags, even if one was given.
        words.push_back(o->name.substr(2));
        flags.push_back(o->name);
        refused = refused || given.count(o->name);
      }
    if (refused)
      return error = "--replay takes the " + Listed(words) + " of its recording; leave out " + Listed(flags), false;
  }
  return true;
}

// The flag as --help shows it: "--frames N", "--name=word".
std::string Shown(const Option& o) {
  if (o.value.empty()) return o.name;
  return o.name + (o.kind == K::Word ? "=" : " ") + o.value;
}

// The range a value may take, in words, from the same numbers the parser checks, and its default.
std::string Range(const Option& o) {
  std::string r;
  switch (o.kind) {
    case K::Whole: r = Number(o.lo) + " to " + Number(o.hi); break;
    case K::Decimal: r = "above " + Number(o.lo) + ", at most " + Number(o.hi); break;
    case K::Size: r = "each side " + Number(o.lo) + " to " + Number(o.hi); break;
    default: break;
  }
  // The separator depends on whether a range came first: --shots-every gives "above 0, at most
  // 31622400; default 1", while a text option with a default would give just the default.
  if (!o.byDefault.empty()) r += (r.empty() ? "default " : "; default ") + o.byDefault;
  return r;
}

// The long form for the markdown table and the manual page, with "more" included. The plain usage
// text builds its own shorter line without it.
std::string Sentence(const Option& o) {
  std::string s = o.help;
  if (const std::string r = Range(o); !r.empty()) s += " (" + r + ")";
  if (!o.goesWith.empty()) s = "with `" + o.goesWith + "`: " + s;
  if (!o.more.empty()) s += "; " + o.more;
  return s;
}

// Roff: dashes and backslashes escaped, `code` in bold, no line starting with a control character.
std::string Roff(const std::string& text) {
  std::string out;
  bool bold = false;
  for (char ch : text) {
    if (ch == '-') out += "\\-";
    else if (ch == '\\') out += "\\e";
    else if (ch == '`') out += (bold = !bold) ? "\\fB" : "\\fR";
    else out += ch;
  }
  // \& is a zero-width character: it prints nothing but keeps roff from taking a leading dot or
  // apostrophe as a request.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}
}  // namespace

std::vector<const Option*> CommandLineOptions() {
  std::vector<const Option*> table;
  for (const Option& o : Engine()) table.push_back(&o);
  // Engine options go in first and Find looks at the table built so far, so on a name clash the
  // engine's option stays, and among the others the first one does. --help is held back so that it
  // comes last.
  for (const Option& o : Options::All())
    if (!Find(table, o.name) && o.name != HelpOption().name) table.push_back(&o);
  table.push_back(&HelpOption());
  return table;
}

// Any format other than "markdown" or "man", the empty one of a bare --help included, gives the
// plain text.
std::string UsageText(const std::string& program, const std::string& format) {
  const std::vector<const Option*> table = CommandLineOptions();
  std::string out;
  if (format == "markdown") {
    out = "| flag | meaning |\n|---|---|\n";
    for (const Option* o : table) out += "| `" + Shown(*o) + "` | " + Sentence(*o) + " |\n";
    return out;
  }
  if (format == "man") {
    for (const Option* o : table) out += ".TP\n.B " + Roff(Shown(*o)) + "\n" + Roff(Sentence(*o)) + "\n";
    return out;
  }
  out = "usage: " + program + " [options]\n";
  for (const Option* o : table) {
    std::string left = "  " + Shown(*o);
    // Pads the flag column to 24 characters, but a longer flag still gets one space before its
    // help: "  --frames N" is 12 characters and gains 12 spaces.
    left.resize(std::max<size_t>(left.size() + 1, 24), ' ');
    std::string line = o->help;
    if (const std::string r = Range(*o); !r.empty()) line += " (" + r + ")";
    if (!o->goesWith.empty()) line = "with " + o->goesWith + ": " + line;
    out += left + line + "\n";
  }
  return out;
}

bool ParseCommandLine(const std::vector<std::string>& args, EngineConfig& c, std::string& error) {
  return ParseCommandLine(args, c, error, [](const Option&) { return true; });
}

// take decides whether an option's value is stored. A refused option still has its value checked
// and still counts for CheckTogether, so bad input is reported whatever take says. When a flag is
// repeated, set runs each time and the last value stands.
bool ParseCommandLine(const std::vector<std::string>& args, EngineConfig& c, std::string& error,
                      const std::function<bool(const Option&)>& take) {
  const std::vector<const Option*> table = CommandLineOptions();
  std::set<std::string> given;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::string value;
    bool hasValue = false;
    // Splits at the first equals sign, so "--scene=a=b" gives the value "a=b". An argument without
    // two leading dashes is left whole.
    if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      hasValue = true;
    }
    // Parsing goes on after --help, so a wrong flag later in the line is still an error.
    if (flag == "--help" || flag == "-h") {
      c.help = true;
      c.helpFormat = value;
      continue;
    }
    const Option* o = Find(table, flag);
    if (!o) return error = "unknown option \"" + args[i] + "\" (try --help)", false;
    if (o->kind == K::Switch && hasValue) return error = flag + " takes no value", false;
    if (o->kind != K::Switch && !hasValue) {
      if (i + 1 >= args.size()) return error = flag + " needs a value", false;
      // Moves i past the value so the loop doesn't read it as a flag. The word is taken as it
      // stands, even if it begins with dashes.
      value = args[++i];
    }
    OptionValue v;
    if (!ReadValue(*o, value, v, error)) return false;
    if (o->set && take(*o)) o->set(c, v);
    given.insert(o->name);
  }
  return CheckTogether(table, given, error);
}

// Flags come out in table order, not in the order they were typed, and options without a recorded
// function, such as --seed, are passed over.
std::vector<std::string> RecordedFlags(const EngineConfig& config) {
  std::vector<std::string> flags;
  for (const Option* o : CommandLineOptions())
    if (o->recorded)
      for (std::string& f : o->recorded(config)) flags.push_back(std::move(f));
  return flags;
}

}  // namespace sc
