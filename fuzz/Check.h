#pragma once
// A broken promise of the code under test: say which, then crash for the fuzzer to keep.
#include <cstdio>
#include <cstdlib>

#define CHECK(c)                                                                    \
  do {                                                                              \
    if (!(c)) {                                                                     \
      std::fprintf(stderr, "check failed: %s (%s:%d)\n", #c, __FILE__, __LINE__); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)
