/*
 * Writes the inputs of a run to a text file, reads such a file back and feeds it to a second run.
 * Recording goes Open, Begin, then BeginFrame ahead of each frame's inputs, and Finish; the lines
 * come from the same Format functions that build a whole recording. Parse goes through the text
 * line by line, moving from the header's four fixed lines to the body and past the end line, and
 * ReplayPlayer then hands out the events by frame number. The crash handler shares a few
 * file-level variables with the recorder, so it can close the recording with an end line of its
 * own.
 */
#include "platform/app/Replay.h"
#include "platform/core/DecimalText.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/input/Input.h"

// Sanitizers call this before they end the process after a report; absent elsewhere.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace sc {
namespace {
// Bounds both an input's frame number and the end line's frame count; larger values are refused as
// bad text.
constexpr long long kMaxFrame = 1'000'000'000'000LL;
constexpr double kMaxStep = 3600;  // a frame's real length can be long (a dragged window), not this
// Applies to both signs: a position must lie between minus and plus this value on each axis.
constexpr float kMaxCoordinate = 1e6f;
constexpr int kMaxWindowSide = 65535;

// Arguments, keys and texts go on a line as one word: '%', spaces and anything unprintable are
// %XX, and the empty word is "-" (a lone "-" itself is "%2D").
std::string Escape(std::string_view s) {
  // Words drops empty runs, so an empty argument written as nothing would vanish and shift the
  // ones after it.
  if (s.empty()) return "-";
  if (s == "-") return "%2D";
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and index
  // before the start of hex. "a b%" comes out as "a%20b%25", and each byte of a multi-byte UTF-8
  // character is escaped by itself.
  for (unsigned char c : s) {
    if (c <= 0x20 || c >= 0x7F || c == '%') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Gives the digit's value, or -1 for any other character. Lower case is accepted too, though
// Escape writes upper case.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The inverse of Escape. On false, `out` may hold the part decoded so far, so callers must drop
// it.
bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  if (s == "-") return true;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    // An escape needs two characters after the '%': in "%41" the test is 2 >= 3 and passes on, in
    // "%4" it is 2 >= 2 and fails.
    if (i + 2 >= s.size()) return false;
    const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    // Skips the two hex digits; the loop's own ++i then steps over the '%'.
    i += 2;
  }
  return true;
}

bool AllDigits(std::string_view s) {
  // 19 digits is the length of the largest long long. A 19-digit number can still be too large,
  // which ParseWhole catches through the error code of from_chars.
  if (s.empty() || s.size() > 19) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Takes bare digits without a sign and checks that lo <= out <= hi. `out` may already be
// overwritten when the range check fails.
bool ParseWhole(std::string_view s, long long lo, long long hi, long long& out) {
  if (!AllDigits(s)) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

// Parses the magnitude without its sign, up to 2147483648, because the smallest int has a
// magnitude one above the largest. "-2147483648" therefore passes, while "2147483648" gets through
// ParseWhole and fails the second range check.
bool ParseInt(std::string_view s, int& out) {
  const bool negative = !s.empty() && s[0] == '-';
  long long v;
  if (!ParseWhole(negative ? s.substr(1) : s, 0, 2147483648LL, v)) return false;
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Decimal numbers only: digits, a point, an exponent; never "inf", "nan" or hex.
bool LooksDecimal(std::string_view s) {
  // Only length and characters are checked here, so "1e+-." gets through; the form of the number
  // is left to ReadDecimal.
  if (s.empty() || s.size() > 40) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return false;
  return true;
}

// Reads a float or a double, depending on the type of the bounds; both bounds are included.
template <class F>
bool ParseReal(std::string_view s, F lo, F hi, F& out) {
  return LooksDecimal(s) && ReadDecimal(s, out) && std::isfinite(out) && out >= lo && out <= hi;
}

// A stray carriage return or form feed inside a line parts words like a space does, so the end
// note reads back exactly as it is written.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The words are views into `line`, so the text behind it must outlive them. Runs of blanks count
// as one, and blanks at either end give no empty word.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Blank(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !Blank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Prints with %g and `digits` significant digits. 17 are enough for a double to read back as the
// same value, and 9 for a float.
std::string Num(double v, int digits) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return buf;
}

// One row for each kind of input. NameOf writes from this table and ParseInputLine reads by it, so
// a new kind needs a row here or it is written as "?", which the parser refuses.
struct KindName {
  ReplayEvent::Kind kind;
  const char* name;
  int args;  // 0, or 2 numbers
};
constexpr KindName kKinds[] = {
    {ReplayEvent::Kind::Frame, "frame", 0}, {ReplayEvent::Kind::Down, "down", 2},
    {ReplayEvent::Kind::Move, "move", 2},   {ReplayEvent::Kind::Up, "up", 2},
    {ReplayEvent::Kind::Back, "back", 0},   {ReplayEvent::Kind::F11, "f11", 0},
    {ReplayEvent::Kind::Pause, "pause", 0}, {ReplayEvent::Kind::Resume, "resume", 0},
    {ReplayEvent::Kind::Resize, "resize", 2},
};

const char* NameOf(ReplayEvent::Kind k) {
  for (const auto& n : kKinds)
    if (n.kind == k) return n.name;
  return "?";
}

// `month` must be 1 to 12, as it indexes the table. 2000 is a leap year and 1900 is not, since a
// century has to divide by 400.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Accepts just the fixed-width form that FormatHeader writes, and leaves `out` alone on failure.
bool ParseClock(std::string_view date, std::string_view time, LocalDateTime& out) {
  auto digits = [](std::string_view s, size_t at, size_t n, int& v) {
    v = 0;
    for (size_t i = at; i < at + n; ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      v = v * 10 + (s[i] - '0');
    }
    return true;
  };
  int y, mo, d, h, mi, s;
  // The sizes are tested before any character is indexed, here and in the digits lambda below.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() != 8 || time[2] != ':' || time[5] != ':')
    return false;
  if (!digits(date, 0, 4, y) || !digits(date, 5, 2, mo) || !digits(date, 8, 2, d) || !digits(time, 0, 2, h) ||
      !digits(time, 3, 2, mi) || !digits(time, 6, 2, s))
    return false;
  // The month is checked before DaysInMonth is called with it. Hours, minutes and seconds need no
  // lower bound, because the lambda takes no minus sign.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return false;
  out = {y, mo, d, h, mi, s};
  return true;
}
}  // namespace

// ---- the text ----

LocalDateTime Recording::ClockAfter(const LocalDateTime& start, long long seconds) {
  // Counts seconds from the start day's midnight; negative `seconds` count as 0. From 23:59:50, 15
  // seconds on gives 86405: one day and a rest of 5, so 00:00:05 the next day.
  const long long total = start.hour * 3600LL + start.minute * 60LL + start.second + (seconds > 0 ? seconds : 0);
  LocalDateTime r = start.Date().AddDays(static_cast<int>(total / 86400));
  const long long rest = total % 86400;
  r.hour = static_cast<int>(rest / 3600);
  r.minute = static_cast<int>(rest / 60 % 60);
  r.second = static_cast<int>(rest % 60);
  return r;
}

std::string Recording::FormatHeader() const {
  std::string out = "sugarcloud-replay " + std::to_string(kVersion) + "\n";
  out += "seed " + std::to_string(seed) + "\n";
  // A run without arguments still gets its "flags" line, since the parser expects the four header
  // lines in a fixed order.
  out += "flags";
  for (const std::string& f : flags) out += " " + Escape(f);
  out += "\n";
  char clockText[64];
  std::snprintf(clockText, sizeof clockText, "clock %04d-%02d-%02d %02d:%02d:%02d\n", clock.year, clock.month,
                clock.day, clock.hour, clock.minute, clock.second);
  out += clockText;
  // The map iterates in key order, so equal stores give equal text.
  for (const auto& [key, value] : store) {
    if (std::holds_alternative<int>(value))
      out += "store " + Escape(key) + " i " + std::to_string(std::get<int>(value)) + "\n";
    else
      out += "store " + Escape(key) + " s " + Escape(std::get<std::string>(value)) + "\n";
  }
  return out;
}

std::string Recording::FormatEvent(const ReplayEvent& e) {
  // The step is written in full precision because ParseInputLine compares the steps of one frame
  // for exact equality.
  std::string out = std::to_string(e.frame) + " " + Num(e.step, 17) + " " + NameOf(e.kind);
  switch (e.kind) {
    case ReplayEvent::Kind::Down:
    case ReplayEvent::Kind::Move:
    case ReplayEvent::Kind::Up: out += " " + Num(e.pos.x, 9) + " " + Num(e.pos.y, 9); break;
    case ReplayEvent::Kind::Resize: out += " " + std::to_string(e.width) + " " + std::to_string(e.height); break;
    default: break;
  }
  return out + "\n";
}

// The note is not escaped but split and rejoined with single spaces, so a line break inside it
// can't start a new line of the file.
std::string Recording::FormatEnd(long long frames, std::string_view note) {
  std::string out = "end " + std::to_string(frames);
  for (std::string_view w : Words(note)) out += " " + std::string(w);
  return out + "\n";
}

std::string Recording::Format() const {
  std::string out = FormatHeader();
  for (const ReplayEvent& e : events) out += FormatEvent(e);
  return out + FormatEnd(endFrame, endNote);
}

namespace {
// Where a recording's reader is: in the header's lines, the body, or past the end line.
enum class Part { Version, Seed, Flags, Clock, Body, Done };

// The four header lines in their order: the version, the seed, the flags and the clock. An
// empty answer is a good line; otherwise it says what is wrong.
std::string ParseHeaderLine(const std::vector<std::string_view>& w, Part& part, Recording& r) {
  // `part` moves on only after a good line. Parse has already refused empty lines, so w[0] exists.
  switch (part) {
    case Part::Version: {
      if (w[0] != "sugarcloud-replay") return "not a Sugarcloud recording (it begins \"sugarcloud-replay 1\")";
      long long v;
      // The range is wide on purpose of the message: a well-formed number of another version gets
      // the answer below, not "not a number".
      if (w.size() != 2 || !ParseWhole(w[1], 0, 1'000'000'000, v)) return "the version is not a number";
      if (v != Recording::kVersion)
        return "a recording of version " + std::string(w[1]) + "; this game reads version " +
               std::to_string(Recording::kVersion);
      part = Part::Seed;
      return {};
    }
    case Part::Seed: {
      long long s;
      if (w[0] != "seed" || w.size() != 2 || !ParseWhole(w[1], 0, 0xFFFFFFFFLL, s))
        return "expected \"seed N\" (0 to 4294967295)";
      r.seed = static_cast<uint32_t>(s);
      part = Part::Flags;
      return {};
    }
    case Part::Flags: {
      if (w[0] != "flags") return "expected \"flags\" and the run's arguments";
      for (size_t i = 1; i < w.size(); ++i) {
        std::string arg;
        if (!Unescape(w[i], arg)) return "a bad %-escape in argument " + std::to_string(i);
        r.flags.push_back(std::move(arg));
      }
      part = Part::Clock;
      return {};
    }
    case Part::Clock: {
      if (w[0] != "clock" || w.size() != 3 || !ParseClock(w[1], w[2], r.clock))
        return "expected \"clock YYYY-MM-DD HH:MM:SS\", a real date and time";
      part = Part::Body;
      return {};
    }
    // Parse doesn't call this for the body or after the end; the cases complete the switch.
    case Part::Body:
    case Part::Done:
      break;
  }
  return {};
}

// "store KEY i NUMBER" or "store KEY s TEXT": the saved preferences the run starts from.
std::string ParseStoreLine(const std::vector<std::string_view>& w, Recording& r) {
  // The store is the state the run starts from, so its entries must come before any input.
  if (!r.events.empty()) return "a store entry after the first input";
  std::string key, value;
  // Escaped keys and texts hold no blanks, so a good entry is always four words, even with an
  // empty text, which is "-".
  if (w.size() != 4 || !Unescape(w[1], key)) return "expected \"store KEY i NUMBER\" or \"store KEY s TEXT\"";
  if (r.store.count(key)) return "the store entry \"" + key + "\" a second time";
  if (w[2] == "i") {
    int v;
    if (!ParseInt(w[3], v)) return "the store entry \"" + key + "\" is not a whole number in range";
    r.store[key] = v;
  } else if (w[2] == "s") {
    if (!Unescape(w[3], value)) return "a bad %-escape in the store entry \"" + key + "\"";
    r.store[key] = value;
  } else {
    return "a store entry is \"i\" (a number) or \"s\" (a text), not \"" + std::string(w[2]) + "\"";
  }
  return {};
}

// "end FRAMES [NOTE]": the frame the run ends on, and a note.
std::string ParseEndLine(const std::vector<std::string_view>& w, Part& part, Recording& r) {
  long long frames;
  if (w.size() < 2 || !ParseWhole(w[1], 0, kMaxFrame, frames)) return "expected \"end FRAMES\"";
  // Ending on the same frame as the last input is fine: a crash in the middle of frame 7 leaves
  // inputs of frame 7 and "end 7 crash".
  const long long last = r.events.empty() ? 0 : r.events.back().frame;
  if (frames < last) return "the run ends at frame " + std::to_string(frames) + ", before its last input";
  // Without events there is no step to replay with, so only a run of 0 frames may have none.
  if (frames > 0 && r.events.empty()) return "frames without a time step (no \"1 STEP frame\" line)";
  r.endFrame = frames;
  for (size_t i = 2; i < w.size(); ++i) r.endNote += (i > 2 ? " " : "") + std::string(w[i]);
  part = Part::Done;
  return {};
}

// "FRAME STEP KIND ...": one input, in frame order, the first one the first frame's step.
std::string ParseInputLine(const std::vector<std::string_view>& w, Recording& r) {
  ReplayEvent e;
  // Any line that isn't a store entry or the end lands here, so a misspelt keyword fails as a
  // frame number and the message names all three choices.
  if (!ParseWhole(w[0], 1, kMaxFrame, e.frame)) return "expected an input (\"FRAME STEP KIND ...\"), a store entry or the end line";
  if (w.size() < 3 || !ParseReal(w[1], 0.0, kMaxStep, e.step))
    return "the frame's time step is not a number of seconds from 0 to 3600";
  const KindName* kind = nullptr;
  for (const auto& k : kKinds)
    if (w[2] == k.name) kind = &k;
  if (!kind) return "an unknown input \"" + std::string(w[2]) + "\"";
  e.kind = kind->kind;
  // Frame, step and kind are three words, so "down" needs five and "back" exactly three.
  if (w.size() != 3 + static_cast<size_t>(kind->args))
    return "\"" + std::string(kind->name) + "\" takes " + std::to_string(kind->args) + " numbers";
  if (kind->args == 2 && e.kind == ReplayEvent::Kind::Resize) {
    long long width, height;
    if (!ParseWhole(w[3], 1, kMaxWindowSide, width) || !ParseWhole(w[4], 1, kMaxWindowSide, height))
      return "a window size is whole numbers from 1 to 65535";
    e.width = static_cast<int>(width);
    e.height = static_cast<int>(height);
  } else if (kind->args == 2) {
    if (!ParseReal(w[3], -kMaxCoordinate, kMaxCoordinate, e.pos.x) ||
        !ParseReal(w[4], -kMaxCoordinate, kMaxCoordinate, e.pos.y))
      return "a position is two decimal numbers of pixels";
  }
  // Starting with frame 1's step means ReplayPlayer has a step for every frame from the first on.
  if (r.events.empty()) {
    if (e.frame != 1 || e.kind != ReplayEvent::Kind::Frame)
      return "the first input is the first frame's step (\"1 STEP frame\")";
  } else {
    // Frame numbers may repeat or skip ahead but not go back, since Feed walks the events once,
    // forward. All inputs of one frame must agree on its step.
    const ReplayEvent& prev = r.events.back();
    if (e.frame < prev.frame) return "frame " + std::to_string(e.frame) + " after frame " + std::to_string(prev.frame);
    if (e.frame == prev.frame && e.step != prev.step) return "two time steps for frame " + std::to_string(e.frame);
  }
  r.events.push_back(e);
  return {};
}
}  // namespace

bool Recording::Parse(std::string_view text, Recording& out, std::string& error) {
  // Filled apart from `out`, which is assigned only once the whole text has been accepted.
  Recording r;
  long long lineNo = 0;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    return false;
  };
  Part part = Part::Version;
  size_t at = 0;
  while (at < text.size()) {
    ++lineNo;
    const size_t nl = text.find('\n', at);
    // The writer ends each line with a newline, so a last line without one was cut off and its
    // values can't be relied on.
    if (nl == std::string_view::npos) return fail("cut short: the last line has no end");
    std::string_view line = text.substr(at, nl - at);
    at = nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (char c : line)
      if (c == '\0') return fail("a NUL byte; a recording is text");
    const std::vector<std::string_view> w = Words(line);
    // Tested before the empty-line check, so a blank line after the end is reported as text after
    // it.
    if (part == Part::Done) return fail("text after the end line");
    if (w.empty()) return fail("an empty line");
    if (part != Part::Body) {
      if (const std::string why = ParseHeaderLine(w, part, r); !why.empty()) return fail(why);
      continue;
    }
    if (w[0] == "store") {
      if (const std::string why = ParseStoreLine(w, r); !why.empty()) return fail(why);
      continue;
    }
    if (w[0] == "end") {
      if (const std::string why = ParseEndLine(w, part, r); !why.empty()) return fail(why);
      continue;
    }
    if (const std::string why = ParseInputLine(w, r); !why.empty()) return fail(why);
  }
  if (part != Part::Done) {
    ++lineNo;
    return fail(part == Part::Body ? "the recording stops without its end line (cut short?)"
                                   : "the recording stops before its header is complete");
  }
  out = std::move(r);
  return true;
}

bool Recording::ReadFile(const std::string& path, Recording& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "can't be read: " + std::string(std::strerror(errno));
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "can't be read";
    return false;
  }
  // The temporary string lives until Parse returns, and a Recording copies its words into strings
  // of its own, so no view outlasts the text.
  return Parse(text.str(), out, error);
}

// ---- recording ----

namespace {
// What a crash writes; prepared before, so the handler only copies bytes.
std::atomic<bool> g_crashNoted{false};
// Printed around the event number on standard error; with both empty, nothing is printed there.
std::string g_crashBefore, g_crashAfter;
// Volatile because normal code sets it and the signal handler reads it.
volatile long long g_crashFrame = 0;
volatile long long g_crashEvent = 0;
// The recorder's descriptor as the handler sees it; -1 means there is no recording to end.
int g_crashFd = -1;

// Continues after short writes and interruptions, and gives up silently on any other failure, as a
// crash handler has nobody to tell.
void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return;
    p += k;
    n -= static_cast<size_t>(k);
  }
}

// Digits of a number, without the C library (a signal may have come in the middle of it).
size_t FormatNumber(long long v, char* out) {
  char digits[24];
  size_t n = 0;
  // A negative number is written as 0.
  if (v < 0) v = 0;
  // Runs at least once, so 0 gives "0". Digits come out last first: 305 is stored as 5, 0, 3 and
  // turned round below.
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  for (size_t i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  return n;
}

// Ends the recording and prints the crash report, both with plain write calls. Reached from a
// signal or from the sanitizer's callback.
void NoteCrash(long long eventNumber) {
  // One crash can arrive twice, say as a sanitizer report and then as its abort signal; the
  // exchange lets the first through, so the file gets a single end line.
  if (g_crashNoted.exchange(true)) return;
  char line[64] = "end ";
  // Appends after the four characters of "end ", so a crash in frame 37 writes "end 37 crash". The
  // longest number has 19 digits, well within the buffer.
  size_t n = 4 + FormatNumber(g_crashFrame, line + 4);
  static const char kNote[] = " crash\n";
  std::memcpy(line + n, kNote, sizeof kNote - 1);
  n += sizeof kNote - 1;
  if (g_crashFd >= 0) WriteAll(g_crashFd, line, n);
  if (!g_crashBefore.empty() || !g_crashAfter.empty()) {
    char number[24];
    const size_t k = FormatNumber(eventNumber, number);
    WriteAll(2, g_crashBefore.data(), g_crashBefore.size());
    WriteAll(2, number, k);
    WriteAll(2, g_crashAfter.data(), g_crashAfter.size());
  }
}

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Puts the default action back and raises the signal again, so the process still dies of it and
// its parent sees the true cause. The signal is blocked while its handler runs, so the raise takes
// effect on return.
void OnCrashSignal(int sig) {
  NoteCrash(g_crashEvent);
  signal(sig, SIG_DFL);
  raise(sig);
}
}  // namespace

bool ReplayRecorder::Open(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "can't write the recording " + path + ": " + std::strerror(errno);
    return false;
  }
  fd_ = fd;
  path_ = path;
  frame_ = 0;
  // No real step is negative, so the first BeginFrame sees a change and writes the "frame" line a
  // recording must start with.
  step_ = -1;
  pending_.clear();
  return true;
}

// Does nothing when no file is open. A failed write ends the recording for good but lets the run
// go on.
void ReplayRecorder::Write(const std::string& line) {
  if (fd_ < 0) return;
  const char* p = line.data();
  size_t n = line.size();
  while (n > 0) {
    const ssize_t k = ::write(fd_, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      Log::Warning("the recording " + path_ + " can't be written (" + std::strerror(errno) + "); it stops here");
      ::close(fd_);
      // The handler's copy is cleared too, or a later crash could write into whatever file gets
      // this descriptor number next.
      fd_ = g_crashFd = -1;
      Input::SetObserver(nullptr);
      return;
    }
    p += k;
    n -= static_cast<size_t>(k);
  }
}

void ReplayRecorder::Begin(const Recording& header) {
  // Written before the observer is set, so no input can come ahead of the header.
  Write(header.FormatHeader());
  Input::SetObserver(&ReplayRecorder::OnInput);
  g_crashFd = fd_;
  g_crashNoted = false;
  for (int sig : kCrashSignals) {
    struct sigaction sa {};
    sa.sa_handler = OnCrashSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
  // The symbol is weak, so its address is null in a build without a sanitizer.
  if (__sanitizer_set_death_callback) __sanitizer_set_death_callback([] { NoteCrash(g_crashEvent); });
}

// Must run before the frame's inputs arrive, as OnInput stamps them with frame_ and step_.
void ReplayRecorder::BeginFrame(long long frame, double step) {
  frame_ = frame;
  // Set before any of the frame's lines are written, so a crash's end line isn't behind the last
  // input, which the parser would refuse.
  g_crashFrame = frame;
  // A step is written only when it changes: frames 1 to 3 at 0.016 and frame 4 at 0.033 give two
  // "frame" lines, for 1 and 4.
  if (step != step_) {
    step_ = step;
    Write(Recording::FormatEvent({frame, step, ReplayEvent::Kind::Frame}));
  }
  // Events from between frames get their frame and step now, and stand ahead of the frame's
  // pointer and key inputs.
  for (ReplayEvent& e : pending_) {
    e.frame = frame;
    e.step = step;
    Write(Recording::FormatEvent(e));
  }
  pending_.clear();
}

// The next frame's step isn't known yet, so the event waits in pending_ for BeginFrame.
void ReplayRecorder::Platform(ReplayEvent::Kind kind, int width, int height) {
  if (fd_ < 0) return;
  ReplayEvent e;
  e.kind = kind;
  e.width = width;
  e.height = height;
  pending_.push_back(e);
}

void ReplayRecorder::OnInput(const Input::Event& in) {
  ReplayEvent e{frame_, step_, ReplayEvent::Kind::Frame, in.pos};
  switch (in.kind) {
    case Input::Kind::Down: e.kind = ReplayEvent::Kind::Down; break;
    case Input::Kind::Move: e.kind = ReplayEvent::Kind::Move; break;
    case Input::Kind::Up: e.kind = ReplayEvent::Kind::Up; break;
    // Back and F11 have no place on the screen, so the position is cleared.
    case Input::Kind::Back: e.kind = ReplayEvent::Kind::Back, e.pos = {}; break;
    case Input::Kind::F11: e.kind = ReplayEvent::Kind::F11, e.pos = {}; break;
  }
  Write(Recording::FormatEvent(e));
}

void ReplayRecorder::Finish(long long frames, std::string_view note) {
  if (fd_ < 0) return;
  Input::SetObserver(nullptr);
  // Pauses after the last frame belong to no frame; the replay ends where the run did.
  pending_.clear();
  g_crashNoted = true;  // a crash from here on is not in the recorded run
  Write(Recording::FormatEnd(frames, note));
  // Write may have failed and closed the file already, hence the second check.
  if (fd_ >= 0) ::close(fd_);
  fd_ = g_crashFd = -1;
}

void ReplayRecorder::SetEventNumber(long long n) { g_crashEvent = n; }

void ReplayRecorder::SetCrashReport(std::string before, std::string after) {
  g_crashBefore = std::move(before);
  g_crashAfter = std::move(after);
}

// ---- replay ----

double ReplayPlayer::Feed(long long frame, const PlatformFn& platform) {
  // next_ only moves forward, so `frame` must not decrease between calls. Events of a skipped
  // frame would be delivered with the next call.
  while (next_ < r_.events.size() && r_.events[next_].frame <= frame) {
    const ReplayEvent& e = r_.events[next_++];
    // Stays in force until another event changes it: with "frame" lines at 1 and 4, the calls for
    // 2 and 3 return the step of frame 1.
    step_ = e.step;
    switch (e.kind) {
      // Carries nothing but the step, already taken above.
      case ReplayEvent::Kind::Frame: break;
      case ReplayEvent::Kind::Pause:
      case ReplayEvent::Kind::Resume:
      case ReplayEvent::Kind::Resize: platform(e); break;
      case ReplayEvent::Kind::Down: Input::PointerDown(e.pos); break;
      case ReplayEvent::Kind::Move: Input::PointerMove(e.pos); break;
      case ReplayEvent::Kind::Up: Input::PointerUp(e.pos); break;
      case ReplayEvent::Kind::Back: Input::PressBack(); break;
      case ReplayEvent::Kind::F11: Input::PressF11(); break;
    }
  }
  return step_;
}

}  // namespace sc
