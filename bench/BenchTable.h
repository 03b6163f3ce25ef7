#pragma once
// What every benchmark prints: one line per figure, beside its reference measured in the same
// run, min and median of the repeated runs. scripts/bench.sh gathers the lines into one table.
//
//   row <tab> figure <tab> min <tab> median <tab> unit <tab> reference <tab> min <tab> median <tab> goal
//
// The ratio is median over reference median. `goal` is free text ("<= 300 us", "-").
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

struct Stats {
  double min = 0, median = 0;
  static Stats Of(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2};
  }
};

inline double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

/// Milliseconds of each of `runs` calls of `fn`.
template <class Fn>
std::vector<double> TimeRuns(int runs, Fn&& fn) {
  std::vector<double> out;
  out.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const double t0 = NowMs();
    fn(i);
    out.push_back(NowMs() - t0);
  }
  return out;
}

inline void Row(const std::string& figure, Stats s, const std::string& unit, const std::string& reference, Stats ref,
                const std::string& goal = "-") {
  std::printf("row\t%s\t%.4g\t%.4g\t%s\t%s\t%.4g\t%.4g\t%s\n", figure.c_str(), s.min, s.median, unit.c_str(),
              reference.c_str(), ref.min, ref.median, goal.c_str());
  std::fflush(stdout);
}

/// Keeps the optimiser from dropping work whose result nobody reads.
template <class T>
inline void Keep(const T& value) {
  asm volatile("" : : "g"(&value) : "memory");
}

}  // namespace bench
