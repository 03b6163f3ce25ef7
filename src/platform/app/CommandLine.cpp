/*
 * Turns command-line words into fields of an EngineConfig and holds the help text that goes with
 * them. A single pass over the words splits off an inline value, matches the flag, and sends the
 * value through strict number parsers with a range for each flag. Rules that tie several flags
 * together are checked after the pass, so the order of flags doesn't matter. The first problem
 * ends the parse with false and a one-line error; nothing is printed here.
 */
#include "platform/app/CommandLine.h"
#include "platform/core/DecimalText.h"

#include <charconv>
#include <cmath>

namespace sc {
namespace {
// Numbers on the command line are plain decimal: no hex, no "inf" or "nan", no spaces or signs
// that the C library would quietly take.
bool IsDecimal(const std::string& s, bool fraction) {
  // Digits before and after the point share one count, so ".5" and "5." pass while "." alone does
  // not.
  size_t i = 0, digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (fraction && i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  // An exponent needs at least one digit of its own: "1e3" and "1e-3" pass, "1e" and "1e+" don't.
  if (fraction && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == start) return false;
  }
  // Anything left over, such as the "s" in "10s", makes the whole word invalid.
  return i == s.size();
}

// The shape check comes first, so ReadDecimal sees plain decimals. Both bounds are inclusive; a
// caller that must refuse zero tests for it separately.
bool ParseDouble(const std::string& s, double lo, double hi, double& out) {
  return IsDecimal(s, true) && ReadDecimal(s, out) && std::isfinite(out) && out >= lo && out <= hi;
}

// A number too big for long long passes the digit check but comes back from from_chars with an
// error code. On false, `out` may be unset or out of range, so callers read it after success only.
bool ParseLong(const std::string& s, long long lo, long long hi, long long& out) {
  if (!IsDecimal(s, false)) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

// Game time a run may be asked for: a year is more than any soak needs.
constexpr double kMaxSeconds = 366.0 * 24 * 3600;
// The error texts in ParseCommandLine spell these limits out as digits, so a change here needs the
// same change there.
constexpr long long kMaxFrames = 1'000'000'000;
constexpr int kMinSide = 64, kMaxSide = 8192;
constexpr long long kMaxMonkeyEvents = 1'000'000'000;
constexpr long long kMaxCandies = 100'000;
}  // namespace

std::string UsageText() {
  return "usage: sugarcloud [options]\n"
         "  --headless            no window and no audio device; fixed frame time\n"
         "  --frames N            end the run after N frames\n"
         "  --seconds S           end the run after S seconds of game time\n"
         "  --data-dir DIR        where the preference store and the log live\n"
         "  --dump-prefs          print the saved preference store and exit\n"
         "  --shots DIR           write a PNG of the screen at each scene start and every second\n"
         "  --shots-every S       seconds of game time between screenshots (default 1)\n"
         "  --size WxH            the screen in pixels (default 1080x1920)\n"
         "  --seed N              seed the random numbers, for replays\n"
         "  --fps                 show the frame rate\n"
         "  --autoplay            a built-in player makes, decorates and eats a candy\n"
         "  --candies N           with --autoplay: make and eat N candies, watching memory\n"
         "  --monkey N            send N random taps, drags and keys, and fail on what breaks\n"
         "  --record FILE         write every input of the run to FILE\n"
         "  --replay FILE         play a recording back: its inputs on its frames\n"
         "  --video=unavailable   the rewarded video reports that no video can be shown\n"
         "  --scene NAME          after start-up, go straight to this scene (demos, tools)\n"
         "  --help                this text\n";
}

// Flags are stored as they are met: when this returns false, `c` already holds the ones before the
// bad word. A value flag given twice keeps its last value.
bool ParseCommandLine(const std::vector<std::string>& args, EngineConfig& c, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string flag = args[i];
    std::string value;
    // Kept apart from `value`, because "--data-dir=" does carry a value, an empty one, and must
    // not take the next word instead.
    bool hasValue = false;
    // The split is at the first '=', so "--data-dir=a=b" gives the folder "a=b". Words that don't
    // begin with "--" are left whole.
    if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      hasValue = true;
    }
    // Fetches the flag's value from after the '=' or from the next word. The next word is taken
    // whatever it looks like, even if it begins with "--".
    auto need = [&](std::string& out) {
      if (hasValue) {
        out = value;
        return true;
      }
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      // This moves the outer loop's index too, so the value isn't read again as a flag.
      out = args[++i];
      return true;
    };
    auto noValue = [&]() {
      if (hasValue) error = flag + " takes no value";
      return !hasValue;
    };
    std::string v;
    if (flag == "--headless") {
      if (!noValue()) return false;
      c.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      c.help = true;
    } else if (flag == "--dump-prefs") {
      if (!noValue()) return false;
      c.dumpPrefs = true;
    } else if (flag == "--fps") {
      if (!noValue()) return false;
      c.showFps = true;
    } else if (flag == "--autoplay") {
      if (!noValue()) return false;
      c.autoplay = true;
    } else if (flag == "--frames") {
      long long n;
      if (!need(v)) return false;
      if (!ParseLong(v, 1, kMaxFrames, n))
        return error = "--frames needs a whole number from 1 to 1000000000, not \"" + v + "\"", false;
      c.frames = n;
    } else if (flag == "--seconds") {
      double s;
      if (!need(v)) return false;
      // The range of ParseDouble includes 0, so the second test is what refuses a run of no
      // length.
      if (!ParseDouble(v, 0, kMaxSeconds, s) || s <= 0)
        return error = "--seconds needs a decimal number above 0 and at most 31622400 (a year), not \"" + v + "\"", false;
      c.seconds = s;
    } else if (flag == "--data-dir") {
      if (!need(v)) return false;
      if (v.empty()) return error = "--data-dir needs a folder", false;
      c.dataDir = v;
    } else if (flag == "--shots") {
      if (!need(v)) return false;
      if (v.empty()) return error = "--shots needs a folder", false;
      c.shotsDir = v;
    } else if (flag == "--shots-every") {
      double s;
      if (!need(v)) return false;
      if (!ParseDouble(v, 0, kMaxSeconds, s) || s <= 0)
        return error = "--shots-every needs a decimal number of seconds above 0 and at most 31622400, not \"" + v + "\"", false;
      c.shotsEvery = s;
    } else if (flag == "--seed") {
      long long n;
      if (!need(v)) return false;
      if (!ParseLong(v, 0, 0xFFFFFFFFll, n))
        return error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"", false;
      // The range check above keeps the number within 32 bits, so the cast loses nothing.
      c.seed = static_cast<uint32_t>(n);
    } else if (flag == "--size") {
      if (!need(v)) return false;
      // "1080x1920" splits at index 4 into "1080" and "1920". With a second 'x', as in "64x64x64",
      // the height part is "64x64" and fails the digit check.
      const size_t x = v.find('x');
      long long w, h;
      if (x == std::string::npos || !ParseLong(v.substr(0, x), kMinSide, kMaxSide, w) ||
          !ParseLong(v.substr(x + 1), kMinSide, kMaxSide, h))
        return error = "--size needs WIDTHxHEIGHT in pixels (64 to 8192), not \"" + v + "\"", false;
      c.width = static_cast<int>(w);
      c.height = static_cast<int>(h);
      // Lets the --replay check below tell a size that was asked for from the default one.
      c.sizeGiven = true;
    } else if (flag == "--video") {
      if (!need(v)) return false;
      if (v != "unavailable") return error = "--video takes only \"unavailable\", not \"" + v + "\"", false;
      c.videoUnavailable = true;
    } else if (flag == "--scene") {
      if (!need(v)) return false;
      c.startScene = v;
    } else if (flag == "--record" || flag == "--replay") {
      if (!need(v)) return false;
      if (v.empty()) return error = flag + " needs a file", false;
      (flag == "--record" ? c.recordFile : c.replayFile) = v;
    } else if (flag == "--monkey") {
      long long n;
      if (!need(v)) return false;
      if (!ParseLong(v, 1, kMaxMonkeyEvents, n))
        return error = "--monkey needs a number of events from 1 to 1000000000, not \"" + v + "\"", false;
      c.monkeyEvents = n;
    } else if (flag == "--candies") {
      long long n;
      if (!need(v)) return false;
      if (!ParseLong(v, 1, kMaxCandies, n))
        return error = "--candies needs a whole number from 1 to 100000, not \"" + v + "\"", false;
      c.candies = n;
    } else {
      // No value has been fetched on this path, so args[i] is still the word as typed, with any
      // "=value" part.
      error = "unknown option \"" + args[i] + "\" (try --help)";
      return false;
    }
  }
  // Input comes from one place: a finger, the autoplayer, the monkey or a recording.
  const int drivers = (c.autoplay ? 1 : 0) + (c.monkeyEvents ? 1 : 0) + (c.replayFile.empty() ? 0 : 1);
  if (drivers > 1) return error = "--autoplay, --monkey and --replay each drive the game; give only one", false;
  // Tested after the loop so that "--candies 5 --autoplay" is as good as the other order.
  if (c.candies && !c.autoplay) return error = "--candies goes with --autoplay", false;
  if (!c.replayFile.empty() && (c.seed || c.sizeGiven || c.videoUnavailable || !c.startScene.empty()))
    return error = "--replay takes the seed, size, scene and video of its recording; leave out --seed, --size, --scene and --video", false;
  return true;
}

}  // namespace sc
