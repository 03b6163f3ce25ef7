// The command line. The input is the arguments, separated by NUL bytes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Check.h"
#include "app/GameOptions.h"
#include "platform/app/CommandLine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  GameOptions::Register();  // the game's flags too, as the executable reads them
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args;
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start <= input.size() && args.size() < 64;) {
    const size_t nul = input.find('\0', start);
    args.push_back(input.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
    if (nul == std::string::npos) break;
    start = nul + 1;
  }
  sc::EngineConfig config;
  std::string error;
  if (!sc::ParseCommandLine(args, config, error)) {
    CHECK(!error.empty());  // a bad flag is said
    return 0;
  }
  // Every number that got through is one a run can use: finite, in range, and so an end.
  if (config.seconds) CHECK(std::isfinite(*config.seconds) && *config.seconds > 0);
  CHECK(std::isfinite(config.shotsEvery) && config.shotsEvery > 0);
  if (config.frames) CHECK(*config.frames >= 1);
  CHECK(config.width >= 64 && config.width <= 8192 && config.height >= 64 && config.height <= 8192);
  return 0;
}
