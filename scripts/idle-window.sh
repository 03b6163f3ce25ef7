#!/bin/sh
# The home screen left alone in a desktop window, beside a bare SDL2 program that presents every
# frame (bench_bare_window), under Xvfb with a window manager: the share of one core each takes
# (utime + stime from /proc/PID/stat), in sight and minimised.
#
#   scripts/idle-window.sh [path/to/sugarcloud]      (default: build/src/sugarcloud)
#
# IDLE_DISPLAY (default :41), WARM (seconds before measuring, default 8) and SPAN (seconds
# measured, default 30) in the environment override the defaults. Needs Xvfb, openbox, xdotool.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${1:-$root/build/src/sugarcloud}
bare=${BARE:-$root/build/bench/bench_bare_window}
display=${IDLE_DISPLAY:-:41}
warm=${WARM:-8}
span=${SPAN:-30}
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "idle-window: needs $tool (apt-get install xvfb openbox xdotool)" >&2; exit 2; }
done
[ -x "$exe" ] && [ -x "$bare" ] || { echo "idle-window: build the game and bench_bare_window first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/idle-window.XXXXXX")
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display openbox >"$work/wm.log" 2>&1 &
wm=$!
sleep 1
trap 'kill $wm $xvfb 2>/dev/null; rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# The share of one core process $1 takes over $2 seconds, in per cent.
share() {
  a=$(ticks "$1")
  sleep "$2"
  b=$(ticks "$1")
  awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", (b - a) * 100 / hz / s }'
}
# Measures program $1 (a name) started as the rest: in sight, then minimised.
measure() {
  name=$1
  shift
  DISPLAY=$display "$@" >"$work/$name.out" 2>&1 &
  pid=$!
  sleep "$warm"
  shown=$(share "$pid" "$span")
  win=$(DISPLAY=$display xdotool search --pid "$pid" | head -n 1)
  DISPLAY=$display xdotool windowminimize "$win"
  sleep 2
  hidden=$(share "$pid" "$span")
  DISPLAY=$display xdotool windowactivate "$win" 2>/dev/null || DISPLAY=$display xdotool windowmap "$win"
  sleep 2
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  printf '%-28s %6s %% in sight   %6s %% minimised\n' "$name" "$shown" "$hidden"
}
echo "share of one core over ${span} s, after ${warm} s untouched:"
measure "game (home screen)" "$exe" --data-dir "$work/data"
measure "bare SDL2, every frame" "$bare" $((warm + 2 * span + 10))
measure "bare SDL2, no vsync" "$bare" $((warm + 2 * span + 10)) novsync
grep -E "out of sight|back in sight" "$work/data/sugarcloud.log" || true
