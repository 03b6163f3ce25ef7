#!/usr/bin/env bash
# Monkey runs of the real game under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/monkey.sh [EVENTS] [FIRST_SEED] [SEEDS] [JOBS]
#   EVENTS      random events per run (default 20000)
#   FIRST_SEED  the first seed (default 1); SEEDS runs with consecutive seeds (default 8)
#   JOBS        runs at a time (default 4)
# Builds the game in the asan preset. Each run has its own data folder in build-asan/monkey/;
# a failed run prints its line (seed, event, recording) and the script exits 1. Replay one with
#   build-asan/src/sugarcloud --headless --replay build-asan/monkey/seed-N/monkey-N.replay \
#     --data-dir EMPTY_FOLDER [--shots DIR]
# (without --headless it plays in a window). CI runs 4 seeds of 2000 events.
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-20000}"
first="${2:-1}"
seeds="${3:-8}"
jobs="${4:-4}"
scripts/configure.sh asan >/dev/null
cmake --build --preset asan -j"$jobs" --target sugarcloud art_assets sound_assets >/dev/null
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/.ci/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Candies the monkey finishes go to the album; none into the family's picture folder.
unset XDG_PICTURES_DIR
exe=build-asan/src/sugarcloud
out=build-asan/monkey
mkdir -p "$out"

run_seed() {
  local seed=$1 dir="$out/seed-$1"
  rm -rf "$dir" "$dir.out"
  local start=$SECONDS code=0
  "$exe" --headless --monkey "$events" --seed "$seed" --data-dir "$dir" >"$dir.out" 2>&1 || code=$?
  echo "seed $seed: exit $code in $((SECONDS - start)) s: $(grep -h '^monkey: ' "$dir.out" | tail -1)"
  if [ $code -ne 0 ]; then
    grep -h "FAILED\|ERROR\|runtime error" "$dir.out" | head -3
    return 1
  fi
}
export -f run_seed
export exe out events

start=$SECONDS
failed=0
seq "$first" $((first + seeds - 1)) | xargs -P "$jobs" -I{} bash -c 'run_seed {}' || failed=1
echo "monkey: $seeds seeds ($first to $((first + seeds - 1))) of $events events under the sanitizers in" \
  "$((SECONDS - start)) s: $([ $failed -eq 0 ] && echo "0 failures" || echo "FAILED")"
exit $failed
