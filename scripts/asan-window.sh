#!/usr/bin/env bash
# Plays the game in a window under AddressSanitizer and UndefinedBehaviorSanitizer, the leak check
# on: scripts/asan-window.sh [game flags...], e.g. DISPLAY=:1 scripts/asan-window.sh --seconds 20.
# Mesa's GLX and DRI libraries are preloaded beside libasan: SDL unloads Mesa when its window
# goes, and what Mesa keeps to the end would then reach LeakSanitizer with no module name that
# .ci/lsan.supp could match. Loaded from the start, they stay, and the check sees the game's own.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/configure.sh asan >/dev/null
cmake --build --preset asan --target sugarcloud art_assets sound_assets >/dev/null
preload=("$(gcc -print-file-name=libasan.so)")
for lib in libGLX_mesa.so.0 libglapi.so.0 libgallium_dri.so; do
  path="$(/sbin/ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')"
  [ -n "$path" ] && preload+=("$path")
done
# The DRI drivers the X server may hand the game: the software one, and the hardware ones present.
arch_dir="$(dirname "$(/sbin/ldconfig -p | awk '$1 == "libGLX_mesa.so.0" { print $NF; exit }')")"
for driver in "$arch_dir"/dri/swrast_dri.so "$arch_dir"/dri/kms_swrast_dri.so; do
  [ -f "$driver" ] && preload+=("$driver")
done
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/.ci/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
LD_PRELOAD="$(IFS=:; echo "${preload[*]}")${LD_PRELOAD:+:$LD_PRELOAD}" exec build-asan/src/sugarcloud "$@"
