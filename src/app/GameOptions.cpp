/*
 * Adds the game's own command-line flags, for the built-in player, the random-event run and the
 * unavailable video, to the engine's options. Each entry pairs a `set` function, which writes the
 * parsed value into the GameOptions part of the run's EngineConfig, with a `recorded` function,
 * which turns that state back into command-line words. A new flag needs both halves to agree, or
 * the recorded words would not describe the run.
 */
#include "app/GameOptions.h"

#include <string>
#include <vector>

#include "platform/core/Options.h"

namespace {
using K = sc::Option::Kind;
// Both overloads reach the same part, so what `set` writes through the mutable one is what
// `recorded` reads through the const one.
GameOptions& Of(sc::EngineConfig& c) { return c.Part<GameOptions>(); }
const GameOptions& Of(const sc::EngineConfig& c) { return c.Part<GameOptions>(); }
using Flags = std::vector<std::string>;
}  // namespace

void GameOptions::Register() {
  std::vector<sc::Option> o;
  o.push_back({.name = "--autoplay", .help = "a built-in player makes, decorates and eats a candy",
               .more = "through the same pointer events a finger makes, finding what to touch where the screen shows "
                       "it; back home it ends the run with exit 0 and one line on standard output (game time, "
                       "choices, bites). A step that does not finish in 60 s of game time ends the run with exit 3 "
                       "and one line on standard error naming the step. `--seconds` still ends the run at that time",
               .set = [](sc::EngineConfig& c, const sc::OptionValue&) { Of(c).autoplay = true; },
               .recorded = [](const sc::EngineConfig& c) { return Of(c).autoplay ? Flags{"--autoplay"} : Flags{}; },
               .drives = true});
  o.push_back({.name = "--candies", .kind = K::Whole, .value = "N", .lo = 1, .hi = 100'000, .what = "a whole number",
               .help = "make and eat N candies, watching memory",
               .more = "a new seed for the player's choices each; after each it logs what is alive at home (`soak: "
                       "candy …`), and from the third candy on live objects, textures and their bytes may not grow "
                       "(exit 5 with one line naming what grew); resident memory is judged too, except under "
                       "AddressSanitizer. One summary line at the end",
               .set = [](sc::EngineConfig& c, const sc::OptionValue& v) { Of(c).candies = v.whole; },
               .recorded = [](const sc::EngineConfig& c) {
                 // A count of 0 means the flag was not given, so nothing is recorded; the lower
                 // bound of 1 keeps a given value apart from that. For 5 candies the result is two
                 // words, "--candies" and "5".
                 return Of(c).candies ? Flags{"--candies", std::to_string(Of(c).candies)} : Flags{};
               },
               .goesWith = "--autoplay"});
  o.push_back({.name = "--monkey", .kind = K::Whole, .value = "N", .lo = 1, .hi = 1e9, .what = "a number of events",
               .help = "send N random taps, drags and keys, and fail on what breaks",
               .more = "best with `--seed`: long presses, back keys, focus losses and resizes too, through the same "
                       "input path as a finger, recorded to `monkey-<seed>.replay` in the data folder; fails "
                       "(non-zero, with the seed and event) on an error line, a stuck block or runaway memory",
               .set =
                   [](sc::EngineConfig& c, const sc::OptionValue& v) {
                     Of(c).monkeyEvents = v.whole;
                     // Besides the count, this flag changes two engine settings, because random
                     // taps can land on anything, including a button that opens an address.
                     c.keepInputAs = "monkey";
                     c.openNoUrls = true;
                   },
               .recorded = [](const sc::EngineConfig& c) {
                 return Of(c).monkeyEvents ? Flags{"--monkey", std::to_string(Of(c).monkeyEvents)} : Flags{};
               },
               .drives = true});
  o.push_back({.name = "--video", .kind = K::Word, .value = "unavailable",
               .help = "the rewarded video reports that no video can be shown",
               .more = "the game says so in a dialog",
               .set = [](sc::EngineConfig& c, const sc::OptionValue&) { Of(c).videoUnavailable = true; },
               .recorded = [](const sc::EngineConfig& c) {
                 // Name and value are one word joined by "=" here, while the number flags give two
                 // separate words.
                 return Of(c).videoUnavailable ? Flags{"--video=unavailable"} : Flags{};
               },
               .replayTakes = true, .replayRefuses = true});
  sc::Options::Add(std::move(o));
}
