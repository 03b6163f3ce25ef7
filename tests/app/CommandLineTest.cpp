// The flags: numbers are plain decimal, finite and in range, or a one-line error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "platform/app/CommandLine.h"

using namespace sc;

namespace {

// What one parse gave: the error text matters when ok is false, the config when it is true.
struct Parsed {
  bool ok;
  EngineConfig config;
  std::string error;
};

Parsed Parse(std::vector<std::string> args) {
  // Starts from a default config, so no flag of an earlier parse carries over.
  Parsed p{false, {}, {}};
  p.ok = ParseCommandLine(args, p.config, p.error);
  return p;
}

TEST(CommandLine, RefusesNumbersThatAreNotPlainFiniteDecimalsInRange) {
  // Several values sit just past an edge: 4294967296 is one more than 32 bits hold, and 63 and
  // 8193 are one outside the sizes allowed. 18446744073709551617 is 2^64 + 1, which would pass as
  // seed 1 if it wrapped round. 1e999 overflows a double and 1e-400 underflows to zero.
  const std::vector<std::vector<std::string>> bad = {
      {"--seconds", "inf"},          {"--seconds", "nan"},         {"--seconds", "-inf"},
      {"--seconds", "infinity"},     {"--seconds", "1e999"},       {"--seconds", "0x10"},
      {"--seconds", "0"},            {"--seconds", "-5"},          {"--seconds", " 5"},
      {"--seconds", "5 "},           {"--seconds", "1e-400"},      {"--seconds", "1e9"},
      {"--seconds", "."},            {"--seconds", "1e"},          {"--seconds=nan"},
      {"--shots-every", "inf"},      {"--shots-every", "nan"},     {"--shots-every", "1e999"},
      {"--shots-every", "0x1p3"},    {"--shots-every", "0"},       {"--frames", "99999999999999999999"},
      {"--frames", "+5"},            {"--frames", "0x10"},         {"--frames", "1.5"},
      {"--frames", "0"},             {"--frames", "-1"},           {"--frames", "1e3"},
      {"--seed", "-1"},              {"--seed", "4294967296"},     {"--seed", "0x10"},
      {"--seed", " 7"},              {"--seed", "18446744073709551617"},
      {"--size", "0x0"},             {"--size", "-100x200"},       {"--size", "100000x100000"},
      {"--size", "63x1000"},         {"--size", "1000x8193"},      {"--size", "abc"},
      {"--size", "1080X1920"},       {"--size", "1080x1920x2"},    {"--size", "x1920"},
      {"--size", "1080x"},           {"--size", " 1080x1920"},     {"--size", "1080x+1920"},
      {"--size", "99999999999999999999x1920"},
  };
  for (const auto& args : bad) {
    // The flag and its value may be one argument, as in --seconds=nan, and then there is no second
    // one to show.
    const std::string shown = args.size() > 1 ? args[0] + " " + args[1] : args[0];
    SCOPED_TRACE(shown);
    const Parsed p = Parse(args);
    EXPECT_FALSE(p.ok);
    EXPECT_FALSE(p.error.empty());
    EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    // The error names the flag, so the player knows which one to mend.
    const std::string flag = args[0].substr(0, args[0].find('='));
    // For the joined form the flag is the part before the equals sign; without one the whole
    // argument is taken.
    EXPECT_NE(p.error.find(flag), std::string::npos) << p.error;
  }
}

TEST(CommandLine, TakesDecimalNumbersAtTheEdgesOfTheirRanges) {
  // An exponent is fine for the flags that take fractions, so 2.5e1 is 25, whereas --frames
  // refuses 1e3. 4294967295 is the largest 32-bit seed.
  const Parsed a = Parse({"--seconds", "0.5", "--shots-every", "2.5e1", "--frames", "1000000000", "--seed",
                          "4294967295", "--size", "64x8192"});
  // Ends the test on failure, since the lines below dereference values that a refused command line
  // may not have set.
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_DOUBLE_EQ(*a.config.seconds, 0.5);
  EXPECT_DOUBLE_EQ(a.config.shotsEvery, 25.0);
  EXPECT_EQ(*a.config.frames, 1000000000);
  EXPECT_EQ(*a.config.seed, 4294967295u);
  EXPECT_EQ(a.config.width, 64);
  EXPECT_EQ(a.config.height, 8192);

  // The same flags joined by an equals sign, with the size limits swapped so that both width and
  // height are tried at 64 and at 8192.
  const Parsed b = Parse({"--seconds=400", "--seed=0", "--size=8192x64", "--frames=1"});
  ASSERT_TRUE(b.ok) << b.error;
  EXPECT_DOUBLE_EQ(*b.config.seconds, 400.0);
  EXPECT_EQ(*b.config.seed, 0u);
  EXPECT_EQ(b.config.width, 8192);
  EXPECT_EQ(b.config.height, 64);
  EXPECT_EQ(*b.config.frames, 1);
}

}  // namespace

namespace {
// Every flag with a range, the engine's and the game's: the parser takes both ends and refuses
// one past each, and the refusal names the numbers the parser checks.
TEST(CommandLine, EachRangeTheErrorsAndHelpShowIsTheOneTheParserTakes) {
  GameOptions::Register();
  const std::string help = UsageText("sugarcloud");
  int ranged = 0;
  for (const Option* o : CommandLineOptions()) {
    if (o->kind != Option::Kind::Whole) continue;
    ++ranged;
    SCOPED_TRACE(o->name);
    std::vector<std::string> companion;
    if (!o->goesWith.empty()) companion.push_back(o->goesWith);
    auto parse = [&](long long v) {
      std::vector<std::string> args = companion;
      args.insert(args.end(), {o->name, std::to_string(v)});
      return Parse(args);
    };
    const long long lo = static_cast<long long>(o->lo), hi = static_cast<long long>(o->hi);
    EXPECT_TRUE(parse(lo).ok) << parse(lo).error;
    EXPECT_TRUE(parse(hi).ok) << parse(hi).error;
    for (long long outside : {lo - 1, hi + 1}) {
      const Parsed p = parse(outside);
      if (outside < 0) continue;  // "-1" is not a plain decimal: refused before its range
      EXPECT_FALSE(p.ok);
      EXPECT_NE(p.error.find(std::to_string(lo) + " to " + std::to_string(hi)), std::string::npos) << p.error;
    }
    // --help says the same range on the flag's own line.
    const size_t line = help.find("  " + o->name + " ");
    ASSERT_NE(line, std::string::npos) << help;
    const std::string text = help.substr(line, help.find('\n', line) - line);
    EXPECT_NE(text.find(std::to_string(lo) + " to " + std::to_string(hi)), std::string::npos) << text;
  }
  EXPECT_GE(ranged, 4);  // frames, seed, candies, monkey
}

// What a recording keeps of a run reads back as the same run: screen, scene, video and what drove it.
TEST(CommandLine, TheFlagsARecordingKeepsReadBackTheSame) {
  GameOptions::Register();
  const Parsed a = Parse({"--headless", "--size", "720x1280", "--scene", "Gameplay2", "--fps", "--video=unavailable",
                          "--autoplay", "--candies", "3", "--frames", "99", "--seconds", "0.1"});
  ASSERT_TRUE(a.ok) << a.error;
  const Parsed b = Parse(RecordedFlags(a.config));
  ASSERT_TRUE(b.ok) << b.error;
  EXPECT_TRUE(b.config.headless);
  EXPECT_EQ(b.config.width, 720);
  EXPECT_EQ(b.config.height, 1280);
  EXPECT_EQ(b.config.startScene, "Gameplay2");
  EXPECT_TRUE(b.config.showFps);
  EXPECT_TRUE(b.config.Part<GameOptions>().videoUnavailable);
  EXPECT_TRUE(b.config.Part<GameOptions>().autoplay);
  EXPECT_EQ(b.config.Part<GameOptions>().candies, 3);
  EXPECT_EQ(*b.config.frames, 99);
  EXPECT_EQ(*b.config.seconds, 0.1);
  // And what a recording leaves out: folders and files.
  const Parsed c = Parse({"--data-dir", "d", "--shots", "s", "--record", "r"});
  ASSERT_TRUE(c.ok) << c.error;
  EXPECT_EQ(RecordedFlags(c.config), (std::vector<std::string>{"--size", "1080x1920"}));
}

// The game's flags live in the run's config, one per config: parsing into one leaves another alone.
TEST(CommandLine, TheGameFlagsGoIntoTheConfigParsed) {
  GameOptions::Register();
  const Parsed p = Parse({"--monkey", "7"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.config.Part<GameOptions>().monkeyEvents, 7);
  EXPECT_EQ(p.config.keepInputAs, "monkey");
  EXPECT_TRUE(p.config.openNoUrls);
  EXPECT_EQ(EngineConfig().Part<GameOptions>().monkeyEvents, 0);
}
}  // namespace
