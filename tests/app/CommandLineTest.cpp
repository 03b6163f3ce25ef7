// The flags: numbers are plain decimal, finite and in range, or a one-line error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
