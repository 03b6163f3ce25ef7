// A seed must give the same game in every build: the desktop's libstdc++ and the browser's libc++
// make different numbers from the same engine through their distributions.
#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace {

// The first words of std::mt19937 seeded with 5489, which the standard fixes.
TEST(RandomTest, ASeedGivesTheSameNumbersInEveryStandardLibrary) {
  sc::Random::InitState(5489u);
  EXPECT_EQ(sc::Random::value(), 13668795.0f / 16777215.0f);  // word 3499211612
  EXPECT_EQ(sc::Random::Range(0, 1000), 135);                 // word 581869302
  EXPECT_EQ(sc::Random::Range(1, 6), 5);                      // word 3890346734
  EXPECT_EQ(sc::Random::Range(-1073741824, 1073741824), 1793167292 - 1073741824);  // word 3586334585
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  sc::Random::InitState(7u);
  for (int i = 0; i < 10000; ++i) {
    const int n = sc::Random::Range(-3, 4);
    ASSERT_GE(n, -3);
    ASSERT_LT(n, 4);
    const float v = sc::Random::value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
  EXPECT_EQ(sc::Random::Range(5, 5), 5);
  EXPECT_EQ(sc::Random::Range(2147483646, 2147483647), 2147483646);
}

}  // namespace
