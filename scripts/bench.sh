#!/usr/bin/env bash
# Builds Release in build-bench/, runs every benchmark and prints one table: each figure (min and
# median of repeated runs) beside its reference measured in the same run, the ratio of the
# medians, the goal and whether it is met. Every game run draws every frame, as a window does.
# Pin it away from other work for steady figures: taskset -c 12-14 scripts/bench.sh
#
#   scripts/bench.sh            everything (about half an hour: every frame of each candy is drawn)
#   scripts/bench.sh --quick    fewer repetitions, a sparser sample of the scenes' frames
#   scripts/bench.sh --no-build use build-bench/ as it is
set -euo pipefail
cd "$(dirname "$0")/.."

quick=0
build=1
for arg in "$@"; do
  case "$arg" in
    --quick) quick=1 ;;
    --no-build) build=0 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "bench.sh: unknown option \"$arg\" (try --help)" >&2; exit 2 ;;
  esac
done

dir=build-bench
if [ "$build" = 1 ]; then
  echo "bench.sh: building Release in $dir/ ..." >&2
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DSUGARCLOUD_BENCH=ON >/dev/null
  cmake --build "$dir" -j8 --target sugarcloud bench_bare_start bench_start bench_eat bench_render bench_scenes >/dev/null
fi

if [ "$quick" = 1 ]; then
  starts=3 candies=1 bites=100 reps=3 every=60 repeats=2
else
  starts=9 candies=3 bites=600 reps=7 every=20 repeats=3
fi

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
failed=0
run() {
  echo "bench.sh: $1 ..." >&2
  shift
  "$@" | grep $'^row\t' >>"$rows" || { echo "bench.sh: $1 failed" >&2; failed=1; }
}
run "start and memory (whole runs of the game)" \
  "$dir/bench/bench_start" --game "$dir/src/sugarcloud" --bare "$dir/bench/bench_bare_start" \
  --runs "$starts" --candies "$candies"
run "one bite and the end test" "$dir/bench/bench_eat" --runs "$bites"
run "200 sprites" "$dir/bench/bench_render" --benchmark_repetitions="$reps" --benchmark_min_time=0.2
run "the scenes of an autoplayed candy" "$dir/bench/bench_scenes" --every "$every" --repeats "$repeats"
run "the scenes of an autoplayed candy at 1440x3200" "$dir/bench/bench_scenes" --every "$every" --repeats "$repeats" \
  --size 1440x3200

# row, figure, min, median, unit, reference, ref min, ref median, goal
awk -F'\t' '
  function verdict(goal, median, ratio,    parts, n, i, g, limit, missed) {
    if (goal == "-" || goal == "") return "-"
    n = split(goal, parts, ", ")
    missed = ""
    for (i = 1; i <= n; i++) {
      g = parts[i]
      sub(/^<= */, "", g)
      limit = g + 0
      if (g ~ /x$/) {
        if (ratio >= 0 && ratio > limit) missed = missed sprintf("%s%.2fx the allowed ratio", missed == "" ? "" : "; ", ratio / limit)
      } else if (median > limit) {
        missed = missed sprintf("%s%.2fx the %s", missed == "" ? "" : "; ", median / limit, g)
      }
    }
    return missed == "" ? "met" : "MISSED: " missed
  }
  BEGIN {
    OFS = "\t"
    print "figure", "min", "median", "reference", "ref min", "ref median", "ratio", "goal", "verdict"
  }
  $1 == "row" {
    ratio = ($8 + 0 > 0) ? $4 / $8 : -1
    print $2, $3 " " $5, $4 " " $5, $6, $7 " " $5, $8 " " $5, (ratio < 0 ? "-" : sprintf("%.2fx", ratio)), $9, verdict($9, $4 + 0, ratio)
  }' "$rows" | column -t -s $'\t'

echo >&2
echo "bench.sh: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the end; SDL software renderer, headless, every frame drawn (the window's software path)" >&2
exit "$failed"
