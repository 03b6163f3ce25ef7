#!/usr/bin/env bash
# A soak of the real game: the built-in player makes and eats CANDIES candies in one run, a new
# seed each, and the run fails (exit 5) when what stays alive at home grows from the third on.
# Usage: scripts/soak.sh [CANDIES] [SEED] [PRESET]   (default 20 candies, seed 1, preset default)
# Prints what was alive after each candy (from the log) and the run's summary line. Under the
# asan preset resident memory is logged but not judged. Every frame is drawn (as in a window),
# about a minute and a half of wall time a candy.
set -euo pipefail
cd "$(dirname "$0")/.."
candies="${1:-20}"
seed="${2:-1}"
preset="${3:-default}"
build=build
[ "$preset" = default ] || build="build-$preset"
scripts/configure.sh "$preset" >/dev/null
cmake --build --preset "$preset" -j4 --target sugarcloud art_assets sound_assets >/dev/null
dir="$build/soak"
rm -rf "$dir"
# The album keeps every candy; none go into the family's picture folder.
unset XDG_PICTURES_DIR
mkdir -p "$dir"
: >"$dir/sugarcloud.log"
# Every frame drawn, as a window draws them: resident memory is judged only so.
SUGARCLOUD_DRAW_EVERY_FRAME=1 "$build/src/sugarcloud" --headless --autoplay --candies "$candies" --seed "$seed" --data-dir "$dir" &
pid=$!
# The log keeps only its last few hundred KiB: its lines are read as they come.
tail -F -s 0.1 -n +1 --pid="$pid" "$dir/sugarcloud.log" 2>/dev/null | grep --line-buffered "soak: candy" |
  sed -u 's/^.*soak: //' | awk '!seen[$0]++' >"$dir/candies.txt" &
reader=$!
code=0
wait "$pid" || code=$?
wait "$reader" || true
cat "$dir/candies.txt"
[ $code -eq 0 ] || { grep -h "error" "$dir/sugarcloud.log" | tail -3; echo "soak: FAILED with exit $code; see $dir/sugarcloud.log" >&2; }
exit $code
