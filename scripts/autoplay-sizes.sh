#!/bin/sh
# The built-in player makes and eats a candy on every screen shape the game is made for, with
# seeds 1 to 3, headless, each run in a fresh data folder. Prints one line per run and exits
# non-zero if any run did not come back home.
#
#   scripts/autoplay-sizes.sh [path/to/sugarcloud]     (default: build/src/sugarcloud)
#
# SIZES, SEEDS, SECONDS_LIMIT and JOBS in the environment override the defaults below.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/src/sugarcloud}
if [ ! -x "$exe" ]; then
  echo "autoplay-sizes: no game at $exe; build it first (cmake --preset default && cmake --build --preset default)" >&2
  exit 2
fi
sizes=${SIZES:-"1536x2048 1200x1600 768x1024 320x480 1280x1920 1600x2560 800x1280 720x1280 1080x1920 1080x2340 1080x2400 1440x3200 \
  1800x2400 2048x2732 2732x2048 2048x1536 1024x768 1920x1080 2400x1080 2048x2048"}
seeds=${SEEDS:-"1 2 3"}
seconds=${SECONDS_LIMIT:-400}
jobs=${JOBS:-4}
work=$(mktemp -d "${TMPDIR:-/tmp}/autoplay-sizes.XXXXXX")

run() {  # size seed
  dir="$work/$1-$2"
  mkdir -p "$dir"
  "$exe" --headless --autoplay --size "$1" --seed "$2" --seconds "$seconds" --data-dir "$dir/data" \
    >"$dir/out" 2>"$dir/err"
  echo $? >"$dir/rc"
}

# A few runs at a time.
n=0
for size in $sizes; do
  for seed in $seeds; do
    run "$size" "$seed" &
    n=$((n + 1))
    if [ "$n" -ge "$jobs" ]; then
      wait
      n=0
    fi
  done
done
wait

failed=0
printf '%-10s %-4s %-4s %-9s %-6s %s\n' size seed exit "game s" bites result
for size in $sizes; do
  for seed in $seeds; do
    dir="$work/$size-$seed"
    rc=$(cat "$dir/rc")
    summary=$(grep '^autoplay:' "$dir/out" | tail -n 1)
    if [ "$rc" = 0 ] && [ -n "$summary" ]; then
      time=$(echo "$summary" | sed -n 's/.* in \([0-9.]*\) s of game time.*/\1/p')
      bites=$(echo "$summary" | sed -n 's/.*, \([0-9]*\) bites$/\1/p')
      result="back home"
    else
      failed=$((failed + 1))
      time=-
      bites=-
      result=$(tail -n 1 "$dir/err")
      [ -n "$result" ] || result="stopped before home"
    fi
    printf '%-10s %-4s %-4s %-9s %-6s %s\n' "$size" "$seed" "$rc" "$time" "$bites" "$result"
  done
done
if [ "$failed" -gt 0 ]; then
  echo "autoplay-sizes: $failed run(s) did not come back home; their logs are in $work/<size>-<seed>/data/" >&2
  exit 1
fi
rm -rf "$work"
