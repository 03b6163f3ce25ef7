#!/usr/bin/env bash
# Configures a preset's build folder (build/ for default, build-<preset>/ for the others). The
# presets build with Ninja; a folder configured before with another generator (Makefiles) has
# CMake's cache cleared first, since cmake refuses to switch generators in place.
# Usage: scripts/configure.sh [preset] [cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
dir=build
[ "$preset" = default ] || dir="build-$preset"
if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
  echo "configure: $dir/ was made with $(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$dir/CMakeCache.txt"); configuring it again with Ninja" >&2
  rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles"
fi
exec cmake --preset "$preset" "$@"
